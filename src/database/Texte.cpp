#include "database/Texte.h"

#include <cstring>
#include <ostream>

void CTexte::clear() noexcept {
  if (m_cap != 0) {
    const_cast<char*>(m_p)[0] = '\0';
    m_n = 0;
  } else {
    Oublier();
  }
}

void CTexte::Affecter(std::string_view s) {
  if (s.empty()) {
    clear();
    return;
  }
  if (m_cap != 0 && s.size() <= m_cap) {
    char* p = const_cast<char*>(m_p);
    std::memmove(p, s.data(), s.size());  // the source may lie in these very bytes
    p[s.size()] = '\0';
    m_n = s.size();
    return;
  }
  // The source may be this text's own bytes: copy before letting them go.
  char* p = new char[s.size() + 1];
  std::memcpy(p, s.data(), s.size());
  p[s.size()] = '\0';
  Liberer();
  m_p = p;
  m_n = s.size();
  m_cap = s.size();
}

CTexte& CTexte::append(std::string_view s) {
  if (s.empty()) return *this;
  const size_t total = m_n + s.size();
  if (m_cap != 0 && total <= m_cap) {
    char* p = const_cast<char*>(m_p);
    std::memmove(p + m_n, s.data(), s.size());
    p[total] = '\0';
    m_n = total;
    return *this;
  }
  const size_t cap = total < 2 * m_n ? 2 * m_n : total;
  char* p = new char[cap + 1];
  std::memcpy(p, m_p, m_n);
  std::memcpy(p + m_n, s.data(), s.size());
  p[total] = '\0';
  Liberer();
  m_p = p;
  m_n = total;
  m_cap = cap;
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
