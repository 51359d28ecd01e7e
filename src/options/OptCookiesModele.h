#pragma once
// The "Cookies" page: which cleaner runs before a contest (built-in or an outside program)
// and the cookie checks made when a contest opens.
#include "options/OptPage.h"

class COptCookiesModele : public COptPage {
 public:
  COptCookiesModele(CConcList* pConcList, CConfig* pConfig);

  int32_t m_choix = 0;  // 0 built-in cleaner, 1 outside program
  bool m_tjrslancer = false;
  std::string m_antiCookies;
  bool m_smart = false;  // shown on only when "toujours lancer" was on at opening
  bool m_check = false, m_autoerase = false, m_checkFlash = false, m_autoeraseFlash = false;

  // Which controls are enabled, from the values the page shows.
  bool CheminActif() const { return m_choix == 1; }
  bool SmartActif() const { return m_tjrslancer; }
  bool AutoeraseActif() const { return m_check; }
  bool AutoeraseFlashActif() const { return m_checkFlash; }

  // The help page on cookies.
  std::string AdresseAide() const;

  // The file dialog's filters, and the one chosen first ("Tous les fichiers").
  static const char* FiltresProgramme();
  static constexpr int kFiltreInitial = 1;

  // The path is kept only for the outside program; an erase box counts only with its check box.
  void Ecrire() override;
};
