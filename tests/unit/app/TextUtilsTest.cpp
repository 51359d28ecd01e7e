#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <string>

#include "app/TextUtils.h"

namespace {

std::string Byte(int b) { return std::string(1, static_cast<char>(b)); }

// Every byte whose comparison form differs from itself (blanks kept).
const std::map<int, std::string>& ChangedBytes() {
  static const std::map<int, std::string> rows = [] {
    std::map<int, std::string> m = {
        // punctuation that becomes a blank
        {'\t', " "}, {'\n', " "}, {'\r', " "}, {'!', " "}, {'"', " "}, {'\'', " "},
        {',', " "}, {'-', " "}, {'.', " "}, {':', " "}, {';', " "}, {'?', " "},
        {'@', " "}, {'_', " "}, {'`', " "}, {0x92, " "},
        // capitals of the 0x80 row become their small letters, and stay accented
        {0x8A, "\x9A"}, {0x8C, "\x9C"}, {0x8E, "\x9E"}, {0x9F, "\xFF"},
        // capitals of the Latin-1 half: small letter, then plain when French
        {0xC0, "a"}, {0xC1, "\xE1"}, {0xC2, "a"}, {0xC3, "\xE3"}, {0xC4, "a"}, {0xC5, "\xE5"},
        {0xC6, "ae"}, {0xC7, "c"}, {0xC8, "e"}, {0xC9, "e"}, {0xCA, "e"}, {0xCB, "e"},
        {0xCC, "\xEC"}, {0xCD, "\xED"}, {0xCE, "i"}, {0xCF, "i"}, {0xD0, "\xF0"}, {0xD1, "n"},
        {0xD2, "\xF2"}, {0xD3, "\xF3"}, {0xD4, "o"}, {0xD5, "\xF5"}, {0xD6, "o"},
        {0xD8, "\xF8"}, {0xD9, "u"}, {0xDA, "\xFA"},
        {0xDB, "\xFB"},  // becomes small u circumflex, which the search form keeps
        {0xDC, "u"}, {0xDD, "\xFD"}, {0xDE, "\xFE"},
        {0xDF, "ss"},
        // small French letters
        {0xE0, "a"}, {0xE2, "a"}, {0xE4, "a"}, {0xE6, "ae"}, {0xE7, "c"},
        {0xE8, "e"}, {0xE9, "e"}, {0xEA, "e"}, {0xEB, "e"}, {0xEE, "i"}, {0xEF, "i"},
        {0xF1, "n"}, {0xF4, "o"}, {0xF6, "o"}, {0xF9, "u"}, {0xFC, "u"},
    };
    for (int c = 'A'; c <= 'Z'; ++c) m[c] = Byte(c + 32);
    return m;
  }();
  return rows;
}

std::string WithoutBlanks(std::string s) {
  std::erase(s, ' ');
  return s;
}

}  // namespace

TEST(PreparerTexte, EveryByteWithBothFlags) {
  std::string all, expectedAll, expectedAllSans;
  for (int b = 0; b < 256; ++b) {
    const auto it = ChangedBytes().find(b);
    const std::string expected = it != ChangedBytes().end() ? it->second : Byte(b);
    EXPECT_EQ(PreparerTexte(Byte(b), false), expected) << "byte 0x" << std::hex << b;
    EXPECT_EQ(PreparerTexte(Byte(b), true), WithoutBlanks(expected)) << "byte 0x" << std::hex << b;
    all += Byte(b);
    expectedAll += expected;
    expectedAllSans += WithoutBlanks(expected);
  }
  // The same bytes in one text: nothing depends on a neighbour.
  EXPECT_EQ(PreparerTexte(all, false), expectedAll);
  EXPECT_EQ(PreparerTexte(all, true), expectedAllSans);
}

TEST(PreparerTexte, Examples) {
  struct Case {
    const char* in;
    bool sansBlancs;
    std::string out;
  } cases[] = {
      {"L'\xC9t\xE9-Jeux !", false, "l ete jeux  "},  // the '!' and the blank before it: two blanks
      {"L'\xC9t\xE9-Jeux !", true, "letejeux"},
      {"\xD1" "and\xFA", false, "nand\xFA"},  // final u acute is not in the table
      {"  ", true, ""},
      {"a\vb\fc d", true, "a\vb\fcd"},  // only 0x20 is removed
      {"\x8C" "uvre", false, "\x9Cuvre"},  // OE ligature only lowered
      {"", false, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PreparerTexte(c.in, c.sansBlancs), c.out) << c.in;
}

TEST(PreparerTexte, AppendsToABuffer) {
  std::string buffer = "x";
  AppendPreparerTexte("\xC9T\xC9", true, buffer);
  AppendPreparerTexte(" A ", false, buffer);
  EXPECT_EQ(buffer, "xete a ");
}

TEST(NormaliserRecherche, PunctuationAndAccents) {
  struct Case {
    const char* in;
    std::string out;
  } cases[] = {
      {"Qui?O\xF9!", "Qui Ou "},                     // capitals stay, punctuation one for one
      {"\xDB\xFB", "u\xFB"},                          // capital U circumflex listed, small one not
      {"\xC6" "x\xE6\xDF", "aexaess"},                // the two-letter forms
      {"\xE1\xED\xF3\xFA\xEC\xF2\xF5\xFF\x9C", "\xE1\xED\xF3\xFA\xEC\xF2\xF5\xFF\x9C"},  // not French: stay
      {"a\r\nb\t'\"c.,;:`\x92-_@!?", "a  b   c" + std::string(11, ' ')},
      {"\xC9T\xC9", "eTe"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormaliserRecherche(c.in), c.out) << c.in;
}

TEST(CompacterBlancs, FoldsOntoOneLine) {
  struct Case {
    const char* in;
    std::string out;
  } cases[] = {
      {"a\r\n\r\n  b", "a b"},
      {"a\rb", "a\rb"},           // a lone CR stays
      {"a\r\r\nb", "a\r b"},      // only the CR before the LF goes with it
      {"a\n\nb", "a b"},
      {"\t a \t", "\t a \t"},     // tabs stay, single blanks stay
      {"   a   ", " a "},         // runs at the ends shrink to one blank and stay
      {"\r\n", " "},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CompacterBlancs(c.in), c.out) << c.in;
}

// The folding is defined as three replacements repeated until nothing changes; check
// the one-pass form against that definition on every short text of the bytes involved.
TEST(CompacterBlancs, SameAsRepeatedReplacements) {
  const char alphabet[] = {'\r', '\n', ' ', 'a'};
  auto byDefinition = [](std::string t) {
    for (;;) {
      const std::string before = t;
      ReplaceAll(t, "\r\n", " ");
      ReplaceAll(t, "\n", " ");
      ReplaceAll(t, "  ", " ");
      if (t == before) return t;
    }
  };
  for (int len = 0; len <= 7; ++len) {
    int total = 1;
    for (int k = 0; k < len; ++k) total *= 4;
    for (int n = 0; n < total; ++n) {
      std::string t;
      for (int k = 0, v = n; k < len; ++k, v /= 4) t += alphabet[v % 4];
      ASSERT_EQ(CompacterBlancs(t), byDefinition(t)) << testing::PrintToString(t);
    }
  }
}

TEST(HtmlVersTexte, KnownFormsInOrder) {
  struct Case {
    const char* in;
    std::string out;
    const char* why;
  } cases[] = {
      {"<a href='x' target='_blank'>site</a>", "x site", "single-quoted link: address stays"},
      {"<a href=\"x\" target=\"_blank\">site</a> !", "x site  !", "double-quoted link; inner blanks kept"},
      {"&amp;lt;b&amp;gt;", "<b>", "&amp; is decoded before &lt; and &gt;"},
      {"&amp;quot;", "&quot;", "&amp; is decoded after &quot;"},
      {"&amp;eacute;", "&eacute;", "accents come before &amp;"},
      {"&amp;#x2022;x", "\xA4 x", "the bullet is decoded after &amp;"},
      {"&lt;br&gt;x&lt;strong&gt;", "x", "tags made by decoding are then replaced"},
      {"5&#x2022;6", "5\xA4 6", "bullet"},
      {"&AMP; &Eacute;", "&AMP; &Eacute;", "capital entities are unknown"},
      {"<b>x</b> <A HREF='y'>", "<b>x</b> <A HREF='y'>", "other tags pass through"},
      {"a<br>b<br />c<BR>d<BR />e", "a\r\nb\r\nc\r\nd\r\ne", "line breaks"},
      {"\x93" "cit\xE9\x94", "cit\xE9\x94", "only the left double quote goes"},
      {"c:\\dir\\f", "c:dirf", "backslashes go last"},
      {"&#156;uvre &#153; &#8217; \xE6 &aelig;", "oeuvre (tm) ' ae ae", "ligatures and marks"},
      {"&euro;&dollar;&pound;&yen;&cent;&curren;&copy;&reg;", "euro$\xA3\xA5\xA2\xA4\xA9\xAE", "money and marks"},
      {"&plusmn;&iexcl;&quest;&szlig;&raquo;&laquo;&#171;&#187;", "\xB1\xA1\xBF\xDF\xBB\xAB\xAB\xBB", "signs"},
      {"&ccedil;&deg;&frac12;&sect;&nbsp;.", "\xE7\xB0\xBD\xA7 .", "last entities"},
      {"&agrave;&acirc;&eacute;&egrave;&ecirc;&euml;&iuml;&icirc;&ocirc;&ouml;&ugrave;&uuml;",
       "\xE0\xE2\xE9\xE8\xEA\xEB\xEF\xEE\xF4\xF6\xF9\xFC", "accented letters"},
      {" \t\r\n\v\f x \f\v\n\r\t ", "x", "white space trimmed at both ends"},
      {"&nbsp;", "", "only white space left"},
      {"&amp;amp;", "&amp;", "one decoding per pass"},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlVersTexte(c.in), c.out) << c.why;
}

TEST(ReplaceAll, LeftToRightWithoutRescanning) {
  std::string s = "aaaa";
  EXPECT_EQ(ReplaceAll(s, "aa", "a"), 2u);
  EXPECT_EQ(s, "aa");
  s = "xy";
  EXPECT_EQ(ReplaceAll(s, "x", "xx"), 1u);  // inserted text is not searched again
  EXPECT_EQ(s, "xxy");
  EXPECT_EQ(ReplaceAll(s, "", "z"), 0u);
  EXPECT_EQ(s, "xxy");
}

// The blanks of the settings, the web service's answers and the duplicate words are the
// C library's, byte for byte, whatever the signedness of char.
TEST(EstBlanc, SameAsTheCLibraryForEveryByte) {
  for (int b = 0; b < 256; ++b) EXPECT_EQ(EstBlanc(static_cast<char>(b)), std::isspace(b) != 0) << b;
}

TEST(SansBlancsAuxBouts, EveryBlankAtEitherEndAndNothingElse) {
  struct Cas {
    std::string_view texte, attendu;
  };
  const Cas cas[] = {
      {"", ""},
      {" \t\r\n\v\f", ""},                // only blanks
      {"\r\n  ab c \t\n", "ab c"},        // blanks inside stay
      {"\xA0x\xA0", "\xA0x\xA0"},           // a no-break space is no blank
      {std::string_view("\0a\0", 3), std::string_view("\0a\0", 3)},  // nor is NUL
      {"x", "x"},
  };
  for (const Cas& c : cas) EXPECT_EQ(SansBlancsAuxBouts(c.texte), c.attendu) << c.texte;
}

// The settings, the templates, the periodic contests and the web service's answers read
// their numbers this way: the C library's rules, bounded instead of overflowing.
TEST(LireEntier, AsTheCLibraryReadsThemWithinTheBounds) {
  const char* textes[] = {
      "", "abc", "42", "  \t\n-17xyz", "+8", "-", "+-3", "- 3", "3 4", "007",
      "\xA0" "5",                 // a no-break space is no blank: 0
      "2147483647", "2147483648", "-2147483648", "-2147483649", "99999999999999999999",
      "9223372036854775807", "9223372036854775808", "-9223372036854775808", "-9223372036854775809",
      "184467440737095516160",     // beyond 2^64: the magnitude must not wrap round
      "-000000000000000000000000000001",
  };
  for (const char* t : textes) {
    const long long c = std::strtoll(t, nullptr, 10);
    EXPECT_EQ(LireEntier(t, INT64_MIN, INT64_MAX), c) << t;
    const long long c32 = c < INT32_MIN ? INT32_MIN : c > INT32_MAX ? INT32_MAX : c;
    EXPECT_EQ(LireNombre(t), c32) << t;
  }
  EXPECT_EQ(LireEntier("12", 0, 10), 10);
  EXPECT_EQ(LireEntier("-12", 0, 10), 0);
  EXPECT_EQ(LireNombre(std::string_view("123", 2)), 12) << "reads only the view";
}
