#pragma once
// The "Outils" page: the quickbar and quick form windows, the clock synchronisation and
// the default browser.
#include <optional>
#include <vector>

#include "options/OptPage.h"

class COptToolsModele : public COptPage {
 public:
  COptToolsModele(CConcList* pConcList, CConfig* pConfig);

  // The placements of the quickbar, in the order of their index (m_qbpos).
  static const std::vector<std::string>& PositionsQuickbar();

  int32_t m_qbpos = 0;
  bool m_qbontop = false, m_qbstart = false, m_qbnoms = false;
  bool m_synchroAtomk = false;
  bool m_qfontop = false, m_qfstart = false;
  // The browser chosen in the page's list; set only once the page has shown, so a run
  // of the sheet that never showed it leaves the option as it was.
  std::optional<int32_t> m_defaultBrowser;

  // The names the browser list shows: the non-empty ones of the five, in order.
  std::vector<std::string> NomsBrowsers() const;
  int32_t BrowserInitial() const;

  void Ecrire() override;
};
