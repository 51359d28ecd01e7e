/*
 * Turns bytes into plain ASCII in two ways. CBase64::Encode sets the cursor and bit accumulator
 * held in the object, then draws six-bit groups through ReadBits, which relies on that setup.
 * EncodeQuotedPrintable keeps no state between calls and tracks only the current line's length.
 */
#include "net/Base64.h"

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const char kHex[] = "0123456789ABCDEF";
}  // namespace

int CBase64::ReadBits(int n, int& lus) {
  // Fills the accumulator byte by byte; past the end, zero bits complete the group.
  lus = 0;
  while (m_nbBits < n) {
    m_bits <<= 8;
    if (m_position < m_longueur) m_bits |= m_donnees[m_position++];
    m_nbBits += 8;
  }
  m_nbBits -= n;
  // The oldest unread bits are the highest: for the single byte 0x4D the first six give 19 ("T"),
  // and the remaining 01 padded with zeros gives 16 ("Q"), hence "TQ==".
  int valeur = (m_bits >> m_nbBits) & ((1 << n) - 1);
  // Bits already returned are cleared so that they do not pile up under the next shifts.
  m_bits &= (1 << m_nbBits) - 1;
  lus = n;
  return valeur;
}

void CBase64::Encode(std::string& out, const unsigned char* bytes, int count) {
  out.clear();
  if (count <= 0 || bytes == nullptr) return;
  m_donnees = bytes;
  m_longueur = count;
  m_position = 0;
  m_nbBits = 0;
  m_bits = 0;
  const long totalBits = static_cast<long>(count) * 8;
  const long groupes = (totalBits + 5) / 6;
  out.reserve(static_cast<size_t>((count + 2) / 3 * 4));
  for (long i = 0; i < groupes; ++i) {
    int lus = 0;
    out += kAlphabet[ReadBits(6, lus)];
  }
  while (out.size() % 4 != 0) out += '=';
  // The caller owns the bytes, so no pointer to them outlives the call.
  m_donnees = nullptr;
}

std::string EncodeQuotedPrintable(const std::string& texte) {
  std::string out;
  out.reserve(texte.size() + texte.size() / 8);
  size_t longueurLigne = 0;
  // Pieces are added whole, so a soft break cannot split an "=XX" code.
  auto ajoute = [&](std::string morceau) {
    // A soft break keeps every line within 76 characters, the final "=" included.
    if (longueurLigne + morceau.size() > 75) {
      out += "=\r\n";
      longueurLigne = 0;
    }
    // A line beginning with "--" could be read as the boundary of the message's parts.
    if (longueurLigne == 0 && morceau == "-") morceau = "=2D";
    out += morceau;
    longueurLigne += morceau.size();
  };
  auto code = [](unsigned char c) { return std::string{'=', kHex[c >> 4], kHex[c & 15]}; };
  for (size_t i = 0; i < texte.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(texte[i]);
    const bool finLigneCRLF = c == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n';
    // A bare line feed also becomes CRLF, while a lone carriage return is coded as "=0D".
    if (finLigneCRLF || c == '\n') {
      out += "\r\n";
      longueurLigne = 0;
      if (finLigneCRLF) ++i;
      continue;
    }
    // A blank ending a line or the text is coded, as mail transport may strip it.
    const bool finSuit = i + 1 == texte.size() || texte[i + 1] == '\n' ||
                         (texte[i + 1] == '\r' && i + 2 < texte.size() && texte[i + 2] == '\n');
    if ((c == ' ' || c == '\t') && !finSuit) {
      ajoute(std::string(1, static_cast<char>(c)));
    } else if (c >= 33 && c <= 126 && c != '=') {
      ajoute(std::string(1, static_cast<char>(c)));
    } else {
      ajoute(code(c));
    }
  }
  return out;
}
