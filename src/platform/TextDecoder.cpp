/*
 * Turns a file's bytes, handed over in pieces, into cp1252 text. The start is held back until four
 * bytes have come or Finish is called; Decide then settles on one reading for the whole file, and
 * Convert sends the bytes to a plain copy, the Latin-9 table, the UTF-8 converter or iconv.
 * m_waiting has two uses in turn, the undecided start and later the bytes of a cut character, so
 * the start is taken out of it before conversion begins. Finish must come last, since it releases
 * what still waits.
 */
#include "platform/TextDecoder.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/Cp1252.h"

namespace rivax {

namespace {

// Only A to Z change, whatever the locale, so encoding names compare the same on every machine.
std::string Lowercase(std::string_view name) {
  std::string n;
  for (char c : name) n += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return n;
}

// A name as XML writes encoding names ([A-Za-z] then letters, digits, ".", "_", "-"), of a
// sane length: nothing else reaches iconv, whose names may carry options after "/".
bool EncodingNameWellFormed(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  const auto lettre = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (!lettre(name[0])) return false;
  return std::all_of(name.begin(), name.end(), [&](char c) {
    return lettre(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
  });
}

// Bytes of one code unit of an encoding read through iconv: a bad unit is skipped whole, so
// that the reading keeps in step with the file.
size_t CodeUnit(std::string_view name) {
  // Prefixes are compared, so "UTF-16" and "UTF-16LE" both give 2. A name on neither list counts
  // as 1, multi-byte encodings without a fixed unit included.
  const std::string n = Lowercase(name);
  for (const char* debut : {"utf-32", "utf32", "ucs-4", "ucs4"})
    if (n.rfind(debut, 0) == 0) return 4;
  for (const char* debut : {"utf-16", "utf16", "ucs-2", "ucs2", "unicode"})
    if (n.rfind(debut, 0) == 0) return 2;
  return 1;
}

// How many bytes at the end of `s` begin a UTF-8 character that the next piece completes.
size_t CutUtf8Character(std::string_view s) {
  // Walks back over at most three bytes to the lead byte and compares the length it announces with
  // the bytes present. For a piece ending in E2 82, k = 2 finds E2, which announces 3, so 2 bytes
  // are held back; with E2 82 AC, k = 3 and nothing is.
  for (size_t k = 1; k <= 3 && k <= s.size(); ++k) {
    const auto b = static_cast<unsigned char>(s[s.size() - k]);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    // An ASCII byte, or one that can lead nothing, starts no character worth waiting for: the
    // bytes go to the converter now.
    if (b < 0xC0 || b >= 0xF8) return 0;
    const size_t longueur = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    return longueur > k ? k : 0;
  }
  return 0;
}

// ISO-8859-15 differs from Latin-1 in eight places, each a character cp1252 holds elsewhere.
void AppendLatin9(std::string_view bytes, std::string& out, size_t& invalid) {
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    switch (b) {
      case 0xA4: out += static_cast<char>(0x80); break;  // euro sign
      case 0xA6: out += static_cast<char>(0x8A); break;  // S caron
      case 0xA8: out += static_cast<char>(0x9A); break;  // s caron
      case 0xB4: out += static_cast<char>(0x8E); break;  // Z caron
      case 0xB8: out += static_cast<char>(0x9E); break;  // z caron
      case 0xBC: out += static_cast<char>(0x8C); break;  // OE
      case 0xBD: out += static_cast<char>(0x9C); break;  // oe
      case 0xBE: out += static_cast<char>(0x9F); break;  // Y diaeresis
      default:
        // Copied as they are, these bytes would turn into cp1252 characters: 0x80 would read as a
        // euro sign.
        if (b >= 0x80 && b <= 0x9F) {  // control codes, no text
          out += '?';
          ++invalid;
        } else {
          out += c;
        }
    }
  }
}

// The byte-order marks, UTF-32's first: its little-endian mark begins with UTF-16's.
struct ByteOrderMark {
  std::string_view bytes;
  const char* iconvName;
  const char* name;
};
// The UTF-32 marks contain zero bytes, at which a plain literal would end, hence their explicit
// length of 4.
constexpr ByteOrderMark kByteOrderMarks[] = {
    {std::string_view("\xFF\xFE\0\0", 4), "UTF-32LE", "UTF-32"},
    {std::string_view("\0\0\xFE\xFF", 4), "UTF-32BE", "UTF-32"},
    {"\xFF\xFE", "UTF-16LE", "UTF-16"},
    {"\xFE\xFF", "UTF-16BE", "UTF-16"},
};

// Bytes at the start that decide the encoding: the longest mark.
constexpr size_t kStartDecides = 4;

}  // namespace

DeclaredEncoding EncodingNamed(std::string_view name) {
  // Names are compared whole, so a spelling missing from the lists falls to Other and is left to
  // iconv.
  const std::string n = Lowercase(name);
  if (n.empty()) return DeclaredEncoding::Unstated;
  for (const char* ascii : {"us-ascii", "ascii", "ansi_x3.4-1968", "iso646-us", "csascii"})
    if (n == ascii) return DeclaredEncoding::Unstated;
  for (const char* utf8 : {"utf-8", "utf8", "unicode-1-1-utf-8"})
    if (n == utf8) return DeclaredEncoding::Utf8;
  for (const char* cp1252 : {"windows-1252", "cp1252", "x-cp1252", "iso-8859-1", "iso8859-1", "iso_8859-1",
                             "iso88591", "latin1", "latin-1", "l1", "cp819", "ibm819", "iso-ir-100", "csisolatin1"})
    if (n == cp1252) return DeclaredEncoding::Cp1252;
  for (const char* latin9 : {"iso-8859-15", "iso8859-15", "iso_8859-15", "iso885915", "latin9", "latin-9", "l9",
                             "csisolatin9"})
    if (n == latin9) return DeclaredEncoding::Latin9;
  return DeclaredEncoding::Other;
}

TextDecoder::TextDecoder(std::string_view declared, bool unmarkedUtf8)
    : m_declared(declared), m_unmarkedUtf8(unmarkedUtf8) {}

TextDecoder::~TextDecoder() {
  if (m_iconv) iconv_close(static_cast<iconv_t>(m_iconv));
}

void TextDecoder::OpenIconv(const std::string& from, size_t unit) {
  // Code points, four bytes each in a known order, whatever the machine's.
  const iconv_t cd = iconv_open("UTF-32LE", from.c_str());
  // iconv_open reports failure as -1, not null. m_iconv then stays null, which keeps the
  // destructor from closing a descriptor that was never opened.
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    m_kind = Kind::Unknown;
    return;
  }
  m_iconv = cd;
  m_unit = unit;
  m_kind = Kind::Iconv;
}

// Sets m_kind, and leaves in m_waiting the bytes still to convert, without the mark. `start` must
// not be a view of m_waiting, which is cleared first: both callers pass a string of their own.
void TextDecoder::Decide(std::string_view start) {
  m_waiting.clear();
  if (StartsWithUtf8Bom(start)) {
    m_kind = Kind::Utf8;
    m_name = "UTF-8";
    m_waiting = start.substr(kUtf8Bom.size());
    return;
  }
  for (const ByteOrderMark& marque : kByteOrderMarks) {
    // A start shorter than the mark gives a shorter substr, which cannot match, so a file of two
    // or three bytes is handled too.
    if (start.substr(0, marque.bytes.size()) != marque.bytes) continue;
    m_name = marque.name;
    OpenIconv(marque.iconvName, CodeUnit(marque.iconvName));
    m_waiting = start.substr(marque.bytes.size());
    return;
  }
  m_waiting = start;
  switch (EncodingNamed(m_declared)) {
    case DeclaredEncoding::Utf8:
      m_kind = Kind::Utf8;
      m_name = "UTF-8";
      return;
    case DeclaredEncoding::Cp1252:
      m_kind = Kind::Cp1252;
      return;
    case DeclaredEncoding::Latin9:
      m_kind = Kind::Latin9;
      m_name = m_declared;
      return;
    case DeclaredEncoding::Other:
      // The name is set before iconv is tried, so that it is still there to show when the encoding
      // turns out to be unreadable.
      m_name = m_declared;
      if (EncodingNameWellFormed(m_declared)) OpenIconv(m_declared, CodeUnit(m_declared));
      else m_kind = Kind::Unknown;
      return;
    case DeclaredEncoding::Unstated:
      m_unmarked = true;
      m_kind = m_unmarkedUtf8 ? Kind::Utf8 : Kind::Cp1252;
      if (m_unmarkedUtf8) m_name = "UTF-8";
      return;
  }
}

std::string_view TextDecoder::Decode(std::string_view piece) {
  m_out.clear();
  if (m_kind == Kind::Undecided) {
    // With pieces of FF FE and then 00 00, deciding on the first alone would choose UTF-16LE for a
    // UTF-32LE file.
    if (m_waiting.size() + piece.size() < kStartDecides) {
      m_waiting.append(piece);
      return {};
    }
    const std::string debut = m_waiting + std::string(piece);
    Decide(debut);
    // Moved out before Convert, which would otherwise take these bytes for a cut character and put
    // them in front of themselves.
    const std::string reste = std::move(m_waiting);
    m_waiting.clear();
    Convert(reste, false);
    return m_out;
  }
  // The view returned is the caller's own buffer, not m_out, so it lasts only as long as that
  // buffer.
  if (m_kind == Kind::Cp1252) return piece;  // as it stands
  Convert(piece, false);
  return m_out;
}

std::string_view TextDecoder::Finish() {
  m_out.clear();
  if (m_kind == Kind::Undecided) {
    // Reached when the whole file is under four bytes long: the decision is made on what there is,
    // and the text is converted as the last piece.
    const std::string debut = std::move(m_waiting);
    Decide(debut);
    const std::string reste = std::move(m_waiting);
    m_waiting.clear();
    Convert(reste, true);
    return m_out;
  }
  Convert({}, true);
  return m_out;
}

void TextDecoder::Convert(std::string_view bytes, bool last) {
  switch (m_kind) {
    case Kind::Undecided:
    case Kind::Unknown:
      return;
    case Kind::Cp1252:
      m_out.append(bytes);
      return;
    case Kind::Latin9:
      AppendLatin9(bytes, m_out, m_invalid);
      return;
    case Kind::Iconv:
      ConvertIconv(bytes, last);
      return;
    case Kind::Utf8: {
      std::string joints;
      bytes = AfterWaiting(bytes, joints);
      // A cut character is held back only while more may come. On the last call it goes to the
      // converter with the rest, to be counted there.
      const size_t coupe = last ? 0 : CutUtf8Character(bytes);
      m_out += Utf8ToCp1252(bytes.substr(0, bytes.size() - coupe), '?', &m_replaced, &m_invalid);
      m_waiting.assign(bytes.substr(bytes.size() - coupe));
      return;
    }
  }
}

// The view returned points into `joined` when bytes were waiting, so the caller's string must
// outlive it. m_waiting is left empty, ready for the next cut character.
std::string_view TextDecoder::AfterWaiting(std::string_view bytes, std::string& joined) {
  if (m_waiting.empty()) return bytes;
  joined = std::move(m_waiting);
  joined.append(bytes);
  m_waiting.clear();
  return joined;
}

void TextDecoder::ConvertIconv(std::string_view bytes, bool last) {
  const auto cd = static_cast<iconv_t>(m_iconv);
  std::string joints;
  bytes = AfterWaiting(bytes, joints);
  // iconv takes a non-const pointer for its input but only moves it forward, without writing to
  // the bytes.
  char* entree = const_cast<char*>(bytes.data());
  size_t reste = bytes.size();
  char tampon[4096];
  // Rebuilds each code point from four bytes, lowest first: AC 20 00 00 gives 0x20AC, the euro
  // sign. A negative result means that cp1252 has no such character.
  const auto rendre = [&](const char* fin) {
    for (const char* p = tampon; p + 4 <= fin; p += 4) {
      const auto o = [p](int k) { return static_cast<char32_t>(static_cast<unsigned char>(p[k])); };
      const int b = CodePointToCp1252(o(0) | o(1) << 8 | o(2) << 16 | o(3) << 24);
      if (b >= 0) {
        m_out += static_cast<char>(b);
      } else {
        m_out += '?';
        ++m_replaced;
      }
    }
  };
  while (reste > 0) {
    char* sortie = tampon;
    size_t place = sizeof tampon;
    const size_t r = iconv(cd, &entree, &reste, &sortie, &place);
    // Saved at once, because appending to m_out in `rendre` may allocate memory and change errno.
    const int erreur = errno;
    rendre(sortie);
    if (r != static_cast<size_t>(-1)) break;
    // The output buffer is full after at most 1024 code points. iconv has already moved `entree`
    // and `reste`, so the next turn resumes where it stopped, with the buffer empty again.
    if (erreur == E2BIG) continue;
    if (erreur == EINVAL && !last) {  // a character cut by the piece's end
      m_waiting.assign(entree, reste);
      break;
    }
    // A unit that is no character, or the file's end inside one: one "?" for its bytes.
    const size_t saut = erreur == EILSEQ ? std::min(m_unit, reste) : reste;
    m_out += '?';
    // Counts bytes, not marks: a lone UTF-16 surrogate adds one "?" and 2 here. `saut` is at least
    // 1 while `reste` is positive, so the loop ends.
    m_invalid += saut;
    entree += saut;
    reste -= saut;
  }
  if (last) {
    // A stateful encoding's return to its initial state.
    char* sortie = tampon;
    size_t place = sizeof tampon;
    // With no input, iconv also writes out a character that some converters hold back until they
    // have seen the next one.
    iconv(cd, nullptr, nullptr, &sortie, &place);
    rendre(sortie);
  }
}

DecodedText TextFileToCp1252(std::string_view bytes, std::string_view declared) {
  bool utf8 = false;
  // The sniffer's answer matters only for a file that declares nothing, so the scan of all its
  // bytes is spared otherwise. A byte-order mark still wins over it in Decide.
  if (EncodingNamed(declared) == DeclaredEncoding::Unstated) {
    Utf8Sniffer sniffer;
    sniffer.Add(bytes);
    utf8 = sniffer.IsUtf8();
  }
  TextDecoder decoder(declared, utf8);
  DecodedText lu;
  // Copied into lu.text before Finish, which clears the buffer the view points to. The name and
  // counts are read after Finish, as a very short file is decided only there.
  lu.text = decoder.Decode(bytes);
  lu.text += decoder.Finish();
  lu.readable = decoder.Readable();
  lu.encoding = decoder.Name();
  lu.replaced = decoder.Replaced();
  lu.invalid = decoder.Invalid();
  return lu;
}

}  // namespace rivax
