#pragma once
// The "Alertes" page's window. While one of its numbers is out of range, another tab
// chosen brings the page back with the range message.
#include "options/OptAlertesModele.h"
#include "options/OptCasesDlg.h"
#include "options/OptPageDlg.h"

class wxBookCtrlEvent;
class wxTextCtrl;

class COptAlertesDlg : public COptPageDlg {
 public:
  COptAlertesDlg(wxWindow* parent, COptAlertesModele& modele);
  ~COptAlertesDlg() override;

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

 private:
  void OnChangementOnglet(wxBookCtrlEvent& e);

  COptAlertesModele& m_m;
  CCasesOptions m_cases;
  wxTextCtrl *m_offsetDLP = nullptr, *m_secuDLP = nullptr;
  wxBookCtrlBase* m_classeur = nullptr;  // the sheet's tabs, when the page sits in one
  int m_onglet = wxNOT_FOUND;
};
