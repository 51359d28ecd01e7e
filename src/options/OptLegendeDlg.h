#pragma once
// The "Aide-mémoire" page's window.
#include "options/OptLegendeModele.h"
#include "options/OptPageDlg.h"

class wxCheckBox;
class wxBitmap;

class COptLegendeDlg : public COptPageDlg {
 public:
  COptLegendeDlg(wxWindow* parent, COptLegendeModele& modele);

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  // The memo picture: each icon of the list with what it means, on a white ground.
  static wxBitmap DessinerLegende(const wxFont& police);

 private:
  COptLegendeModele& m_m;
  wxCheckBox* m_tips = nullptr;
};
