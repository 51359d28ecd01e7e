#include "mainwindow/RechercheTexte.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>

#include <sys/mman.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/TextUtils.h"
#include "database/ConcList.h"
#include "database/Concours.h"
#include "platform/FileIO.h"

std::string PreparerRecherche(std::string_view texte, bool sansAccent) {
  return sansAccent ? PreparerTexte(texte, true) : ToLowerCp1252(texte);
}

CExpressionRecherche::CExpressionRecherche(std::string_view texte) {
  size_t pos = 0;
  bool et = false;
  for (;;) {
    const size_t posEt = texte.find("&&", pos);
    const size_t posOu = texte.find("||", pos);
    const size_t op = std::min(posEt, posOu);
    if (op == std::string_view::npos) {
      m_termes.push_back({std::string(texte.substr(pos)), et});
      break;
    }
    m_termes.push_back({std::string(texte.substr(pos, op - pos)), et});
    et = (op == posEt);
    pos = op + 2;
  }
}

bool CTextesPrepares::Contient(std::string_view terme, uint32_t champs) const {
  if (terme.empty()) return true;
  const char* debut = m_texte.data();
  const size_t taille = m_texte.size();
  size_t depuis = 0;
  while (depuis + terme.size() <= taille) {
    const void* trouve = memmem(debut + depuis, taille - depuis, terme.data(), terme.size());
    if (!trouve) return false;
    const size_t pos = static_cast<size_t>(static_cast<const char*>(trouve) - debut);
    // The field holding the match: the last one starting at or before it.
    const uint32_t* fin = std::upper_bound(m_debuts, m_debuts + kNbChamps + 1, static_cast<uint32_t>(pos));
    const int champ = static_cast<int>(fin - m_debuts) - 1;
    if (champ >= 0 && champ < kNbChamps && (champs & (1u << champ)) &&
        pos + terme.size() < m_debuts[champ + 1])
      return true;
    depuis = pos + 1;
  }
  return false;
}

namespace {

// One step of the fingerprint: a bijection of the state for a given word, and a
// different state for a different word.
inline uint64_t Melanger(uint64_t h, uint64_t mot) {
  h ^= mot;
  h *= 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 29);
}

// A text in four lanes of eight bytes, so that the steps of different lanes run side by
// side; only the first lane carries the state of the texts before, and the lanes are
// folded by the same steps, so a change in one word still changes the result.
inline uint64_t AjouterTexte(uint64_t h, std::string_view t) {
  const char* p = t.data();
  size_t n = t.size();
  uint64_t a = Melanger(h, n), b = 0x13198A2E03707344ull, c = 0xA4093822299F31D0ull, d = 0x082EFA98EC4E6C89ull;
  for (; n >= 32; p += 32, n -= 32) {
    uint64_t m[4];
    std::memcpy(m, p, 32);
    a = Melanger(a, m[0]);
    b = Melanger(b, m[1]);
    c = Melanger(c, m[2]);
    d = Melanger(d, m[3]);
  }
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t mot;
    std::memcpy(&mot, p, 8);
    a = Melanger(a, mot);
  }
  if (n) {
    uint64_t mot = 0;
    std::memcpy(&mot, p, n);
    a = Melanger(a, mot);
  }
  return Melanger(Melanger(Melanger(a, b), c), d);
}

}  // namespace

uint64_t EmpreinteTextes(const CConcours& c) {
  uint64_t h = Melanger(0x243F6A8885A308D3ull, static_cast<uint32_t>(c.m_type));
  h = AjouterTexte(h, c.m_site);
  h = AjouterTexte(h, c.m_lots);
  h = AjouterTexte(h, c.m_reponses);
  h = AjouterTexte(h, c.m_comm);
  h = AjouterTexte(h, c.m_principe);
  return AjouterTexte(h, c.m_url);
}

void CCacheRecherche::Preparer(Entree& e, const CConcours& c, bool sansAccent, uint64_t empreinte) {
  e.empreinte = empreinte;
  std::string& t = e.prepares.m_texte;
  t.clear();
  t.reserve(c.m_site.size() + c.m_lots.size() + c.m_reponses.size() + c.m_comm.size() + c.m_principe.size() +
            c.m_url.size() + 40);
  auto ajouter = [&](int i, std::string_view brut, bool preparer) {
    e.prepares.m_debuts[i] = static_cast<uint32_t>(t.size());
    if (!preparer)
      t.append(brut);
    else if (sansAccent)
      AppendPreparerTexte(brut, true, t);
    else
      for (char ch : brut) t.push_back(ToLowerCp1252(ch));
    t.push_back('\0');
  };
  char ident[24];
  std::snprintf(ident, sizeof ident, "[%ld]", static_cast<long>(c.m_ident));
  char type[16];
  std::snprintf(type, sizeof type, "%d", static_cast<int>(c.m_type));
  ajouter(0, c.m_site, true);
  ajouter(1, c.m_lots, true);
  ajouter(2, c.m_reponses, true);
  ajouter(3, c.m_comm, true);
  ajouter(4, c.m_principe, true);
  ajouter(5, c.m_url, true);
  ajouter(6, ident, false);
  ajouter(7, type, true);
  e.prepares.m_debuts[CTextesPrepares::kNbChamps] = static_cast<uint32_t>(t.size());
}

const CTextesPrepares& CCacheRecherche::Textes(const CConcours& c, bool sansAccent) {
  if (sansAccent != m_sansAccent) {
    Vider();
    m_sansAccent = sansAccent;
  }
  const CCleConcours cle = c.GetCle();
  size_t i = m_suivante;
  if (i >= m_entrees.size() || m_entrees[i].cle != cle) {
    const auto it = m_index.find(cle);
    if (it != m_index.end()) {
      i = it->second;
    } else {
      i = m_entrees.size();
      m_entrees.emplace_back();
      m_entrees.back().cle = cle;
      m_index.emplace(cle, static_cast<uint32_t>(i));
      Preparer(m_entrees.back(), c, sansAccent, EmpreinteTextes(c));
      m_suivante = i + 1;
      return m_entrees.back().prepares;
    }
  }
  m_suivante = i + 1;
  // The refill comes next to the following entries: their texts are fetched meanwhile.
  constexpr size_t kAvance = 24;
  if (i + kAvance < m_entrees.size()) {
    const Entree& loin = m_entrees[i + kAvance];
    for (const char* a : loin.adresses) {
      // Integer arithmetic: the address may be stale, it is never dereferenced.
      const uintptr_t u = reinterpret_cast<uintptr_t>(a);
      __builtin_prefetch(reinterpret_cast<const void*>(u));
      __builtin_prefetch(reinterpret_cast<const void*>(u + 64));
    }
    const char* t = loin.prepares.m_texte.data();
    for (size_t o = 0; o < loin.prepares.m_texte.size(); o += 64) __builtin_prefetch(t + o);
  }
  Entree& e = m_entrees[i];
  e.adresses[0] = c.m_site.data();
  e.adresses[1] = c.m_lots.data();
  e.adresses[2] = c.m_reponses.data();
  e.adresses[3] = c.m_comm.data();
  e.adresses[4] = c.m_principe.data();
  e.adresses[5] = c.m_url.data();
  const uint64_t empreinte = EmpreinteTextes(c);
  if (e.empreinte != empreinte) Preparer(e, c, sansAccent, empreinte);
  return e.prepares;
}

void CCacheRecherche::Vider() {
  m_entrees.clear();
  m_index.clear();
  m_suivante = 0;
}

void CCacheRecherche::Limiter(size_t nbConcours) {
  // Entries of removed contests are never asked for again; past twice the base, start over.
  if (m_entrees.size() > 2 * nbConcours + 1024) Vider();
}

// ---- finding a term ----------------------------------------------------------------------

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

const char* TrouverTerme(const char* debut, const char* fin, std::string_view terme) {
  const size_t n = terme.size();
  if (n == 0) return debut;
  if (debut >= fin || static_cast<size_t>(fin - debut) < n) return nullptr;
  if (n == 1) return static_cast<const char*>(std::memchr(debut, terme[0], static_cast<size_t>(fin - debut)));
  const char* const dernier = fin - n;  // the last place the term may start
  const char* p = debut;
#if defined(__SSE2__)
  const __m128i premier = _mm_set1_epi8(terme[0]);
  const __m128i derniers = _mm_set1_epi8(terme[n - 1]);
  // The second byte too, for terms of three or more: common first and last letters
  // ("r...e") would otherwise leave many places for the full comparison.
  const size_t k = n > 2 ? 1 : 0;
  const __m128i seconds = _mm_set1_epi8(terme[k]);
  // Sixteen starting places at a time, while all sixteen windows lie inside the text.
  while (p + 15 <= dernier) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 1));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
    unsigned masque = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(
        _mm_and_si128(_mm_cmpeq_epi8(a, premier), _mm_cmpeq_epi8(b, derniers)), _mm_cmpeq_epi8(c, seconds))));
    while (masque) {
      const int i = __builtin_ctz(masque);
      if (n <= 3 || std::memcmp(p + i + 2, terme.data() + 2, n - 3) == 0) return p + i;
      masque &= masque - 1;
    }
    p += 16;
  }
#endif
  for (; p <= dernier; ++p) {
    p = static_cast<const char*>(std::memchr(p, terme[0], static_cast<size_t>(dernier - p) + 1));
    if (!p) return nullptr;
    if (p[n - 1] == terme[n - 1] && std::memcmp(p + 1, terme.data() + 1, n - 2) == 0) return p;
  }
  return nullptr;
}

// ---- the index of a whole base -------------------------------------------------------------

namespace {

// Below this many contests left, an update is not worth threads.
constexpr size_t kMinParFil = 4096;

// Room for a contest's prepared texts: they are seldom longer than the texts.
size_t TailleBrute(const CConcours* c) {
  if (!c) return 0;
  return c->m_principe.size() + c->m_site.size() + c->m_lots.size() + c->m_reponses.size() + c->m_comm.size() +
         c->m_url.size() + 40;
}

void PreparerChamp(std::string& t, std::string_view brut, bool sansAccent) {
  if (sansAccent)
    AppendPreparerTexte(brut, true, t);
  else
    for (char ch : brut) t.push_back(ToLowerCp1252(ch));
  t.push_back('\0');
}

}  // namespace

uint64_t CIndexRecherche::GenerationDe(const CConcList& base) { return base.GenerationConcours(); }

void CIndexRecherche::Vider() {
  std::vector<Entree>().swap(m_entrees);
  std::string().swap(m_texte);
  m_base = nullptr;
  m_complet = false;
  m_positions.clear();
  m_positionsFaites = false;
  m_construction = Construction();
}

void CIndexRecherche::IndexerPositions() const {
  if (m_positionsFaites) return;
  m_positions.clear();
  m_positions.reserve(m_entrees.size());
  for (size_t i = 0; i < m_entrees.size(); ++i) m_positions.emplace(m_entrees[i].cle, static_cast<uint32_t>(i));
  m_positionsFaites = true;
}

const CIndexRecherche::Entree* CIndexRecherche::Ancienne(const CCleConcours& cle, size_t pos) const {
  if (pos < m_entrees.size() && m_entrees[pos].cle == cle) return &m_entrees[pos];
  if (!m_positionsFaites) return nullptr;
  const auto it = m_positions.find(cle);
  return it == m_positions.end() ? nullptr : &m_entrees[it->second];
}

void CIndexRecherche::Construire(const std::vector<const CConcours*>& ptrs, size_t a, size_t b, bool sansAccent,
                                 std::vector<Entree>& entrees, std::string& t) const {
  const bool memeFacon = m_sansAccent == sansAccent;
  char tampon[32];
  for (size_t pos = a; pos < b; ++pos) {
    const CConcours* c = ptrs[pos];
    Entree e;
    e.concours = c;
    if (!c) {
      // No contest there: an entry that matches nothing.
      e.debut = e.site = e.type = e.fin = t.size();
      entrees.push_back(e);
      continue;
    }
    e.cle = c->GetCle();
    e.empreinte = EmpreinteTextes(*c);
    e.debut = t.size();
    const Entree* ancienne = memeFacon ? Ancienne(e.cle, pos) : nullptr;
    if (ancienne && ancienne->empreinte == e.empreinte && ancienne->concours) {
      t.append(m_texte, ancienne->debut, ancienne->fin - ancienne->debut);
      e.site = e.debut + (ancienne->site - ancienne->debut);
      e.type = e.debut + (ancienne->type - ancienne->debut);
      e.fin = t.size();
      entrees.push_back(e);
      continue;
    }
    PreparerChamp(t, c->m_principe, sansAccent);
    e.site = t.size();
    PreparerChamp(t, c->m_site, sansAccent);
    PreparerChamp(t, c->m_lots, sansAccent);
    PreparerChamp(t, c->m_reponses, sansAccent);
    PreparerChamp(t, c->m_comm, sansAccent);
    PreparerChamp(t, c->m_url, sansAccent);
    std::snprintf(tampon, sizeof tampon, "[%ld]", static_cast<long>(c->m_ident));
    t.append(tampon);
    t.push_back('\0');
    e.type = t.size();
    std::snprintf(tampon, sizeof tampon, "%d", static_cast<int>(c->m_type));
    PreparerChamp(t, tampon, sansAccent);
    e.fin = t.size();
    entrees.push_back(e);
  }
}

void CIndexRecherche::Commencer(const CConcList& base, bool sansAccent) {
  Construction& k = m_construction;
  if (k.active && k.base == &base && k.generation == GenerationDe(base) && k.sansAccent == sansAccent) return;
  // The new block goes into fresh memory, asked for in large pages (a fault per 2 MiB
  // rather than per 4 KiB); the block it replaces is given back once it is done.
  k.active = true;
  k.base = &base;
  k.generation = GenerationDe(base);
  k.sansAccent = sansAccent;
  k.suivante = 0;
  k.entrees.clear();
  k.texte.clear();
  const size_t n = static_cast<size_t>(std::max(base.GetNbConcours(), 0));
  k.entrees.reserve(n);
  // The base walk fills the base's position cache: done here, before any thread reads it.
  k.ptrs.resize(n);
  size_t taille = 0;
  for (size_t i = 0; i < n; ++i) {
    const CConcours* c = base.GetPtrConcours(static_cast<int32_t>(i));
    k.ptrs[i] = c;
    taille += TailleBrute(c);
  }
  if (k.texte.capacity() < taille) {
    std::string().swap(k.texte);
    k.texte.reserve(taille + taille / 8);
    rivax::ConseillerGrandesPages(k.texte.data(), k.texte.capacity());
  }
  // Old entries are found by key when contests came or went.
  bool enPlace = m_entrees.size() == n;
  for (size_t i = 0; enPlace && i < n; ++i) enPlace = m_entrees[i].cle == base.GetCle(static_cast<int32_t>(i));
  if (!enPlace && !m_entrees.empty()) IndexerPositions();
}

void CIndexRecherche::Terminer() {
  Construction& k = m_construction;
  std::swap(m_entrees, k.entrees);
  std::swap(m_texte, k.texte);
  // The old block goes: kept, it would hold as much memory again as long as the base is open.
  std::vector<Entree>().swap(k.entrees);
  std::string().swap(k.texte);
#if defined(__GLIBC__)
  // What an update frees lies mostly in the middle of the heap, where the allocator keeps it
  // for later: given back now, it no longer counts against the program.
  malloc_trim(0);
#endif
  m_base = k.base;
  m_generation = k.generation;
  m_sansAccent = k.sansAccent;
  m_complet = true;
  m_positions.clear();
  m_positionsFaites = false;
  k.active = false;
  k.base = nullptr;
  k.ptrs.clear();
}

bool CIndexRecherche::Avancer(const CConcList& base, bool sansAccent, std::chrono::microseconds duree) {
  if (AJour(base, sansAccent)) return true;
  using Horloge = std::chrono::steady_clock;
  const auto limite = Horloge::now() + duree;
  Commencer(base, sansAccent);
  Construction& k = m_construction;
  const size_t n = k.ptrs.size();
  constexpr size_t kTranche = 256;
  while (k.suivante < n) {
    const size_t fin = std::min(n, k.suivante + kTranche);
    Construire(k.ptrs, k.suivante, fin, sansAccent, k.entrees, k.texte);
    k.suivante = fin;
    if (Horloge::now() >= limite) break;
  }
  if (k.suivante < n) return false;
  Terminer();
  return true;
}

void CIndexRecherche::MettreAJour(const CConcList& base, bool sansAccent) {
  if (AJour(base, sansAccent)) return;
  Commencer(base, sansAccent);
  Construction& k = m_construction;
  const std::vector<const CConcours*>& ptrs = k.ptrs;
  const size_t n = ptrs.size();
  const size_t reste = n - std::min(n, k.suivante);
  const unsigned coeurs = std::max(1u, std::thread::hardware_concurrency());
  const size_t nbFils = std::min<size_t>({coeurs, 8, std::max<size_t>(1, reste / kMinParFil)});
  if (nbFils <= 1) {
    Construire(ptrs, k.suivante, n, sansAccent, k.entrees, k.texte);
  } else {
    // Each thread writes its own part, reserved here beforehand (memory taken on a thread
    // stays with that thread's heap), and the parts go once copied into the block.
    std::vector<Part>& parts = m_parts;
    parts.assign(nbFils, Part());
    std::vector<std::thread> fils;
    const size_t debut = k.suivante;
    for (size_t f = 0; f < nbFils; ++f) {
      const size_t a = debut + reste * f / nbFils, b = debut + reste * (f + 1) / nbFils;
      Part& p = parts[f];
      p.entrees.reserve(b - a);
      size_t taille = 0;
      for (size_t i = a; i < b; ++i) taille += TailleBrute(ptrs[i]);
      p.texte.reserve(taille + taille / 8);
      auto travail = [this, &ptrs, a, b, sansAccent, &p] { Construire(ptrs, a, b, sansAccent, p.entrees, p.texte); };
      if (f + 1 < nbFils)
        fils.emplace_back(travail);
      else
        travail();  // the last part on this thread
    }
    for (std::thread& t : fils) t.join();
    for (Part& p : parts) {
      const size_t decalage = k.texte.size();
      k.texte += p.texte;
      for (Entree& e : p.entrees) {
        e.debut += decalage;
        e.site += decalage;
        e.type += decalage;
        e.fin += decalage;
        k.entrees.push_back(e);
      }
      std::vector<Entree>().swap(p.entrees);
      std::string().swap(p.texte);
    }
    std::vector<Part>().swap(parts);
  }
  k.suivante = n;
  Terminer();
}

int32_t CIndexRecherche::Position(const CConcours& c, int32_t indice) const {
  if (indice >= 0 && static_cast<size_t>(indice) < m_entrees.size() && m_entrees[static_cast<size_t>(indice)].concours == &c)
    return indice;
  IndexerPositions();
  const auto it = m_positions.find(c.GetCle());
  if (it == m_positions.end() || m_entrees[it->second].concours != &c) return -1;
  return static_cast<int32_t>(it->second);
}

bool CIndexRecherche::Contient(int32_t pos, std::string_view terme, uint32_t champs) const {
  if (terme.empty()) return true;
  const auto [a, b] = Zone(m_entrees[static_cast<size_t>(pos)], champs);
  return TrouverTerme(m_texte.data() + a, m_texte.data() + b, terme) != nullptr;
}

std::string_view CIndexRecherche::Site(int32_t pos) const {
  const Entree& e = m_entrees[static_cast<size_t>(pos)];
  const std::string_view t(m_texte);
  const size_t fin = t.find('\0', e.site);
  return t.substr(e.site, fin - e.site);
}

void CIndexRecherche::Appliquer(std::string_view terme, uint32_t champs, uint8_t aVoir,
                                std::vector<uint8_t>& valeurs) const {
  const size_t n = m_entrees.size();
  if (terme.empty()) {
    for (uint8_t& v : valeurs)
      if (v == aVoir) v = 1;  // every one looked at matches; the others keep theirs
    return;
  }
  size_t nbAVoir = 0;
  for (uint8_t v : valeurs) nbAVoir += v == aVoir;
  if (nbAVoir == 0) return;
  const char* const base = m_texte.data();
  if (nbAVoir * 4 < n) {
    // Few contests left to look at: each one's own texts.
    for (size_t i = 0; i < n; ++i) {
      if (valeurs[i] != aVoir) continue;
      const auto [a, b] = Zone(m_entrees[i], champs);
      valeurs[i] = TrouverTerme(base + a, base + b, terme) != nullptr;
    }
    return;
  }
  // One pass over the whole block; after a match, on to the next contest.
  std::vector<uint8_t> trouve(n, 0);
  const char* const fin = base + m_texte.size();
  const char* p = base;
  size_t i = 0;
  while (i < n) {
    const char* h = TrouverTerme(p, fin, terme);
    if (!h) break;
    const size_t o = static_cast<size_t>(h - base);
    while (i < n && m_entrees[i].fin <= o) ++i;
    if (i == n) break;
    const auto [a, b] = Zone(m_entrees[i], champs);
    if (o >= a && o + terme.size() <= b) {
      trouve[i] = 1;
      p = base + m_entrees[i].fin;
      ++i;
    } else {
      p = h + 1;
    }
  }
  for (size_t k = 0; k < n; ++k)
    if (valeurs[k] == aVoir) valeurs[k] = trouve[k];
}

void CIndexRecherche::Evaluer(const CExpressionRecherche& expression, uint32_t champs,
                              std::vector<uint8_t>& resultats) const {
  // The first term looks at every contest (as if ANDed to true), the next ones at those
  // whose value they can still change.
  resultats.assign(m_entrees.size(), 1);
  bool premier = true;
  for (const CExpressionRecherche::Terme& t : expression.Termes()) {
    Appliquer(t.texte, champs, (premier || t.et) ? 1 : 0, resultats);
    premier = false;
  }
}
