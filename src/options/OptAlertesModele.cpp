#include "options/OptAlertesModele.h"

#include "app/Config.h"

COptAlertesModele::COptAlertesModele(CConcList* pConcList, CConfig* pConfig)
    : COptPage(PageOptions::Alertes, pConcList, pConfig) {
  m_alertDernierJour = pConfig->m_alertDernierJour;
  m_alertJournaliers = pConfig->m_alertJournaliers;
  m_alertPenseBete = pConfig->m_alertPenseBete;
  m_alertBulletinJour = pConfig->m_alertBulletinJour;
  m_alertBulletinWarning = pConfig->m_alertBulletinWarning;
  m_warningdernierjour = pConfig->m_warningdernierjour;
  m_offsetDLP = pConfig->m_offsetDLP;
  m_secuDLPapprox = pConfig->m_secuDLPapprox;
  m_DLPdernierjour = pConfig->m_DLPdernierjour;
}

std::string COptAlertesModele::Verifier() const {
  std::string m = VerifierPlage("prolonger les DLP approximatives", m_secuDLPapprox, kSecuMin, kSecuMax);
  if (m.empty())
    m = VerifierPlage("afficher l'ic\xF4ne \"date limite\" \xE0 partir de", m_offsetDLP, kOffsetMin, kOffsetMax);
  return m;
}

void COptAlertesModele::Ecrire() {
  m_pConfig->m_alertDernierJour = m_alertDernierJour != 0;
  m_pConfig->m_alertJournaliers = m_alertJournaliers != 0;
  m_pConfig->m_alertPenseBete = m_alertPenseBete != 0;
  m_pConfig->m_alertBulletinJour = m_alertBulletinJour != 0;
  m_pConfig->m_alertBulletinWarning = m_alertBulletinWarning != 0;
  m_pConfig->m_warningdernierjour = m_warningdernierjour != 0;
  m_pConfig->m_offsetDLP = m_offsetDLP;
  m_pConfig->m_secuDLPapprox = m_secuDLPapprox;
  m_pConfig->m_DLPdernierjour = m_DLPdernierjour != 0;
}
