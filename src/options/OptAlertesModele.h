#pragma once
// The "Alertes" page: what the daily bulletin shows, and when the end-date icon shows.
#include "options/OptPage.h"

class COptAlertesModele : public COptPage {
 public:
  COptAlertesModele(CConcList* pConcList, CConfig* pConfig);

  static constexpr int32_t kOffsetMin = 0, kOffsetMax = 10;
  static constexpr int32_t kSecuMin = 0, kSecuMax = 15;
  // What a number edit that holds no number reads as: outside both ranges.
  static constexpr int32_t kPasUnNombre = -1;

  int m_alertDernierJour = 0;
  int m_alertJournaliers = 0;
  int m_alertPenseBete = 0;
  int m_alertBulletinJour = 0;
  int m_alertBulletinWarning = 0;
  int m_warningdernierjour = 0;
  int32_t m_offsetDLP = 0;      // days before the end
  int32_t m_secuDLPapprox = 0;  // days added to an approximate end
  int m_DLPdernierjour = 0;

  // The extension of approximate ends first, then the days before the end.
  std::string Verifier() const override;
  void Ecrire() override;
};
