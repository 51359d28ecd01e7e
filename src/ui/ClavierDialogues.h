#pragma once
// What every dialog of the program shares for the keyboard: Escape closes an open drop-down
// (a date's calendar, a list of entries) before it reaches the dialog, which would end and
// drop what the user was editing; the control each window last focused is kept, so that the
// focus goes back there once a window that took the keyboard (a dialog run over the window,
// the wait window) is gone; a tip still shown goes when a dialog opens.
class wxWindow;

namespace rivax {

// Starts the keyboard rules above for the whole program; later calls change nothing.
void SuivreClavierDialogues();

// Closes the drop-down of a combo control below `w` when one is open; true when it did.
bool FermerListeDeroulante(wxWindow* w);

// The control below the top-level window `fenetre` that last had the focus (known since
// SuivreClavierDialogues), or null when none is known or it is gone.
wxWindow* DernierFocus(const wxWindow* fenetre);

// The control that takes the keys in the top-level window `fenetre` (null: the window that
// has the keyboard): the focused control, or the one the window last focused while the
// window itself holds the focus, as GTK has it while one of its menus is open and until the
// keyboard comes back from the menu (a command chosen there runs meanwhile). Null when none
// is known. What a window that takes the keyboard keeps, to give it back with RendreClavier.
wxWindow* ControleAuClavier(const wxWindow* fenetre = nullptr);

// Gives the keyboard back to `controle` (from ControleAuClavier) once the window that took
// it is gone; nothing when the control is gone, hidden or disabled.
void RendreClavier(wxWindow* controle);

// Hides the tooltip shown on the screen, if any.
void FermerInfobulles();

}  // namespace rivax
