// Every window of the program, opened one after the other through the command a user
// gives, on the two commonest screens under a real window manager: each is on the screen
// and whole (no control with less room than it needs) and GTK has nothing to complain of.
//
// The test runs itself once per screen size, as a child process on a private X server
// with openbox; the child opens the windows and reports, the parent reads its error output.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "EcranPrive.h"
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
#include "tools/GestionLotsDlg.h"
#include "options/ComptesIds.h"
#include "options/DonneesDefautSite.h"
#include "options/OptArchivDlg.h"
#include "options/OptSitesDlg.h"
#include "options/OptionsCookiesIds.h"
#include "options/OptionsIds.h"
#include "options/PropSheetDlg.h"
#include "platform/CookieStore.h"
#include "ui/AboutDlg.h"
#include "ui/DynamicIds.h"
#include "ui/InfoSupp.h"
#include "ui/InterfaceFrancaise.h"
#include "ui/WxText.h"
#include "ui/MessageBoxes.h"
#include "ui/WaitWindow.h"
#include "support/LocalPeer.h"
#include "support/MagasinsCookies.h"
#include "support/Processus.h"
#include "support/TempDir.h"
#include "support/X11Windows.h"

namespace {

constexpr const char* kVariableEnfant = "RIVAX_TOUTES_FENETRES_ECRAN";

// What the user does in a window the row opened to reach the next one (a click on one
// of its buttons, a name typed and confirmed...).
using Etape = std::function<void(wxWindow&)>;

// A window and the user's way to it. `surProprietaire`: it opens over the window it was
// opened from (the floating tools open where the user last left them instead).
// `dedans`: what the user does in each window on the way, the first one opened by
// `ouvrir`, the last one reached being the one to check (none: it is that one).
// `reponses`: the message boxes the way goes through, answered in turn.
struct Ligne {
  const char* nom;
  std::function<void(CRivaxDlg&)> ouvrir;
  bool surProprietaire = true;
  std::vector<Etape> dedans = {};
  std::vector<msgtest::Reponse> reponses = {};
  std::function<void()> apres = {};
};

// A click on a button of `w`, as the toolkit sends it.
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

// The toolkit's own dialogs (file and folder choosers) are not listed with the top-level
// windows: they are known while their modal run lasts.
class DialoguesModaux : public wxModalDialogHook {
 public:
  std::vector<wxWindow*> ouverts;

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
std::vector<wxWindow*> Fenetres() {
  std::vector<wxWindow*> toutes(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
  for (wxWindow* d : Modaux().ouverts)
    if (std::find(toutes.begin(), toutes.end(), d) == toutes.end()) toutes.push_back(d);
  return toutes;
}

// Multi-line edits shown below `w` that cannot show two lines of their text whole.
void EditsEcrases(wxWindow* w, std::string& rapport) {
  for (wxWindow* enfant : w->GetChildren()) {
    if (enfant->IsTopLevel() || !enfant->IsShown()) continue;
    if (auto* t = dynamic_cast<wxTextCtrl*>(enfant); t && t->IsMultiLine()) {
      const int ligne = t->GetTextExtent("Ag").y;
      if (t->GetClientSize().y < 2 * ligne + 8)
        rapport += "multi-line edit " + std::to_string(t->GetId()) + " " + std::to_string(t->GetClientSize().y) +
                   " high for lines of " + std::to_string(ligne) + "; ";
      continue;
    }
    EditsEcrases(enfant, rapport);
  }
}

// What is wrong with a shown window: off the screen, larger than it, not over its owner, or
// a control short of room (on every page of a sheet, each page shown in turn).
// Where a window shows. The toolkit's own dialogs keep no geometry of theirs on the program's
// side: the topmost window of the screen (the modal one) is read from the X server.
bool DuToolkit(wxWindow* w) {
  return std::find(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), w) == wxTopLevelWindows.end();
}
wxRect Cadre(wxWindow* w) {
  if (!DuToolkit(w)) return w->GetRect();
  testsupport::X11Session x;
  const auto fenetres = x.TopLevels();
  wxRect r;
  // The toolkit's helper windows of one pixel are passed over.
  for (auto it = fenetres.rbegin(); it != fenetres.rend(); ++it)
    if (x.Geometry(it->id, r.x, r.y, r.width, r.height) && r.width > 1 && r.height > 1) return r;
  return {};
}

std::string Defauts(wxWindow* w, wxWindow* proprietaire) {
  std::string defauts;
  const wxRect ecran = wxDisplay(0u).GetGeometry();
  const wxRect r = Cadre(w);
  if (r.width > ecran.width || r.height > ecran.height)
    defauts += "larger than the screen: " + std::to_string(r.width) + "x" + std::to_string(r.height) + "; ";
  else if (!ecran.Contains(r))
    defauts += "off the screen at " + std::to_string(r.x) + "," + std::to_string(r.y) + "; ";
  // Over its owner: its centre on the owner, or, for a small owner at the screen's edge
  // (where a centred window would leave the screen), the owner's centre under it.
  const wxRect p = proprietaire ? proprietaire->GetRect() : wxRect();
  if (proprietaire && !p.Contains(wxPoint(r.x + r.width / 2, r.y + r.height / 2)) &&
      !r.Contains(wxPoint(p.x + p.width / 2, p.y + p.height / 2)))
    defauts += "not over its owner: " + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
               std::to_string(r.width) + "x" + std::to_string(r.height) + "; ";
  if (auto* feuille = dynamic_cast<CPropSheetDlg*>(w)) {
    const wxSize taille = feuille->GetSize();
    for (int i = 0; i < feuille->GetPageCount(); ++i) {
      feuille->SetActivePage(i);
      guitest::Pump();
      std::string page = guitest::ControlesEcrases(feuille);
      EditsEcrases(feuille, page);
      if (!page.empty()) defauts += "page " + std::to_string(i) + ": " + page;
    }
    if (feuille->GetSize() != taille) defauts += "the sheet changed size while its pages were walked; ";
    return defauts;
  }
  defauts += guitest::ControlesEcrases(w);
  EditsEcrases(w, defauts);
  return defauts;
}

// Whether a window has drawn itself on the screen: a paint asked of it once, then that paint
// seen and the event loop gone idle after it (before its first paint a window shows black
// inside its frame). The toolkit's own dialogs paint without telling the program: for them,
// the loop gone idle once.
class Peinture {
 public:
  bool Faite(wxWindow* w) {
    if (w == fenetre_) return *etat_ == Etat::Inactif;
    fenetre_ = w;
    etat_ = std::make_shared<Etat>(Etat::Attendue);
    auto inactif = [etat = etat_] { wxTheApp->CallAfter([etat] { *etat = Etat::Inactif; }); };
    if (DuToolkit(w)) {
      *etat_ = Etat::Peinte;
      inactif();
      return false;
    }
    w->Bind(wxEVT_PAINT, [etat = etat_, inactif](wxPaintEvent& e) {
      e.Skip();
      if (*etat != Etat::Attendue) return;
      *etat = Etat::Peinte;
      inactif();
    });
    w->Refresh();
    return false;
  }

 private:
  enum class Etat { Attendue, Peinte, Inactif };
  wxWindow* fenetre_ = nullptr;
  std::shared_ptr<Etat> etat_;
};

// Closes a window the way its own cancel does.
void Fermer(wxWindow* w) {
  if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal()) {
    d->EndModal(wxID_CANCEL);
    return;
  }
  w->Close(true);
  if (!w->IsBeingDeleted()) w->Destroy();
}

}  // namespace

// The child: one screen, every window of the table.
TEST(ToutesFenetres, UnEcran) {
  const char* ecran = std::getenv(kVariableEnfant);
  if (!ecran) GTEST_SKIP() << "run by EveryWindowIsWholeOn*Screen on a screen of its own";
  // In French whatever the user's locale, as the program starts: dates, the toolkit's own
  // dialogs and their buttons.
  rivax::InstallerInterfaceFrancaise();
  guitest::CaptureErreurs erreurs;
  mwtest::Session s;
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
  mwtest::EcrireReglages(s.data.Path(), reglages);
  mwtest::EcrireBase(s.data.Path(), 12);
  // The peers of the imports.
  Pairs& pairs = LesPairs();
  std::string erreur;
  pairs.service = testsupport::LocalPeer::Start("fake_service.py", {}, 15000, &erreur);
  ASSERT_TRUE(pairs.service) << erreur;
  ASSERT_TRUE(testsupport::WriteFile(
      pairs.pages.File("flux.xml"),
      "<concours>\n<jeu><id>4101</id><sites>Chaine TV</sites><title>Un velo</title>"
      "<url>https://tv.example/jeu/4101</url><date_publication>" + JourFlux(-1) + "</date_publication><date_fin>" +
          JourFlux(30) + "</date_fin></jeu>\n</concours>\n"));
  pairs.flux = testsupport::LocalPeer::Start("http_files.py", {pairs.pages.Path()}, 15000, &erreur);
  ASSERT_TRUE(pairs.flux) << erreur;
  setenv("RIVAX_URL_M6", pairs.flux->Url("/flux.xml").c_str(), 1);
  InstallerFenetreConcours(g_config);
  Modaux().Register();
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->Liste()->GetItemCount() > 0; }));
  dlg->Liste()->SelectionnerLigne(0);
  guitest::Pump();
  guitest::WaitForSteadySize(dlg);
  EXPECT_EQ(Defauts(dlg, nullptr), "") << "main window";
  guitest::SaveScreenshot(std::string("every-window-") + ecran + "-main");
  if (const char* dossier = std::getenv("RIVAX_TOUTES_FENETRES_CAPTURES")) {
    EXPECT_TRUE(guitest::SaveScreenshotAs(std::string(dossier) + "/" + ecran + "-main window.png"));
  }
  size_t lu = erreurs.Lu().size();
  auto nouvelles = [&] {
    const std::string tout = erreurs.Lu();
    const std::string neuves = tout.substr(std::min(lu, tout.size()));
    lu = tout.size();
    return guitest::PlaintesGtk(neuves);
  };
  EXPECT_EQ(nouvelles(), "") << "main window";

  const auto debut = std::chrono::steady_clock::now();
  // While a window is looked into, its rows alone: those whose name holds one of the texts
  // of that variable, separated by '|'.
  std::vector<std::string> seules;
  if (const char* v = std::getenv("RIVAX_TOUTES_FENETRES_LIGNES")) {
    std::string texte = v;
    for (size_t de = 0;;) {
      const size_t fin = texte.find('|', de);
      seules.push_back(texte.substr(de, fin == std::string::npos ? std::string::npos : fin - de));
      if (fin == std::string::npos) break;
      de = fin + 1;
    }
  }
  for (const Ligne& ligne : Table()) {
    if (!seules.empty() && std::none_of(seules.begin(), seules.end(), [&](const std::string& s) {
          return std::string(ligne.nom).find(s) != std::string::npos;
        }))
      continue;
    SCOPED_TRACE(ligne.nom);
    std::printf("every-window %s: %s at %lld ms\n", ecran, ligne.nom,
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now() - debut)
                                            .count()));
    std::fflush(stdout);
    // A message box where a window was expected is answered at once (and reported) instead
    // of holding the run.
    msgtest::Oublier();
    for (msgtest::Reponse r : ligne.reponses) msgtest::ProchaineReponse(r);
    for (int i = 0; i < 4; ++i) msgtest::ProchaineReponse(msgtest::Reponse::Annuler);
    const std::vector<wxWindow*> dejaLa = Fenetres();
    const std::set<wxWindow*> avant(dejaLa.begin(), dejaLa.end());
    std::set<wxWindow*> passes = avant;  // the windows not to check
    std::set<wxWindow*> fermees;         // the windows already asked to close
    bool vu = false;
    std::vector<wxWindow*> chemin{dlg};  // the windows the way went through
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    std::string defauts;
    wxWindow* candidat = nullptr;
    wxSize taille;
    int tours = 0;
    Peinture peinture;
    // Looks from a timer: a modal window runs its own loop inside the command.
    wxTimer minuterie;
    minuterie.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      // Checked, or nothing to check in time: what the row opened closes, the innermost
      // first, so that every window's own loop ends.
      if (vu || std::chrono::steady_clock::now() > limite) {
        // A window already closed may stay listed until the toolkit deletes it (a hidden
        // one too): the next one down is closed meanwhile. The wait window is the
        // program's to close.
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
        // The wait window shows while a command prepares its window (longer on a busy
        // machine): it is not the row's window.
        if (passes.count(w) || !w->IsShownOnScreen() || w->IsBeingDeleted() || w == GetFenetreAttente()) continue;
        if (w != candidat || w->GetSize() != taille) {
          candidat = w;
          taille = w->GetSize();
          tours = 0;
          return;
        }
        // Looked at, or acted in, once it has kept its size for half a second, as a person
        // would (on a loaded machine a window may show before its layout is done).
        if (++tours < 8) return;
        if (const size_t etape = passes.size() - avant.size(); etape < ligne.dedans.size()) {
          // The way goes on from this window (later, from its own loop when it is modal).
          passes.insert(w);
          chemin.push_back(w);
          candidat = nullptr;
          wxTheApp->CallAfter([w, faire = ligne.dedans[etape]] { faire(*w); });
          return;
        }
        // For a person to look at them (never in a run): the whole screen, window manager's
        // frames included, once the window has drawn itself and its loop has gone idle.
        if (const char* dossier = std::getenv("RIVAX_TOUTES_FENETRES_CAPTURES")) {
          if (!peinture.Faite(w)) return;
          // The row's name may hold quotes or spaces: the file's name keeps its letters only.
          std::string fichier = std::string(ecran) + "-" + ligne.nom;
          for (char& c : fichier)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
          const std::string chemin = std::string(dossier) + "/" + fichier + ".png";
          EXPECT_TRUE(guitest::SaveScreenshotAs(chemin)) << chemin;
        }
        vu = true;
        // Its owner: the last window of the way still open (a name prompt closes before
        // the window it leads to opens).
        wxWindow* proprietaire = dlg;
        for (wxWindow* c : chemin)
          if (const auto f = Fenetres(); std::find(f.begin(), f.end(), c) != f.end() &&
              !c->IsBeingDeleted() && c->IsShown())
            proprietaire = c;
        defauts = Defauts(w, ligne.surProprietaire ? proprietaire : nullptr);
        return;
      }
    });
    minuterie.Start(60);
    ligne.ouvrir(*dlg);
    EXPECT_TRUE(vu || guitest::WaitFor([&] { return vu; }, 15000)) << "no window showed";
    // Until the row's windows have gone.
    EXPECT_TRUE(guitest::WaitFor([&] {
      for (wxWindow* w : Fenetres())
        if (!avant.count(w) && !w->IsBeingDeleted()) return false;
      return true;
    }, 8000));
    minuterie.Stop();
    guitest::Pump();
    // Whatever the command left open goes.
    for (wxWindow* w : Fenetres())
      if (!avant.count(w) && !w->IsBeingDeleted()) Fermer(w);
    guitest::Pump();
    if (ligne.apres) ligne.apres();
    EXPECT_EQ(defauts, "");
    EXPECT_EQ(nouvelles(), "");
    const auto& messages = msgtest::MessagesVus();
    EXPECT_EQ(messages.size(), ligne.reponses.size())
        << "a message box showed: " << (messages.empty() ? std::string() : messages.back());
    msgtest::Oublier();
  }
}

namespace {

// Every window of the table, on a screen of the given size of its own, in a child process.
void VerifierSurUnEcran(int largeur, int hauteur) {
  const std::string taille = std::to_string(largeur) + "x" + std::to_string(hauteur);
  ecranprive::EcranPrive ecran(largeur, hauteur, true);
  ASSERT_FALSE(ecran.Display().empty()) << "Xvfb did not start";
  ASSERT_TRUE(ecran.GestionnairePret()) << "openbox is needed (scripts/install-deps installs it)";
  const std::vector<std::string> env = testsupport::EnvironmentWith(
      {"DISPLAY", kVariableEnfant}, {"DISPLAY=" + ecran.Display(), std::string(kVariableEnfant) + "=" + taille});
  int erreurs = -1;
  pid_t pid = testsupport::SpawnWithStderrPipe("/proc/self/exe", {"--gtest_filter=ToutesFenetres.UnEcran"}, &env,
                                               &erreurs);
  ASSERT_NE(pid, -1);
  std::string sortie;
  // Read to the end: the child's output closes when it ends.
  fcntl(erreurs, F_SETFL, 0);
  pollfd p{erreurs, POLLIN, 0};
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(400);
  while (std::chrono::steady_clock::now() < limite && poll(&p, 1, 1000) >= 0) {
    if (!(p.revents & (POLLIN | POLLHUP))) continue;
    char buf[4096];
    const ssize_t n = read(erreurs, buf, sizeof buf);
    if (n <= 0) break;
    sortie.append(buf, static_cast<size_t>(n));
  }
  close(erreurs);
  int etat = 0;
  if (waitpid(pid, &etat, WNOHANG) != pid) {
    kill(pid, SIGKILL);
    waitpid(pid, &etat, 0);
  }
  EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0)
      << "the windows' checks failed (their report is above)"
      << (WIFSIGNALED(etat) ? "; the child was stopped, its error output's end:\n" +
                                  sortie.substr(sortie.size() > 4000 ? sortie.size() - 4000 : 0)
                            : std::string());
  EXPECT_EQ(guitest::PlaintesGtk(sortie), "");
}

}  // namespace

// One test per screen, each well within a test's time even on a loaded machine.
TEST(ToutesFenetres, EveryWindowIsWholeOnALaptopScreen) {
  if (std::getenv(kVariableEnfant)) GTEST_SKIP() << "the child's own run";
  VerifierSurUnEcran(1366, 768);
}

TEST(ToutesFenetres, EveryWindowIsWholeOnAFullHdScreen) {
  if (std::getenv(kVariableEnfant)) GTEST_SKIP() << "the child's own run";
  VerifierSurUnEcran(1920, 1080);
}
