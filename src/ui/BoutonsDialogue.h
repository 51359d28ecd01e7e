#pragma once
// The button rows of the program's windows, and the rules every row follows, written once:
// letters, Escape and the close box.
#include <vector>

#include <wx/button.h>
#include <wx/sizer.h>

#include "ui/WxText.h"

class wxTopLevelWindow;

namespace rivax {

// The rules of a window's button row. Each button of `boutons` shows a letter of its own, none
// that another control of `fenetre` underlines already, and Alt with that letter presses it (a
// letter alone goes to the window's fields). Escape and the close box do what `annuler` does,
// the window's cancel or close button; without one, they close the window as its close box
// does. Called once the window's controls are made.
void RangeeBoutons(wxTopLevelWindow* fenetre, const std::vector<wxButton*>& boutons, wxButton* annuler);

// The letters alone, for a window that keeps Escape and its close box to itself (the main
// window) or for the buttons of a tab of a window (`zone`, a notebook's page): each button of
// `boutons` shows a letter of its own, none that another control of `fenetre` underlines (of
// its tabs, the one holding `zone` only: each tab has letters of its own), and Alt with that
// letter presses it while it shows. Called again for the same window and tab (buttons made
// since), its buttons are given their letters anew.
void LettresBoutons(wxTopLevelWindow* fenetre, const std::vector<wxButton*>& boutons, wxWindow* zone = nullptr);

// Gives `bouton` the label `libelle` (wx label), its row's letters chosen again. A button of
// no row just takes the label.
void RenommerBouton(wxButton* bouton, const wxString& libelle);

}  // namespace rivax

// "Valider" (wxID_OK, the default button) and "Annuler" (wxID_CANCEL), placed as the
// toolkit places them. The window gives them their letters and Escape (RangeeBoutons) once
// its controls are made.
inline wxStdDialogButtonSizer* BoutonsValiderAnnuler(wxWindow* parent) {
  auto* boutons = new wxStdDialogButtonSizer();
  auto* valider = new wxButton(parent, wxID_OK, ToWx("Valider"));
  valider->SetDefault();
  boutons->AddButton(valider);
  boutons->AddButton(new wxButton(parent, wxID_CANCEL, ToWx("Annuler")));
  boutons->Realize();
  return boutons;
}

namespace rivax {
// RangeeBoutons over the "Valider" / "Annuler" of BoutonsValiderAnnuler.
void RangeeValiderAnnuler(wxTopLevelWindow* fenetre);
}  // namespace rivax
