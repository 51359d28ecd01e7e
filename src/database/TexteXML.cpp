/*
 * Converts text to and from the escaped form used inside XML elements, working on single cp1252
 * bytes. Escaping is one switch per byte, with a look ahead for CR LF pairs. Decoding jumps from
 * one "&" to the next, tries the entity table first and then a numeric reference, and copies
 * through what neither knows. Both functions build a new string and share only constant data.
 */
#include "database/TexteXML.h"

#include <cstdint>
#include <utility>

#include "platform/Cp1252.h"

namespace {

// Entity names (between "&" and ";") and their cp1252 text: the XML ones, then those the
// web service's HTML uses, read as the rest of the program reads them.
constexpr std::pair<std::string_view, std::string_view> kEntites[] = {
    {"amp", "&"},          {"lt", "<"},           {"gt", ">"},           {"quot", "\""},
    {"apos", "'"},         {"agrave", "\xE0"},    {"acirc", "\xE2"},     {"eacute", "\xE9"},
    {"egrave", "\xE8"},    {"ecirc", "\xEA"},     {"euml", "\xEB"},      {"iuml", "\xEF"},
    {"icirc", "\xEE"},     {"ocirc", "\xF4"},     {"ouml", "\xF6"},      {"ugrave", "\xF9"},
    {"uuml", "\xFC"},      {"nbsp", " "},         {"aelig", "ae"},       {"#156", "oe"},
    {"#8217", "'"},        {"euro", "euro"},      {"dollar", "$"},       {"pound", "\xA3"},
    {"yen", "\xA5"},       {"cent", "\xA2"},      {"curren", "\xA4"},    {"copy", "\xA9"},
    {"reg", "\xAE"},       {"plusmn", "\xB1"},    {"iexcl", "\xA1"},     {"quest", "\xBF"},
    {"szlig", "\xDF"},     {"raquo", "\xBB"},     {"laquo", "\xAB"},     {"#x2022", "\xA4 "},
    {"#171", "\xAB"},      {"#187", "\xBB"},      {"#153", "(tm)"},      {"ccedil", "\xE7"},
    {"deg", "\xB0"},       {"frac12", "\xBD"},    {"sect", "\xA7"},
};

// The longest name worth looking at ("#x10FFFF" and every name of the table fit).
constexpr size_t kNomMax = 8;

// The cp1252 byte of a numeric reference ("#233", "#xE9"), or -1.
int CaractereNumerique(std::string_view nom) {
  if (nom.size() < 2 || nom[0] != '#') return -1;
  const bool hexa = nom[1] == 'x' || nom[1] == 'X';
  const std::string_view chiffres = nom.substr(hexa ? 2 : 1);
  // A bare "#x" has no digits and is refused here.
  if (chiffres.empty()) return -1;
  uint32_t cp = 0;
  for (char c : chiffres) {
    uint32_t v;
    if (c >= '0' && c <= '9') v = static_cast<uint32_t>(c - '0');
    else if (hexa && c >= 'a' && c <= 'f') v = static_cast<uint32_t>(c - 'a' + 10);
    else if (hexa && c >= 'A' && c <= 'F') v = static_cast<uint32_t>(c - 'A' + 10);
    else return -1;
    cp = cp * (hexa ? 16 : 10) + v;
    // Checked after each digit, so the next multiplication by 16 at most still fits in 32 bits
    // however long the input is.
    if (cp > 0x10FFFF) return -1;
  }
  if (cp == 0) return -1;
  return rivax::CodePointToCp1252(static_cast<char32_t>(cp));
}

}  // namespace

std::string EchapperTexteXML(std::string_view texte) {
  std::string out;
  out.reserve(texte.size() + texte.size() / 8);
  for (size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\r':
        // The LF is consumed with its CR, otherwise the next turn would write it as "&#10;" and
        // split the pair.
        if (i + 1 < texte.size() && texte[i + 1] == '\n') out += "\r\n", ++i;
        else out += "&#13;";
        break;
      case '\n': out += "&#10;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string DecoderTexteXML(std::string_view texte) {
  std::string out;
  out.reserve(texte.size());
  size_t i = 0;
  while (i < texte.size()) {
    const size_t et = texte.find('&', i);
    if (et == std::string_view::npos) break;
    out.append(texte, i, et - i);
    i = et + 1;
    // One more than the longest name, so the ";" after eight characters is still found; a distant
    // ";" is not searched for.
    const size_t pv = texte.substr(i, kNomMax + 1).find(';');
    if (pv == std::string_view::npos) {
      out += '&';
      continue;
    }
    const std::string_view nom = texte.substr(i, pv);
    std::string_view remplacement;
    char octet = 0;
    for (const auto& [n, r] : kEntites) {
      if (n == nom) {
        remplacement = r;
        break;
      }
    }
    // Empty means not found, so no table entry may have an empty text. The table goes first:
    // "#156" gives "oe" and never reaches the numeric reading.
    if (remplacement.empty()) {
      const int c = CaractereNumerique(nom);
      if (c > 0) {
        octet = static_cast<char>(c);
        // The view points at octet, which must therefore outlive this block until the append
        // below.
        remplacement = std::string_view(&octet, 1);
      }
    }
    if (remplacement.empty()) {
      // Only the "&" is consumed, so a reference starting inside the rejected name is still
      // decoded: "&&lt;" gives "&<".
      out += '&';
      continue;
    }
    out += remplacement;
    i += pv + 1;
  }
  if (i < texte.size()) out.append(texte, i);
  return out;
}
