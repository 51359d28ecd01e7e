#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Cp1252.h"

using namespace rivax;

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, KnownCharacters) {
  struct Case {
    std::string cp1252;
    std::string utf8;
  } cases[] = {
      {"\x80", "\xE2\x82\xAC"},          // euro sign lives in the 0x80 row
      {"\xE9l\xE8ve", "\xC3\xA9l\xC3\xA8ve"},  // Latin-1 part
      {"\x9C", "\xC5\x93"},              // oe ligature
      {"\x92", "\xE2\x80\x99"},          // right single quote, common in pasted French text
      {"\x81", "\xC2\x81"},              // unassigned byte kept as the C1 control
      {"\x9D", "\xC2\x9D"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
  }
}

TEST(Cp1252, UnrepresentableAndMalformedBecomeReplacement) {
  EXPECT_EQ(Utf8ToCp1252("a\xE4\xB8\xAD" "b"), "a?b");  // CJK character
  EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80"), "?");     // emoji (4 bytes)
  EXPECT_EQ(Utf8ToCp1252("x\xC3"), "x?");                // truncated sequence
  EXPECT_EQ(Utf8ToCp1252("\xC0\xAF"), "??");             // overlong form
  EXPECT_EQ(Utf8ToCp1252("\xED\xA0\x80"), "???");        // surrogate
  EXPECT_EQ(Utf8ToCp1252("\xFF", '_'), "_");
}

TEST(Cp1252, CodePointTable) {
  EXPECT_EQ(CodePointToCp1252(0x20AC), 0x80);
  EXPECT_EQ(CodePointToCp1252(0x0178), 0x9F);
  EXPECT_EQ(CodePointToCp1252(0x00FF), 0xFF);
  EXPECT_EQ(CodePointToCp1252(0x0100), -1);
  EXPECT_EQ(CodePointToCp1252(0x0085), -1);  // a C1 control cp1252 replaced by an ellipsis
  EXPECT_EQ(Cp1252ToCodePoint(0x85), U'\u2026');
}

// How a text file from outside becomes cp1252: which files are taken for UTF-8, what a
// character cp1252 lacks becomes, and what a byte that is no character of the file's
// encoding becomes.
TEST(Cp1252, TextFilesOfEitherEncoding) {
  using D = DeclaredEncoding;
  const std::string utf8 = "Caf\xC3\xA9 T\xC3\xA9l\xC3\xA9 \xC3\x89vasion 50 \xE2\x82\xAC";
  const std::string lu = "Caf\xE9 T\xE9l\xE9 \xC9vasion 50 \x80";
  const struct {
    const char* quoi;
    std::string octets;
    D declare;
    std::string attendu;
    size_t remplaces, invalides;
  } cas[] = {
      // A cp1252 file with accents is not UTF-8: read as it stands.
      {"cp1252", "Caf\xE9 du Port \x80", D::Unstated, "Caf\xE9 du Port \x80", 0, 0},
      {"ascii", "Cafe", D::Unstated, "Cafe", 0, 0},
      {"utf-8", utf8, D::Unstated, lu, 0, 0},
      {"utf-8, characters cp1252 lacks", "a \xE2\x86\x92 \xC5\x91 \xF0\x9F\x98\x80 b", D::Unstated, "a ? ? ? b",
       3, 0},
      {"byte-order mark", "\xEF\xBB\xBF" "Caf\xC3\xA9", D::Unstated, "Caf\xE9", 0, 0},
      {"byte-order mark, ascii after", "\xEF\xBB\xBF" "Cafe", D::Unstated, "Cafe", 0, 0},
      // The mark says UTF-8: a byte that breaks it is one stand-in.
      {"byte-order mark, malformed", "\xEF\xBB\xBF" "Caf\xE9", D::Unstated, "Caf?", 0, 1},
      // UTF-8 with a flaw is still UTF-8: cut inside its last character (two bytes of three
      // of a euro sign), or holding a stray byte.
      {"utf-8 cut in its last character", utf8.substr(0, utf8.size() - 1), D::Unstated, lu.substr(0, lu.size() - 1) + "??",
       0, 2},
      {"utf-8 cut after the first byte of a letter", "Caf\xC3\xA9 \xC3", D::Unstated, "Caf\xE9 ?", 0, 1},
      {"utf-8 with a stray byte", "Caf\xC3\xA9 \xE9t\xC3\xA9 \xC3\x89vasion", D::Unstated,
       "Caf\xE9 ?t\xE9 \xC9vasion", 0, 1},
      // More bytes break UTF-8 than UTF-8 letters there are: cp1252, where nearly every byte
      // past ASCII breaks UTF-8, and an accidental pair that reads as UTF-8 does not turn it.
      {"one utf-8 letter among cp1252 ones", "Caf\xC3\xA9 \xE9t\xE9", D::Unstated, "Caf\xC3\xA9 \xE9t\xE9", 0, 0},
      {"cp1252 with an accidental pair", "\xC9t\xE9 \xC2\xAB \xE0 Orl\xE9" "ans \xBB", D::Unstated,
       "\xC9t\xE9 \xC2\xAB \xE0 Orl\xE9" "ans \xBB", 0, 0},
      {"declared UTF-8, malformed", "Caf\xE9", D::Utf8, "Caf?", 0, 1},
      {"declared cp1252 holding UTF-8", "Caf\xC3\xA9", D::Cp1252, "Caf\xC3\xA9", 0, 0},
      {"declared cp1252 with a mark", "\xEF\xBB\xBF" "Caf\xC3\xA9", D::Cp1252, "Caf\xE9", 0, 0},
      // ISO-8859-15: its euro sign, oe and carons are cp1252's, elsewhere; its control codes
      // are no text.
      {"iso-8859-15", "50 \xA4, \xBDuf, \xBC, \xA6\xA8\xB4\xB8\xBE, caf\xE9", D::Latin9,
       "50 \x80, \x9Cuf, \x8C, \x8A\x9A\x8E\x9E\x9F, caf\xE9", 0, 0},
      {"iso-8859-15, a control code", "a\x85" "b", D::Latin9, "a?b", 0, 1},
      {"iso-8859-15 with a mark", "\xEF\xBB\xBF" "50 \xE2\x82\xAC", D::Latin9, "50 \x80", 0, 0},
      {"empty", "", D::Unstated, "", 0, 0},
  };
  for (const auto& k : cas) {
    size_t remplaces = 0, invalides = 0;
    EXPECT_EQ(TextFileToCp1252(k.octets, remplaces, invalides, k.declare), k.attendu) << k.quoi;
    EXPECT_EQ(remplaces, k.remplaces) << k.quoi;
    EXPECT_EQ(invalides, k.invalides) << k.quoi;
  }
}

TEST(Cp1252, EncodingNames) {
  using D = DeclaredEncoding;
  const struct {
    const char* nom;
    D encodage;
  } cas[] = {{"UTF-8", D::Utf8},          {"utf8", D::Utf8},          {"ISO-8859-1", D::Cp1252},
             {"latin1", D::Cp1252},       {"windows-1252", D::Cp1252}, {"ISO-8859-15", D::Latin9},
             {"Latin-9", D::Latin9},      {"iso8859-15", D::Latin9},   {"US-ASCII", D::Unstated},
             {"UTF-16", D::Unstated},     {"koi8-r", D::Unstated},     {"", D::Unstated},
             {"utf-8 ", D::Unstated}};
  for (const auto& k : cas) EXPECT_EQ(EncodingNamed(k.nom), k.encodage) << "'" << k.nom << "'";
}

// Fed line by line, the sniffer answers as for the whole file: the mark at the start decides,
// otherwise the bytes that break UTF-8 against its letters past ASCII, wherever they are.
TEST(Cp1252, SnifferFedInPieces) {
  const struct {
    const char* quoi;
    std::vector<std::string> lignes;
    bool utf8;
  } cas[] = {
      {"utf-8 on a later line", {"ident;site", "1;Caf\xC3\xA9"}, true},
      {"two bad bytes on a later line", {"1;Caf\xC3\xA9", "2;Th\xE9\xE2tre"}, false},
      {"one stray byte among utf-8 lines", {"1;Caf\xC3\xA9", "2;Th\xC3\xA9\xC3\xA2tre \x92", "3;\xC3\xA9t\xC3\xA9"},
       true},
      {"cut in the last letter", {"1;Caf\xC3\xA9", "2;Th\xC3\xA9\xC3"}, true},
      {"a character cut by a line end", {"1;Caf\xC3", "\xA9"}, false},
      {"the mark on the first line", {"\xEF\xBB\xBF" "1;a", "2;b"}, true},
      {"the mark, then a bad byte", {"\xEF\xBB\xBF" "1;a", "2;Th\xE9"}, true},
      {"ascii only", {"1;a", "2;b"}, false},
  };
  for (const auto& k : cas) {
    Utf8Sniffer s;
    for (const std::string& l : k.lignes) s.Add(l);
    EXPECT_EQ(s.IsUtf8(), k.utf8) << k.quoi;
  }
}
