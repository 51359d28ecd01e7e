/*
 * Declares the window that shows a COptCookiesModele: values pass through the two transfer
 * methods, and the model tells which controls are enabled.
 */
#pragma once
// The "Cookies" page's window.
#include "options/OptCookiesModele.h"
#include "options/OptPageDlg.h"

class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;
class wxButton;

class COptCookiesDlg : public COptPageDlg {
 public:
  COptCookiesDlg(wxWindow* parent, COptCookiesModele& modele);

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

 private:
  void AppliquerActivations();
  void OnParcourir();

  // Held by reference and used by the event handlers: the model must outlive the window.
  COptCookiesModele& m_m;
  wxRadioButton *m_integre = nullptr, *m_externe = nullptr;
  wxTextCtrl* m_chemin = nullptr;
  wxButton* m_parcourir = nullptr;
  wxCheckBox *m_tjrs = nullptr, *m_smart = nullptr, *m_check = nullptr, *m_autoerase = nullptr,
             *m_checkFlash = nullptr, *m_autoeraseFlash = nullptr;
};
