#include <gtest/gtest.h>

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
