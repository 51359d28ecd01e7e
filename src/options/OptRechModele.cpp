/*
 * Binds five plain flags straight to configuration fields and converts by hand the three values
 * whose stored form differs or depends on another option.
 */
#include "options/OptRechModele.h"

#include <algorithm>

#include "app/Config.h"

COptRechModele::COptRechModele(CConcList* pConcList, CConfig* pConfig)
    : COptPage(PageOptions::Recherche, pConcList, pConfig) {
  LierCases({{m_rechSsAccent, &CConfig::m_rechSsAccent},
             {m_alertDoublons, &CConfig::m_alertDoublons},
             {m_doublonRech, &CConfig::m_doublonRech},
             {m_doublonAlerte, &CConfig::m_doublonAlerte},
             {m_doublonComm, &CConfig::m_doublonComm}});
  m_rechDefaut = pConfig->m_rechDefaut == 1;
  m_chgtAutoSiDoublon = pConfig->m_chgtAutoSiDoublon;
  // The scale is mirrored: a stored 20 gives position 6. In 32 bits, 26 minus a large negative
  // value would overflow.
  m_sensib = int64_t{kSensibSomme} - pConfig->m_doublonSensib;
}

void COptRechModele::Ecrire() {
  EcrireCases();
  m_pConfig->m_rechDefaut = m_rechDefaut != 0 ? 1 : 0;
  // Stored as off whenever the duplicate check is off, even if its own greyed box is still ticked.
  m_pConfig->m_chgtAutoSiDoublon = m_alertDoublons != 0 && m_chgtAutoSiDoublon != 0;
  m_pConfig->m_doublonSensib = static_cast<int32_t>(std::clamp<int64_t>(kSensibSomme - m_sensib, INT32_MIN, INT32_MAX));
}
