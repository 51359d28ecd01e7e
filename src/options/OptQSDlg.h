#pragma once
// The "Conc. spéciaux" page's window.
#include "options/OptCasesDlg.h"
#include "options/OptPageDlg.h"
#include "options/OptQSModele.h"

class wxRadioButton;

class COptQSDlg : public COptPageDlg {
 public:
  COptQSDlg(wxWindow* parent, COptQSModele& modele);

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

 private:
  void AppliquerActivations();

  COptQSModele& m_m;
  CCasesOptions m_cases;
  wxCheckBox *m_semiAuto = nullptr, *m_reinit = nullptr, *m_reinitConfirmer = nullptr;
  wxRadioButton *m_pasConstant = nullptr, *m_minMax = nullptr;
  // A radio of the group never shown: selected, it leaves both ways unchosen (a GTK
  // group always has one radio on).
  wxRadioButton* m_aucun = nullptr;
};
