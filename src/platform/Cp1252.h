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
// `replaced`, when given, grows by one for each.
std::string Utf8ToCp1252(std::string_view utf8, char replacement = '?', size_t* replaced = nullptr);

// Decodes UTF-8 into code points; malformed sequences give U+FFFD, one per bad byte.
std::u32string Utf8ToCodePoints(std::string_view utf8);

// ---- text files from outside (contest files to import) ----------------------------------

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

inline bool StartsWithUtf8Bom(std::string_view bytes) { return bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom; }

// Tells whether a text file is UTF-8 when the file does not say: it is when it starts with
// the byte-order mark, or when it is well-formed UTF-8 holding a byte past ASCII; anything
// else is cp1252 (cp1252 text with accents is almost never well-formed UTF-8). The bytes
// come in order, in pieces cut between characters (at line ends, say).
class Utf8Sniffer {
 public:
  void Add(std::string_view piece);
  bool IsUtf8() const { return m_bom || (m_wellFormed && m_nonAscii); }

 private:
  bool m_started = false;
  bool m_bom = false;
  bool m_wellFormed = true;
  bool m_nonAscii = false;
};

// What a file says of its own encoding (an XML declaration, say).
enum class DeclaredEncoding { Unstated, Utf8, Cp1252 };

// A whole text file as the program's cp1252. UTF-8 (the byte-order mark, the declaration,
// or the sniffer's test when the file declares nothing) is converted without its mark, a
// character cp1252 lacks, or a malformed byte, becoming "?" and counted in `replaced`;
// cp1252 comes back unchanged. A byte-order mark outweighs a cp1252 declaration.
std::string TextFileToCp1252(std::string_view bytes, size_t& replaced,
                             DeclaredEncoding declared = DeclaredEncoding::Unstated);

}  // namespace rivax
