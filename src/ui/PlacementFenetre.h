#pragma once
// Where windows open. A window manager places a new window by its own rules (openbox:
// the first free corner of the screen) and ignores the position a program gave before the
// window was mapped; the position asked for is therefore applied again once the manager
// has placed the window. Every window so placed opens whole inside a monitor's work area.
#include <functional>

#include <wx/gdicmn.h>

class wxDialog;
class wxTopLevelWindow;
class wxWindow;

namespace rivax {

// The top-left corner that centres a window of `taille` over `proprietaire`, moved
// inside `zone` (a monitor's work area) when it would overhang it; a window larger than
// the zone keeps its top-left corner in view.
wxPoint CentrerDansZone(const wxSize& taille, const wxRect& proprietaire, const wxRect& zone);

// `coin` moved so that a window of `taille` lies inside `zone`; a window larger than the
// zone keeps its top-left corner in view.
wxPoint GarderDansZone(const wxPoint& coin, const wxSize& taille, const wxRect& zone);

// The work area of the monitor showing most of `r` (the primary monitor's when none does).
wxRect ZoneEcranPour(const wxRect& r);

// Opens `fenetre` with its top-left corner at `pos` (the frame's corner, as GetRect()
// tells it): set now, and set again when the window manager places the window elsewhere
// as it shows, during the first two seconds after showing.
void OuvrirA(wxTopLevelWindow* fenetre, const wxPoint& pos);

// Whether `fenetre` was given its place through OuvrirA or CentrerSurProprietaire (a
// window that opens elsewhere than over its owner says so that way).
bool PlaceeParSonCode(const wxTopLevelWindow* fenetre);

// Opens `fenetre` centred over its owner: `proprietaire`'s top-level window when it is
// shown, else the program's main window when shown, else the monitor. Call it once the
// window has its size and before it shows.
void CentrerSurProprietaire(wxTopLevelWindow* fenetre, wxWindow* proprietaire = nullptr);

// Runs one of the toolkit's own choosers (wxFileDialog, wxDirDialog) centred over its
// owner's top-level window and whole on its monitor; its ShowModal's answer. Such a chooser
// keeps no place on the program's side (a move is ignored), and the window manager put it
// at the screen's corner.
int ChoisirSurProprietaire(wxDialog& choix);

// Whether `fenetre` stands settled on the screen: shown, at the place and size its code gave
// it, the X server showing it there, and neither moved nor resized for a moment. A window the
// window manager keeps elsewhere counts as settled once the hold of its place is over.
bool PlacementEtabli(wxTopLevelWindow* fenetre);

// Runs `suite` once `fenetre` is settled: at once when it is and nothing waits before it,
// else from the event loop. What opens over a window at its start (the main window's boxes)
// thus opens over the place where the user sees it, not over the toolkit's first place of a
// window still being mapped. Each runs after the one asked before it has returned (a box's
// run included); none runs once `fenetre` is gone.
void ApresPlacement(wxTopLevelWindow* fenetre, std::function<void()> suite);

// Whether something given to ApresPlacement for `fenetre` still waits or runs: what else
// would open a box over the window waits for it too, rather than open first and have it
// come over its own box.
bool SuitesEnAttente(const wxTopLevelWindow* fenetre);

}  // namespace rivax
