#pragma once
// Conversion between the cp1252 bytes the program keeps everywhere and UTF-8,
// used only where text leaves the model: the toolkit, X11, URLs and file paths.
#include <cstddef>
#include <string>
#include <string_view>

namespace rivax {

// Unicode code point of one cp1252 byte. The five bytes cp1252 leaves unassigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value, so
// every byte survives a round trip.
char32_t Cp1252ToCodePoint(unsigned char byte);

// cp1252 byte of a code point, or -1 when cp1252 has none.
int CodePointToCp1252(char32_t cp);

std::string Cp1252ToUtf8(std::string_view cp1252);

// Characters cp1252 cannot hold, and malformed UTF-8 sequences, become `replacement`;
// `replaced`, when given, grows by one for each. When `invalid` is given, a malformed byte
// is counted there instead, one for each byte.
std::string Utf8ToCp1252(std::string_view utf8, char replacement = '?', size_t* replaced = nullptr,
                         size_t* invalid = nullptr);

// Decodes UTF-8 into code points; malformed sequences give U+FFFD, one per bad byte.
std::u32string Utf8ToCodePoints(std::string_view utf8);

// ---- text files from outside (contest files to import; see platform/TextDecoder.h) -------

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

inline bool StartsWithUtf8Bom(std::string_view bytes) { return bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom; }

// Tells whether a text file is UTF-8 when the file does not say: it is when it starts with
// the byte-order mark, or when reading it as UTF-8 spoils fewer characters than reading it as
// cp1252: it holds UTF-8 sequences past ASCII and no more bytes that break UTF-8 than such
// sequences. So a UTF-8 file cut inside its last character, or holding a few stray bytes, is
// still UTF-8, while cp1252 text with accents, where nearly every byte past ASCII breaks
// UTF-8, is cp1252. The bytes come in order, in pieces cut between characters (at line ends,
// say).
class Utf8Sniffer {
 public:
  void Add(std::string_view piece);
  bool IsUtf8() const { return m_bom || (m_sequences > 0 && m_invalid <= m_sequences); }

 private:
  bool m_started = false;
  bool m_bom = false;
  size_t m_sequences = 0;  // well-formed sequences past ASCII
  size_t m_invalid = 0;    // bytes that are no part of one
};

}  // namespace rivax
