/*
 * Declares the window of check boxes over a COptGo2UrlModele.
 */
#pragma once
// The "Concours" page's window.
#include "options/OptCasesDlg.h"
#include "options/OptGo2UrlModele.h"
#include "options/OptPageDlg.h"

class COptGo2UrlDlg : public COptPageDlg {
 public:
  COptGo2UrlDlg(wxWindow* parent, COptGo2UrlModele& modele);

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

 private:
  void AppliquerActivations();

  COptGo2UrlModele& m_m;
  // Holds raw pointers to the model's ints, so the model must stay alive while transfers can run.
  CCasesOptions m_cases;
  wxCheckBox *m_posInterm = nullptr, *m_posIntermDefaut = nullptr;
};
