#pragma once
// Memory for a large array written at once into pages never touched before. Each such
// page costs the kernel a fault the first time it is written: a fill of a few MB pays
// hundreds of them, several milliseconds on a virtual machine. From 1 MB up, this memory is
// mapped on its own, 2 MB aligned, and the kernel is asked to back it with large pages
// where it offers them (transparent huge pages, "madvise" or "always"): one fault per 2 MB.
// Elsewhere it behaves as ordinary memory. Below 1 MB, the ordinary heap.
//
//   std::vector<CLigne, AllocateurGrandesPages<CLigne>> lignes;
#include <cstddef>
#include <new>

namespace rivax {

// Never null (std::bad_alloc); give back with LibererGrandesPages and the same size.
void* AllouerGrandesPages(size_t octets);
void LibererGrandesPages(void* p, size_t octets) noexcept;

}  // namespace rivax

template <class T>
struct AllocateurGrandesPages {
  using value_type = T;
  AllocateurGrandesPages() = default;
  template <class U>
  AllocateurGrandesPages(const AllocateurGrandesPages<U>&) {}  // NOLINT: converting, as allocators are
  T* allocate(size_t n) {
    if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(rivax::AllouerGrandesPages(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) noexcept { rivax::LibererGrandesPages(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const AllocateurGrandesPages<U>&) const {
    return true;
  }
  template <class U>
  bool operator!=(const AllocateurGrandesPages<U>&) const {
    return false;
  }
};
