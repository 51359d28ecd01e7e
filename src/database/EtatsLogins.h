#pragma once
// The per-identity states of one contest: identity id -> state, in ascending id.
//
// A sorted array with room for a few entries inside the object, since a contest has
// one entry per identity the user keeps (a handful): a base of many contests then
// costs no allocation per contest. It reads and changes like a std::map of the same
// entries, and converts to and from one.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <utility>

class CEtatsLogins {
 public:
  using value_type = std::pair<int32_t, int32_t>;
  using iterator = value_type*;
  using const_iterator = const value_type*;
  using size_type = size_t;

  CEtatsLogins() noexcept = default;
  CEtatsLogins(std::initializer_list<std::pair<const int32_t, int32_t>> entrees);
  CEtatsLogins(const std::map<int32_t, int32_t>& m);  // NOLINT: the same entries
  CEtatsLogins(const CEtatsLogins& o);
  CEtatsLogins(CEtatsLogins&& o) noexcept;
  ~CEtatsLogins();
  CEtatsLogins& operator=(const CEtatsLogins& o);
  CEtatsLogins& operator=(CEtatsLogins&& o) noexcept;
  CEtatsLogins& operator=(std::initializer_list<std::pair<const int32_t, int32_t>> entrees);

  operator std::map<int32_t, int32_t>() const { return {begin(), end()}; }  // NOLINT

  iterator begin() noexcept { return Donnees(); }
  iterator end() noexcept { return Donnees() + m_n; }
  const_iterator begin() const noexcept { return Donnees(); }
  const_iterator end() const noexcept { return Donnees() + m_n; }
  size_t size() const noexcept { return m_n; }
  bool empty() const noexcept { return m_n == 0; }
  void clear() noexcept { m_n = 0; }
  void reserve(size_t n);

  iterator find(int32_t id) noexcept;
  const_iterator find(int32_t id) const noexcept;
  size_t count(int32_t id) const noexcept { return find(id) != end() ? 1 : 0; }
  bool contains(int32_t id) const noexcept { return find(id) != end(); }
  // Throws std::out_of_range for an id without entry, as std::map does.
  int32_t& at(int32_t id);
  const int32_t& at(int32_t id) const;
  int32_t& operator[](int32_t id);  // a new entry starts at 0
  // Adds the entry when the id has none; the iterator points at the id's entry.
  std::pair<iterator, bool> emplace(int32_t id, int32_t etat);
  std::pair<iterator, bool> try_emplace(int32_t id, int32_t etat) { return emplace(id, etat); }
  size_t erase(int32_t id) noexcept;

  // Appends an entry known to come after every present one (a reader walking sorted
  // entries); any other entry goes through emplace, so a repeated id keeps its first state.
  void AjouterEnFin(int32_t id, int32_t etat);

  // For a reader of entries in any order: AjouterEnVrac appends without keeping the order,
  // then Ordonner sorts once by id, keeping the first state of a repeated id. Between the
  // two calls only these two may be used. O(n log n) whatever order the entries come in.
  void AjouterEnVrac(int32_t id, int32_t etat);
  void Ordonner();

  friend bool operator==(const CEtatsLogins& a, const CEtatsLogins& b) noexcept;
  friend bool operator==(const CEtatsLogins& a, const std::map<int32_t, int32_t>& b) noexcept;

 private:
  static constexpr uint32_t kInterne = 6;
  // The room inside the object is used while the room is kInterne: a block from the heap
  // always holds more.
  bool Interne() const noexcept { return m_cap == kInterne; }
  value_type* Donnees() noexcept { return Interne() ? m_interne : m_tas; }
  const value_type* Donnees() const noexcept { return Interne() ? m_interne : m_tas; }
  iterator Inserer(iterator pos, int32_t id, int32_t etat);
  // Takes the entries of `o`, which is left empty; this one holds its own room beforehand.
  void Prendre(CEtatsLogins& o) noexcept;

  uint32_t m_n = 0;
  uint32_t m_cap = kInterne;
  union {
    value_type m_interne[kInterne] = {};
    value_type* m_tas;
  };
};
static_assert(sizeof(CEtatsLogins) == 8 + 6 * 8, "the entries' room and the heap's pointer share their bytes");
