#include "database/Archive.h"

#include <algorithm>
#include <cstring>

#include "platform/Cp1252.h"

char* CArchive::PutLongString(char* p, std::string_view s) {
  const uint64_t n = s.size();
  *p++ = '\xFF';
  if (n < 0xFFFE) {
    p = PutWord(p, static_cast<uint16_t>(n));
  } else {
    // 0xFFFE would read as the UTF-16 marker, so 65,534 already takes the long form.
    p = PutWord(p, 0xFFFF);
    if (n < 0xFFFFFFFFu) {
      p = PutDword(p, static_cast<uint32_t>(n));
    } else {
      p = PutQword(PutDword(p, 0xFFFFFFFFu), n);
    }
  }
  std::memcpy(p, s.data(), s.size());
  return p + s.size();
}

void CArchive::HandOver() {
  if (!m_sinkFailed && !m_sink(m_out)) m_sinkFailed = true;
  m_out.clear();
}

void CArchive::ThrowEndOfFile() {
  throw CArchiveException(CArchiveException::endOfFile, "fin de fichier inattendue");
}

uint64_t CArchive::ReadQword() {
  const uint64_t lo = ReadDword();
  const uint64_t hi = ReadDword();
  return lo | (hi << 32);
}

// The length forms, shortest first: byte < 0xFF; 0xFF then word < 0xFFFF; then dword
// < 0xFFFFFFFF; then qword. A word 0xFFFE right after the first 0xFF marks UTF-16
// characters, and the length starts again from its first byte (once only: a second
// 0xFFFE is a plain length).
uint64_t CArchive::ReadStringLength(bool& utf16) {
  utf16 = false;
  uint8_t b = ReadByte();
  if (b < 0xFF) return b;
  uint16_t w = ReadWord();
  if (w == 0xFFFE) {
    utf16 = true;
    b = ReadByte();
    if (b < 0xFF) return b;
    w = ReadWord();
  }
  if (w < 0xFFFF) return w;
  const uint32_t d = ReadDword();
  if (d < 0xFFFFFFFFu) return d;
  return ReadQword();
}

std::string CArchive::ReadString() {
  bool utf16 = false;
  const uint64_t n = ReadStringLength(utf16);
  if (utf16) return LireUtf16(n);
  if (n > Remaining()) ThrowEndOfFile();
  std::string s(m_in.substr(m_pos, static_cast<size_t>(n)));
  m_pos += static_cast<size_t>(n);
  return s;
}

std::string CArchive::LireUtf16(uint64_t n) {
  if (n > Remaining() / 2) ThrowEndOfFile();
  const size_t units = static_cast<size_t>(n);
  std::string s;
  s.reserve(units);
  const auto* p = reinterpret_cast<const unsigned char*>(m_in.data() + m_pos);
  for (size_t i = 0; i < units; ++i) {
    char32_t cp = static_cast<char32_t>(p[2 * i] | (p[2 * i + 1] << 8));
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < units) {
      const char32_t lo = static_cast<char32_t>(p[2 * i + 2] | (p[2 * i + 3] << 8));
      if (lo >= 0xDC00 && lo < 0xE000) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
        ++i;
      }
    }
    const int b = rivax::CodePointToCp1252(cp);
    s += b < 0 ? '?' : static_cast<char>(b);
  }
  m_pos += units * 2;
  return s;
}

void CArchive::ReadTexte(CTexte& texte) {
  if (m_enPlace == nullptr) {
    texte = ReadString();
    return;
  }
  bool utf16 = false;
  const uint64_t n = ReadStringLength(utf16);
  if (utf16) {
    texte = LireUtf16(n);
    return;
  }
  if (n > Remaining()) ThrowEndOfFile();
  if (n == 0) {
    texte.clear();
    return;
  }
  // A text goes right after the ones kept before it, behind its length bytes (and a NUL
  // byte when it would start at an odd address), and ends with a NUL. It is moved there
  // when it then ends before the fields still to read, within its own bytes, which are
  // read. A text kept takes three or four bytes beyond its own where the file gave one or
  // more for its length, and the numbers of a record (twenty bytes or more for nine texts,
  // twelve of them before the first) make up for it: every text of a file this program
  // writes is kept so. A text that cannot be moved, or longer than a borrow may be, gets
  // bytes of its own.
  const size_t tete = CTexte::kTeteEmprunt;
  const size_t pair = (reinterpret_cast<uintptr_t>(m_enPlace) + m_gardes + tete) & 1;
  if (n > CTexte::kEmpruntMax || m_gardes + pair + tete + 1 > m_pos) {
    texte.assign(m_in.substr(m_pos, static_cast<size_t>(n)));
    m_pos += static_cast<size_t>(n);
    return;
  }
  if (pair) m_enPlace[m_gardes] = '\0';
  char* vers = m_enPlace + m_gardes + pair + tete;
  std::memmove(vers, m_enPlace + m_pos, static_cast<size_t>(n));
  vers[n] = '\0';
  m_pos += static_cast<size_t>(n);
  m_gardes += pair + tete + static_cast<size_t>(n) + 1;
  texte.EmprunterEnPlace(vers, static_cast<size_t>(n));
}

void CArchive::SauterTexte() {
  bool utf16 = false;
  const uint64_t n = ReadStringLength(utf16);
  if (n > (utf16 ? Remaining() / 2 : Remaining())) ThrowEndOfFile();
  m_pos += static_cast<size_t>(utf16 ? 2 * n : n);
}

size_t CArchive::EntriesThatFit(int32_t count, size_t minEntryBytes) const {
  if (count <= 0) return 0;
  const size_t n = static_cast<size_t>(count);
  return minEntryBytes == 0 ? n : std::min(n, Remaining() / minEntryBytes);
}
