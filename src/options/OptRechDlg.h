/*
 * Declares a page window that keeps its bound checkboxes as a set, plus pointers to the controls
 * that take part in enabling, over a model that must outlive it.
 */
#pragma once
// The "Recherche" page's window.
#include "options/OptCasesDlg.h"
#include "options/OptPageDlg.h"
#include "options/OptRechModele.h"

class wxSlider;

class COptRechDlg : public COptPageDlg {
 public:
  COptRechDlg(wxWindow* parent, COptRechModele& modele);

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

 private:
  void AppliquerActivations();

  COptRechModele& m_m;
  CCasesOptions m_cases;
  wxCheckBox *m_alertDoublons = nullptr, *m_chgtAuto = nullptr, *m_doublonRech = nullptr, *m_doublonAlerte = nullptr,
             *m_doublonComm = nullptr;
  wxSlider* m_sensib = nullptr;
};
