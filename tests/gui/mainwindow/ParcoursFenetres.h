#pragma once
// Every window of the program and the user's way to it from the main window, for the tests
// that walk them all (whole on the screen and read by a screen reader, by the keyboard alone:
// Tab, menus, letters, Escape, choosers' folders): the table,
// a session that opens the main window over a base and the peers the imports need, and a
// walk that reaches a row's window and acts in it from inside its own loop.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/window.h>

#include "ui/MessageBoxes.h"

class CRivaxDlg;
class CConfig;

namespace parcours {

// What the user does in a window the row opened to reach the next one (a click on one
// of its buttons, a name typed and confirmed...).
using Etape = std::function<void(wxWindow&)>;

// A window and the user's way to it. `surProprietaire`: it opens over the window it was
// opened from (the floating tools open where the user last left them instead).
// `dedans`: what the user does in each window on the way, the first one opened by
// `ouvrir`, the last one reached being the one to look at (none: it is that one).
// `reponses`: the message boxes the way goes through, answered in turn; any other box is
// answered "Annuler" at once, unless `question`: the row's window is a box, shown.
struct Ligne {
  const char* nom;
  std::function<void(CRivaxDlg&)> ouvrir;
  bool surProprietaire = true;
  std::vector<Etape> dedans = {};
  std::vector<msgtest::Reponse> reponses = {};
  std::function<void()> apres = {};
  bool question = false;
};

// Every window of the program, opened from the main window of a Session.
const std::vector<Ligne>& Table();
// The row of Table() named `nom`; null when there is none.
const Ligne* LigneNommee(const std::string& nom);

// A click on a button of `w`, as the toolkit sends it.
void Cliquer(wxWindow& w, int id);
// A command of the main window's menus.
void Commande(CRivaxDlg& dlg, int id);
// A click on one of `w`'s buttons, as a step of a way.
Etape Clic(int id);
// A command of a window's menu, as the menu sends it.
void Menu(wxWindow& w, int id);

// The main window over a base of 12 contests and the settings the table's ways need, with a
// fake web service and a television feed for the imports, in French as the program starts.
class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  // The main window once started and listing the base, its first row selected; null (and
  // why) when it did not come.
  CRivaxDlg* Ouvrir(std::string* erreur);

 private:
  struct Donnees;
  std::unique_ptr<Donnees> m_d;
};

// Every top-level window, the toolkit's dialogs under way (file and folder choosers) last.
std::vector<wxWindow*> Fenetres();
// A toolkit's own dialog, which keeps no geometry on the program's side.
bool DuToolkit(wxWindow* w);
// Closes a window the way its own cancel does.
void Fermer(wxWindow* w);

// Opens the row's window the user's way and, once it shows, has kept its size for half a
// second and holds the keyboard (the window manager gave it), runs `surFenetre` on it from
// inside its own loop, with the window it stands over (the last window of the way still
// open, else the main window); then closes, innermost first, what the row left open. False
// when no window came.
using SurFenetre = std::function<void(wxWindow& fenetre, wxWindow* proprietaire)>;
bool Parcourir(CRivaxDlg& dlg, const Ligne& ligne, const SurFenetre& surFenetre);

}  // namespace parcours
