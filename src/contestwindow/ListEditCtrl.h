#pragma once
// The logins list of the contest window: a virtual report list drawing the rows of a
// CModeleLogins, and CInPlaceEdit, the answer cell editor. The list only reports double
// clicks, the space key and finished edits; the window decides what they change.
#include <functional>
#include <string>

#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "contestwindow/ModeleLogins.h"

class CListEditCtrl;

// The answer editor: digits only, kept within 0..2^31-1. Enter ends the edit, Escape
// cancels it (the cell is then emptied); neither reaches the window, so neither closes
// it. Losing the focus ends the edit too.
class CInPlaceEdit : public wxTextCtrl {
 public:
  CInPlaceEdit(CListEditCtrl* liste, int row, int col, const wxRect& rect, const std::string& texte);
  int Row() const { return m_row; }
  void Terminer();

 private:
  void OnChar(wxKeyEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnTexte(wxCommandEvent& event);

  CListEditCtrl* m_liste;
  int m_row, m_col;
  bool m_bAnnule = false;
  bool m_bTermine = false;
};

class CListEditCtrl : public wxListCtrl {
 public:
  CListEditCtrl(wxWindow* parent, wxWindowID id, CModeleLogins& modele);

  // The rows changed: redraw them all.
  void Rafraichir();

  // The list's height that shows `lignes` rows whole, header and borders included.
  int HauteurPour(int lignes) const;
  // The width that shows every column without a horizontal scroll bar.
  int LargeurColonnes() const;

  int LigneCourante() const { return m_ligneCourante; }
  void SetLigneCourante(int row) { m_ligneCourante = row; }
  void SetColonneReponse(bool b) { m_bColonneReponse = b; }
  void SetVerrou(bool b) { m_bVerrou = b; }
  bool ColonneReponse() const { return m_bColonneReponse; }
  bool Verrou() const { return m_bVerrou; }

  // Opens the editor on a cell; null when it cannot show.
  CInPlaceEdit* EditerCellule(int row, int col);
  CInPlaceEdit* Editeur() const { return m_editeur; }
  void FinEdition(CInPlaceEdit* editeur, int row, const std::string& texte);

  // The window's handlers.
  std::function<void(int row)> m_surDoubleClic;  // a row double-clicked (-1: no row there)
  std::function<void(int row)> m_surEspace;      // the space key on the selected row
  std::function<void(int row, const std::string& texte)> m_surFinEdition;

 protected:
  wxString OnGetItemText(long item, long column) const override;

 private:
  void OnDoubleClic(wxMouseEvent& event);
  void OnBoutonDroit(wxMouseEvent& event);
  void OnTouche(wxListEvent& event);
  int LigneSous(const wxPoint& pos) const;

  CModeleLogins& m_modele;
  CInPlaceEdit* m_editeur = nullptr;
  int m_ligneCourante = -1;
  bool m_bColonneReponse = false;
  bool m_bVerrou = false;
};
