/*
 * Loads the three IP alert options and stores them back under their dependencies.
 */
#include "options/OptIPModele.h"

#include "app/Config.h"

COptIPModele::COptIPModele(CConcList* pConcList, CConfig* pConfig)
    : COptPage(PageOptions::AdresseIP, pConcList, pConfig) {
  m_alertIP = pConfig->m_alertIP;
  m_alertIPSitesOnly = pConfig->m_alertIPSitesOnly;
  m_alertIPSitesSurs = pConfig->m_alertIPSitesSurs;
}

bool COptIPModele::AlerteActivable() const { return m_pConfig->m_afficheIP; }

void COptIPModele::Ecrire() {
  // Must come first: the next two lines read the value just stored. With m_afficheIP false, all
  // three end up false.
  m_pConfig->m_alertIP = m_alertIP != 0 && m_pConfig->m_afficheIP;
  m_pConfig->m_alertIPSitesOnly = m_alertIPSitesOnly != 0 && m_pConfig->m_alertIP;
  m_pConfig->m_alertIPSitesSurs = m_alertIPSitesSurs != 0 && m_pConfig->m_alertIP;
}
