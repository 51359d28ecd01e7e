/*
 * Manages the blocks behind owned texts. Affecter and append write into the present block when it
 * has room; otherwise they fill a new one from Allouer and only then free the old, so a failed
 * allocation leaves the text unchanged. Each change of an owned text ends with PoserLongueur,
 * since size() relies on the stored length.
 */
#include "database/Texte.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <ostream>

// For n = 5 this asks for 9 + 5 + 1 = 15 bytes. Adding 9 to malloc's even address gives the odd
// one that Possede recognises.
char* CTexte::Allouer(size_t n) {
  void* bloc = std::malloc(kTetePossede + n + 1);
  if (!bloc) throw std::bad_alloc();
  char* p = static_cast<char*>(bloc) + kTetePossede;
  p[-1] = 0;
  return p;
}

void CTexte::PoserLongueur(char* p, size_t n) noexcept {
  const uint64_t v = n;
  std::memcpy(p - kTetePossede, &v, sizeof v);
}

size_t CTexte::LongueurPossedee() const noexcept {
  uint64_t v;
  std::memcpy(&v, m_p - kTetePossede, sizeof v);
  return static_cast<size_t>(v);
}

size_t CTexte::Place() const noexcept {
  // A block with 24 usable bytes has room for 24 - 9 - 1 = 14.
  return malloc_usable_size(const_cast<char*>(m_p - kTetePossede)) - kTetePossede - 1;
}

void CTexte::Liberer() noexcept {
  if (Possede()) std::free(const_cast<char*>(m_p - kTetePossede));
}

void CTexte::clear() noexcept {
  // An owned block is kept for later use; a borrowed buffer is left untouched, and the text just
  // points at kVide.
  if (Possede()) {
    const_cast<char*>(m_p)[0] = '\0';
    PoserLongueur(const_cast<char*>(m_p), 0);
  } else {
    Oublier();
  }
}

void CTexte::Affecter(std::string_view s) {
  if (s.empty()) {
    clear();
    return;
  }
  if (Possede() && s.size() <= Place()) {
    char* p = const_cast<char*>(m_p);
    std::memmove(p, s.data(), s.size());  // the source may lie in these very bytes
    p[s.size()] = '\0';
    PoserLongueur(p, s.size());
    return;
  }
  // The source may be this text's own bytes: copy before letting them go.
  char* p = Allouer(s.size());
  std::memcpy(p, s.data(), s.size());
  p[s.size()] = '\0';
  PoserLongueur(p, s.size());
  Liberer();
  m_p = p;
}

CTexte& CTexte::append(std::string_view s) {
  if (s.empty()) return *this;
  const size_t n = size();
  const size_t total = n + s.size();
  if (Possede() && total <= Place()) {
    char* p = const_cast<char*>(m_p);
    std::memmove(p + n, s.data(), s.size());
    p[total] = '\0';
    PoserLongueur(p, total);
    return *this;
  }
  // Room doubles, so that a text grown a little at a time is copied a few times only.
  char* p = Allouer(std::max(total, 2 * n));
  std::memcpy(p, m_p, n);
  // s may lie in the old block, which is why Liberer comes after this copy.
  std::memcpy(p + n, s.data(), s.size());
  p[total] = '\0';
  PoserLongueur(p, total);
  Liberer();
  m_p = p;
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
// The left operand is expiring, so its own buffer is extended and moved out instead of building a
// third string.
std::string operator+(std::string&& a, const CTexte& b) { return std::move(a.append(b.Vue())); }
std::string operator+(const char* a, const CTexte& b) { return Joindre(a, b.Vue()); }
std::string operator+(char a, const CTexte& b) { return Joindre(std::string_view(&a, 1), b.Vue()); }

std::ostream& operator<<(std::ostream& os, const CTexte& t) { return os << t.Vue(); }
