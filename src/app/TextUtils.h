#pragma once
// Text utilities over cp1252 bytes: the comparison form of texts (search, duplicate
// detection, site keys), HTML fragments to plain text, and folding onto one line.
// No locale is involved anywhere: the byte tables and the replacement order are the
// behaviour, and stored site keys depend on them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// White space as the C library sees it in its own locale: blank, tab, LF, VT, FF, CR.
// No cp1252 byte above 0x7F is one.
constexpr bool EstBlanc(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// `texte` without the white space (EstBlanc) at either end.
std::string_view SansBlancsAuxBouts(std::string_view texte);

// The decimal integer at the start of `texte` as the C library's strtoll reads it: white
// space (EstBlanc) first, an optional sign, the digits up to the first other character;
// 0 without digits. A value outside [min, max] gives the nearer bound, never an overflow.
int64_t LireEntier(std::string_view texte, int64_t min, int64_t max);

// The same within the 32-bit range, as the stored numbers are.
inline int32_t LireNombre(std::string_view texte) {
  return static_cast<int32_t>(LireEntier(texte, INT32_MIN, INT32_MAX));
}

// Replaces every occurrence of `from` by `to`, scanning left to right; text inserted by
// a replacement is not searched again. Returns the number of replacements. An empty
// `from` replaces nothing.
std::size_t ReplaceAll(std::string& text, std::string_view from, std::string_view to);

// Small letter of one cp1252 byte: A to Z and every capital of the code page that has a
// small form (accented capitals, Š, Œ, Ž, Ÿ, Ð, Þ). Any other byte is returned as is.
char ToLowerCp1252(char c);
std::string ToLowerCp1252(std::string_view texte);

// Punctuation (CR, LF, tab, ' " . , ; : ` 0x92 - _ @ ! ?) becomes blanks, one for one;
// French accented letters become plain small letters (ß and æ/Æ become two letters).
// Plain capitals and accented letters outside the French set stay.
std::string NormaliserRecherche(std::string_view texte);

// The comparison form: cp1252 small letters, then NormaliserRecherche, then, with
// `sansBlancs`, every blank (0x20 only) removed. One pass over a precomputed table.
std::string PreparerTexte(std::string_view texte, bool sansBlancs);

// Same, appending to `out` so a caller walking a whole base can reuse one buffer.
void AppendPreparerTexte(std::string_view texte, bool sansBlancs, std::string& out);

// Folds a text onto one line: CRLF and LF become blanks, runs of blanks become one
// blank. Tabs and a CR not followed by LF stay; a blank at either end stays.
std::string CompacterBlancs(std::string_view texte);

// Turns the small HTML fragments of the web service and the imported feeds into plain
// text: the known link forms, entities and line-break tags, in a fixed order, then
// leading and trailing white space trimmed. Anything else passes through unchanged.
std::string HtmlVersTexte(std::string_view texte);
