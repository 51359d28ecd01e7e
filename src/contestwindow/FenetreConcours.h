#pragma once
// Entry point of the contest window for the launch. The window is a modeless top-level
// window on the GUI thread: created hidden with the title "[...]", it registers itself in
// the window directory (ui/RepertoireFenetres.h) as a message receiver, takes the launch's
// commands (app/MessagesFenetres.h) one by one, and shows itself filled at the display
// command (0). It ends itself when closed (verdict buttons, close box, Escape), after
// sending its return to the main window, and unregisters then.
#include <string>

class CToolTipDlg;
class CConfig;

// Creates a contest window reading `config` (which outlives it). Null only when the
// toolkit cannot create a window.
CToolTipDlg* CreerFenetreConcours(CConfig& config);

// Sets the directory's contest-window factory (ui/RepertoireFenetres.h) to make these
// windows; called once at start-up, before the first launch.
void InstallerFenetreConcours(CConfig& config);

// Delivers one command text ("%02ld|%s") to the window, as the directory does; for a caller
// that holds the window itself rather than its directory handle.
void EnvoyerAFenetreConcours(CToolTipDlg* fenetre, const std::string& texte);
