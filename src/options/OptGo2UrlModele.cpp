/*
 * Ties the page's 0 or 1 members to the bool options of the configuration. Options copied as they
 * stand go through the table; the two needing a rule of their own are handled by hand.
 */
#include "options/OptGo2UrlModele.h"

#include "app/Config.h"

COptGo2UrlModele::COptGo2UrlModele(CConcList* pConcList, CConfig* pConfig)
    : COptPage(PageOptions::Concours, pConcList, pConfig) {
  LierCases({{m_recapDroite, &CConfig::m_recapDroite},
             {m_recapOnTop, &CConfig::m_recapOnTop},
             {m_logoSupport, &CConfig::m_logoSupport},
             {m_posInterm, &CConfig::m_posInterm},
             {m_pasAffDebutFutur, &CConfig::m_pasAffDebutFutur},
             {m_journPremiersDLP, &CConfig::m_journPremiersDLP},
             {m_journPremiersF2, &CConfig::m_journPremiersF2},
             {m_recapDecal, &CConfig::m_recapDecal},
             {m_lockQS, &CConfig::m_lockQS}});
  // Inverted here and again in Ecrire(): change both or neither.
  m_pasViewLogins = !pConfig->m_viewlogins;
  m_posIntermDefaut = pConfig->m_posIntermDefaut;
}

void COptGo2UrlModele::Ecrire() {
  EcrireCases();
  m_pConfig->m_viewlogins = m_pasViewLogins == 0;
  // With m_posInterm 0 and m_posIntermDefaut 1, false is stored.
  m_pConfig->m_posIntermDefaut = m_posInterm != 0 && m_posIntermDefaut != 0;
}
