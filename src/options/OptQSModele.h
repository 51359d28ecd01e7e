#pragma once
// The "Conc. spéciaux" page: the entry of the QS (answers to the tie-break question) and
// the daily reset of the daily contests.
#include <string>

#include "options/OptPage.h"

class COptQSModele : public COptPage {
 public:
  COptQSModele(CConcList* pConcList, CConfig* pConfig);

  static constexpr int kAucunRadio = -1;

  int m_visuQS = 0;
  int m_semiAuto = 0;           // semi-automatic entry on
  int m_radioQS = kAucunRadio;  // 0 constant step, 1 minimum and maximum, -1 none chosen
  int m_reinit = 0;             // daily reset on
  int m_reinitConfirmer = 0;    // ... asking first
  std::string m_urlAide;        // the address of the help link

  bool RadiosActifs() const { return m_semiAuto != 0; }
  bool ConfirmerActif() const { return m_reinit != 0; }

  // Semi-automatic entry without a chosen way stores 0 (off); the reset stores 0 (off),
  // 1 (on) or 2 (on, asking first).
  void Ecrire() override;
};
