/*
 * Holds the alert options between the configuration and the page: the constructor loads them,
 * Verifier checks the two numbers, and Ecrire copies everything back.
 */
#include "options/OptAlertesModele.h"

#include "app/Config.h"

COptAlertesModele::COptAlertesModele(CConcList* pConcList, CConfig* pConfig)
    : COptPage(PageOptions::Alertes, pConcList, pConfig) {
  LierCases({{m_alertDernierJour, &CConfig::m_alertDernierJour},
             {m_alertJournaliers, &CConfig::m_alertJournaliers},
             {m_alertPenseBete, &CConfig::m_alertPenseBete},
             {m_alertBulletinJour, &CConfig::m_alertBulletinJour},
             {m_alertBulletinWarning, &CConfig::m_alertBulletinWarning},
             {m_warningdernierjour, &CConfig::m_warningdernierjour},
             {m_DLPdernierjour, &CConfig::m_DLPdernierjour}});
  // The bindings above cover only the flags; the numbers are copied by hand here and in Ecrire.
  // pConfig must not be null.
  m_offsetDLP = pConfig->m_offsetDLP;
  m_secuDLPapprox = pConfig->m_secuDLPapprox;
}

std::string COptAlertesModele::Verifier() const {
  // Only the first fault is reported, and the page's focus choice relies on this order.
  std::string m = VerifierPlage("prolonger les DLP approximatives", m_secuDLPapprox, kSecuMin, kSecuMax);
  if (m.empty())
    m = VerifierPlage("afficher l'ic\xF4ne \"date limite\" \xE0 partir de", m_offsetDLP, kOffsetMin, kOffsetMax);
  return m;
}

void COptAlertesModele::Ecrire() {
  EcrireCases();
  // No range check is made here, so Verifier must have returned an empty text before.
  m_pConfig->m_offsetDLP = m_offsetDLP;
  m_pConfig->m_secuDLPapprox = m_secuDLPapprox;
}
