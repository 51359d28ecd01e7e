/*
 * Translates between the stored option numbers and the separate boxes and radios of the page, in
 * the constructor one way and in Ecrire the other.
 */
#include "options/OptQSModele.h"

#include "app/Config.h"

namespace {
constexpr int kIndexUrlAideQS = 10;
}

COptQSModele::COptQSModele(CConcList* pConcList, CConfig* pConfig)
    : COptPage(PageOptions::ConcoursSpeciaux, pConcList, pConfig) {
  m_visuQS = pConfig->m_visuQS;
  m_semiAuto = pConfig->m_QSsemiAuto != 0;
  // Only 1 and 2 name a way; any other stored value shows no radio chosen.
  if (pConfig->m_QSsemiAuto == 1 || pConfig->m_QSsemiAuto == 2) m_radioQS = pConfig->m_QSsemiAuto - 1;
  m_reinit = pConfig->m_reinitJournaliers != 0;
  // A stored 2 ticks both boxes, a 1 only the first.
  m_reinitConfirmer = pConfig->m_reinitJournaliers == 2;
  m_urlAide = pConfig->m_extref[kIndexUrlAideQS];
}

void COptQSModele::Ecrire() {
  m_pConfig->m_visuQS = m_visuQS != 0;
  // Box ticked with radio 1 stores 2; unticked, the same radio stores 0 and the choice is not
  // kept.
  m_pConfig->m_QSsemiAuto = m_semiAuto != 0 && (m_radioQS == 0 || m_radioQS == 1) ? m_radioQS + 1 : 0;
  m_pConfig->m_reinitJournaliers = m_reinit == 0 ? 0 : (m_reinitConfirmer != 0 ? 2 : 1);
}
