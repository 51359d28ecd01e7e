#pragma once
// The "Logins" page's window: the identities in five columns with their buttons, and the
// number of identities shown at once in the contest window.
#include "options/OptLoginModele.h"
#include "options/OptPageDlg.h"

class wxButton;
class wxListCtrl;
class wxTextCtrl;

class COptLoginDlg : public COptPageDlg {
 public:
  COptLoginDlg(wxWindow* parent, COptLoginModele& modele);

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  wxListCtrl* Liste() { return m_liste; }
  // The id of the selected row, 0 when none.
  int32_t IdSelectionne() const;
  void OnAjouter();
  void OnModifier();
  void OnSupprimer();
  void OnInfosSuppl();

 private:
  void Remplir(int32_t idSelection);
  void MajBoutons();
  void OnNbLogmax();

  COptLoginModele& m_m;
  wxListCtrl* m_liste = nullptr;
  wxButton* m_modifier = nullptr;
  wxButton* m_supprimer = nullptr;
  wxTextCtrl* m_nblogmax = nullptr;
};
