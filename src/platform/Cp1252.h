#pragma once
// Conversion between the cp1252 bytes the program keeps everywhere and UTF-8,
// used only where text leaves the model: the toolkit, X11, URLs and file paths.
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

// Characters cp1252 cannot hold, and malformed UTF-8 sequences, become `replacement`.
std::string Utf8ToCp1252(std::string_view utf8, char replacement = '?');

// Decodes UTF-8 into code points; malformed sequences give U+FFFD, one per bad byte.
std::u32string Utf8ToCodePoints(std::string_view utf8);

}  // namespace rivax
