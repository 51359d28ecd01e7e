#pragma once
// The wait window: a small caption-only window that says what a long operation is doing.
// One exists at most in the process; show, set texts, close, all on the main thread.
#include <functional>
#include <string>

#include <wx/gdicmn.h>

class wxWindow;
class wxTopLevelWindow;

// Shows it centred horizontally on `pAuDessus` and 150 pixels below its top edge;
// with nullptr, centred on the screen with its top edge at half the screen's height.
void AfficherFenetreAttente(wxWindow* pAuDessus);

// Changes its text (cp1252) and repaints. Paint and layout events run; user input and
// timers wait until the operation returns to the event loop, so a click cannot start a
// second operation in the middle of the first. Nothing happens when no window is shown.
void SetTexteFenetreAttente(const std::string& strTexte);

// Runs `travail` (network requests) on a worker thread while the wait window, shown with
// `texte` when none is, offers "Annuler" and stays drawn; no other window takes input
// meanwhile. The wait window takes the keyboard; "Annuler", or Escape, stops the worker's
// requests (the page loader's stop flag of its thread). Returns once `travail` has
// returned: false when the user cancelled. A window opened here is closed again, and the
// keyboard goes back where it was.
bool ExecuterPendantAttente(wxWindow* pAuDessus, const std::string& texte, const std::function<void()>& travail);

// Called from inside `travail`, on its thread: the operation has passed a point where
// stopping it would do harm, and no longer heeds the stop flag. The wait window shows `texte`
// and "Annuler" stays greyed, Escape doing nothing either. Elsewhere it does nothing.
void AttenteSansAnnulation(const std::string& texte);

// Closes it; nothing happens when none is shown.
void FermerFenetreAttente();

// The window a box should stand over: `parent`'s top-level window when it is on the screen,
// else the wait window while it is shown (start-up, before the main window appears), else
// none. A box owned by a hidden window would show alone on an empty screen.
wxWindow* ProprietaireVisible(wxWindow* parent);

bool FenetreAttenteAffichee();
wxTopLevelWindow* GetFenetreAttente();  // for tests; nullptr when none is shown

// Where a window of width `width` goes over the reference rectangle `ref`
// (the window shown over, or the lower half of the screen raised by 150 pixels).
wxPoint PositionFenetreAttente(const wxRect& ref, int width);
