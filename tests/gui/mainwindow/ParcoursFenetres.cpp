#include "ParcoursFenetres.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "contestwindow/FenetreConcours.h"
#include "contestwindow/IdsFenetreConcours.h"
#include "contestwindow/ModeleQuickform.h"
#include "mainwindow/CommandesDynamiques.h"
#include "mainwindow/ControleurFiltre.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/OngletsVues.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/RivaxIds.h"
#include "options/ComptesIds.h"
#include "options/DonneesDefautSite.h"
#include "options/OptArchivDlg.h"
#include "options/OptSitesDlg.h"
#include "options/OptionsCookiesIds.h"
#include "options/OptionsIds.h"
#include "options/PropSheetDlg.h"
#include "platform/CookieStore.h"
#include "support/LocalPeer.h"
#include "support/MagasinsCookies.h"
#include "support/TempDir.h"
#include "tools/GestionLotsDlg.h"
#include "ui/AboutDlg.h"
#include "ui/DynamicIds.h"
#include "ui/InfoSupp.h"
#include "ui/InterfaceFrancaise.h"
#include "ui/WaitWindow.h"
#include "ui/WxText.h"

namespace parcours {

void Cliquer(wxWindow& w, int id) {
  wxWindow* b = w.FindWindow(id);
  ASSERT_NE(b, nullptr) << id;
  wxCommandEvent clic(wxEVT_BUTTON, id);
  clic.SetEventObject(b);
  b->ProcessWindowEvent(clic);
}

// A click on one of the main window's buttons.
void Bouton(CRivaxDlg& dlg, int id) { Cliquer(dlg, id); }

void Commande(CRivaxDlg& dlg, int id) { EXPECT_TRUE(dlg.ExecuterCommande(id)) << id; }

Etape Clic(int id) {
  return [id](wxWindow& w) { Cliquer(w, id); };
}

// The one of two buttons that shows (the notes buttons change with the notes).
Etape ClicVisible(int id, int autre) {
  return [id, autre](wxWindow& w) {
    wxWindow* b = w.FindWindow(id);
    Cliquer(w, b && b->IsShown() ? id : autre);
  };
}

// The page of the options sheet with that tab title.
wxWindow* PageOptions(wxWindow& w, const std::string& titre) {
  auto* feuille = dynamic_cast<CPropSheetDlg*>(&w);
  if (!feuille) return nullptr;
  for (int i = 0; i < feuille->GetPageCount(); ++i)
    if (FromWx(feuille->Onglets()->GetPageText(static_cast<size_t>(i))) == titre) {
      feuille->Onglets()->SetSelection(static_cast<size_t>(i));
      return feuille->Panneau(i);
    }
  return nullptr;
}

// On the options sheet: the page's tab chosen, then one of its buttons clicked; with
// `decocher`, that check box of the page unticked first (a filter of its list); with
// `liste`, the first row of that list chosen before the click.
Etape SurPage(const std::string& titre, int id, int liste = 0, int decocher = 0) {
  return [titre, id, liste, decocher](wxWindow& w) {
    wxWindow* page = PageOptions(w, titre);
    ASSERT_NE(page, nullptr) << titre;
    guitest::Pump();
    if (decocher) {
      auto* c = dynamic_cast<wxCheckBox*>(page->FindWindow(decocher));
      ASSERT_NE(c, nullptr) << decocher;
      c->SetValue(false);
      wxCommandEvent clic(wxEVT_CHECKBOX, decocher);
      clic.SetEventObject(c);
      clic.SetInt(0);
      c->ProcessWindowEvent(clic);
      guitest::Pump();
    }
    if (liste) {
      auto* l = dynamic_cast<wxListCtrl*>(page->FindWindow(liste));
      ASSERT_TRUE(l && l->GetItemCount() > 0) << titre;
      l->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
      guitest::Pump();
    }
    Cliquer(*page, id);
  };
}

// A name typed in the name prompt, then "Valider".
Etape Nommer(const std::string& nom) {
  return [nom](wxWindow& w) {
    auto* t = dynamic_cast<wxTextCtrl*>(w.FindWindow(IDC_INFOSUPP_NOM));
    ASSERT_NE(t, nullptr);
    t->SetValue(ToWx(nom));
    guitest::Pump();
    Cliquer(w, wxID_OK);
  };
}

// A command of a window's menu, as the menu sends it.
void Menu(wxWindow& w, int id) {
  wxCommandEvent menu(wxEVT_MENU, id);
  menu.SetEventObject(&w);
  w.ProcessWindowEvent(menu);
}

template <typename T>
T* Dessous(wxWindow* w) {
  if (auto* t = dynamic_cast<T*>(w)) return t;
  for (wxWindow* enfant : w->GetChildren())
    if (T* t = Dessous<T>(enfant)) return t;
  return nullptr;
}

// A double click on a row of the main window's list, through the pointer.
void DoubleClicLigne(CRivaxDlg& dlg, int ligne) {
  dlg.Filtres()->ChoisirFiltre(0);  // "(aucun filtre)": every contest listed
  guitest::Pump();
  wxRect r;
  ASSERT_TRUE(dlg.Liste()->GetItemRect(ligne, r));
  guitest::CliquerEn(dlg.Liste()->ClientToScreen(wxPoint(r.x + r.width / 3, r.y + r.height / 2)), {.double_ = true});
}

// The peers of the import rows: the web service and a page holding a television feed.
struct Pairs {
  std::unique_ptr<testsupport::LocalPeer> service;
  std::unique_ptr<testsupport::LocalPeer> flux;
  testsupport::TempDir pages;
  std::string urlAvant;
};
Pairs& LesPairs() {
  static Pairs p;
  return p;
}

// A day of the television feed, `jours` from today, as the feed writes it.
std::string JourFlux(int jours) {
  const std::time_t t = std::time(nullptr) + static_cast<std::time_t>(jours) * 86400;
  char texte[32];
  std::strftime(texte, sizeof texte, "%Y-%m-%d", std::localtime(&t));
  return texte;
}

const std::vector<Ligne>& Table() {
  using msgtest::Reponse;
  static const std::vector<Ligne> table = {
      {"options", [](CRivaxDlg& d) { Bouton(d, IDC_OPTIONS); }},
      {"prize manager", [](CRivaxDlg& d) { Bouton(d, IDC_LOTS); }},
      {"new prize of the contest", [](CRivaxDlg& d) { Commande(d, IDM_NOUVEAU_LOT); }},
      {"quickbar", [](CRivaxDlg& d) { Bouton(d, IDC_QUICKBAR); }, false},
      {"contest statistics", [](CRivaxDlg& d) { Commande(d, IDM_STATS_CONCOURS); }},
      {"site synthesis", [](CRivaxDlg& d) { Commande(d, IDM_STATS_SITES); }},
      {"daily bulletin", [](CRivaxDlg& d) { Commande(d, IDM_BULLETIN_DU_JOUR); }},
      {"day reminders", [](CRivaxDlg& d) { Commande(d, IDM_PENSE_BETE); }},
      {"notepad", [](CRivaxDlg& d) { Commande(d, IDM_BLOC_NOTES); }, false},
      {"smileys", [](CRivaxDlg& d) { Commande(d, IDM_SMILEYS); }, false},
      {"chronometer", [](CRivaxDlg& d) { Commande(d, IDM_CHRONOMETRE); }, false},
      {"alarm", [](CRivaxDlg& d) { Commande(d, IDM_ACTIVER_ALARME); }},
      {"about box", [](CRivaxDlg& d) { Commande(d, IDM_A_PROPOS); }},
      {"support", [](CRivaxDlg& d) { Commande(d, IDM_A_PROPOS); }, true, {Clic(IDC_ABOUT_SUPPORT)}},
      {"advanced filters", [](CRivaxDlg& d) { Commande(d, IDM_RECHERCHE_AVANCEE); }},
      {"site defaults", [](CRivaxDlg& d) { Commande(d, IDM_CONFIGURER_SITE); }},
      {"site defaults' notes", [](CRivaxDlg& d) { Commande(d, IDM_CONFIGURER_SITE); }, true,
       {ClicVisible(CDonneesDefautSite::IDC_NOTES, CDonneesDefautSite::IDC_NOTES_VIDES)}},
      {"site notes", [](CRivaxDlg& d) { Bouton(d, IDC_NOTES_SITE); }},
      {"screenshot", [](CRivaxDlg& d) { Commande(d, IDM_COPIE_ECRAN); }},
      {"personal filters", [](CRivaxDlg& d) { Commande(d, IDM_FILTRES_PERSO); }},
      // Where it opens is left to the placement tests.
      {"contest information", [](CRivaxDlg& d) { Bouton(d, IDC_INFOS_SITE); }, false},
      {"base export by FTP", [](CRivaxDlg& d) { Commande(d, IDM_FTP_EXPORTER_BASE); }},
      {"base import by FTP", [](CRivaxDlg& d) { Commande(d, IDM_FTP_IMPORTER_BASE); }},
      {"prize summary", [](CRivaxDlg& d) { Bouton(d, IDC_LOTS); }, true, {Clic(IDC_LOTS_RESUME)}},
      {"prize summary by site", [](CRivaxDlg& d) { Bouton(d, IDC_LOTS); }, true, {Clic(IDC_LOTS_RESUME_SITES)}},
      {"prize charts", [](CRivaxDlg& d) { Bouton(d, IDC_LOTS); }, true, {Clic(IDC_LOTS_GRAPHES)}},
      {"periodic contest",
       [](CRivaxDlg& d) {
         Commande(d, IDM_NOUVEAU_PERIODIQUE);
         guitest::Pump();
         Bouton(d, IDC_PARAM_PERIODIQUE);
       }},
      // The address asked for a quickbar slot that has none, from the main window's menu.
      {"address prompt",
       [](CRivaxDlg& d) {
         Commande(d, IdCommandeDynamique(ActionDynamique::QuickbarLancer, 0));
       }},
      {"view name",
       [](CRivaxDlg& d) {
         auto* onglets = Dessous<COngletsVues>(&d);
         ASSERT_NE(onglets, nullptr);
         Menu(*onglets, WxIdDeCommande(ID_RENOMMER_VUE_PREMIERE));
       }},
      {"quick form", [](CRivaxDlg& d) { d.OuvrirQuickform(); }, false},
      {"quick form's template", [](CRivaxDlg& d) { d.OuvrirQuickform(); }, true,
       {[](wxWindow& w) { Menu(w, WxIdDeCommande(quickform::ID_DEFINIR)); }}},
      // The contest window opens at the screen's edge; its own windows open over it.
      // (Another row each time: two double clicks on one spot would make a triple click.)
      {"contest window", [](CRivaxDlg& d) { DoubleClicLigne(d, 0); }, false},
      {"contest window's site notes", [](CRivaxDlg& d) { DoubleClicLigne(d, 1); }, true,
       {ClicVisible(idconc::kNotesSite, idconc::kNotesSiteVides)}},
      {"contest window's maker information", [](CRivaxDlg& d) { DoubleClicLigne(d, 2); }, true,
       {Clic(idconc::kInfosTLN)}},
      // Every dialog a page of the options sheet opens.
      {"options: backup folder", [](CRivaxDlg& d) { Bouton(d, IDC_OPTIONS); }, true,
       {SurPage("G\xE9n\xE9ral", IDC_OPT_REPSVG_MODIFIER)}},
      {"options: base password", [](CRivaxDlg& d) { Bouton(d, IDC_OPTIONS); }, true,
       {SurPage("G\xE9n\xE9ral", IDC_OPT_PASSWORD_MODIFIER)}},
      {"options: new identity", [](CRivaxDlg& d) { Bouton(d, IDC_OPTIONS); }, true,
       {SurPage("Logins", IDC_LOGINS_AJOUTER)}},
      {"options: identity", [](CRivaxDlg& d) { Bouton(d, IDC_OPTIONS); }, true,
       {SurPage("Logins", IDC_LOGINS_MODIFIER, IDC_LOGINS_LISTE)}},
      {"options: identity's extra fields", [](CRivaxDlg& d) { Bouton(d, IDC_OPTIONS); }, true,
       {SurPage("Logins", IDC_LOGINS_MODIFIER, IDC_LOGINS_LISTE), Clic(IDC_LOGIN_INFOS_SUPPL)}},
      {"options: extra fields", [](CRivaxDlg& d) { Bouton(d, IDC_OPTIONS); }, true,
       {SurPage("Logins", IDC_LOGINS_INFOS_SUPP)}},
      {"options: new extra field", [](CRivaxDlg& d) { Bouton(d, IDC_OPTIONS); }, true,
       {SurPage("Logins", IDC_LOGINS_INFOS_SUPP), Clic(IDC_INFOS_SUPPL_AJOUTER)}},
      {"options: new site's name", [](CRivaxDlg& d) { Bouton(d, IDC_OPTIONS); }, true,
       {SurPage("Sites", COptSitesDlg::IDC_AJOUTER)}},
      {"options: new site", [](CRivaxDlg& d) { Bouton(d, IDC_OPTIONS); }, true,
       {SurPage("Sites", COptSitesDlg::IDC_AJOUTER), Nommer("Nouveau site de test")}},
      {"options: site", [](CRivaxDlg& d) { Bouton(d, IDC_OPTIONS); }, true,
       {SurPage("Sites", COptSitesDlg::IDC_MODIFIER, COptSitesDlg::IDC_LISTE, COptSitesDlg::IDC_RECURRENTS)}},
      {"options: site's notes", [](CRivaxDlg& d) { Bouton(d, IDC_OPTIONS); }, true,
       {SurPage("Sites", COptSitesDlg::IDC_MODIFIER, COptSitesDlg::IDC_LISTE, COptSitesDlg::IDC_RECURRENTS),
        ClicVisible(CDonneesDefautSite::IDC_NOTES, CDonneesDefautSite::IDC_NOTES_VIDES)}},
      {"options: anticookies program", [](CRivaxDlg& d) { Bouton(d, IDC_OPTIONS); }, true,
       {SurPage("Cookies", IDC_OPTC_PARCOURIR)}},
      {"options: archives' advanced functions", [](CRivaxDlg& d) { Bouton(d, IDC_OPTIONS); }, true,
       {SurPage("Archives", IDC_ARCH_AVANCE)}},
      {"options: archived prizes", [](CRivaxDlg& d) { Bouton(d, IDC_OPTIONS); }, true,
       {SurPage("Archives", IDC_ARCH_LOTS)}},
      // The imports: the files chosen in the toolkit's file dialog, the web service's and
      // the television feed's contests shown in the preview ("Non" to the question).
      {"CSV file import", [](CRivaxDlg& d) { Commande(d, IDM_IMPORT_CSV); }},
      {"XML file import", [](CRivaxDlg& d) { Commande(d, IDM_IMPORT_XML); }},
      {"television feed preview",
       [](CRivaxDlg& d) {
         g_config.m_importM6 = true;
         Commande(d, IDM_IMPORT_M6);
       },
       true, {}, {Reponse::Non}},
      {"web service import preview",
       [](CRivaxDlg& d) {
         LesPairs().urlAvant = g_config.m_urlTL;
         g_config.m_urlTL = LesPairs().service->Url("/");
         g_config.m_loginTL = "joueur";
         g_config.m_pwdTL = "secret";
         Bouton(d, IDC_IMPORTER);
       },
       true, {}, {Reponse::Oui, Reponse::Non},
       [] { g_config.m_urlTL = LesPairs().urlAvant; }},
      // The cookie manager: the cleaning command finds a cookie of a browser's store that
      // neither list knows.
      {"cookie manager",
       [](CRivaxDlg& d) {
         const std::string ff = testsupport::CreerProfilFirefox(rivax::DossierPersonnel(), "gestion");
         testsupport::AjouterCookie(ff, testsupport::SchemaTest::FirefoxActuel,
                                    ".concours.une-marque-au-nom-interminable.example.com", "/jeu/2026/");
         Commande(d, IDM_COOKIES_CLASSIQUES);
       },
       true, {}, {},
       [] { std::filesystem::remove_all(std::filesystem::path(rivax::DossierPersonnel()) / ".mozilla"); }},
  };
  return table;
}

const Ligne* LigneNommee(const std::string& nom) {
  const auto& table = Table();
  const auto ligne = std::find_if(table.begin(), table.end(), [&](const Ligne& l) { return l.nom == nom; });
  return ligne == table.end() ? nullptr : &*ligne;
}

namespace {

// The toolkit's own dialogs (file and folder choosers) are not listed with the top-level
// windows: they are known while their modal run lasts.
class DialoguesModaux : public wxModalDialogHook {
 public:
  std::vector<wxWindow*> ouverts;
  bool inscrit = false;

 protected:
  int Enter(wxDialog* d) override {
    ouverts.push_back(d);
    return wxID_NONE;
  }
  void Exit(wxDialog* d) override { std::erase(ouverts, static_cast<wxWindow*>(d)); }
};
DialoguesModaux& Modaux() {
  static DialoguesModaux crochet;
  return crochet;
}

// Every top-level window, the toolkit's dialogs under way last.
}  // namespace

std::vector<wxWindow*> Fenetres() {
  std::vector<wxWindow*> toutes(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
  for (wxWindow* d : Modaux().ouverts)
    if (std::find(toutes.begin(), toutes.end(), d) == toutes.end()) toutes.push_back(d);
  return toutes;
}

// Where a window shows. The toolkit's own dialogs keep no geometry of theirs on the program's
// side: the topmost window of the screen (the modal one) is read from the X server.
bool DuToolkit(wxWindow* w) {
  return std::find(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), w) == wxTopLevelWindows.end();
}

// Closes a window the way its own cancel does.
void Fermer(wxWindow* w) {
  if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal()) {
    d->EndModal(wxID_CANCEL);
    return;
  }
  w->Close(true);
  if (!w->IsBeingDeleted()) w->Destroy();
}

struct Session::Donnees {
  mwtest::Session session;
  mwtest::Fenetre fenetre;
};

Session::Session() : m_d(std::make_unique<Donnees>()) {}

Session::~Session() {
  m_d.reset();
  // The next session of the same test program registers it again.
  if (Modaux().inscrit) {
    Modaux().Unregister();
    Modaux().inscrit = false;
    Modaux().ouverts.clear();
  }
  Pairs& pairs = LesPairs();
  pairs.service.reset();
  pairs.flux.reset();
  unsetenv("RIVAX_URL_M6");
}

CRivaxDlg* Session::Ouvrir(std::string* erreur) {
  // In French whatever the user's locale, as the program starts: dates, the toolkit's own
  // dialogs and their buttons.
  rivax::InstallerInterfaceFrancaise();
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_nepaslancerIE = true;
  reglages.m_checkCookies = reglages.m_checkCookiesFlash = false;
  // A quick form's button with a long name, which its window must show whole.
  reglages.m_quickformTemplates[0] = {"adresse de livraison compl\xE8te", "[[login.adresse]]"};
  // A quickbar slot with a long name, shown under its button.
  reglages.m_qbnoms = true;
  reglages.m_quickbar[2].m_nom = "Grand jeu de l'\xE9t\xE9 des Magasins R\xE9unis";
  reglages.m_quickbar[2].m_source = 3;
  reglages.m_quickbar[2].m_idconc = 2;
  mwtest::EcrireReglages(m_d->session.data.Path(), reglages);
  mwtest::EcrireBase(m_d->session.data.Path(), 12);
  // The peers of the imports.
  Pairs& pairs = LesPairs();
  pairs.service = testsupport::LocalPeer::Start("fake_service.py", {}, 15000, erreur);
  if (!pairs.service) return nullptr;
  if (!testsupport::WriteFile(
          pairs.pages.File("flux.xml"),
          "<concours>\n<jeu><id>4101</id><sites>Chaine TV</sites><title>Un velo</title>"
          "<url>https://tv.example/jeu/4101</url><date_publication>" + JourFlux(-1) + "</date_publication><date_fin>" +
              JourFlux(30) + "</date_fin></jeu>\n</concours>\n")) {
    *erreur = "flux.xml not written";
    return nullptr;
  }
  pairs.flux = testsupport::LocalPeer::Start("http_files.py", {pairs.pages.Path()}, 15000, erreur);
  if (!pairs.flux) return nullptr;
  setenv("RIVAX_URL_M6", pairs.flux->Url("/flux.xml").c_str(), 1);
  InstallerFenetreConcours(g_config);
  Modaux().Register();
  Modaux().inscrit = true;
  CRivaxDlg* dlg = m_d->fenetre.Ouvrir();
  if (!dlg->DemarrageReussi() || !guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }) ||
      !guitest::WaitFor([&] { return dlg->Liste()->GetItemCount() > 0; })) {
    *erreur = "the main window did not start";
    return nullptr;
  }
  dlg->Liste()->SelectionnerLigne(0);
  guitest::Pump();
  guitest::WaitForSteadySize(dlg);
  return dlg;
}

bool Parcourir(CRivaxDlg& dlg, const Ligne& ligne, const SurFenetre& surFenetre) {
  // A message box where a window was expected is answered at once (and seen by the test)
  // instead of holding the walk.
  msgtest::Oublier();
  for (msgtest::Reponse r : ligne.reponses) msgtest::ProchaineReponse(r);
  for (int i = 0; i < 4 && !ligne.question; ++i) msgtest::ProchaineReponse(msgtest::Reponse::Annuler);
  const std::vector<wxWindow*> dejaLa = Fenetres();
  const std::set<wxWindow*> avant(dejaLa.begin(), dejaLa.end());
  std::set<wxWindow*> passes = avant;  // the windows of the way, and those there before
  std::set<wxWindow*> fermees;         // the windows already asked to close
  std::vector<wxWindow*> chemin{&dlg};  // the windows the way went through
  bool vu = false, fait = false;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  wxWindow* candidat = nullptr;
  wxSize taille;
  int tours = 0;
  // Looks from a timer: a modal window runs its own loop inside the command.
  wxTimer minuterie;
  minuterie.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (vu && !fait) return;
    if (fait || std::chrono::steady_clock::now() > limite) {
      // What the row opened closes, the innermost first, so that every window's own loop
      // ends. A window closed may stay listed until the toolkit deletes it: the next one
      // down is closed meanwhile. The wait window is the program's to close.
      const std::vector<wxWindow*> fenetres = Fenetres();
      for (auto it = fenetres.rbegin(); it != fenetres.rend(); ++it)
        if (!avant.count(*it) && !fermees.count(*it) && !(*it)->IsBeingDeleted() && (*it)->IsShown() &&
            *it != GetFenetreAttente()) {
          fermees.insert(*it);
          Fermer(*it);
          return;
        }
      return;
    }
    for (wxWindow* w : Fenetres()) {
      if (passes.count(w) || !w->IsShownOnScreen() || w->IsBeingDeleted() || w == GetFenetreAttente()) continue;
      if (w != candidat || w->GetSize() != taille) {
        candidat = w;
        taille = w->GetSize();
        tours = 0;
        return;
      }
      // Acted in once it has kept its size for half a second, as a person would (on a
      // loaded machine a window may show before its layout is done), and, for the program's
      // windows, once the window manager gave it the keyboard.
      ++tours;
      auto* haut = dynamic_cast<wxTopLevelWindow*>(w);
      if (tours < 8) return;
      if (!DuToolkit(w) && haut && !haut->IsActive() && tours < 80) {
        // A window that opens without the keyboard (the floating tools leave it where it
        // was) gets it as a user gives it: a click on its title bar.
        if (tours % 20 == 8) guitest::CliquerEn(w->ClientToScreen(wxPoint(w->GetClientSize().x / 2, -8)));
        return;
      }
      if (const size_t etape = passes.size() - avant.size(); etape < ligne.dedans.size()) {
        // The way goes on from this window (later, from its own loop when it is modal).
        passes.insert(w);
        chemin.push_back(w);
        candidat = nullptr;
        wxTheApp->CallAfter([w, faire = ligne.dedans[etape]] { faire(*w); });
        return;
      }
      vu = true;
      // Its owner: the last window of the way still open (a name prompt closes before the
      // window it leads to opens).
      wxWindow* proprietaire = &dlg;
      const std::vector<wxWindow*> ouvertes = Fenetres();
      for (wxWindow* c : chemin)
        if (std::find(ouvertes.begin(), ouvertes.end(), c) != ouvertes.end() && !c->IsBeingDeleted() && c->IsShown())
          proprietaire = c;
      wxTheApp->CallAfter([w, proprietaire, &surFenetre, &fait] {
        surFenetre(*w, proprietaire);
        fait = true;
      });
      return;
    }
  });
  minuterie.Start(60);
  ligne.ouvrir(dlg);
  guitest::WaitFor([&] { return vu; }, 20000);
  guitest::WaitFor([&] { return !vu || fait; }, 60000);
  // Until the row's windows have gone.
  guitest::WaitFor([&] {
    for (wxWindow* w : Fenetres())
      if (!avant.count(w) && !w->IsBeingDeleted()) return false;
    return true;
  });
  minuterie.Stop();
  guitest::Pump();
  // Whatever the command left open goes.
  for (wxWindow* w : Fenetres())
    if (!avant.count(w) && !w->IsBeingDeleted()) Fermer(w);
  guitest::Pump();
  if (ligne.apres) ligne.apres();
  return vu;
}

}  // namespace parcours
