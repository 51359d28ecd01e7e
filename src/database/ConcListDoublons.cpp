// The duplicate search of a base.
#include "database/CacheDoublons.h"
#include "database/ConcList.h"

// Tells whether two contests resemble each other enough to be duplicates: a pair passes only with
// a score strictly above the threshold. The search prepares its reference once and compares it
// with the prepared forms the cache supplies for the base's contests.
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
  m_cacheDoublons.Parcourir(m_concours, [&](const CCleConcours& cle, const rivax::FormesCandidat& formes) {
    // Without the key test, a contest already in the base could match itself.
    if (cle != cleC && rivax::ScoreDoublon(ref, formes) > limite) cles.push_back(cle);
  });
  nb = static_cast<int32_t>(cles.size());
  return nb >= 1;
}
