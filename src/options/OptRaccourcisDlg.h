/*
 * Declares a window working on a model held by reference, which must outlive it; the control
 * pointers own nothing, since wxWidgets destroys child windows with their parent.
 */
#pragma once
// The "Raccourcis" page's window.
#include <array>

#include "options/OptPageDlg.h"
#include "options/OptRaccourcisModele.h"

class wxCheckBox;
class wxChoice;

class COptRaccourcisDlg : public COptPageDlg {
 public:
  COptRaccourcisDlg(wxWindow* parent, COptRaccourcisModele& modele);

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

 private:
  COptRaccourcisModele& m_m;
  std::array<wxCheckBox*, COptRaccourcisModele::kNbTouches> m_coches{};
  std::array<wxChoice*, COptRaccourcisModele::kNbTouches> m_combos{};
};
