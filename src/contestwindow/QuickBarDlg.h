#pragma once
// The quickbar ("Rivax - raccourcis pseudos"): a small floating window of eight shortcut
// buttons over two pages of the sixteen slots of the options. A contest button asks the
// main window to launch its contest (through the window directory, as a contest window
// talks to it); a site button opens its address. A right click on a button edits, moves or
// empties its slot. A modeless top-level window on the GUI thread: it keeps working while
// the main window shows a dialog. What it decides lives in ModeleQuickbar.h.
#include <array>
#include <string>

#include <wx/dialog.h>
#include <wx/timer.h>

#include "ui/RepertoireFenetres.h"

class CConfig;
class CNewLabel;
class wxButton;
namespace rivax {
class DemandeMenu;
}

// True while a quickbar is open (the main window's quickbar button follows it).
extern bool g_bQuickbar;

class CQuickBarDlg : public wxDialog, public IRecepteurMessages {
 public:
  // Buttons 2501 to 2508 (quickbar::ID_LANCER + i); the next-page and help buttons (their
  // commands 32897 and 32851 lie beyond the toolkit's control ids); the labels under the
  // buttons 1238 to 1245.
  enum { IDC_PAGE_SUIVANTE = 2510, IDC_AIDE = 2511, IDC_PREMIER_LABEL = 1238 };

  // Reads and changes `config` (the options, which outlive it): its slots and options.
  explicit CQuickBarDlg(CConfig& config);
  ~CQuickBarDlg() override;

  // The open quickbar, or null.
  static CQuickBarDlg* Ouverte();

  int Page() const { return m_page; }
  // Refreshes button i (0..7) from its slot, and all of them.
  void MajBouton(int i);
  void MajBoutons();
  // What the 5-second timer does: names shown or not, always on top or not, buttons; the
  // window is sized again only when what it shows needs it.
  void Rafraichir();
  // Runs a command of the buttons and their menus (also what the menus send).
  void Commande(int id);
  // Closes as the close box does: the position is kept in the options.
  void Fermer();

  void RecevoirMessage(const std::string&) override {}

 private:
  void OnLancer(int i);
  void OnContextMenu(int i, const rivax::DemandeMenu& demande);
  void Placer();
  // The main window's title, empty when there is none.
  std::string TitrePrincipal() const;
  // Shows button i's state without sizing the window again.
  void AfficherBouton(int i);
  // Sizes the names' strip to the longest name of every slot (none while names are not
  // shown), and the window around it.
  void AjusterNoms();

  CConfig& m_config;
  std::array<wxButton*, 8> m_boutons{};
  std::array<CNewLabel*, 8> m_labels{};
  wxTimer m_timer;
  int m_page = 0;
  int m_handle = 0;
  int m_pas = 0;  // from one button to the next
  bool m_ferme = false;
};

// The main window's quickbar button: opens the quickbar, or closes the open one.
void BasculerQuickbar(CConfig& config);
// Opens the quickbar unless one is open (the option to show it at start).
void OuvrirQuickbar(CConfig& config);
