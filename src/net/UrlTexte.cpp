/*
 * Builds and cleans address text in one pass over the bytes, without touching any shared state.
 * The two encoders share AjouterPourcent but treat accented bytes differently: EncoderPourUrl
 * escapes the cp1252 byte itself, PreparerUrl escapes its UTF-8 form. MasquerMotDePasse works on
 * the query part alone and copies the rest unchanged.
 */
#include "net/UrlTexte.h"

#include <algorithm>

#include "platform/Cp1252.h"

namespace {

const char kChiffresHex[] = "0123456789ABCDEF";

// The high half of the byte gives the first digit and the low half the second: 0xE9 becomes "%E9".
// The parameter is unsigned because a negative char would index before the table.
void AjouterPourcent(std::string& out, unsigned char c) {
  out += '%';
  out += kChiffresHex[c >> 4];
  out += kChiffresHex[c & 0x0F];
}

bool EstNonReserve(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

char MinusculeAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EgalSansCasse(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (MinusculeAscii(a[i]) != MinusculeAscii(b[i])) return false;
  return true;
}

}  // namespace

std::string EncoderPourUrl(std::string_view valeur) {
  std::string out;
  // Worst case: each byte becomes three characters.
  out.reserve(valeur.size() * 3);
  for (char ch : valeur) {
    const auto c = static_cast<unsigned char>(ch);
    if (EstNonReserve(c))
      out += ch;
    else
      AjouterPourcent(out, c);
  }
  return out;
}

std::string PreparerUrl(std::string_view url) {
  std::string out;
  out.reserve(url.size());
  for (char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80) {
      // One cp1252 byte may give several UTF-8 bytes, each escaped in turn: 0xE9 becomes C3 A9, so
      // "%C3%A9".
      for (char u : rivax::Cp1252ToUtf8(std::string_view(&ch, 1))) AjouterPourcent(out, static_cast<unsigned char>(u));
    } else if (c <= 0x20 || c == 0x7F) {
      AjouterPourcent(out, c);
    } else {
      out += ch;
    }
  }
  return out;
}

std::string MasquerMotDePasse(std::string_view url) {
  const size_t debutRequete = url.find('?');
  if (debutRequete == std::string_view::npos) return std::string(url);
  // find gives npos, the largest size_t, when there is no "#"; min then brings it back to the end
  // of the text.
  const size_t finRequete = std::min(url.find('#', debutRequete), url.size());
  std::string out(url.substr(0, debutRequete + 1));
  size_t pos = debutRequete + 1;
  // "a?x=1&password=ab#f" gives "a?x=1&password=********#f". The test is <= so that an empty last
  // parameter is still visited; pos then passes finRequete and ends the loop.
  while (pos <= finRequete) {
    size_t fin = url.find('&', pos);
    if (fin == std::string_view::npos || fin > finRequete) fin = finRequete;
    const std::string_view param = url.substr(pos, fin - pos);
    const size_t egal = param.find('=');
    if (egal != std::string_view::npos && EgalSansCasse(param.substr(0, egal), "password")) {
      out.append(param.substr(0, egal + 1));
      // An empty value stays empty, so the log still shows that no password was given.
      if (egal + 1 < param.size()) out.append("********");
    } else {
      out.append(param);
    }
    if (fin < finRequete) out += '&';
    pos = fin + 1;
  }
  out.append(url.substr(finRequete));
  return out;
}
