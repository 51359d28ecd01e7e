#pragma once
// The "Adresse IP" page's window. Each time its tab shows, the first box is enabled only
// while the stored options show the IP address in the title bar.
#include "options/OptCasesDlg.h"
#include "options/OptIPModele.h"
#include "options/OptPageDlg.h"

class wxBookCtrlEvent;

class COptIPDlg : public COptPageDlg {
 public:
  COptIPDlg(wxWindow* parent, COptIPModele& modele);
  ~COptIPDlg() override;

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;
  // The page's tab has just shown.
  void OnSetActive();

 private:
  void AppliquerSousOptions();
  void OnOngletChange(wxBookCtrlEvent& e);

  COptIPModele& m_m;
  CCasesOptions m_cases;
  wxCheckBox *m_alertIP = nullptr, *m_sitesOnly = nullptr, *m_sitesSurs = nullptr;
  wxBookCtrlBase* m_classeur = nullptr;  // the sheet's tabs, when the page sits in one
  int m_onglet = wxNOT_FOUND;
};
