#include "database/Texte.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <ostream>

namespace {

// Room for `n` bytes and a NUL, from malloc so that its usable size tells the room later.
char* Allouer(size_t n) {
  void* p = std::malloc(n + 1);
  if (!p) throw std::bad_alloc();
  return static_cast<char*>(p);
}

}  // namespace

size_t CTexte::Place() const noexcept { return malloc_usable_size(const_cast<char*>(m_p)) - 1; }

void CTexte::Liberer() noexcept {
  if (m_n & kPossede) std::free(const_cast<char*>(m_p));
}

void CTexte::clear() noexcept {
  if (m_n & kPossede) {
    const_cast<char*>(m_p)[0] = '\0';
    m_n = kPossede;
  } else {
    Oublier();
  }
}

void CTexte::Affecter(std::string_view s) {
  if (s.empty()) {
    clear();
    return;
  }
  if ((m_n & kPossede) && s.size() <= Place()) {
    char* p = const_cast<char*>(m_p);
    std::memmove(p, s.data(), s.size());  // the source may lie in these very bytes
    p[s.size()] = '\0';
    m_n = s.size() | kPossede;
    return;
  }
  // The source may be this text's own bytes: copy before letting them go.
  char* p = Allouer(s.size());
  std::memcpy(p, s.data(), s.size());
  p[s.size()] = '\0';
  Liberer();
  m_p = p;
  m_n = s.size() | kPossede;
}

CTexte& CTexte::append(std::string_view s) {
  if (s.empty()) return *this;
  const size_t n = size();
  const size_t total = n + s.size();
  if ((m_n & kPossede) && total <= Place()) {
    char* p = const_cast<char*>(m_p);
    std::memmove(p + n, s.data(), s.size());
    p[total] = '\0';
    m_n = total | kPossede;
    return *this;
  }
  // Room doubles, so that a text grown a little at a time is copied a few times only.
  char* p = Allouer(std::max(total, 2 * n));
  std::memcpy(p, m_p, n);
  std::memcpy(p + n, s.data(), s.size());
  p[total] = '\0';
  Liberer();
  m_p = p;
  m_n = total | kPossede;
  return *this;
}

namespace {

std::string Joindre(std::string_view a, std::string_view b) {
  std::string s;
  s.reserve(a.size() + b.size());
  s.append(a);
  s.append(b);
  return s;
}

}  // namespace

std::string operator+(const CTexte& a, const CTexte& b) { return Joindre(a.Vue(), b.Vue()); }
std::string operator+(const CTexte& a, std::string_view b) { return Joindre(a.Vue(), b); }
std::string operator+(const CTexte& a, const std::string& b) { return Joindre(a.Vue(), b); }
std::string operator+(const CTexte& a, const char* b) { return Joindre(a.Vue(), b); }
std::string operator+(const CTexte& a, char b) { return Joindre(a.Vue(), std::string_view(&b, 1)); }
std::string operator+(std::string_view a, const CTexte& b) { return Joindre(a, b.Vue()); }
std::string operator+(const std::string& a, const CTexte& b) { return Joindre(a, b.Vue()); }
std::string operator+(std::string&& a, const CTexte& b) { return std::move(a.append(b.Vue())); }
std::string operator+(const char* a, const CTexte& b) { return Joindre(a, b.Vue()); }
std::string operator+(char a, const CTexte& b) { return Joindre(std::string_view(&a, 1), b.Vue()); }

std::ostream& operator<<(std::ostream& os, const CTexte& t) { return os << t.Vue(); }
