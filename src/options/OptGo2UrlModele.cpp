#include "options/OptGo2UrlModele.h"

#include "app/Config.h"

COptGo2UrlModele::COptGo2UrlModele(CConcList* pConcList, CConfig* pConfig)
    : COptPage(PageOptions::Concours, pConcList, pConfig) {
  m_recapDroite = pConfig->m_recapDroite;
  m_recapOnTop = pConfig->m_recapOnTop;
  m_logoSupport = pConfig->m_logoSupport;
  m_posInterm = pConfig->m_posInterm;
  m_pasAffDebutFutur = pConfig->m_pasAffDebutFutur;
  m_journPremiersDLP = pConfig->m_journPremiersDLP;
  m_journPremiersF2 = pConfig->m_journPremiersF2;
  m_recapDecal = pConfig->m_recapDecal;
  m_lockQS = pConfig->m_lockQS;
  m_pasViewLogins = !pConfig->m_viewlogins;
  m_posIntermDefaut = pConfig->m_posIntermDefaut;
}

void COptGo2UrlModele::Ecrire() {
  m_pConfig->m_recapDroite = m_recapDroite != 0;
  m_pConfig->m_recapOnTop = m_recapOnTop != 0;
  m_pConfig->m_logoSupport = m_logoSupport != 0;
  m_pConfig->m_posInterm = m_posInterm != 0;
  m_pConfig->m_pasAffDebutFutur = m_pasAffDebutFutur != 0;
  m_pConfig->m_journPremiersDLP = m_journPremiersDLP != 0;
  m_pConfig->m_journPremiersF2 = m_journPremiersF2 != 0;
  m_pConfig->m_recapDecal = m_recapDecal != 0;
  m_pConfig->m_lockQS = m_lockQS != 0;
  m_pConfig->m_viewlogins = m_pasViewLogins == 0;
  m_pConfig->m_posIntermDefaut = m_posInterm != 0 && m_posIntermDefaut != 0;
}
