/*
 * Hands out memory by size: the C++ heap below 1 MB, an aligned private mapping from there up,
 * with the release function picking the matching route from the size alone.
 */
#include "platform/GrandesPages.h"

#include <sys/mman.h>

#include <cstdint>

namespace rivax {

namespace {

constexpr size_t kGrandePage = size_t{2} << 20;
constexpr size_t kSeuil = size_t{1} << 20;

size_t Arrondi(size_t octets) { return (octets + kGrandePage - 1) & ~(kGrandePage - 1); }

}  // namespace

void* AllouerGrandesPages(size_t octets) {
  if (octets < kSeuil) return ::operator new(octets);
  // Leaves room for both the rounding up and the extra large page, so neither sum can wrap.
  if (octets > SIZE_MAX - 2 * kGrandePage) throw std::bad_alloc();
  const size_t taille = Arrondi(octets);
  // Mapped with one large page more, then trimmed to a 2 MB boundary on both sides.
  void* brut = mmap(nullptr, taille + kGrandePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (brut == MAP_FAILED) throw std::bad_alloc();
  const uintptr_t debutBrut = reinterpret_cast<uintptr_t>(brut);
  const uintptr_t debut = (debutBrut + kGrandePage - 1) & ~(uintptr_t{kGrandePage} - 1);
  if (debut > debutBrut) munmap(brut, debut - debutBrut);
  // What the head did not use of the extra page: a start 0.5 MB past a boundary drops 1.5 MB in
  // front and 0.5 MB behind.
  const size_t apres = kGrandePage - (debut - debutBrut);
  if (apres > 0) munmap(reinterpret_cast<void*>(debut + taille), apres);
  void* p = reinterpret_cast<void*>(debut);
  madvise(p, taille, MADV_HUGEPAGE);  // a refusal leaves ordinary pages
  return p;
}

void LibererGrandesPages(void* p, size_t octets) noexcept {
  if (!p) return;
  if (octets < kSeuil) {
    ::operator delete(p);
    return;
  }
  munmap(p, Arrondi(octets));
}

}  // namespace rivax
