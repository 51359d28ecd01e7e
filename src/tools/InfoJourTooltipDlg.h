#pragma once
// The "Astuce" page of the daily bulletin: the tips page of the maker's site in a web view.
// The address comes from the web service, so only an http or https one is loaded. When
// there is none, or its page cannot be reached, the view says so in French.
#include <string>

#include "options/OptPageDlg.h"

class wxWindow;

constexpr int IDD_INFOJOUR_TOOLTIP = 242;
constexpr int IDC_INFOJOUR_NAVIGATEUR = 1039;

class CVueWeb;

class CInfoJourTooltipDlg : public COptPageDlg {
 public:
  CInfoJourTooltipDlg(wxWindow* parent, COptPage& modele);
  ~CInfoJourTooltipDlg() override;

  // The address loaded; empty when none was.
  const std::string& Adresse() const { return m_adresse; }
  // The web view; null when the system has none.
  wxWindow* Navigateur() { return m_navigateur; }
  // What the page says in place of the tip when it has none to show (cp1252); empty while
  // the tip is loading or shown.
  const std::string& Absence() const { return m_absence; }

 private:
  // Shows `texte` in the view instead of a page.
  void DireAbsence(const std::string& texte);

  std::string m_adresse;
  std::string m_absence;
  wxWindow* m_navigateur = nullptr;
  CVueWeb* m_vue = nullptr;
};

// Makes the window of the "Astuce" page (for the sheet).
COptPageDlg* CreerInfoJourTooltipDlg(wxWindow* parent, COptPage& modele);
