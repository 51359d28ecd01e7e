/*
 * Converts text between cp1252 and UTF-8, one code point at a time. UTF-8 input goes through
 * DecodeOne, which gives 0xFFFFFFFF for a malformed sequence and moves on by at least one byte on
 * every path, so the loops that call it end. Bytes 0x80-0x9F are matched through kHigh, both ways;
 * the others equal their code point. Utf8Sniffer runs the same decoder only to count good
 * sequences and bad bytes, and its totals carry over from one piece to the next.
 */
#include "platform/Cp1252.h"

#include <array>

namespace rivax {
namespace {

// 0x80-0x9F, the only range where cp1252 differs from Latin-1.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Writes one to four bytes by the size of `cp`, six bits to each continuation byte: U+20AC gives
// E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at s[i]; advances i. Returns 0xFFFFFFFF when malformed
// (i then moves past the one bad byte).
char32_t DecodeOne(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int len = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    ++i;
    return 0xFFFFFFFF;
  }
  // Tested before the continuation bytes are read. A sequence cut by the end counts once per byte:
  // for E2 82, E2 fails here, then 82 fails as a lead byte.
  if (i + len > s.size()) {
    ++i;
    return 0xFFFFFFFF;
  }
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFFFFFF;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // The loop above accepts overlong forms, so `min` rejects them: C0 80 decodes to 0, below 0x80.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFFFFFF;
  }
  i += len;
  return cp;
}

}  // namespace

char32_t Cp1252ToCodePoint(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
  return byte;
}

int CodePointToCp1252(char32_t cp) {
  // 0x80-0x9F must go through the table: U+0081 is found there, but U+0080 is not, since byte 0x80
  // stands for U+20AC, and gives -1.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (size_t k = 0; k < kHigh.size(); ++k) {
    if (kHigh[k] == cp) return static_cast<int>(0x80 + k);
  }
  return -1;
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size() + cp1252.size() / 4);
  for (char c : cp1252) AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1252(std::string_view utf8, char replacement, size_t* replaced, size_t* invalid) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const char32_t cp = DecodeOne(utf8, i);
    const int b = cp == 0xFFFFFFFF ? -1 : CodePointToCp1252(cp);
    if (b >= 0) {
      out += static_cast<char>(b);
    } else {
      out += replacement;
      if (cp == 0xFFFFFFFF && invalid) ++*invalid;
      else if (replaced) ++*replaced;
    }
  }
  return out;
}

std::u32string Utf8ToCodePoints(std::string_view utf8) {
  std::u32string out;
  size_t i = 0;
  while (i < utf8.size()) {
    const char32_t cp = DecodeOne(utf8, i);
    out += cp == 0xFFFFFFFF ? U'\uFFFD' : cp;
  }
  return out;
}

void Utf8Sniffer::Add(std::string_view piece) {
  // Only the first piece is tested for the mark, so it must hold all three bytes.
  if (!m_started) {
    m_started = true;
    m_bom = StartsWithUtf8Bom(piece);
  }
  if (m_bom) return;  // already decided
  size_t i = 0;
  while (i < piece.size()) {
    if (static_cast<unsigned char>(piece[i]) < 0x80) {
      ++i;
      continue;
    }
    if (DecodeOne(piece, i) == 0xFFFFFFFF) ++m_invalid;
    else ++m_sequences;
  }
}

}  // namespace rivax
