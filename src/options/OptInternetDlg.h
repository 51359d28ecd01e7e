/*
 * Declares the window over a COptInternetModele, with a slider and four edits filled and read by
 * the two transfer methods.
 */
#pragma once
// The "Internet" page's window.
#include "options/OptInternetModele.h"
#include "options/OptPageDlg.h"

class wxSlider;
class wxTextCtrl;

class COptInternetDlg : public COptPageDlg {
 public:
  COptInternetDlg(wxWindow* parent, COptInternetModele& modele);

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

 private:
  // Not owned: it must outlive the window.
  COptInternetModele& m_m;
  wxSlider* m_freq = nullptr;
  wxTextCtrl *m_login = nullptr, *m_pwd = nullptr, *m_server = nullptr, *m_folder = nullptr;
};
