#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/Archive.h"

namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

std::string Stored(std::string_view text) {
  CArchive ar;
  ar.WriteString(text);
  return ar.Buffer();
}

CArchiveException::Cause CauseOfReading(const std::string& bytes) {
  CArchive ar{std::string_view(bytes)};
  try {
    ar.ReadString();
  } catch (const CArchiveException& e) {
    return e.m_cause;
  }
  return CArchiveException::generic;
}

}  // namespace

TEST(BinaryArchive, NumbersAreLittleEndian) {
  CArchive ar;
  ar.WriteInt(24);
  ar.WriteInt(-2);
  ar.WriteTime(0x0000000180000000LL);  // past 2038: needs the high half
  ar.WriteTime(-1);
  EXPECT_EQ(ar.Buffer(), Bytes({24, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF,  //
                                0, 0, 0, 0x80, 1, 0, 0, 0,            //
                                0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  const std::string bytes = ar.Buffer();
  CArchive in{std::string_view(bytes)};
  EXPECT_EQ(in.ReadInt(), 24);
  EXPECT_EQ(in.ReadInt(), -2);
  EXPECT_EQ(in.ReadInt64(), 0x0000000180000000LL);
  EXPECT_EQ(in.ReadInt64(), -1);
  EXPECT_EQ(in.Remaining(), 0u);
}

// The writer picks the shortest form; the boundaries are where a one-off error would
// produce files other readers misread (0xFFFE as a length would read as the UTF-16 mark).
TEST(BinaryArchive, StringLengthFormsAtTheirBoundaries) {
  struct Case {
    size_t length;
    std::string prefix;
  } cases[] = {
      {0, Bytes({0})},
      {254, Bytes({254})},
      {255, Bytes({0xFF, 0xFF, 0x00})},
      {65533, Bytes({0xFF, 0xFD, 0xFF})},
      {65534, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
      {65535, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
      {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string text(c.length, '\xE9');
    const std::string stored = Stored(text);
    ASSERT_EQ(stored.size(), c.prefix.size() + c.length);
    EXPECT_EQ(stored.substr(0, c.prefix.size()), c.prefix);
    CArchive in{std::string_view(stored)};
    EXPECT_EQ(in.ReadString(), text);
    EXPECT_EQ(in.Remaining(), 0u);
  }
}

// Forms other writers produce and the reader must take: longer-than-needed length
// forms, 64-bit lengths, and UTF-16 characters (converted to cp1252).
TEST(BinaryArchive, ReaderAcceptsEveryLengthForm) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string text;
  } cases[] = {
      {"word form for a short string", Bytes({0xFF, 3, 0, 'a', 'b', 'c'}), "abc"},
      {"dword form for a short string", Bytes({0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 'h', 'i'}), "hi"},
      {"64-bit length", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0, 0, 0, 0, 'o', 'k'}),
       "ok"},
      {"UTF-16 with a byte length",
       Bytes({0xFF, 0xFE, 0xFF, 4, 'c', 0, 0xE9, 0, 0xAC, 0x20, 0x53, 0x01}), "c\xE9\x80\x9C"},
      {"UTF-16 with a word length", Bytes({0xFF, 0xFE, 0xFF, 0xFF, 1, 0, 'x', 0}), "x"},
      {"UTF-16 character cp1252 lacks", Bytes({0xFF, 0xFE, 0xFF, 2, 0x3A, 0x04, 'z', 0}), "?z"},
      {"UTF-16 surrogate pair is one character", Bytes({0xFF, 0xFE, 0xFF, 3, 0x3D, 0xD8, 0x00, 0xDE, 'a', 0}),
       "?a"},
      {"empty UTF-16 string", Bytes({0xFF, 0xFE, 0xFF, 0}), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CArchive in{std::string_view(c.bytes)};
    EXPECT_EQ(in.ReadString(), c.text);
    EXPECT_EQ(in.Remaining(), 0u);
  }
}

// Lengths are checked against what is left before any allocation: a hostile prefix
// announcing gigabytes must fail at once with the archive's end-of-file error.
TEST(BinaryArchive, LengthsBeyondTheDataRaiseEndOfFile) {
  const std::string cases[] = {
      Bytes({5, 'a', 'b'}),                                                   // short by three
      Bytes({0xFF, 0x00, 0x01}),                                              // 256 announced, none there
      Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 'x'}),                 // 4 GiB - 2
      Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,                        //
             0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),                // 2^64 - 1
      Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0x40}),  // 2^62
      Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}),     // UTF-16, 2^31 units
      Bytes({0xFF, 0xFE, 0xFF, 2, 'a', 0, 'b'}),                              // UTF-16, half a unit missing
      Bytes({0xFF, 0xFE}),                                                    // prefix cut short
      Bytes({}),
  };
  for (const auto& bytes : cases) {
    EXPECT_EQ(CauseOfReading(bytes), CArchiveException::endOfFile) << testing::PrintToString(bytes);
  }
}

TEST(BinaryArchive, NumbersPastTheEndRaiseEndOfFile) {
  const std::string three = Bytes({1, 2, 3});
  CArchive in{std::string_view(three)};
  EXPECT_THROW(in.ReadInt(), CArchiveException);
  CArchive in8{std::string_view(three)};
  EXPECT_THROW(in8.ReadInt64(), CArchiveException);
}

// A count is read as stored; what may be reserved for its entries is bounded by the bytes
// left, so a huge count allocates nothing the data cannot back.
TEST(BinaryArchive, ACountReservesNoMoreThanTheBytesLeftHold) {
  struct Case {
    int32_t count;
    size_t entryBytes;
    size_t after;  // bytes that follow the count
    size_t fit;
  } cases[] = {
      {0, 8, 0, 0},
      {-5, 8, 64, 0},  // a negative count reads no entry
      {INT32_MIN, 8, 64, 0},
      {3, 8, 24, 3},
      {4, 8, 24, 3},  // one more than the data holds: the three that fit
      {INT32_MAX, 1, 100, 100},
      {INT32_MAX, 20, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    CArchive out;
    out.WriteInt(c.count);
    out.WriteRaw(std::string(c.after, '\0'));
    const std::string bytes = out.Buffer();
    CArchive in{std::string_view(bytes)};
    EXPECT_EQ(in.ReadInt(), c.count);
    EXPECT_EQ(in.EntriesThatFit(c.count, c.entryBytes), c.fit);
  }
}

// An archive with a sink hands its bytes over in pieces near the size asked: the pieces put
// together are the bytes an archive without sink holds, and after the sink's first failure
// it is called no more.
TEST(BinaryArchive, ASinkGetsWholeFieldsInPiecesAndNothingAfterItsFirstFailure) {
  auto remplir = [](CArchive& ar) {
    for (int i = 0; i < 40; ++i) {
      ar.WriteInt(i);
      ar.WriteString(std::string(static_cast<size_t>(i * 7 % 300), static_cast<char>('a' + i % 26)));
      ar.WriteTime(int64_t{1} << 40);
      ar.WriteByte(7);
    }
  };
  CArchive entier;
  remplir(entier);

  std::vector<std::string> morceaux;
  CArchive parMorceaux([&](std::string_view m) {
    morceaux.emplace_back(m);
    return true;
  }, 100);
  remplir(parMorceaux);
  EXPECT_TRUE(parMorceaux.Flush());
  EXPECT_TRUE(parMorceaux.Buffer().empty());
  std::string ensemble;
  for (const std::string& m : morceaux) {
    // A piece goes past 100 bytes only by the one field that did not fit in what was left.
    EXPECT_LE(m.size(), 100u + 302u);
    ensemble += m;
  }
  EXPECT_GT(morceaux.size(), 10u);
  EXPECT_EQ(ensemble, entier.Buffer());

  int appels = 0;
  CArchive refus([&](std::string_view) { return ++appels == 1; }, 100);
  remplir(refus);
  EXPECT_FALSE(refus.Flush());
  EXPECT_EQ(appels, 2) << "nothing handed over after the failure";
}
