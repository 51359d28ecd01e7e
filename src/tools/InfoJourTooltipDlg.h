#pragma once
// The "Astuce" page of the daily bulletin: the tips page of the maker's site in a web view.
// The address comes from the web service, so only an http or https one is loaded; any
// other leaves the page empty.
#include <string>

#include "options/OptPageDlg.h"

class wxWindow;

constexpr int IDD_INFOJOUR_TOOLTIP = 242;
constexpr int IDC_INFOJOUR_NAVIGATEUR = 1039;

class CInfoJourTooltipDlg : public COptPageDlg {
 public:
  CInfoJourTooltipDlg(wxWindow* parent, COptPage& modele);

  // The address loaded; empty when none was.
  const std::string& Adresse() const { return m_adresse; }
  // The web view; null when the system has none.
  wxWindow* Navigateur() { return m_navigateur; }

 private:
  std::string m_adresse;
  wxWindow* m_navigateur = nullptr;
};

// Makes the window of the "Astuce" page (for the sheet).
COptPageDlg* CreerInfoJourTooltipDlg(wxWindow* parent, COptPage& modele);
