// The duplicate search of a base.
#include "database/CacheDoublons.h"
#include "database/ConcList.h"

bool CConcList::CompterDoublons(const CConcours& reference, const CConcours& candidat, int32_t seuil) {
  return rivax::ScoreDoublon(rivax::PreparerReference(reference), rivax::PreparerCandidat(candidat)) >
         static_cast<double>(seuil);
}

bool CConcList::RechercherDoublons(const CConcours& c, int32_t seuil, std::vector<CCleConcours>& cles,
                                   int32_t& nb) const {
  cles.clear();
  const rivax::FormesReference ref = rivax::PreparerReference(c);
  const CCleConcours cleC = c.GetCle();
  const double limite = static_cast<double>(seuil);
  for (const auto& [cle, candidat] : m_concours) {
    if (cle == cleC) continue;
    if (rivax::ScoreDoublon(ref, m_cacheDoublons.Formes(candidat)) > limite) cles.push_back(cle);
  }
  nb = static_cast<int32_t>(cles.size());
  return nb >= 1;
}
