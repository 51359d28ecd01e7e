#pragma once
// A cp1252 text field of a contest, always NUL-terminated.
//
// A text either owns its bytes or borrows them from the buffer of the file its base was
// read from: loading a base then costs no allocation per text. The base keeps that
// buffer until it is cleared or destroyed, so a borrowed text stays valid while the
// contest holding it stays in its base.
//
// Copying always makes an owned text, so a copy taken out of a base outlives the base.
// Moving keeps a borrow as it is: the base moves its own records, and whoever moves a
// record out of a base through a pointer must copy it instead.
//
// Reading works as with a std::string: size, find, substr, comparisons, concatenation,
// and conversion to std::string and std::string_view.
//
// A base holds nine texts per contest, so a text is one pointer: its length lies in the
// bytes just before the first one it points at, and whether it owns them in the pointer
// itself (an odd address), so that a text going away never reads its bytes, which a
// borrowed one may have outlived.
//   - Borrowed: at an even address, behind two bytes of length, the low one first; a text
//     borrows at most kEmpruntMax bytes (a longer one read from a file is copied).
//   - Owned: the block from malloc holds the length on eight bytes, then a byte, then the
//     text (at an odd address) and its NUL. Its room is what the allocator gave
//     (malloc_usable_size), so it needs no field of its own.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

class CTexte {
 public:
  static constexpr size_t npos = std::string_view::npos;
  using const_iterator = const char*;
  using iterator = const char*;
  using value_type = char;
  using size_type = size_t;

  CTexte() noexcept = default;
  CTexte(std::string_view s) { Affecter(s); }              // NOLINT: a text stands for a string
  CTexte(const std::string& s) { Affecter(s); }            // NOLINT
  CTexte(const char* s) { Affecter(std::string_view(s)); }  // NOLINT
  CTexte(const CTexte& o) { Affecter(o.Vue()); }
  CTexte(CTexte&& o) noexcept : m_p(o.m_p) { o.Oublier(); }
  ~CTexte() { Liberer(); }

  CTexte& operator=(const CTexte& o) {
    if (this != &o) Affecter(o.Vue());
    return *this;
  }
  CTexte& operator=(CTexte&& o) noexcept {
    if (this != &o) {
      Liberer();
      m_p = o.m_p;
      o.Oublier();
    }
    return *this;
  }
  CTexte& operator=(std::string_view s) {
    Affecter(s);
    return *this;
  }
  CTexte& operator=(const std::string& s) { return *this = std::string_view(s); }
  CTexte& operator=(const char* s) { return *this = std::string_view(s); }

  // The bytes a borrowed text keeps before its first one, and the longest it may be.
  static constexpr size_t kTeteEmprunt = 2;
  static constexpr size_t kEmpruntMax = 0xFFFF;
  // Makes this text, in place of what it held, the `n` bytes at `p` (n <= kEmpruntMax, `p`
  // an even address), which stay valid and unchanged as long as the text is used; p[n] is
  // a NUL byte, and the kTeteEmprunt bytes before `p`, in the same buffer, get its length.
  void EmprunterEnPlace(char* p, size_t n) noexcept {
    Liberer();
    p[-2] = static_cast<char>(n & 0xFF);
    p[-1] = static_cast<char>((n >> 8) & 0xFF);
    m_p = p;
  }
  // True while the bytes belong to someone else (a borrowed text, or the empty one).
  bool Emprunte() const noexcept { return !Possede(); }

  // --- reading ------------------------------------------------------------------
  size_t size() const noexcept {
    if (Possede()) return LongueurPossedee();
    return static_cast<size_t>(static_cast<unsigned char>(m_p[-1])) << 8 | static_cast<unsigned char>(m_p[-2]);
  }
  size_t length() const noexcept { return size(); }
  bool empty() const noexcept { return size() == 0; }
  const char* data() const noexcept { return m_p; }
  const char* c_str() const noexcept { return m_p; }
  const char* begin() const noexcept { return m_p; }
  const char* end() const noexcept { return m_p + size(); }
  char operator[](size_t i) const noexcept { return m_p[i]; }
  char front() const noexcept { return m_p[0]; }
  char back() const noexcept { return m_p[size() - 1]; }
  std::string_view Vue() const noexcept { return {m_p, size()}; }
  std::string str() const { return std::string(m_p, size()); }
  operator std::string_view() const noexcept { return Vue(); }  // NOLINT
  operator std::string() const { return str(); }                // NOLINT

  size_t find(std::string_view s, size_t pos = 0) const noexcept { return Vue().find(s, pos); }
  size_t find(char c, size_t pos = 0) const noexcept { return Vue().find(c, pos); }
  size_t find(const char* s, size_t pos = 0) const noexcept { return Vue().find(s, pos); }
  size_t rfind(std::string_view s, size_t pos = npos) const noexcept { return Vue().rfind(s, pos); }
  size_t rfind(char c, size_t pos = npos) const noexcept { return Vue().rfind(c, pos); }
  size_t find_first_of(std::string_view s, size_t pos = 0) const noexcept { return Vue().find_first_of(s, pos); }
  size_t find_first_not_of(std::string_view s, size_t pos = 0) const noexcept {
    return Vue().find_first_not_of(s, pos);
  }
  size_t find_last_of(std::string_view s, size_t pos = npos) const noexcept { return Vue().find_last_of(s, pos); }
  size_t find_last_not_of(std::string_view s, size_t pos = npos) const noexcept {
    return Vue().find_last_not_of(s, pos);
  }
  bool starts_with(std::string_view s) const noexcept { return Vue().starts_with(s); }
  bool ends_with(std::string_view s) const noexcept { return Vue().ends_with(s); }
  int compare(std::string_view s) const noexcept { return Vue().compare(s); }
  // Throws std::out_of_range when pos is past the end, as std::string does.
  std::string substr(size_t pos = 0, size_t n = npos) const { return std::string(Vue().substr(pos, n)); }

  // --- changing (the text then owns its bytes) ------------------------------------
  void clear() noexcept;
  void assign(std::string_view s) { Affecter(s); }
  CTexte& append(std::string_view s);
  CTexte& operator+=(std::string_view s) { return append(s); }
  CTexte& operator+=(const std::string& s) { return append(s); }
  CTexte& operator+=(const char* s) { return append(s); }
  CTexte& operator+=(char c) { return append(std::string_view(&c, 1)); }
  void push_back(char c) { append(std::string_view(&c, 1)); }

  friend bool operator==(const CTexte& a, const CTexte& b) noexcept { return a.Vue() == b.Vue(); }
  friend bool operator==(const CTexte& a, std::string_view b) noexcept { return a.Vue() == b; }
  friend bool operator==(const CTexte& a, const std::string& b) noexcept { return a.Vue() == b; }
  friend bool operator==(const CTexte& a, const char* b) noexcept { return a.Vue() == b; }
  friend auto operator<=>(const CTexte& a, const CTexte& b) noexcept { return a.Vue() <=> b.Vue(); }
  friend auto operator<=>(const CTexte& a, std::string_view b) noexcept { return a.Vue() <=> b; }
  friend auto operator<=>(const CTexte& a, const std::string& b) noexcept { return a.Vue() <=> std::string_view(b); }
  friend auto operator<=>(const CTexte& a, const char* b) noexcept { return a.Vue() <=> std::string_view(b); }

 private:
  // The empty text: its two length bytes, then its NUL.
  alignas(2) static constexpr char kVide[3] = {0, 0, 0};
  // What an owned block holds before the text: the length and a byte. The allocator's
  // blocks start at even addresses, so the text's is odd.
  static constexpr size_t kTetePossede = sizeof(uint64_t) + 1;

  bool Possede() const noexcept { return (reinterpret_cast<uintptr_t>(m_p) & 1) != 0; }
  size_t LongueurPossedee() const noexcept;
  // A new owned block with room for `n` bytes and a NUL, from malloc so that its usable
  // size tells the room later: where its text goes (an odd address), its length not yet set.
  static char* Allouer(size_t n);
  static void PoserLongueur(char* p, size_t n) noexcept;
  void Affecter(std::string_view s);
  // The bytes an owned text may hold before its NUL.
  size_t Place() const noexcept;
  void Liberer() noexcept;
  void Oublier() noexcept { m_p = kVide + 2; }

  const char* m_p = kVide + 2;
};
static_assert(sizeof(CTexte) == sizeof(void*), "a text is one pointer");

std::string operator+(const CTexte& a, const CTexte& b);
std::string operator+(const CTexte& a, std::string_view b);
std::string operator+(const CTexte& a, const std::string& b);
std::string operator+(const CTexte& a, const char* b);
std::string operator+(const CTexte& a, char b);
std::string operator+(std::string_view a, const CTexte& b);
std::string operator+(const std::string& a, const CTexte& b);
std::string operator+(std::string&& a, const CTexte& b);
std::string operator+(const char* a, const CTexte& b);
std::string operator+(char a, const CTexte& b);

std::ostream& operator<<(std::ostream& os, const CTexte& t);
