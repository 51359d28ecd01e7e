#include "options/OptRechModele.h"

#include <algorithm>

#include "app/Config.h"

COptRechModele::COptRechModele(CConcList* pConcList, CConfig* pConfig)
    : COptPage(PageOptions::Recherche, pConcList, pConfig) {
  m_rechSsAccent = pConfig->m_rechSsAccent;
  m_rechDefaut = pConfig->m_rechDefaut == 1;
  m_alertDoublons = pConfig->m_alertDoublons;
  m_chgtAutoSiDoublon = pConfig->m_chgtAutoSiDoublon;
  m_doublonRech = pConfig->m_doublonRech;
  m_sensib = int64_t{kSensibSomme} - pConfig->m_doublonSensib;
  m_doublonAlerte = pConfig->m_doublonAlerte;
  m_doublonComm = pConfig->m_doublonComm;
}

void COptRechModele::Ecrire() {
  m_pConfig->m_rechSsAccent = m_rechSsAccent != 0;
  m_pConfig->m_rechDefaut = m_rechDefaut != 0 ? 1 : 0;
  m_pConfig->m_alertDoublons = m_alertDoublons != 0;
  m_pConfig->m_chgtAutoSiDoublon = m_alertDoublons != 0 && m_chgtAutoSiDoublon != 0;
  m_pConfig->m_doublonRech = m_doublonRech != 0;
  m_pConfig->m_doublonSensib = static_cast<int32_t>(std::clamp<int64_t>(kSensibSomme - m_sensib, INT32_MIN, INT32_MAX));
  m_pConfig->m_doublonAlerte = m_doublonAlerte != 0;
  m_pConfig->m_doublonComm = m_doublonComm != 0;
}
