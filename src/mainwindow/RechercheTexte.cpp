#include "mainwindow/RechercheTexte.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/TextUtils.h"
#include "database/Concours.h"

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
