#pragma once
// The "Concours" page: how the contest list sorts and filters, and how the contest window
// opens. Check boxes are held as 0 or 1, the options as bools.
#include "options/OptPage.h"

class COptGo2UrlModele : public COptPage {
 public:
  COptGo2UrlModele(CConcList* pConcList, CConfig* pConfig);

  int m_recapDroite = 0;
  int m_recapOnTop = 0;
  int m_logoSupport = 0;  // no control: carried through unchanged
  int m_posInterm = 0;
  int m_pasAffDebutFutur = 0;
  int m_journPremiersDLP = 0;
  int m_journPremiersF2 = 0;
  int m_recapDecal = 0;
  int m_lockQS = 0;
  int m_pasViewLogins = 0;  // the box says "do not show", the option "show"
  int m_posIntermDefaut = 0;

  // The default middle position needs the three sizes.
  bool PosIntermDefautActif() const { return m_posInterm != 0; }

  void Ecrire() override;
};
