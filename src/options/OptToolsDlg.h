/*
 * A page window over a model it does not own, with values passing between the two only in the
 * transfer methods.
 */
#pragma once
// The "Outils" page's window.
#include "options/OptPageDlg.h"
#include "options/OptToolsModele.h"

class wxCheckBox;
class wxChoice;

class COptToolsDlg : public COptPageDlg {
 public:
  COptToolsDlg(wxWindow* parent, COptToolsModele& modele);

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

 private:
  // Kept by reference: the model must outlive the window.
  COptToolsModele& m_m;
  wxChoice *m_browser = nullptr, *m_qbpos = nullptr;
  wxCheckBox *m_qbontop = nullptr, *m_qbstart = nullptr, *m_qbnoms = nullptr, *m_synchro = nullptr,
             *m_qfontop = nullptr, *m_qfstart = nullptr;
};
