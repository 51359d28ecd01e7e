#pragma once
// The quick form ("Rivax - infos logins"): a floating window with the base's identities
// and eight macro buttons per series (and a ninth, "infos", built in). A click on a button
// shows the values its macro gives for the chosen identity (choosing one copies it); a
// drag of the handle under a button onto a field of another program clicks there and
// types the whole macro. A right click on a button edits, moves or empties its template.
// A modeless top-level window on the GUI thread; the typing runs on the keystroke
// sender's worker. What it decides lives in ModeleQuickform.h.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "database/Concours.h"
#include "database/DonneesLogin.h"
#include "ui/ModeleMenu.h"
#include "ui/RepertoireFenetres.h"

class CConfig;
class CNewLabel;
class wxButton;
class wxChoice;
class wxPanel;
namespace rivax {
class DemandeMenu;
}

// What the quick form reads of the main window.
class IPrincipaleQuickform {
 public:
  virtual ~IPrincipaleQuickform() = default;
  // False when the main window has gone or holds no base.
  virtual bool Disponible() = 0;
  virtual std::string Titre() = 0;
  // The n-th identity of the current base in id order (from 0); its id, -1 when none.
  virtual int32_t NiemeLogin(int n, CDonneesLogin& login) = 0;
  // Extra identity field names of the current base.
  virtual std::vector<std::string> InfosSuppl() = 0;
  // The contest when exactly one row of the main list is selected.
  virtual bool ConcoursSelectionne(CConcours& c) = 0;
  // Where the main window's controls stand on the screen, for a first place clear of them.
  virtual std::vector<wxRect> Controles() { return {}; }
};

// Plays a dropped macro into whatever lies under the pointer: a click there, another
// 200 ms later, then the text typed. Called on the GUI thread; does its work elsewhere.
using DeposeMacro = std::function<void(const std::string& macro)>;

class CQuickFormDlg : public wxDialog, public IRecepteurMessages {
 public:
  enum {
    IDC_LOGINS = 1082,
    IDC_BARRE_POIGNEES = 1234,  // the handle bar
    IDC_PREMIERE_POIGNEE = 2701,  // its handles, 2701 to 2708
    IDC_PREMIER_LABEL = 1238,
    IDC_SERIE_SUIVANTE = 2510,  // its command 32897 lies beyond the toolkit's control ids
  };

  // `principale` may be null (no main window: the window stays empty). `deposer` empty:
  // the program's keystroke sender.
  CQuickFormDlg(CConfig& config, std::shared_ptr<IPrincipaleQuickform> principale, DeposeMacro deposer = {});
  ~CQuickFormDlg() override;

  int Page() const { return m_page; }
  // The filled macro of button b (0..7, 8 the built-in one) for the chosen identity, with
  // the values as they are (the value menu).
  std::string ExpanserTemplate(int b);
  // The same macro to be typed: the values written so the sender types them literally.
  std::string MacroATaper(int b);
  // Values of the last value menu, by command.
  const std::map<int, std::string>& Valeurs() const { return m_valeurs; }
  // Runs a command of the buttons and menus (what the menus send).
  void Commande(int id);
  void MajBouton(int i);
  void MajBoutons();
  // Drops the macro of button i as a drag of its handle does.
  void Deposer(int i);
  void Fermer();

  // Tests: given each menu (value menu or button menu) instead of showing it; returns the
  // command chosen (0 for none).
  std::function<int(const ModeleMenu& menu)> m_choisirDansMenu;

  void RecevoirMessage(const std::string&) override {}

 private:
  void ChargerLogins();
  // Shows button i's state without sizing the window again.
  void AfficherBouton(int i);
  // Sizes the names' strip to the longest name, and the window around it.
  void AjusterNoms();
  void OnMenuValeurs(int i);
  void OnContextMenu(int i, const rivax::DemandeMenu& demande);
  void Editer(int i);
  // Shows a menu of `controle` as `demande` asks; the command chosen, 0 for none.
  int AfficherMenu(const ModeleMenu& menu, const wxWindow* controle, const rivax::DemandeMenu& demande);
  bool AvecPrincipale() const;
  // The macro of button b with the chosen identity and the selected contest; false when
  // there is nothing to fill.
  bool Preparer(int b, std::string& macro, CDonneesLogin& login, std::optional<CConcours>& concours);

  CConfig& m_config;
  std::shared_ptr<IPrincipaleQuickform> m_principale;
  DeposeMacro m_deposer;
  wxChoice* m_logins = nullptr;
  wxPanel* m_poignees = nullptr;
  std::array<wxButton*, 8> m_boutons{};
  std::array<wxWindow*, 8> m_handles{};
  std::array<CNewLabel*, 8> m_labels{};
  std::map<int, CDonneesLogin> m_mapLogins;  // list index -> identity copied at opening
  std::vector<std::string> m_infosSuppl;
  std::map<int, std::string> m_valeurs;
  int m_page = 0;
  int m_glisse = -1;
  int m_handle = 0;
  int m_pas = 0;  // from one button to the next
  bool m_ferme = false;
};

// The main window the quick forms read: set by the main window, which also decides how the
// contest window's F4 opens one.
void DefinirOuvertureQuickform(std::function<void()> ouvrir);
// Opens a quick form as the main window does (nothing before it said how).
void DemanderQuickform();
// Opens a quick form over `principale` unless a window titled "Quickform..." is open.
bool OuvrirQuickform(CConfig& config, std::shared_ptr<IPrincipaleQuickform> principale);
