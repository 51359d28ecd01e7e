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

bool CCacheRecherche::AJour(const Entree& e, const CConcours& c) {
  return e.type == c.m_type && e.site == c.m_site && e.url == c.m_url && e.lots == c.m_lots &&
         e.reponses == c.m_reponses && e.comm == c.m_comm && e.principe == c.m_principe;
}

void CCacheRecherche::Preparer(Entree& e, const CConcours& c, bool sansAccent) {
  e.site = c.m_site;
  e.lots = c.m_lots;
  e.reponses = c.m_reponses;
  e.comm = c.m_comm;
  e.principe = c.m_principe;
  e.url = c.m_url;
  e.type = c.m_type;
  std::string& t = e.prepares.m_texte;
  t.clear();
  t.reserve(e.site.size() + e.lots.size() + e.reponses.size() + e.comm.size() + e.principe.size() +
            e.url.size() + 40);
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
  ajouter(0, e.site, true);
  ajouter(1, e.lots, true);
  ajouter(2, e.reponses, true);
  ajouter(3, e.comm, true);
  ajouter(4, e.principe, true);
  ajouter(5, e.url, true);
  ajouter(6, ident, false);
  ajouter(7, type, true);
  e.prepares.m_debuts[CTextesPrepares::kNbChamps] = static_cast<uint32_t>(t.size());
}

const CTextesPrepares& CCacheRecherche::Textes(const CConcours& c, bool sansAccent) {
  if (sansAccent != m_sansAccent) {
    m_entrees.clear();
    m_sansAccent = sansAccent;
  }
  auto [it, nouveau] = m_entrees.try_emplace(c.GetCle());
  if (nouveau || !AJour(it->second, c)) Preparer(it->second, c, sansAccent);
  return it->second.prepares;
}

void CCacheRecherche::Limiter(size_t nbConcours) {
  // Entries of removed contests are never asked for again; past twice the base, start over.
  if (m_entrees.size() > 2 * nbConcours + 1024) m_entrees.clear();
}
