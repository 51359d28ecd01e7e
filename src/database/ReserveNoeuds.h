#pragma once
// Room for the records of a base read from a file, taken at once.
//
// A base of 100,000 contests keeps as many tree nodes of about 200 bytes. Taken one by one
// from the allocator, they grow its heap a page of 4 KiB at a time, and the first touch of
// each page (a fault of the system) cost more than the rest of the read. A reserve maps the
// room for the records the file announces in one mapping whose whole 2 MiB ranges are asked
// for in large pages (a fault per 2 MiB), and hands out blocks of one size from it, with
// no header per block. A block given back is kept for the next one asked for. The mapping
// goes back to the system with the reserve.
//
// AllocateurReserve is the allocator of a container over a reserve: a container made with a
// reserve takes its nodes from it while it has room, then from the heap; a container made
// without one (or a copy of one) uses the heap alone. The reserve is shared by the
// allocator's copies and goes with the last one, after the container's nodes.
//
// Under the address sanitizer no reserve is made for a base (kReserveNoeudsPourLesBases):
// its nodes come from the heap one by one, where the sanitizer sees a node overflowing into
// the next, a node used after it was handed out again, and the texts of a node lost without
// its destructor, none of which it can see between the blocks of one mapping.
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

#if defined(__SANITIZE_ADDRESS__)
#define RIVAX_NOEUDS_SUR_LE_TAS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RIVAX_NOEUDS_SUR_LE_TAS 1
#endif
#endif

namespace rivax {

#ifdef RIVAX_NOEUDS_SUR_LE_TAS
inline constexpr bool kReserveNoeudsPourLesBases = false;
#else
inline constexpr bool kReserveNoeudsPourLesBases = true;
#endif

class ReserveNoeuds {
 public:
  // Room for about `octets` bytes of blocks; none when the system refuses the mapping.
  explicit ReserveNoeuds(size_t octets);
  ~ReserveNoeuds();
  ReserveNoeuds(const ReserveNoeuds&) = delete;
  ReserveNoeuds& operator=(const ReserveNoeuds&) = delete;

  // A block of `taille` bytes aligned on `alignement` (at most 16), or null when the
  // reserve has no room left or hands out blocks of another size (the size of its first
  // block is the size of all).
  void* Prendre(size_t taille, size_t alignement) noexcept;
  // Takes back a block when it is one of its own; false otherwise (it came from elsewhere).
  bool Rendre(void* p) noexcept;

  size_t Octets() const noexcept { return m_octets; }

 private:
  struct Libre {
    Libre* suivant;
  };
  char* m_debut = nullptr;  // the blocks' room, m_octets bytes
  size_t m_octets = 0;
  void* m_projection = nullptr;  // the mapping, which may start before m_debut
  size_t m_octetsProjection = 0;
  size_t m_pris = 0;   // bytes from m_debut handed out at least once
  size_t m_taille = 0; // the blocks' size, set by the first one
  Libre* m_libres = nullptr;
};

template <class T>
class AllocateurReserve {
 public:
  using value_type = T;
  // A container moved or swapped takes its nodes' reserve with it; a copy (made or assigned)
  // keeps its own allocator.
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;
  using propagate_on_container_copy_assignment = std::false_type;
  using is_always_equal = std::false_type;

  AllocateurReserve() noexcept = default;
  explicit AllocateurReserve(std::shared_ptr<ReserveNoeuds> reserve) noexcept : m_reserve(std::move(reserve)) {}
  template <class U>
  AllocateurReserve(const AllocateurReserve<U>& o) noexcept : m_reserve(o.Reserve()) {}  // NOLINT: rebinding

  T* allocate(size_t n) {
    if (n == 1 && m_reserve) {
      if (void* p = m_reserve->Prendre(sizeof(T), alignof(T))) return static_cast<T*>(p);
    }
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, size_t n) noexcept {
    if (n == 1 && m_reserve && m_reserve->Rendre(p)) return;
    std::allocator<T>().deallocate(p, n);
  }
  // A copy of a container starts on the heap.
  AllocateurReserve select_on_container_copy_construction() const noexcept { return {}; }

  const std::shared_ptr<ReserveNoeuds>& Reserve() const noexcept { return m_reserve; }

  template <class U>
  friend bool operator==(const AllocateurReserve& a, const AllocateurReserve<U>& b) noexcept {
    return a.m_reserve == b.Reserve();
  }

 private:
  std::shared_ptr<ReserveNoeuds> m_reserve;
};

}  // namespace rivax
