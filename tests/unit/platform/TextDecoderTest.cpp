#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TextDecoder.h"

using namespace rivax;

namespace {

// "Bœuf – 5 €" in UTF-16, little or big endian, with its byte-order mark.
std::string EnUtf16(const std::u16string& texte, bool grosBoutiste, bool marque = true) {
  std::string octets;
  if (marque) octets = grosBoutiste ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t u : texte) {
    const char fort = static_cast<char>(u >> 8), faible = static_cast<char>(u & 0xFF);
    octets += grosBoutiste ? fort : faible;
    octets += grosBoutiste ? faible : fort;
  }
  return octets;
}

std::string EnUtf32(const std::u32string& texte, bool grosBoutiste) {
  std::string octets = grosBoutiste ? std::string("\0\0\xFE\xFF", 4) : std::string("\xFF\xFE\0\0", 4);
  for (char32_t u : texte)
    for (int k = 0; k < 4; ++k) octets += static_cast<char>(u >> (8 * (grosBoutiste ? 3 - k : k)));
  return octets;
}

const std::string kBoeuf = "B\x9Cuf \x96 5 \x80";

struct CasDecodage {
  const char* quoi;
  std::string octets;
  std::string declare;
  std::string attendu;
  size_t remplaces, invalides;
  std::string encodage;  // the name the user reads
};

// Every row read whole, then fed one byte at a time: the same text and counts, whatever the
// cuts between the pieces.
void VerifierDecodage(const CasDecodage& k, bool lisible = true) {
  const DecodedText lu = TextFileToCp1252(k.octets, k.declare);
  EXPECT_EQ(lu.readable, lisible) << k.quoi;
  EXPECT_EQ(lu.text, k.attendu) << k.quoi;
  EXPECT_EQ(lu.replaced, k.remplaces) << k.quoi;
  EXPECT_EQ(lu.invalid, k.invalides) << k.quoi;
  EXPECT_EQ(lu.encoding, k.encodage) << k.quoi;

  TextDecoder octetParOctet(k.declare, lu.encoding == "UTF-8");
  std::string texte;
  for (char c : k.octets) texte += octetParOctet.Decode(std::string_view(&c, 1));
  texte += octetParOctet.Finish();
  EXPECT_EQ(texte, k.attendu) << k.quoi << ", byte by byte";
  EXPECT_EQ(octetParOctet.Replaced(), k.remplaces) << k.quoi << ", byte by byte";
  EXPECT_EQ(octetParOctet.Invalid(), k.invalides) << k.quoi << ", byte by byte";
}

}  // namespace

// How a text file from outside becomes cp1252: which files are taken for UTF-8, what a
// character cp1252 lacks becomes, and what a byte that is no character of the file's
// encoding becomes.
TEST(TextDecoder, EightBitFilesMarkedDeclaredOrSniffed) {
  const std::string utf8 = "Caf\xC3\xA9 T\xC3\xA9l\xC3\xA9 \xC3\x89vasion 50 \xE2\x82\xAC";
  const std::string lu = "Caf\xE9 T\xE9l\xE9 \xC9vasion 50 \x80";
  const CasDecodage cas[] = {
      // A cp1252 file with accents is not UTF-8: read as it stands.
      {"cp1252", "Caf\xE9 du Port \x80", "", "Caf\xE9 du Port \x80", 0, 0, ""},
      {"ascii", "Cafe", "", "Cafe", 0, 0, ""},
      {"utf-8", utf8, "", lu, 0, 0, "UTF-8"},
      {"utf-8, characters cp1252 lacks", "a \xE2\x86\x92 \xC5\x91 \xF0\x9F\x98\x80 b", "", "a ? ? ? b", 3, 0, "UTF-8"},
      {"byte-order mark", "\xEF\xBB\xBF" "Caf\xC3\xA9", "", "Caf\xE9", 0, 0, "UTF-8"},
      {"byte-order mark, ascii after", "\xEF\xBB\xBF" "Cafe", "", "Cafe", 0, 0, "UTF-8"},
      // The mark says UTF-8: a byte that breaks it is one stand-in.
      {"byte-order mark, malformed", "\xEF\xBB\xBF" "Caf\xE9", "", "Caf?", 0, 1, "UTF-8"},
      // UTF-8 with a flaw is still UTF-8: cut inside its last character (two bytes of three
      // of a euro sign), or holding a stray byte.
      {"utf-8 cut in its last character", utf8.substr(0, utf8.size() - 1), "", lu.substr(0, lu.size() - 1) + "??",
       0, 2, "UTF-8"},
      {"utf-8 cut after the first byte of a letter", "Caf\xC3\xA9 \xC3", "", "Caf\xE9 ?", 0, 1, "UTF-8"},
      {"utf-8 with a stray byte", "Caf\xC3\xA9 \xE9t\xC3\xA9 \xC3\x89vasion", "", "Caf\xE9 ?t\xE9 \xC9vasion", 0, 1,
       "UTF-8"},
      // More bytes break UTF-8 than UTF-8 letters there are: cp1252, where nearly every byte
      // past ASCII breaks UTF-8, and an accidental pair that reads as UTF-8 does not turn it.
      {"one utf-8 letter among cp1252 ones", "Caf\xC3\xA9 \xE9t\xE9", "", "Caf\xC3\xA9 \xE9t\xE9", 0, 0, ""},
      {"cp1252 with an accidental pair", "\xC9t\xE9 \xC2\xAB \xE0 Orl\xE9" "ans \xBB", "",
       "\xC9t\xE9 \xC2\xAB \xE0 Orl\xE9" "ans \xBB", 0, 0, ""},
      {"declared UTF-8, malformed", "Caf\xE9", "UTF-8", "Caf?", 0, 1, "UTF-8"},
      {"declared cp1252 holding UTF-8", "Caf\xC3\xA9", "ISO-8859-1", "Caf\xC3\xA9", 0, 0, ""},
      {"declared cp1252 with a mark", "\xEF\xBB\xBF" "Caf\xC3\xA9", "windows-1252", "Caf\xE9", 0, 0, "UTF-8"},
      // ASCII says nothing of the bytes past it: they tell.
      {"declared ascii over utf-8", "Caf\xC3\xA9", "US-ASCII", "Caf\xE9", 0, 0, "UTF-8"},
      // ISO-8859-15: its euro sign, oe and carons are cp1252's, elsewhere; its control codes
      // are no text.
      {"iso-8859-15", "50 \xA4, \xBDuf, \xBC, \xA6\xA8\xB4\xB8\xBE, caf\xE9", "ISO-8859-15",
       "50 \x80, \x9Cuf, \x8C, \x8A\x9A\x8E\x9E\x9F, caf\xE9", 0, 0, "ISO-8859-15"},
      {"iso-8859-15, a control code", "a\x85" "b", "latin9", "a?b", 0, 1, "latin9"},
      {"iso-8859-15 with a mark", "\xEF\xBB\xBF" "50 \xE2\x82\xAC", "ISO-8859-15", "50 \x80", 0, 0, "UTF-8"},
      {"empty", "", "", "", 0, 0, ""},
  };
  for (const CasDecodage& k : cas) VerifierDecodage(k);
}

// UTF-16 and UTF-32, by their byte-order mark, in either byte order, whatever the file
// declares: "Bœuf – 5 €" whole, a character cp1252 lacks one "?" (a pair of surrogates too),
// half a pair or a file cut inside a unit "?" for its bytes. Read as cp1252 before, their
// zero bytes and halves of characters made "BS\x01uf \x13 5 \xAC".
TEST(TextDecoder, Utf16AndUtf32ByTheirMark) {
  const std::u16string boeuf = u"B\u0153uf \u2013 5 \u20AC";
  const CasDecodage cas[] = {
      {"utf-16 little endian", EnUtf16(boeuf, false), "", kBoeuf, 0, 0, "UTF-16"},
      {"utf-16 big endian", EnUtf16(boeuf, true), "", kBoeuf, 0, 0, "UTF-16"},
      {"utf-16 line ends", EnUtf16(u"a\r\nb\n", false), "", "a\r\nb\n", 0, 0, "UTF-16"},
      {"utf-16, a character cp1252 lacks", EnUtf16(u"\u2192 \u0151", true), "", "? ?", 2, 0, "UTF-16"},
      {"utf-16, a pair of surrogates", EnUtf16(u"a\U0001F600b", false), "", "a?b", 1, 0, "UTF-16"},
      {"utf-16, half a pair", EnUtf16(u"a", false) + "\x3D\xD8" + EnUtf16(u"b", false).substr(2), "", "a?b", 0, 2,
       "UTF-16"},
      {"utf-16 cut inside a unit", EnUtf16(boeuf, true) + std::string(1, '\0'), "", kBoeuf + "?", 0, 1, "UTF-16"},
      // The mark outweighs the declaration.
      {"utf-16 declaring ISO-8859-1", EnUtf16(u"caf\u00E9", false), "ISO-8859-1", "caf\xE9", 0, 0, "UTF-16"},
      {"utf-32 little endian", EnUtf32(U"B\u0153uf \u2013 5 \u20AC \U0001F600", false), "", kBoeuf + " ?", 1, 0,
       "UTF-32"},
      {"utf-32 big endian", EnUtf32(U"B\u0153uf \u2013 5 \u20AC", true), "", kBoeuf, 0, 0, "UTF-32"},
      // Without a mark, a UTF-16 file says so only by its declaration (XML reads "<?" in
      // UTF-16 as one).
      {"declared utf-16le, no mark", EnUtf16(boeuf, false, false), "UTF-16LE", kBoeuf, 0, 0, "UTF-16LE"},
  };
  for (const CasDecodage& k : cas) VerifierDecodage(k);
}

// A declared encoding the program does not convert itself goes through iconv, each
// character cp1252 lacks a "?" counted; a name iconv does not know leaves the file unread,
// the name kept for the user, never read as another encoding.
TEST(TextDecoder, OtherDeclaredEncodingsThroughIconvOrRefused) {
  const CasDecodage cas[] = {
      // "Fête à Noël – Bœuf", "π ≠ 3" in Mac Roman (read as cp1252: "F\x90te \x88 No\x91l").
      {"macintosh", "F\x90te \x88 No\x91l \xD0 B\xCF" "uf, \xB9 \xAD 3", "macintosh",
       "F\xEAte \xE0 No\xEBl \x96 B\x9Cuf, ? ? 3", 2, 0, "macintosh"},
      // "Łódź Kraków".
      {"iso-8859-2", "\xA3\xF3" "d\xBC Krak\xF3w", "ISO-8859-2", "?\xF3" "d? Krak\xF3w", 2, 0, "ISO-8859-2"},
      // "Москва 25°".
      {"koi8-r", "\xED\xCF\xD3\xCB\xD7\xC1 25\x9C", "KOI8-R", "?????? 25\xB0", 6, 0, "KOI8-R"},
      // A byte Shift_JIS has no character for; a file cut inside a two-byte character.
      {"shift_jis, a bad byte", "a\xA0" "b", "Shift_JIS", "a?b", 0, 1, "Shift_JIS"},
      {"shift_jis cut inside a character", "ab\x82", "Shift_JIS", "ab?", 0, 1, "Shift_JIS"},
      // A byte-order mark outweighs the declaration.
      {"utf-8 mark over koi8-r", "\xEF\xBB\xBF" "Caf\xC3\xA9", "KOI8-R", "Caf\xE9", 0, 0, "UTF-8"},
  };
  for (const CasDecodage& k : cas) VerifierDecodage(k);

  const CasDecodage refus[] = {
      {"unknown name", "Caf\xE9", "x-inconnu", "", 0, 0, "x-inconnu"},
      // Options after "/" and other characters no encoding name has never reach iconv.
      {"iconv's options", "Caf\xE9", "UTF-8//TRANSLIT", "", 0, 0, "UTF-8//TRANSLIT"},
      {"a blank", "Caf\xE9", "utf-8 ", "", 0, 0, "utf-8 "},
  };
  for (const CasDecodage& k : refus) VerifierDecodage(k, false);
}

TEST(TextDecoder, EncodingNames) {
  using D = DeclaredEncoding;
  const struct {
    const char* nom;
    D encodage;
  } cas[] = {{"UTF-8", D::Utf8},          {"utf8", D::Utf8},           {"ISO-8859-1", D::Cp1252},
             {"latin1", D::Cp1252},       {"windows-1252", D::Cp1252}, {"ISO-8859-15", D::Latin9},
             {"Latin-9", D::Latin9},      {"iso8859-15", D::Latin9},   {"US-ASCII", D::Unstated},
             {"", D::Unstated},           {"UTF-16", D::Other},        {"koi8-r", D::Other},
             {"utf-8 ", D::Other}};
  for (const auto& k : cas) EXPECT_EQ(EncodingNamed(k.nom), k.encodage) << "'" << k.nom << "'";
}
