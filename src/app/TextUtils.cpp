#include "app/TextUtils.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace {

// What one input byte becomes: zero, one or two output bytes.
struct ByteOut {
  std::uint8_t len = 1;
  char out[2] = {0, 0};
};
using ByteTable = std::array<ByteOut, 256>;

constexpr unsigned char LowerByte(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);  // not the multiply sign
  switch (c) {
    case 0x8A: return 0x9A;  // Š
    case 0x8C: return 0x9C;  // Œ
    case 0x8E: return 0x9E;  // Ž
    case 0x9F: return 0xFF;  // Ÿ
    default: return c;
  }
}

constexpr ByteOut One(unsigned char c) {
  ByteOut b;
  b.len = 1;
  b.out[0] = static_cast<char>(c);
  return b;
}

constexpr ByteOut Two(char a, char b) {
  ByteOut r;
  r.len = 2;
  r.out[0] = a;
  r.out[1] = b;
  return r;
}

// NormaliserRecherche as a byte table. Every replacement of the search form turns one
// byte into plain ASCII letters or a blank, which no later replacement touches, so the
// sequence of replacements is exactly this per-byte map.
constexpr ByteTable MakeNormaliseTable() {
  ByteTable t{};
  for (int i = 0; i < 256; ++i) t[i] = One(static_cast<unsigned char>(i));
  constexpr unsigned char blanks[] = {'\r', '\n', '\t', '\'', '"', '.', ',', ';',
                                      ':',  '`',  0x92, '-',  '_', '@', '!', '?'};
  for (unsigned char c : blanks) t[c] = One(' ');
  constexpr std::pair<unsigned char, char> letters[] = {
      {0xE0, 'a'}, {0xE2, 'a'}, {0xE4, 'a'},               // à â ä
      {0xE7, 'c'},                                         // ç
      {0xE9, 'e'}, {0xE8, 'e'}, {0xEA, 'e'}, {0xEB, 'e'},  // é è ê ë
      {0xEE, 'i'}, {0xEF, 'i'},                            // î ï
      {0xF1, 'n'},                                         // ñ
      {0xF6, 'o'}, {0xF4, 'o'},                            // ö ô
      {0xFC, 'u'}, {0xF9, 'u'},                            // ü ù (û is not in the set)
      {0xC2, 'a'}, {0xC4, 'a'}, {0xC0, 'a'},               // Â Ä À
      {0xC7, 'c'},                                         // Ç
      {0xCA, 'e'}, {0xCB, 'e'}, {0xC9, 'e'}, {0xC8, 'e'},  // Ê Ë É È
      {0xCE, 'i'}, {0xCF, 'i'},                            // Î Ï
      {0xD1, 'n'},                                         // Ñ
      {0xD4, 'o'}, {0xD6, 'o'},                            // Ô Ö
      {0xDB, 'u'}, {0xDC, 'u'}, {0xD9, 'u'},               // Û Ü Ù
  };
  for (const auto& [c, plain] : letters) t[c] = One(static_cast<unsigned char>(plain));
  t[0xDF] = Two('s', 's');  // ß
  t[0xE6] = Two('a', 'e');  // æ
  t[0xC6] = Two('a', 'e');  // Æ
  return t;
}

constexpr ByteTable kNormalise = MakeNormaliseTable();

// PreparerTexte: small letters first, then the search form, then blanks dropped or not.
constexpr ByteTable MakePrepareTable(bool sansBlancs) {
  ByteTable t{};
  for (int i = 0; i < 256; ++i) {
    ByteOut n = kNormalise[LowerByte(static_cast<unsigned char>(i))];
    ByteOut r;
    r.len = 0;
    for (int k = 0; k < n.len; ++k) {
      if (sansBlancs && n.out[k] == ' ') continue;
      r.out[r.len++] = n.out[k];
    }
    t[i] = r;
  }
  return t;
}

constexpr ByteTable kPrepare = MakePrepareTable(false);
constexpr ByteTable kPrepareSansBlancs = MakePrepareTable(true);

void AppendMapped(std::string_view texte, const ByteTable& table, std::string& out) {
  const std::size_t start = out.size();
  out.resize(start + 2 * texte.size());  // no byte grows beyond two
  char* p = out.data() + start;
  for (char c : texte) {
    const ByteOut& b = table[static_cast<unsigned char>(c)];
    p[0] = b.out[0];
    p[1] = b.out[1];
    p += b.len;
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
}

// The HTML forms known to the service's texts, applied one after the other. The order
// is part of the behaviour: "&amp;" is decoded after "&quot;" and before "&lt;" and
// "&gt;", so "&amp;lt;" ends as "<" while "&amp;quot;" ends as "&quot;".
constexpr std::pair<std::string_view, std::string_view> kHtmlReplacements[] = {
    {"<a href='", " "},
    {"' target='_blank'>", " "},
    {"<a href=\"", " "},
    {"\" target=\"_blank\">", " "},
    {"</a>", " "},
    {"&agrave;", "\xE0"},
    {"&acirc;", "\xE2"},
    {"&eacute;", "\xE9"},
    {"&egrave;", "\xE8"},
    {"&ecirc;", "\xEA"},
    {"&euml;", "\xEB"},
    {"&iuml;", "\xEF"},
    {"&icirc;", "\xEE"},
    {"&ocirc;", "\xF4"},
    {"&ouml;", "\xF6"},
    {"&ugrave;", "\xF9"},
    {"&uuml;", "\xFC"},
    {"&nbsp;", " "},
    {"\xE6", "ae"},
    {"&aelig;", "ae"},
    {"&#156;", "oe"},
    {"&#8217;", "'"},
    {"&quot;", "\""},
    {"&amp;", "&"},
    {"&lt;", "<"},
    {"&gt;", ">"},
    {"&euro;", "euro"},
    {"&dollar;", "$"},
    {"&pound;", "\xA3"},
    {"&yen;", "\xA5"},
    {"&cent;", "\xA2"},
    {"&curren;", "\xA4"},
    {"&copy;", "\xA9"},
    {"&reg;", "\xAE"},
    {"&plusmn;", "\xB1"},
    {"&iexcl;", "\xA1"},
    {"&quest;", "\xBF"},
    {"&szlig;", "\xDF"},
    {"&raquo;", "\xBB"},
    {"&laquo;", "\xAB"},
    {"&#x2022;", "\xA4 "},
    {"&#171;", "\xAB"},
    {"&#187;", "\xBB"},
    {"&#153;", "(tm)"},
    {"&ccedil;", "\xE7"},
    {"&deg;", "\xB0"},
    {"&frac12;", "\xBD"},
    {"&sect;", "\xA7"},
    {"<br>", "\r\n"},
    {"<br />", "\r\n"},
    {"<BR>", "\r\n"},
    {"<BR />", "\r\n"},
    {"\x93", ""},
    {"<strong>", ""},
    {"</strong>", ""},
    {"\\", ""},
};

}  // namespace

std::size_t ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return 0;
  std::size_t pos = text.find(from);
  if (pos == std::string::npos) return 0;
  std::string result;
  result.reserve(text.size());
  std::size_t count = 0;
  std::size_t last = 0;
  while (pos != std::string::npos) {
    result.append(text, last, pos - last);
    result.append(to);
    last = pos + from.size();
    ++count;
    pos = text.find(from, last);
  }
  result.append(text, last, std::string::npos);
  text = std::move(result);
  return count;
}

char ToLowerCp1252(char c) {
  return static_cast<char>(LowerByte(static_cast<unsigned char>(c)));
}

std::string ToLowerCp1252(std::string_view texte) {
  std::string out(texte);
  for (char& c : out) c = ToLowerCp1252(c);
  return out;
}

std::string NormaliserRecherche(std::string_view texte) {
  std::string out;
  AppendMapped(texte, kNormalise, out);
  return out;
}

void AppendPreparerTexte(std::string_view texte, bool sansBlancs, std::string& out) {
  AppendMapped(texte, sansBlancs ? kPrepareSansBlancs : kPrepare, out);
}

std::string PreparerTexte(std::string_view texte, bool sansBlancs) {
  std::string out;
  AppendPreparerTexte(texte, sansBlancs, out);
  return out;
}

std::string CompacterBlancs(std::string_view texte) {
  // Repeating the three replacements until nothing changes comes to this: every CRLF and
  // every LF becomes a blank (a replacement never brings a CR next to an LF), then each
  // run of blanks shrinks to one.
  std::string out;
  out.reserve(texte.size());
  for (std::size_t i = 0; i < texte.size(); ++i) {
    char c = texte[i];
    if (c == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') {
      c = ' ';
      ++i;
    } else if (c == '\n') {
      c = ' ';
    }
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

std::string HtmlVersTexte(std::string_view texte) {
  std::string out(texte);
  for (const auto& [from, to] : kHtmlReplacements) ReplaceAll(out, from, to);
  return std::string(SansBlancsAuxBouts(out));
}

int64_t LireEntier(std::string_view texte, int64_t min, int64_t max) {
  size_t i = 0;
  while (i < texte.size() && EstBlanc(texte[i])) ++i;
  bool negatif = false;
  if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) negatif = texte[i++] == '-';
  // The magnitude stops growing past 2^63, the first value no int64_t holds as positive.
  constexpr uint64_t kPlafond = uint64_t{1} << 63;
  uint64_t n = 0;
  for (; i < texte.size() && texte[i] >= '0' && texte[i] <= '9'; ++i)
    n = n > kPlafond / 10 ? kPlafond : std::min(n * 10 + static_cast<uint64_t>(texte[i] - '0'), kPlafond);
  int64_t v;
  if (negatif) v = n >= kPlafond ? INT64_MIN : -static_cast<int64_t>(n);
  else v = n >= kPlafond ? INT64_MAX : static_cast<int64_t>(n);
  return v < min ? min : v > max ? max : v;
}

std::string_view SansBlancsAuxBouts(std::string_view texte) {
  while (!texte.empty() && EstBlanc(texte.front())) texte.remove_prefix(1);
  while (!texte.empty() && EstBlanc(texte.back())) texte.remove_suffix(1);
  return texte;
}
