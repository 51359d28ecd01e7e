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
