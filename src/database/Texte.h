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
// A base holds nine texts per contest, so a text is kept to 16 bytes: a pointer, and its
// length with one bit telling whether the bytes are its own. An owned text's room is what
// the allocator gave it (malloc_usable_size), so it needs no field of its own.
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
  CTexte(CTexte&& o) noexcept : m_p(o.m_p), m_n(o.m_n) { o.Oublier(); }
  ~CTexte() { Liberer(); }

  CTexte& operator=(const CTexte& o) {
    if (this != &o) Affecter(o.Vue());
    return *this;
  }
  CTexte& operator=(CTexte&& o) noexcept {
    if (this != &o) {
      Liberer();
      m_p = o.m_p;
      m_n = o.m_n;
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

  // Makes this text, in place of what it held, the `n` bytes at `p`, which stay valid and
  // unchanged as long as the text is used; p[n] is a NUL byte.
  void EmprunterEnPlace(const char* p, size_t n) noexcept {
    Liberer();
    m_p = p;
    m_n = n;
  }
  // True while the bytes belong to someone else (a borrowed text, or the empty one).
  bool Emprunte() const noexcept { return (m_n & kPossede) == 0; }

  // --- reading ------------------------------------------------------------------
  size_t size() const noexcept { return m_n & ~kPossede; }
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
  // The top bit of m_n: the bytes at m_p are this text's own, from malloc.
  static constexpr size_t kPossede = ~(~size_t{0} >> 1);

  void Affecter(std::string_view s);
  // The bytes an owned text may hold before its NUL.
  size_t Place() const noexcept;
  void Liberer() noexcept;
  void Oublier() noexcept {
    m_p = "";
    m_n = 0;
  }

  const char* m_p = "";
  size_t m_n = 0;  // the length, and kPossede when the bytes are owned
};
static_assert(sizeof(CTexte) == 2 * sizeof(void*), "a text is a pointer and a length");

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
