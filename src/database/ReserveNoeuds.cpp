#include "database/ReserveNoeuds.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "platform/FileIO.h"

#if defined(RIVAX_NOEUDS_SUR_LE_TAS)
#include <sanitizer/asan_interface.h>
#define RIVAX_RESERVE_ASAN 1
#endif

namespace rivax {

namespace {

constexpr size_t kGrandePage = size_t{1} << 21;

// Under the address sanitizer, the room not handed out is poisoned, so that a block used
// after it went back is caught until it is handed out again (the bases' nodes then come from
// the heap: ReserveNoeuds.h).
void Empoisonner([[maybe_unused]] void* p, [[maybe_unused]] size_t n) {
#ifdef RIVAX_RESERVE_ASAN
  ASAN_POISON_MEMORY_REGION(p, n);
#endif
}
void Desempoisonner([[maybe_unused]] void* p, [[maybe_unused]] size_t n) {
#ifdef RIVAX_RESERVE_ASAN
  ASAN_UNPOISON_MEMORY_REGION(p, n);
#endif
}

}  // namespace

ReserveNoeuds::ReserveNoeuds(size_t octets) {
  const long page = ::sysconf(_SC_PAGESIZE);
  if (octets == 0 || page <= 0) return;
  const auto taillePage = static_cast<size_t>(page);
  octets = (octets + taillePage - 1) / taillePage * taillePage;
  // Room of 2 MiB or more starts on a large page's boundary: mapped with a large page's
  // worth more, the part before the boundary and after the room given back at once.
  const size_t marge = octets >= kGrandePage ? kGrandePage : 0;
  void* p = ::mmap(nullptr, octets + marge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return;
  auto* debut = static_cast<char*>(p);
  size_t total = octets + marge;
  if (marge != 0) {
    const uintptr_t brut = reinterpret_cast<uintptr_t>(p);
    auto* aligne = reinterpret_cast<char*>((brut + kGrandePage - 1) & ~uintptr_t{kGrandePage - 1});
    const auto avant = static_cast<size_t>(aligne - debut);
    if (avant != 0) ::munmap(debut, avant);
    const size_t apres = marge - avant;
    if (apres != 0) ::munmap(aligne + octets, apres);
    debut = aligne;
    total = octets;
  }
  m_projection = debut;
  m_octetsProjection = total;
  m_debut = debut;
  m_octets = octets;
  ConseillerGrandesPages(m_debut, m_octets);
  Empoisonner(m_debut, m_octets);
}

ReserveNoeuds::~ReserveNoeuds() {
  if (!m_projection) return;
  Desempoisonner(m_debut, m_octets);
  ::munmap(m_projection, m_octetsProjection);
}

void* ReserveNoeuds::Prendre(size_t taille, size_t alignement) noexcept {
  if (!m_debut || alignement > 16 || taille == 0) return nullptr;
  taille = (taille + alignement - 1) / alignement * alignement;
  if (taille < sizeof(Libre)) taille = sizeof(Libre);
  if (m_taille == 0) m_taille = taille;
  if (taille != m_taille) return nullptr;
  if (m_libres) {
    Libre* l = m_libres;
    Desempoisonner(l, m_taille);
    m_libres = l->suivant;
    return l;
  }
  if (m_octets - m_pris < m_taille) return nullptr;
  void* p = m_debut + m_pris;
  m_pris += m_taille;
  Desempoisonner(p, m_taille);
  return p;
}

bool ReserveNoeuds::Rendre(void* p) noexcept {
  auto* c = static_cast<char*>(p);
  if (!m_debut || c < m_debut || c >= m_debut + m_pris) return false;
  auto* l = static_cast<Libre*>(p);
  l->suivant = m_libres;
  m_libres = l;
  Empoisonner(c, m_taille);
  return true;
}

}  // namespace rivax
