#pragma once
// The window of one options page: it exchanges its widgets with the page's model
// (TransferDataToWindow when built, TransferDataFromWindow when the sheet is validated).
#include <wx/panel.h>

#include "options/OptPage.h"

class COptPageDlg : public wxPanel {
 public:
  COptPageDlg(wxWindow* parent, COptPage& modele) : wxPanel(parent), m_modele(modele) {}
  COptPage& Modele() { return m_modele; }

 private:
  COptPage& m_modele;
};
