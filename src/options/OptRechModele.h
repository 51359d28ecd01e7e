#pragma once
// The "Recherche" page: the approximate search and the detection of duplicates.
#include "options/OptPage.h"

class COptRechModele : public COptPage {
 public:
  COptRechModele(CConcList* pConcList, CConfig* pConfig);

  // The slider runs from "peu sensible" to "très sensible"; its position is 26 minus the
  // stored sensitivity, so the stored values are 11 to 25 once the slider held them.
  static constexpr int kSensibMin = 1, kSensibMax = 15;
  static constexpr int32_t kSensibSomme = 26;

  int m_rechSsAccent = 0;
  int m_rechDefaut = 0;  // also search the archives
  int m_alertDoublons = 0;
  int m_chgtAutoSiDoublon = 0;
  int m_doublonRech = 0;
  // The slider's position as copied, in 64 bits so that any stored value goes back
  // unchanged when the page is never shown (a slider shows it within its range).
  int64_t m_sensib = 0;
  int m_doublonAlerte = 0;
  int m_doublonComm = 0;

  bool ChgtAutoActif() const { return m_alertDoublons != 0; }
  bool DoublonsActifs() const { return m_doublonRech != 0; }

  void Ecrire() override;
};
