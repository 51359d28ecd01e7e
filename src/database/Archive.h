#pragma once
// The binary archive of the base files: little-endian numbers and length-prefixed
// cp1252 strings, over a byte buffer. A loading archive reads a buffer it does not
// own (the whole file, read beforehand); a storing archive appends to its own buffer,
// which the caller writes out in one go, or hands it to a sink a piece at a time.
//
// The loader trusts nothing it reads: every length is checked against the bytes left
// before anything is allocated, a count bounds only what is reserved for its entries
// (never more than the bytes left can hold), and a read past the end of the data raises
// CArchiveException. A count larger than the data is read entry by entry until the data
// runs out, so the entries before a cut are kept.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "database/Texte.h"

class CArchiveException : public std::runtime_error {
 public:
  enum Cause {
    generic,
    endOfFile,  // a read, a length or a count runs past the end of the data
    badIndex,   // a length that no data can hold (beyond what the program can address)
  };
  CArchiveException(Cause cause, const std::string& what) : std::runtime_error(what), m_cause(cause) {}
  Cause m_cause;
};

class CArchive {
 public:
  // Loading archive over `data`, which must outlive the archive.
  explicit CArchive(std::string_view data) : m_loading(true), m_in(data) {}
  // Loading archive allowed to rewrite `data` as it reads it: ReadTexte then gives texts
  // that borrow their bytes from `data`, which must stay unchanged as long as they live.
  // The texts are gathered at the start of `data`, one after the other, each behind its
  // length (CTexte::kTeteEmprunt bytes) and ended by a NUL byte: what follows the first
  // TextesGardes() bytes is of no use once read.
  CArchive(char* data, size_t size) : m_loading(true), m_in(data, size), m_enPlace(data) {}
  explicit CArchive(std::string& data) : CArchive(data.data(), data.size()) {}
  // Storing archive; `reserve` is a hint for the expected size.
  explicit CArchive(size_t reserve = 0) : m_loading(false) { m_out.reserve(reserve); }
  // Storing archive that hands its bytes over to `sink` in pieces of about `piece` bytes
  // (a record is never split) and keeps only the piece under way: a large file is never
  // whole in memory. The sink may keep the buffer it is given and leave another in its
  // place, which the archive empties and fills next. Flush hands over the last piece. Once
  // the sink returns false it is called no more and the rest of the bytes are dropped.
  using Sink = std::function<bool(std::string& piece)>;
  CArchive(Sink sink, size_t piece) : m_loading(false), m_sink(std::move(sink)), m_piece(piece) {
    m_out.reserve(piece);
  }

  bool IsLoading() const { return m_loading; }
  bool IsStoring() const { return !m_loading; }

  // --- storing -------------------------------------------------------------
  void WriteByte(uint8_t v) { *Extend(1) = static_cast<char>(v); }
  void WriteInt(int32_t v) { WriteDword(static_cast<uint32_t>(v)); }
  void WriteTime(int64_t v) { WriteQword(static_cast<uint64_t>(v)); }  // 8 bytes, low half first
  void WriteWord(uint16_t v) { PutWord(Extend(2), v); }
  void WriteDword(uint32_t v) { PutDword(Extend(4), v); }
  void WriteQword(uint64_t v) { PutQword(Extend(8), v); }
  // 8-bit string with the shortest length form: 1, 3 or 7 bytes (15 from 4 GiB on).
  void WriteString(std::string_view s) { PutString(Extend(StringSize(s.size())), s); }
  void WriteRaw(std::string_view bytes) {
    if (!bytes.empty()) std::memcpy(Extend(bytes.size()), bytes.data(), bytes.size());
  }
  // A hint, unused by an archive with a sink.
  void Reserve(size_t total) {
    if (!m_sink) m_out.reserve(total);
  }
  // An archive with a sink never holds the whole: the total size is of no use to it.
  bool HasSink() const { return static_cast<bool>(m_sink); }
  // Appends `n` bytes for the caller to fill and returns where they start (valid until the
  // next write). A record whose size is known beforehand is stored in one step with the
  // Put* forms below instead of one append per field.
  char* Extend(size_t n) {
    size_t start = m_out.size();
    if (start + n > m_piece && start != 0) {
      HandOver();
      start = 0;
    }
    m_out.resize(start + n);
    return m_out.data() + start;
  }
  // With a sink: hands the bytes held over; true when the sink took every byte so far.
  bool Flush() {
    if (m_sink && !m_out.empty()) HandOver();
    return !m_sinkFailed;
  }
  // The bytes stored (with a sink, those not handed over yet).
  const std::string& Buffer() const { return m_out; }
  std::string TakeBuffer() { return std::move(m_out); }

  // The stored forms, written at `p` where the caller made room; each returns the byte
  // past what it wrote.
  static char* PutWord(char* p, uint16_t v) {
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>(v >> 8);
    return p + 2;
  }
  static char* PutDword(char* p, uint32_t v) {
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>((v >> 8) & 0xFF);
    p[2] = static_cast<char>((v >> 16) & 0xFF);
    p[3] = static_cast<char>(v >> 24);
    return p + 4;
  }
  static char* PutQword(char* p, uint64_t v) {
    return PutDword(PutDword(p, static_cast<uint32_t>(v & 0xFFFFFFFFu)), static_cast<uint32_t>(v >> 32));
  }
  static char* PutInt(char* p, int32_t v) { return PutDword(p, static_cast<uint32_t>(v)); }
  static char* PutTime(char* p, int64_t v) { return PutQword(p, static_cast<uint64_t>(v)); }
  // Bytes a string of `length` bytes takes, its length form included.
  static size_t StringSize(uint64_t length) {
    return static_cast<size_t>(length) + (length < 0xFF ? 1 : length < 0xFFFE ? 3 : length < 0xFFFFFFFFu ? 7 : 15);
  }
  static char* PutString(char* p, std::string_view s) {
    if (s.size() >= 0xFF) return PutLongString(p, s);
    *p++ = static_cast<char>(s.size());
    if (!s.empty()) std::memcpy(p, s.data(), s.size());
    return p + s.size();
  }

  // --- loading -------------------------------------------------------------
  uint8_t ReadByte() {
    Need(1);
    return static_cast<uint8_t>(m_in[m_pos++]);
  }
  uint16_t ReadWord() {
    Need(2);
    const auto* p = reinterpret_cast<const unsigned char*>(m_in.data() + m_pos);
    m_pos += 2;
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
  }
  uint32_t ReadDword() {
    Need(4);
    const auto* p = reinterpret_cast<const unsigned char*>(m_in.data() + m_pos);
    m_pos += 4;
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  }
  uint64_t ReadQword();
  int32_t ReadInt() { return static_cast<int32_t>(ReadDword()); }
  int64_t ReadInt64() { return static_cast<int64_t>(ReadQword()); }
  // Any length form, 8-bit or UTF-16 (converted to cp1252; characters cp1252 lacks
  // become '?').
  std::string ReadString();
  // The same string as a text. Over a buffer the archive may rewrite, an 8-bit string is
  // moved down behind the texts read before it (over bytes already read: its length, the
  // fields between) and ended by a NUL, and the text borrows it there: no allocation.
  // Otherwise (or for UTF-16 strings) the text owns a copy.
  void ReadTexte(CTexte& texte);
  CTexte ReadTexte() {
    CTexte t;
    ReadTexte(t);
    return t;
  }
  // Goes past a string of any length form without reading it.
  void SauterTexte();
  // Over a buffer the archive may rewrite: how many bytes at its start the texts given so
  // far take, their NULs included.
  size_t TextesGardes() const { return m_gardes; }
  ~CArchive() = default;
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;
  // How many of `count` entries, each of at least `minEntryBytes` bytes, the bytes left
  // can hold: what may be reserved for them. A count of 0 or less holds none.
  size_t EntriesThatFit(int32_t count, size_t minEntryBytes) const;

  size_t Remaining() const { return m_in.size() - m_pos; }
  size_t Position() const { return m_pos; }

 private:
  void Need(size_t n) const {
    if (n > Remaining()) ThrowEndOfFile();
  }
  [[noreturn]] static void ThrowEndOfFile();
  uint64_t ReadStringLength(bool& utf16);
  std::string LireUtf16(uint64_t units);
  static char* PutLongString(char* p, std::string_view s);
  void HandOver();

  bool m_loading;
  std::string_view m_in;
  size_t m_pos = 0;
  char* m_enPlace = nullptr;  // m_in's bytes, when they may be rewritten
  size_t m_gardes = 0;        // bytes at m_enPlace taken by the texts given
  std::string m_out;
  Sink m_sink;
  size_t m_piece = SIZE_MAX;  // with a sink, the bytes held before they are handed over
  bool m_sinkFailed = false;
};
