#pragma once
// The "Adresse IP" page: the IP-address alerts of the contest window. They work only
// while the title bar shows the IP address (a "Général" option).
#include "options/OptPage.h"

class COptIPModele : public COptPage {
 public:
  COptIPModele(CConcList* pConcList, CConfig* pConfig);

  int m_alertIP = 0;
  int m_alertIPSitesOnly = 0;
  int m_alertIPSitesSurs = 0;

  // The first box can be ticked only while the stored options show the IP address in the
  // title bar (an unvalidated tick on "Général" does not count).
  bool AlerteActivable() const;

  // Each option is stored on only when the one it depends on is now stored on: the
  // "Général" page has already written the title-bar option.
  void Ecrire() override;
};
