#pragma once
// Base64 (RFC 4648) for mail attachments, and the quoted-printable encoding of a mail's text.
#include <cstddef>
#include <cstdint>
#include <string>

class CBase64 {
 public:
  // out receives the Base64 text of exactly count bytes (zero bytes included), padded with '='.
  void Encode(std::string& out, const unsigned char* bytes, int count);

 private:
  int ReadBits(int n, int& lus);

  int m_longueur = 0;
  int m_nbBits = 0;
  int m_bits = 0;
  const unsigned char* m_donnees = nullptr;
  int m_position = 0;
};

// Quoted-printable (RFC 2045, 6.7) of a cp1252 text: "\r\n" and a lone "\n" are line breaks
// (written "\r\n"), every other byte outside 33..126 or "=" is written =XX, a blank before a
// line break is encoded, and lines are cut by soft breaks to at most 76 characters. A "-"
// that begins a line is encoded too, so that no text line can stand for a MIME boundary.
std::string EncodeQuotedPrintable(const std::string& texte);
