/*
 * Keeps a small table of identity id -> state as one array sorted by id, so a lookup is a binary
 * search and an insertion shifts the tail. m_cap alone tells whether the entries lie in the object
 * or on the heap, so code that changes the storage must keep m_cap and m_tas in step. emplace,
 * operator[] and the two appending methods all end in Inserer when they add an entry. Bulk filling
 * suspends the order, and Ordonner must restore it before the next search.
 */
#include "database/EtatsLogins.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace {

// Entry of `id` or the place it would go.
template <class It>
It Borne(It debut, It fin, int32_t id) {
  return std::lower_bound(debut, fin, id, [](const auto& e, int32_t k) { return e.first < k; });
}

}  // namespace

CEtatsLogins::CEtatsLogins(std::initializer_list<std::pair<const int32_t, int32_t>> entrees) {
  for (const auto& [id, etat] : entrees) emplace(id, etat);
}

// A map is already ascending without repeated keys, so its entries are written straight in, with
// no search.
CEtatsLogins::CEtatsLogins(const std::map<int32_t, int32_t>& m) {
  reserve(m.size());
  value_type* p = Donnees();
  for (const auto& [id, etat] : m) p[m_n++] = {id, etat};
}

CEtatsLogins::CEtatsLogins(const CEtatsLogins& o) {
  reserve(o.m_n);
  std::copy(o.begin(), o.end(), Donnees());
  m_n = o.m_n;
}

CEtatsLogins::CEtatsLogins(CEtatsLogins&& o) noexcept { Prendre(o); }

// The inner branch leaves m_cap alone, so the caller must have set it to kInterne. In the other
// branch, resetting o.m_cap keeps the destructor of `o` from freeing the block taken here.
void CEtatsLogins::Prendre(CEtatsLogins& o) noexcept {
  if (o.Interne()) {
    std::copy(o.begin(), o.end(), m_interne);
  } else {
    m_tas = o.m_tas;
    m_cap = o.m_cap;
    o.m_cap = kInterne;
  }
  m_n = o.m_n;
  o.m_n = 0;
}

CEtatsLogins::~CEtatsLogins() {
  if (!Interne()) delete[] m_tas;
}

CEtatsLogins& CEtatsLogins::operator=(const CEtatsLogins& o) {
  if (this == &o) return *this;
  // Emptied first so that a growing reserve does not copy entries about to be overwritten.
  m_n = 0;
  reserve(o.m_n);
  std::copy(o.begin(), o.end(), Donnees());
  m_n = o.m_n;
  return *this;
}

CEtatsLogins& CEtatsLogins::operator=(CEtatsLogins&& o) noexcept {
  if (this == &o) return *this;
  if (!Interne()) delete[] m_tas;
  m_cap = kInterne;
  Prendre(o);
  return *this;
}

CEtatsLogins& CEtatsLogins::operator=(std::initializer_list<std::pair<const int32_t, int32_t>> entrees) {
  clear();
  for (const auto& [id, etat] : entrees) emplace(id, etat);
  return *this;
}

void CEtatsLogins::reserve(size_t n) {
  if (n <= m_cap) return;
  if (n > std::numeric_limits<uint32_t>::max()) throw std::length_error("CEtatsLogins");
  auto* p = new value_type[n];
  // Copied before m_tas is set, because that pointer shares its bytes with the inner entries.
  // Allocating first also leaves the table unchanged if new throws.
  std::copy(begin(), end(), p);
  if (!Interne()) delete[] m_tas;
  m_tas = p;
  m_cap = static_cast<uint32_t>(n);
}

CEtatsLogins::iterator CEtatsLogins::find(int32_t id) noexcept {
  const iterator it = Borne(begin(), end(), id);
  return it != end() && it->first == id ? it : end();
}

CEtatsLogins::const_iterator CEtatsLogins::find(int32_t id) const noexcept {
  const const_iterator it = Borne(begin(), end(), id);
  return it != end() && it->first == id ? it : end();
}

int32_t& CEtatsLogins::at(int32_t id) {
  const iterator it = find(id);
  if (it == end()) throw std::out_of_range("CEtatsLogins::at");
  return it->second;
}

const int32_t& CEtatsLogins::at(int32_t id) const {
  const const_iterator it = find(id);
  if (it == end()) throw std::out_of_range("CEtatsLogins::at");
  return it->second;
}

int32_t& CEtatsLogins::operator[](int32_t id) { return emplace(id, 0).first->second; }

CEtatsLogins::iterator CEtatsLogins::Inserer(iterator pos, int32_t id, int32_t etat) {
  // Kept as an index because reserve may move the entries and leave `pos` dangling. Room goes 6,
  // 12, 24 and so on.
  const size_t index = static_cast<size_t>(pos - begin());
  if (m_n == m_cap) reserve(static_cast<size_t>(m_cap) * 2);
  pos = begin() + index;
  std::move_backward(pos, end(), end() + 1);
  *pos = {id, etat};
  ++m_n;
  return pos;
}

std::pair<CEtatsLogins::iterator, bool> CEtatsLogins::emplace(int32_t id, int32_t etat) {
  const iterator it = Borne(begin(), end(), id);
  if (it != end() && it->first == id) return {it, false};
  return {Inserer(it, id, etat), true};
}

size_t CEtatsLogins::erase(int32_t id) noexcept {
  const iterator it = find(id);
  if (it == end()) return 0;
  std::move(it + 1, end(), it);
  --m_n;
  return 1;
}

void CEtatsLogins::AjouterEnFin(int32_t id, int32_t etat) {
  if (m_n == 0 || begin()[m_n - 1].first < id) {
    Inserer(end(), id, etat);
  } else {
    emplace(id, etat);
  }
}

void CEtatsLogins::AjouterEnVrac(int32_t id, int32_t etat) { Inserer(end(), id, etat); }

// Sorted input without repeats returns early. Otherwise the stable sort keeps equal ids in arrival
// order, so unique retains the first: (5,1) (3,2) (5,4) becomes (3,2) (5,1) (5,4), then (3,2)
// (5,1).
void CEtatsLogins::Ordonner() {
  const auto parId = [](const value_type& a, const value_type& b) { return a.first < b.first; };
  if (std::is_sorted(begin(), end(), parId) &&
      std::adjacent_find(begin(), end(), [](const auto& a, const auto& b) { return a.first == b.first; }) == end()) {
    return;
  }
  std::stable_sort(begin(), end(), parId);
  const iterator fin = std::unique(begin(), end(), [](const auto& a, const auto& b) { return a.first == b.first; });
  m_n = static_cast<uint32_t>(fin - begin());
}

bool operator==(const CEtatsLogins& a, const CEtatsLogins& b) noexcept {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// Both sides ascend by id, so comparing them position by position is enough.
bool operator==(const CEtatsLogins& a, const std::map<int32_t, int32_t>& b) noexcept {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const auto& x, const auto& y) { return x.first == y.first && x.second == y.second; });
}
