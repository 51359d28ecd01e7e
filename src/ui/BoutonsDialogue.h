#pragma once
// The button row at the foot of the dialogs that take or drop what was typed.
#include <wx/button.h>
#include <wx/sizer.h>

#include "ui/WxText.h"

// "Valider" (wxID_OK, the default button) and "Annuler" (wxID_CANCEL), placed as the
// toolkit places them.
inline wxStdDialogButtonSizer* BoutonsValiderAnnuler(wxWindow* parent) {
  auto* boutons = new wxStdDialogButtonSizer();
  auto* valider = new wxButton(parent, wxID_OK, ToWx("Valider"));
  valider->SetDefault();
  boutons->AddButton(valider);
  boutons->AddButton(new wxButton(parent, wxID_CANCEL, ToWx("Annuler")));
  boutons->Realize();
  return boutons;
}
