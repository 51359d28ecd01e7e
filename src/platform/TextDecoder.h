#pragma once
// Text files from outside (contest files to import) read as the program's cp1252, in the
// encoding the file shows or names, never in one it does not say. A byte-order mark decides
// first (UTF-8, UTF-16 and UTF-32 in either byte order); then the name the file declares
// (its XML declaration, say): UTF-8, cp1252 (and Latin-1, read as cp1252 as browsers do),
// ISO-8859-15 are converted here, any other name the C library's iconv knows through it, and
// a name iconv does not know leaves the file unreadable, the name kept to tell the user. A
// file that neither marks nor declares its encoding is cp1252 or UTF-8, as the caller tells
// (from Utf8Sniffer, platform/Cp1252.h, over the whole file).
//
// Whatever the encoding, a character cp1252 lacks becomes "?" counted as replaced, and bytes
// that are no character of the encoding (a stray byte, a file cut inside a character, half a
// UTF-16 surrogate pair) become "?" counted as invalid bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace rivax {

// What a file says of its own encoding. Latin-1 is read as cp1252 (cp1252 only gives letters
// to its control codes).
enum class DeclaredEncoding { Unstated, Utf8, Cp1252, Latin9, Other };

// The encoding a name stands for (case ignored: "UTF-8", "ISO-8859-15", "windows-1252",
// "latin1", ...): Other for a name not converted here; Unstated for none, or for ASCII, which
// says nothing of the bytes past it, so that such a file is read as one that declares nothing.
DeclaredEncoding EncodingNamed(std::string_view name);

// Converts a file's bytes, given in pieces in order, to cp1252. Bytes of a character cut by
// the end of a piece wait for the next one, so pieces may be cut anywhere.
class TextDecoder {
 public:
  // `declared`: the name of the encoding the file declares, empty when it declares none.
  // `unmarkedUtf8`: how a file that neither marks nor declares its encoding is read (UTF-8 or
  // cp1252).
  explicit TextDecoder(std::string_view declared = {}, bool unmarkedUtf8 = false);
  ~TextDecoder();
  TextDecoder(const TextDecoder&) = delete;
  TextDecoder& operator=(const TextDecoder&) = delete;

  // The cp1252 text of the next bytes of the file (the byte-order mark left out), valid until
  // the next call. Nothing for a file whose encoding cannot be read.
  std::string_view Decode(std::string_view piece);
  // The end of the file: what was left of a cut character, as "?" counted invalid.
  std::string_view Finish();

  // Known once the file's first four bytes came, or at its end.
  // False when the file's encoding is one this program cannot convert (Name() says which).
  bool Readable() const { return m_kind != Kind::Unknown; }
  // True when the file neither marks nor declares its encoding.
  bool Unmarked() const { return m_unmarked; }
  // The encoding read, as the user knows it ("UTF-8", "UTF-16", "KOI8-R", the declared name
  // as written); empty for cp1252, the program's own.
  const std::string& Name() const { return m_name; }

  size_t Replaced() const { return m_replaced; }
  size_t Invalid() const { return m_invalid; }

 private:
  enum class Kind { Undecided, Cp1252, Utf8, Latin9, Iconv, Unknown };
  void Decide(std::string_view start);
  void OpenIconv(const std::string& from, size_t unit);
  void Convert(std::string_view bytes, bool last);
  void ConvertIconv(std::string_view bytes, bool last);
  // The bytes of a cut character waiting, then `bytes` (kept in `joined` when both are there).
  std::string_view AfterWaiting(std::string_view bytes, std::string& joined);

  Kind m_kind = Kind::Undecided;
  std::string m_declared;
  bool m_unmarkedUtf8;
  bool m_unmarked = false;
  std::string m_name;
  void* m_iconv = nullptr;  // iconv_t
  size_t m_unit = 1;        // bytes of a code unit of the iconv encoding (skipped when bad)
  std::string m_waiting;    // the start before the decision, or the bytes of a cut character
  std::string m_out;
  size_t m_replaced = 0;
  size_t m_invalid = 0;
};

// A whole text file as cp1252, read as TextDecoder reads it; a file that neither marks nor
// declares its encoding is UTF-8 when Utf8Sniffer says so of all its bytes.
struct DecodedText {
  std::string text;      // cp1252; empty when the file is not readable
  bool readable = true;  // false: an encoding this program cannot convert, named by `encoding`
  std::string encoding;  // as TextDecoder::Name()
  size_t replaced = 0;   // characters cp1252 lacks, now "?"
  size_t invalid = 0;    // bytes that were no character of the encoding, now "?"
};
DecodedText TextFileToCp1252(std::string_view bytes, std::string_view declared = {});

}  // namespace rivax
