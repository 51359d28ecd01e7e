// Every window of the program by the keyboard alone, as a user without a mouse meets it under
// a window manager with real keys. Each window is opened once and walked for all of it:
//  - Tab: from where the window puts the focus, Tab goes through every control the user can
//    use, in the order the window reads (top to bottom, left to right), and comes back (on
//    an options sheet, on every page);
//  - menus: at each control Tab brings the keyboard to, the Menu key, the pointer far away,
//    opens the control's own menu (the program's one way of opening menus says whose) at the
//    control (a list's at its focused row), never at the pointer, and Escape gives the
//    keyboard back to the control; Shift+F10 does the same on the first such control of the
//    window; and a control whose right click opens a menu opens one by the Menu key too (the
//    right clicks find the menus, so a control given a menu later is checked without a list
//    of menus to keep);
//  - letters: every button row shows letters of its own that Alt presses (each page of the
//    options sheet with the sheet's buttons);
//  - Escape does what the window's cancel or close button does (a question is answered
//    "Non") and nothing else;
//  - every file and folder chooser opens among the user's files, never in the folder the
//    program was started from (one of no interest to the user): in the folder of what it is
//    about when there is one, else the data folder, under a title the program gave it.
// The windows are walked in a few parts, each part a test with one start of the program.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/toplevel.h>
#include <wx/translation.h>
#include <wx/weakref.h>

#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "LibelleGtk.h"
#include "MainWindowTestSupport.h"
#include "MenusControles.h"
#include "ParcoursFenetres.h"
#include "Tabulation.h"
#include "TouchesX11.h"
#include "app/AppTexts.h"
#include "app/Config.h"
#include "contestwindow/IdsFenetreConcours.h"
#include "contestwindow/ModeleQuickform.h"
#include "database/ConcList.h"
#include "mainwindow/CommandesDynamiques.h"
#include "mainwindow/FiltresEvoluesDlg.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/RivaxIds.h"
#include "options/ComptesIds.h"
#include "options/OptArchivDlg.h"
#include "options/OptionsIds.h"
#include "options/PropSheetDlg.h"
#include "support/PopupsX11.h"
#include "support/TempDir.h"
#include "tools/AlarmeDlg.h"
#include "tools/BrowserIconsDlg.h"
#include "tools/ChronoDlg.h"
#include "tools/FenetresStats.h"
#include "tools/GestionLotsDlg.h"
#include "tools/SourceViewerDlg.h"
#include "ui/AboutDlg.h"
#include "ui/DynamicIds.h"
#include "ui/FonctionToolkit.h"
#include "ui/ImportVisuDlg.h"
#include "ui/NoteTLNDlg.h"
#include "ui/PlacementFenetre.h"
#include "ui/ScreenshotDlg.h"
#include "ui/WxText.h"

namespace parcoursclavier {

using parcours::Ligne;

// ---- the windows ---------------------------------------------------------------------------

// The main window itself, as the list's first contest shows: in view, then in edit mode
// (after "Modifier"), the last of all since the window stays so.
constexpr const char* kFenetrePrincipale = "main window";
constexpr const char* kPanneauEnSaisie = "detail panel in edit mode";

// Windows walked by Tab in a state the user puts them in first, where a control disabled or
// hidden when the window opened is enabled or shown: the way to the window, then what the
// user does in it.
struct Etat {
  Ligne ligne;
  parcours::Etape preparer;
};
const std::vector<Etat>& Etats() {
  static const std::vector<Etat> etats = {
      // The fields, read-only while no prize is in hand, are filled in.
      {{"prize manager with a new prize", [](CRivaxDlg& d) { parcours::Cliquer(d, IDC_LOTS); }},
       parcours::Clic(IDC_LOTS_NOUVEAU)},
      // The list of the alarms already set, hidden until asked for.
      {{"alarm with its list shown",
        [](CRivaxDlg& d) {
          g_config.m_alarmes[CConfig::kPremierTimerAlarme] = {9 * 60 + 30, true, false, "rappel du matin"};
          parcours::Commande(d, IDM_ACTIVER_ALARME);
        },
        true, {}, {}, [] { g_config.m_alarmes.clear(); }},
       parcours::Clic(IDC_ALARME_LISTE)},
  };
  return etats;
}

// The questions a user meets in the windows, walked for Escape.
const std::vector<Ligne>& Questions() {
  static const std::vector<Ligne> questions = {
      {"prize manager's delete question", [](CRivaxDlg& d) { parcours::Cliquer(d, IDC_LOTS); }, true,
       {[](wxWindow& w) {
         parcours::Cliquer(w, IDC_LOTS_NOUVEAU);
         parcours::Cliquer(w, IDC_LOTS_DETRUIRE);
       }},
       {}, {}, true},
      {"quick form's delete question", [](CRivaxDlg& d) { d.OuvrirQuickform(); }, true,
       {[](wxWindow& w) { parcours::Menu(w, WxIdDeCommande(quickform::ID_SUPPRIMER)); }}, {}, {}, true},
  };
  return questions;
}

// The choosers that no window of the table ends in, walked for Escape and their folder.
const std::vector<Ligne>& Choix() {
  const auto commande = [](int id) { return [id](CRivaxDlg& d) { EXPECT_TRUE(d.ExecuterCommande(id)) << id; }; };
  static const std::vector<Ligne> choix = {
      {"screenshot's file", commande(IDM_COPIE_ECRAN), true, {parcours::Clic(IDC_SCREENSHOT_PARCOURIR)}},
      {"personal notes import", commande(IdCommandeDynamique(ActionDynamique::ImporterNotesSites))},
      {"contests' CSV export", commande(IDM_EXPORTER_EXCEL)},
      {"contests' XML export", commande(IDM_EXPORTER_XML)},
      {"prizes' CSV export", [](CRivaxDlg& d) { parcours::Cliquer(d, IDC_LOTS); }, true, {parcours::Clic(IDC_LOTS_EXPORT)}},
  };
  return choix;
}

// The folder each chooser shows: the backup folder for the backup folder's chooser, the data
// folder for every other.
enum class Dossier { Aucun, Donnees, Sauvegardes };
Dossier DossierAttendu(const std::string& nom) {
  if (nom == "options: backup folder") return Dossier::Sauvegardes;
  for (const char* n : {"options: anticookies program", "CSV file import", "XML file import"})
    if (nom == n) return Dossier::Donnees;
  for (const Ligne& l : Choix())
    if (nom == l.nom) return Dossier::Donnees;
  return Dossier::Aucun;
}

// The rows whose window is one of the toolkit's own file choosers: GTK orders those and gives
// them no menus of the program's.
bool ChoixDuToolkit(const std::string& nom) {
  for (const char* n : {"options: backup folder", "options: anticookies program", "CSV file import", "XML file import"})
    if (nom == n) return true;
  return false;
}

// The buttons of each window's row, by id, as the user finds them (an options sheet's rows
// are found page by page).
const std::map<std::string, std::vector<int>>& Rangees() {
  using namespace idconc;
  const std::vector<int> validerAnnuler = {wxID_OK, wxID_CANCEL};
  const std::vector<int> lots = {IDC_LOTS_FERMER, IDC_LOTS_NOUVEAU, IDC_LOTS_MODIFIER, IDC_LOTS_DETRUIRE};
  const std::vector<int> stats = {IDC_STATS_COPIER, wxID_OK};
  const std::vector<int> filtres = {wxID_OK, wxID_CANCEL, IDC_FE_AJOUTER_AUX_FILTRES};
  const std::vector<int> concours = {kFait, kIgnore, kFermer};
  const std::vector<int> login = {wxID_OK, wxID_CANCEL, IDC_LOGIN_INFOS_SUPPL};
  const std::vector<int> import = {wxID_OK, wxID_CANCEL, IDC_IMPORT_TOUTRIEN};
  const std::vector<int> principale = {IDC_IMPORTER, IDC_FERMER, IDC_NOUVEAU, IDC_MODIFIER, IDC_DETRUIRE};
  static const std::map<std::string, std::vector<int>> rangees = {
      {kFenetrePrincipale, principale},
      {kPanneauEnSaisie, principale},
      {"prize manager", lots},
      {"new prize of the contest", lots},
      {"contest statistics", stats},
      {"site synthesis", stats},
      {"daily bulletin", validerAnnuler},
      {"day reminders", {wxID_OK}},
      {"notepad", validerAnnuler},
      {"smileys", {wxID_OK}},
      {"chronometer", {CChronoDlg::IDC_START, CChronoDlg::IDC_STOP, CChronoDlg::IDC_ZERO, CChronoDlg::IDC_SYNCHRO,
                       wxID_CANCEL}},
      {"alarm", {wxID_OK, wxID_CANCEL, IDC_ALARME_LISTE, IDC_ALARME_SUPPRIMER}},
      {"about box", {wxID_OK, IDC_ABOUT_SUPPORT}},
      {"support", validerAnnuler},
      {"advanced filters", filtres},
      {"site defaults", validerAnnuler},
      {"site defaults' notes", validerAnnuler},
      {"site notes", validerAnnuler},
      {"screenshot", validerAnnuler},
      {"personal filters", filtres},
      {"contest information", {CNoteTLNDlg::IDC_FERMER}},
      {"base export by FTP", validerAnnuler},
      {"base import by FTP", validerAnnuler},
      {"prize summary", stats},
      {"prize summary by site", stats},
      {"periodic contest", validerAnnuler},
      {"address prompt", {wxID_OK, wxID_CANCEL, CSourceViewerDlg::IDC_VALIDER_SANS_FERMER}},
      {"view name", validerAnnuler},
      {"quick form's template", validerAnnuler},
      {"contest window", concours},
      {"contest window's site notes", validerAnnuler},
      {"contest window's maker information", {CNoteTLNDlg::IDC_FERMER}},
      {"options: base password", validerAnnuler},
      {"options: new identity", login},
      {"options: identity", login},
      {"options: identity's extra fields", {wxID_OK}},
      {"options: extra fields", {IDC_INFOS_SUPPL_AJOUTER, IDC_INFOS_SUPPL_SUPPRIMER, wxID_OK}},
      {"options: new extra field", validerAnnuler},
      {"options: new site's name", validerAnnuler},
      {"options: new site", validerAnnuler},
      {"options: site", validerAnnuler},
      {"options: site's notes", validerAnnuler},
      {"options: archives' advanced functions", {IDC_ARCHAV_NETTOYER, wxID_CANCEL}},
      {"options: archived prizes", {IDC_ARCHLOTS_ARCHIVER, wxID_CANCEL}},
      {"television feed preview", import},
      {"web service import preview", import},
      {"cookie manager", validerAnnuler},
  };
  return rangees;
}

// One window to walk, and which of the checks it takes.
struct Visite {
  std::string nom;
  const Ligne* ligne = nullptr;  // null: the main window
  parcours::Etape preparer;      // what the user does in it before Tab
  bool clavier = true;           // Tab and the menus
  bool echap = true;             // Escape
};

// Every window in the order they are walked: the main window first, in edit mode last.
const std::vector<Visite>& Visites() {
  static const std::vector<Visite> visites = [] {
    std::vector<Visite> v;
    v.push_back({kFenetrePrincipale, nullptr, {}, true, false});
    for (const Ligne& l : parcours::Table()) v.push_back({l.nom, &l, {}, true, true});
    for (const Etat& e : Etats()) v.push_back({e.ligne.nom, &e.ligne, e.preparer, true, false});
    for (const Ligne& l : Questions()) v.push_back({l.nom, &l, {}, false, true});
    for (const Ligne& l : Choix()) v.push_back({l.nom, &l, {}, false, true});
    v.push_back({kPanneauEnSaisie, nullptr, {}, true, false});
    return v;
  }();
  return visites;
}

// The windows are walked in this many parts.
constexpr size_t kParties = 4;
// What one window's walk takes at the most (the options sheet's pages take the longest).
constexpr int kMarcheMs = 60000;

std::vector<const Visite*> Partie(size_t k) {
  const std::vector<Visite>& v = Visites();
  std::vector<const Visite*> partie;
  for (size_t i = k * v.size() / kParties; i < (k + 1) * v.size() / kParties; ++i) partie.push_back(&v[i]);
  return partie;
}

std::string Lettres(const std::vector<wxButton*>& rangee);
std::vector<wxButton*> RangeePage(wxWindow* page, wxWindow& feuille);

// ---- Tab and the menus -------------------------------------------------------------------

// Walks the Tab cycle of a window, polled (on an options sheet, of every page in turn), with
// the Menu key at each control Tab reaches, then a right click on each control.
class Marche {
 public:
  // `preparer`: what the user does in the window before pressing Tab.
  Marche(testsupport::PopupsX11& x, parcours::Etape preparer) : m_x(x), m_preparer(std::move(preparer)) {}

  // One step; true once every cycle is walked.
  bool Avancer(wxWindow* w) {
    auto* fenetre = dynamic_cast<wxTopLevelWindow*>(w);
    if (!fenetre) {
      m_tab = "not a window of the program";
      return true;
    }
    if (m_preparer) {
      m_preparer(*w);
      m_preparer = nullptr;
      m_taille = w->GetSize();
      return false;
    }
    // Once the window has kept its size a moment after what the user did in it.
    if (m_tours < 5) {
      m_tours = w->GetSize() == m_taille ? m_tours + 1 : 0;
      m_taille = w->GetSize();
      return false;
    }
    auto* feuille = dynamic_cast<CPropSheetDlg*>(w);
    if (!m_menus) {
      if (feuille) {
        feuille->SetActivePage(m_page);
        guitest::Pump();
      }
      m_menus = std::make_unique<guitest::MenusFenetre>(fenetre, m_x);
      m_tour = std::make_unique<guitest::TourTabulation>(fenetre,
                                                          [this](wxWindow* arret) { return m_menus->SurArret(arret); });
    }
    const std::string quoi =
        feuille ? "page '" + FromWx(feuille->Onglets()->GetPageText(static_cast<size_t>(m_page))) + "': " : "";
    if (m_tour) {
      if (!m_tour->Avancer()) return false;
      // The way Tab went, for whoever reads the run.
      std::printf("%sTab went: %s\n", quoi.c_str(), m_tour->Cycle().c_str());
      if (const std::string r = m_tour->Rapport(); !r.empty())
        m_tab += quoi + r + "\n  (Tab went: " + m_tour->Cycle() + ")\n";
      m_tour.reset();
    }
    if (!m_menus->AvancerSouris()) return false;
    std::printf("%smenus: %s\n", quoi.c_str(), m_menus->Releve().c_str());
    if (const std::string r = m_menus->Rapport(); !r.empty()) m_menusRapport += quoi + r;
    m_menus.reset();
    // Each page's buttons are a row of their own with the sheet's.
    if (feuille)
      if (const std::string r = Lettres(RangeePage(feuille->Panneau(m_page), *feuille)); !r.empty()) m_lettres += quoi + r;
    return !feuille || ++m_page >= feuille->GetPageCount();
  }

  const std::string& Tab() const { return m_tab; }
  const std::string& Menus() const { return m_menusRapport; }
  // The letters of an options sheet's rows, page by page.
  const std::string& LettresPages() const { return m_lettres; }
  // Where the walk stands, for a walk that does not end.
  std::string Ou() const {
    std::string ou = "page " + std::to_string(m_page + 1);
    if (m_tour && !m_tour->Vus().empty()) ou += ", Tab at " + guitest::DecrireControle(m_tour->Vus().back());
    if (m_menus) ou += ", " + m_menus->Ou();
    return ou;
  }

 private:
  testsupport::PopupsX11& m_x;
  parcours::Etape m_preparer;
  wxSize m_taille;
  int m_tours = 0;
  std::unique_ptr<guitest::MenusFenetre> m_menus;
  std::unique_ptr<guitest::TourTabulation> m_tour;
  int m_page = 0;
  std::string m_tab, m_menusRapport, m_lettres;
};

// ---- letters -------------------------------------------------------------------------------

// Each button of the row shows the text it is given with a letter no other button of the row
// shows, and Alt with that letter presses it (caught on the button before the window acts on
// it) wherever the keyboard is in the window; what fails, one line each.
std::string Lettres(const std::vector<wxButton*>& rangee) {
  std::string r;
  std::set<char> lettres;
  for (wxButton* bouton : rangee) {
    if (!bouton->IsShown()) continue;
    const int id = bouton->GetId();
    const guitest::LibelleAffiche vu = guitest::LibelleGtk(bouton);
    const std::string attendu = bouton->GetLabelText().utf8_string();
    if (vu.texte != attendu) r += "button " + std::to_string(id) + " shows '" + vu.texte + "' for '" + attendu + "'\n";
    if (vu.lettre == 0) {
      r += attendu + " shows no letter\n";
      continue;
    }
    if (!lettres.insert(vu.lettre).second)
      r += attendu + " shows the letter of another button: " + std::string(1, vu.lettre) + "\n";
    if (!bouton->IsEnabled() || vu.lettre < 'A' || vu.lettre > 'Z') continue;
    bool presse = false;
    const auto noter = [&presse](wxCommandEvent&) { presse = true; };
    bouton->Bind(wxEVT_BUTTON, noter);
    guitest::AppuyerX11(XK_a + (vu.lettre - 'A'), XK_Alt_L);
    if (!guitest::WaitFor([&] { return presse; }))
      r += "Alt+" + std::string(1, vu.lettre) + " did not press " + attendu + "\n";
    bouton->Unbind(wxEVT_BUTTON, noter);
  }
  return r;
}

// A button whose text holds a word (two letters or more in a row) has a letter to show; a
// glyph ("+", "...", "i") has none.
bool AUnMot(const wxString& texte) {
  int suite = 0;
  for (wxUniChar c : texte) {
    suite = wxIsalpha(c) ? suite + 1 : 0;
    if (suite >= 2) return true;
  }
  return false;
}

// The buttons of `w` (its own windows, not those of a window it opened) that show on the
// screen and have a word, in the order they were made.
void BoutonsAMots(wxWindow& w, std::vector<wxButton*>& boutons) {
  for (wxWindow* enfant : w.GetChildren()) {
    if (enfant->IsTopLevel() || !enfant->IsShownOnScreen()) continue;
    if (auto* b = dynamic_cast<wxButton*>(enfant); b && AUnMot(b->GetLabelText()) &&
                                                   std::find(boutons.begin(), boutons.end(), b) == boutons.end())
      boutons.push_back(b);
    BoutonsAMots(*enfant, boutons);
  }
}

// The buttons of window `w` that a row names, by id, then every other button of the window
// that has a word: each shows a letter of its own that Alt presses, so a button added later
// without one is found.
std::string Lettres(wxWindow& w, const std::vector<int>& ids) {
  std::string r;
  std::vector<wxButton*> rangee;
  for (int id : ids) {
    if (auto* bouton = dynamic_cast<wxButton*>(w.FindWindow(id))) rangee.push_back(bouton);
    else r += "no button " + std::to_string(id) + "\n";
  }
  BoutonsAMots(w, rangee);
  return r + Lettres(rangee);
}

// The row of an options page as it shows: its buttons that have a letter to show (a "..."
// has none), then the sheet's own.
std::vector<wxButton*> RangeePage(wxWindow* page, wxWindow& feuille) {
  std::vector<wxButton*> rangee;
  const std::function<void(wxWindow*)> chercher = [&](wxWindow* w) {
    for (wxWindow* enfant : w->GetChildren()) {
      if (enfant->IsTopLevel() || !enfant->IsShownOnScreen()) continue;
      if (auto* b = dynamic_cast<wxButton*>(enfant)) {
        const wxString texte = b->GetLabelText();
        if (std::any_of(texte.begin(), texte.end(), [](wxUniChar c) { return wxIsalpha(c); })) rangee.push_back(b);
      }
      chercher(enfant);
    }
  };
  chercher(page);
  for (int id : {wxID_OK, wxID_CANCEL})
    if (auto* b = dynamic_cast<wxButton*>(feuille.FindWindow(id))) rangee.push_back(b);
  return rangee;
}

// ---- Escape --------------------------------------------------------------------------------

const std::string kPressePapiers = "avant Echap";


bool Parti(const wxWeakRef<wxWindow>& w) {
  if (!w || w->IsBeingDeleted() || !w->IsShown()) return true;
  const std::vector<wxWindow*> fenetres = parcours::Fenetres();
  return std::find(fenetres.begin(), fenetres.end(), w.get()) == fenetres.end();
}

// Escape once the window holds the keyboard; what fails.
std::string Echap(wxWindow& w) {
  // The smileys' window closes once its page answered or was given up.
  if (auto* smileys = dynamic_cast<CBrowserIconsDlg*>(&w)) guitest::WaitFor([&] { return smileys->Fermable(); }, 30000);
  const wxWeakRef<wxWindow> fenetre(&w);
  auto* haut = dynamic_cast<wxTopLevelWindow*>(&w);
  const bool actif = !haut || haut->IsActive() || parcours::DuToolkit(&w);
  if (!guitest::AppuyerX11(XK_Escape)) return "no Escape key";
  if (guitest::WaitFor([&] { return Parti(fenetre); })) return {};
  return std::string("Escape left the window open") + (actif ? "" : " (it did not have the keyboard)");
}

// ---- the choosers' folders -----------------------------------------------------------------

// The folder a chooser of the toolkit shows, read from the chooser itself (file-system name);
// empty when it shows none.
std::string DossierMontre(wxWindow* choix) {
  using Dossier = char* (*)(void* chooser);
  using Liberer = void (*)(void* p);
  static const auto dossier = rivax::FonctionToolkit<Dossier>("gtk_file_chooser_get_current_folder");
  static const auto liberer = rivax::FonctionToolkit<Liberer>("g_free");
  if (!dossier || !liberer || !choix->GetHandle()) return {};
  char* d = dossier(choix->GetHandle());
  if (!d) return {};
  std::string montre = d;
  liberer(d);
  return montre;
}

// What is wrong with a toolkit chooser's title: the program gives each its own, in French,
// never the toolkit's English default ("Select a file") nor an empty one.
std::string TitreDuChoix(wxWindow& choix) {
  using Titre = const char* (*)(void* fenetre);
  static const auto lire = rivax::FonctionToolkit<Titre>("gtk_window_get_title");
  const char* t = lire && choix.GetHandle() ? lire(choix.GetHandle()) : nullptr;
  const wxString titre = t ? wxString::FromUTF8(t) : wxString();
  if (titre.empty()) return "it has no title\n";
  for (const wxString& defaut : {wxString(wxFileSelectorPromptStr), wxString(wxDirSelectorPromptStr),
                                wxString(wxGetTranslation(wxFileSelectorPromptStr)),
                                wxString(wxGetTranslation(wxDirSelectorPromptStr))})
    if (titre == defaut) return "its title is the toolkit's '" + std::string(titre.utf8_str()) + "'\n";
  return {};
}

bool MemeDossier(const std::string& a, const std::string& b) {
  std::error_code e;
  return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, e);
}

// The program started from a folder of no interest to the user (the test's own is given back
// at the end).
struct DossierDeLancement {
  testsupport::TempDir dossier;
  std::filesystem::path avant = std::filesystem::current_path();
  DossierDeLancement() { std::filesystem::current_path(dossier.Path()); }
  ~DossierDeLancement() { std::filesystem::current_path(avant); }
};

// ---- the walk ------------------------------------------------------------------------------

// What one window gave, one report per check.
struct Verdict {
  bool vu = true;
  std::string tab, menus, lettres, echap, dossier, titre;
};

struct ParcoursClavier : testing::TestWithParam<size_t> {
  guitest::GestionnaireFenetres wm;
  DossierDeLancement lancement;
  parcours::Session session;
  CRivaxDlg* dlg = nullptr;
  std::unique_ptr<testsupport::PopupsX11> x;
  // The bases kept in a backup folder of their own, apart from the data folder.
  testsupport::TempDir sauvegardes;

  void SetUp() override {
    ASSERT_TRUE(wm.Pret());
    std::string erreur;
    dlg = session.Ouvrir(&erreur);
    ASSERT_NE(dlg, nullptr) << erreur;
    g_config.m_repSvg = sauvegardes.Programme() + "/";
    ASSERT_TRUE(guitest::WaitFor([&] { return rivax::PlacementEtabli(dlg); }));
    x = std::make_unique<testsupport::PopupsX11>();
    ASSERT_TRUE(x->Ok());
    // The first contest chosen with the pointer: the window manager makes the window active.
    CListeConcours* liste = dlg->Liste();
    wxRect ligne;
    ASSERT_TRUE(liste->GetItemRect(0, ligne));
    guitest::Cliquer(liste, {.dedans = ligne.GetPosition() + wxPoint(10, ligne.height / 2)});
    ASSERT_TRUE(guitest::WaitFor([&] { return liste->LigneSelectionnee() == 0 && dlg->IsActive(); }));
  }

  const std::vector<int>* Rangee(const std::string& nom) {
    const auto r = Rangees().find(nom);
    return r == Rangees().end() ? nullptr : &r->second;
  }

  Verdict FenetrePrincipale(const Visite& v) {
    Verdict verdict;
    if (v.nom == kPanneauEnSaisie) {
      guitest::Cliquer(dlg->FindWindow(IDC_MODIFIER));
      if (!guitest::WaitFor([&] { return dlg->Detail()->SaisieEnCours(); })) {
        verdict.vu = false;
        return verdict;
      }
    }
    Marche marche(*x, {});
    if (!guitest::WaitFor([&] { return marche.Avancer(dlg); }, kMarcheMs))
      verdict.tab += "the walk did not end (" + marche.Ou() + ")\n";
    verdict.tab += marche.Tab();
    verdict.menus = marche.Menus();
    const std::vector<int>* rangee = Rangee(v.nom);
    verdict.lettres = Lettres(*dlg, rangee ? *rangee : std::vector<int>{});
    return verdict;
  }

  Verdict Fenetre(const Visite& v) {
    Verdict verdict;
    const Ligne& ligne = *v.ligne;
    // What a question's "Non" keeps, checked once the row's windows have gone.
    int32_t lotsAvant = 0;
    guitest::EcrirePressePapiers(ToWx(kPressePapiers));
    Marche marche(*x, v.preparer);
    const std::vector<int>* rangee = Rangee(v.nom);
    verdict.vu = parcours::Parcourir(*dlg, ligne, [&](wxWindow& w, wxWindow*) {
      const bool duToolkit = parcours::DuToolkit(&w);
      // Where the window puts the keyboard, for Escape.
      auto* haut = dynamic_cast<wxTopLevelWindow*>(&w);
      const wxWeakRef<wxWindow> focusInitial(haut && !duToolkit ? guitest::FocusDans(haut) : nullptr);
      if (v.clavier && !duToolkit && !guitest::WaitFor([&] { return marche.Avancer(&w); }, kMarcheMs))
        verdict.tab += "the walk did not end (" + marche.Ou() + ")\n";
      if (v.clavier && duToolkit && !ChoixDuToolkit(v.nom)) verdict.tab += "the row reached one of the toolkit's own choosers\n";
      if (!duToolkit) verdict.lettres = Lettres(w, rangee ? *rangee : std::vector<int>{});
      if (const Dossier d = DossierAttendu(v.nom); d != Dossier::Aucun) {
        const std::string montre =
            duToolkit ? DossierMontre(&w) : "(a window of the program, '" + std::string(w.GetLabel().utf8_str()) + "')";
        const std::string attendu =
            d == Dossier::Sauvegardes ? sauvegardes.Path() : testsupport::NomSysteme(AppTexts().m_dossier);
        if (!MemeDossier(montre, attendu)) verdict.dossier += "it shows " + montre + " instead of " + attendu + "\n";
        if (MemeDossier(montre, lancement.dossier.Path())) verdict.dossier += "it shows the working folder\n";
        if (duToolkit) verdict.titre = TitreDuChoix(w);
      }
      lotsAvant = g_pConcList->GetNbLots();
      if (v.echap) {
        // Escape where the window put the keyboard as it opened (the first page of a sheet),
        // the walk having moved it.
        if (auto* feuille = dynamic_cast<CPropSheetDlg*>(&w)) feuille->SetActivePage(0);
        if (focusInitial && focusInitial->IsShownOnScreen()) {
          focusInitial->SetFocus();
          guitest::WaitFor([&] { return guitest::FocusDans(haut) == focusInitial.get(); });
        }
        verdict.echap = Echap(w);
      }
    });
    verdict.tab += marche.Tab();
    verdict.menus = marche.Menus();
    verdict.lettres += marche.LettresPages();
    if (v.echap) {
      if (FromWx(guitest::TextePressePapiers()) != kPressePapiers) verdict.echap += "Escape wrote to the clipboard\n";
      if (v.nom == "prize manager's delete question" && g_pConcList->GetNbLots() != lotsAvant)
        verdict.echap += "the prize was destroyed\n";
      if (v.nom == "quick form's delete question" && g_config.m_quickformTemplates[0].m_nom.empty())
        verdict.echap += "the shortcut was deleted\n";
    }
    return verdict;
  }
};

std::string NomPartie(const testing::TestParamInfo<size_t>& info) {
  return "Part" + std::to_string(info.param + 1) + "Of" + std::to_string(kParties);
}

}  // namespace parcoursclavier

using parcoursclavier::ParcoursClavier;

TEST_P(ParcoursClavier, EveryWindowByTheKeyboardAlone) {
  using namespace parcoursclavier;
  // Every button row names a window of the walk (a row renamed in the table is found).
  if (GetParam() == 0) {
    for (const auto& [nom, ids] : Rangees()) {
      EXPECT_TRUE(std::any_of(Visites().begin(), Visites().end(), [&](const Visite& v) { return v.nom == nom; }))
          << "the button row of '" << nom << "' names no window of the walk";
    }
  }
  const auto debut = std::chrono::steady_clock::now();
  // While a window is looked into, its visits alone: those whose name holds one of the texts
  // of that variable, separated by '|'.
  const char* seules = std::getenv("RIVAX_PARCOURS_CLAVIER_FENETRES");
  for (const Visite* v : Partie(GetParam())) {
    if (seules && !std::string(v->nom).empty() && ("|" + std::string(seules) + "|").find("|" + v->nom + "|") == std::string::npos)
      continue;
    SCOPED_TRACE(v->nom);
    std::printf("== %s at %lld ms\n", v->nom.c_str(),
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now() - debut)
                                           .count()));
    std::fflush(stdout);
    const Verdict verdict = v->ligne ? Fenetre(*v) : FenetrePrincipale(*v);
    EXPECT_TRUE(verdict.vu) << "'" << v->nom << "': no window showed";
    EXPECT_TRUE(verdict.tab.empty()) << "'" << v->nom << "', Tab:\n" << verdict.tab;
    EXPECT_TRUE(verdict.menus.empty()) << "'" << v->nom << "', menus from the keyboard:\n" << verdict.menus;
    EXPECT_TRUE(verdict.lettres.empty()) << "'" << v->nom << "', the button row's letters:\n" << verdict.lettres;
    EXPECT_TRUE(verdict.echap.empty()) << "'" << v->nom << "', Escape:\n" << verdict.echap;
    EXPECT_TRUE(verdict.dossier.empty()) << "'" << v->nom << "', the chooser's folder:\n" << verdict.dossier;
    EXPECT_TRUE(verdict.titre.empty()) << "'" << v->nom << "', the chooser's title:\n" << verdict.titre;
    const auto& messages = msgtest::MessagesVus();
    if (!v->ligne || !v->ligne->question) {
      EXPECT_EQ(messages.size(), v->ligne ? v->ligne->reponses.size() : 0u)
          << "'" << v->nom << "': a message box showed: " << (messages.empty() ? std::string() : messages.back());
    }
    msgtest::Oublier();
  }
}

INSTANTIATE_TEST_SUITE_P(Fenetres, ParcoursClavier, testing::Range<size_t>(0, parcoursclavier::kParties),
                         parcoursclavier::NomPartie);
