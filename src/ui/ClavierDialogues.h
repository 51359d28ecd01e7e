#pragma once
// What every dialog of the program shares for the keyboard: Escape closes an open drop-down
// (a date's calendar, a list of entries) before it reaches the dialog, which would end and
// drop what the user was editing; the control each window last focused is kept, so that the
// focus goes back there once a dialog run over the window ends; a tip still shown goes when
// a dialog opens.
class wxWindow;

namespace rivax {

// Starts the keyboard rules above for the whole program; later calls change nothing.
void SuivreClavierDialogues();

// Closes the drop-down of a combo control below `w` when one is open; true when it did.
bool FermerListeDeroulante(wxWindow* w);

// The control below the top-level window `fenetre` that last had the focus (known since
// SuivreClavierDialogues), or null when none is known or it is gone.
wxWindow* DernierFocus(const wxWindow* fenetre);

// Hides the tooltip shown on the screen, if any.
void FermerInfobulles();

}  // namespace rivax
