// The main window's context menus for a user without a mouse, under a window manager with
// real keys: the Menu key and Shift+F10 open the focused control's menu at that control,
// wherever the pointer is, and a window opened from a menu gives the keyboard back to the
// control that had it when it closes.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "EchapPopups.h"
#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "MenusAuClavier.h"
#include "TouchesX11.h"
#include "mainwindow/CommandesDynamiques.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/MenusContextuels.h"
#include "mainwindow/OngletsVues.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/RivaxIds.h"
#include "support/LocalPeer.h"
#include "support/PopupsX11.h"
#include "support/TempDir.h"
#include "tools/AlarmeDlg.h"
#include "tools/BlocNotesDlg.h"
#include "tools/PenseBeteDlg.h"
#include "tools/ResumeConcoursDlg.h"
#include "tools/SyntheseSitesDlg.h"
#include "ui/DialogueModal.h"
#include "ui/DynamicIds.h"
#include "ui/FTPConnectDlg.h"
#include "ui/ModalHelper.h"
#include "ui/PlacementFenetre.h"
#include "ui/WaitWindow.h"

namespace menusclavier {

// Far from every control of the window: a menu that opens at the pointer shows there.
const wxPoint kPointeurAilleurs(1590, 1190);

// `w` is `controle` or one of its children (the list's rows are a window of their own).
bool Dans(const wxWindow* w, const wxWindow* controle) {
  for (; w; w = w->GetParent())
    if (w == controle) return true;
  return false;
}

// The shown modal dialog of type T that has the keyboard, if any.
template <typename T>
wxTopLevelWindow* Active() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<T*>(w); d && d->IsShownOnScreen() && d->IsActive()) return d;
  return nullptr;
}

// Counts the keys that reach `controle` or its children.
class ToucheRecue {
 public:
  explicit ToucheRecue(wxWindow* controle) { Brancher(controle); }
  ~ToucheRecue() {
    for (const auto& w : m_branches)
      if (w) w->Unbind(wxEVT_KEY_DOWN, &ToucheRecue::Recue, this);
  }
  int n = 0;

 private:
  void Brancher(wxWindow* w) {
    w->Bind(wxEVT_KEY_DOWN, &ToucheRecue::Recue, this);
    m_branches.emplace_back(w);
    for (wxWindow* enfant : w->GetChildren())
      if (!enfant->IsTopLevel()) Brancher(enfant);
  }
  void Recue(wxKeyEvent& e) {
    ++n;
    e.Skip();
  }
  std::vector<wxWeakRef<wxWindow>> m_branches;
};

// Once a menu shows on the screen, notes where and types the keys that choose `id` in it,
// or in its sub-popup `sousMenu` (the window tells the test of each menu just before it
// shows); runs from a timer, since the menu holds the program in its own loop.
class ChoixAuClavier {
 public:
  ChoixAuClavier(CRivaxDlg* dlg, testsupport::PopupsX11& x, int id, const char* sousMenu = nullptr)
      : m_dlg(dlg), m_x(x), m_id(id), m_sousMenu(sousMenu) {
    dlg->m_surMenuContextuel = [this](MenuContextuel m, const ModeleMenu& modele) {
      menus.push_back(m);
      m_modele = modele;
    };
    rivax::ObservateurMenusOuverts() = [this](const wxWindow*, const wxMenu& menu, const wxPoint&) {
      items = guitest::LibellesMenu(menu);
    };
    m_minuterie.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Regarder(); });
    m_minuterie.Start(40);
  }
  ~ChoixAuClavier() {
    m_dlg->m_surMenuContextuel = nullptr;
    rivax::ObservateurMenusOuverts() = nullptr;
  }

  std::vector<MenuContextuel> menus;
  std::vector<std::string> items;  // the texts of the last menu shown, as it shows them
  std::optional<wxRect> ouVu;  // where the menu showed
  bool choisi = false;

 private:
  void Regarder() {
    if (choisi || menus.empty()) return;
    const auto popups = m_x.Visibles();
    for (const auto& p : popups) {
      // Tips aside, and the toolkit's own small window kept off the screen.
      if (p.infobulle || p.w <= 1 || p.h <= 1 || p.x + p.w <= 0 || p.y + p.h <= 0) continue;
      // Seen on two ticks: mapped and holding the keyboard before the keys come.
      if (++m_vu < 2) return;
      ouVu = wxRect(p.x, p.y, p.w, p.h);
      choisi = true;
      if (m_sousMenu) {
        // Down to the sub-popup, Right opens it on its first item, then down to the item.
        const ElementMenu* sous = TrouverSousMenu(m_modele, m_sousMenu);
        if (!sous) {
          // Not in this menu: closed, so that the test goes on.
          guitest::AppuyerX11(XK_Escape);
          return;
        }
        int n = 0;
        for (const ElementMenu& e : MenuSansColonnes(m_modele)) {
          if (e.EstSeparateur() || !e.actif) continue;
          ++n;
          if (e.EstSousMenu() && e.texte == m_sousMenu) break;
        }
        for (int i = n; i > 0; --i) guitest::AppuyerX11(XK_Down);
        guitest::AppuyerX11(XK_Right);
        for (int i = mwtest::BasJusqua(sous->elements, m_id) - 1; i > 0; --i) guitest::AppuyerX11(XK_Down);
      } else {
        for (int i = mwtest::BasJusqua(m_modele, m_id); i > 0; --i) guitest::AppuyerX11(XK_Down);
      }
      guitest::AppuyerX11(XK_Return);
      return;
    }
  }

  CRivaxDlg* m_dlg;
  testsupport::PopupsX11& m_x;
  int m_id;
  const char* m_sousMenu;
  ModeleMenu m_modele;
  wxTimer m_minuterie;
  int m_vu = 0;
};

struct MenusClavier : testing::Test {
  guitest::GestionnaireFenetres wm;
  mwtest::Session s;
  testsupport::TempDir distant;
  std::unique_ptr<testsupport::LocalPeer> ftp;
  mwtest::Fenetre f;
  CRivaxDlg* dlg = nullptr;
  std::unique_ptr<testsupport::PopupsX11> x;

  void SetUp() override {
    ASSERT_TRUE(wm.Pret());
    rivax::SuivreDialoguesModaux();  // as the program does at its start
    // A real FTP account for the backup menu's export, its password kept in the options.
    std::string erreur;
    ftp = testsupport::LocalPeer::Start("ftp_server.py", {distant.Path(), "compte", "motdepasse"}, 15000, &erreur);
    ASSERT_TRUE(ftp) << erreur;
    CConfig reglages = mwtest::ReglagesParDefaut();
    reglages.m_configListe = "0;0;1300;740";
    reglages.m_serverFTP = "127.0.0.1:" + std::to_string(ftp->Port());
    reglages.m_loginFTP = "compte";
    reglages.m_pwdFTP = "motdepasse";
    reglages.m_folderFTP = "/";
    mwtest::EcrireReglages(s.data.Path(), reglages);
    mwtest::EcrireBase(s.data.Path(), 3);
    dlg = f.Ouvrir();
    ASSERT_TRUE(dlg->DemarrageReussi());
    ASSERT_TRUE(guitest::WaitFor(
        [&] { return dlg->IsShownOnScreen() && rivax::PlacementEtabli(dlg) && dlg->Liste()->GetItemCount() == 3; },
        8000));
    x = std::make_unique<testsupport::PopupsX11>();
    ASSERT_TRUE(x->Ok());
    // A contest selected, as a user working in the list has one.
    dlg->Liste()->SelectionnerLigne(0);
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsActive(); }));
  }

  // The keyboard brought to `controle` with Tab from the list, the pointer away from the
  // window; false when Tab does not reach it.
  bool Focaliser(wxWindow* controle) {
    x->DeplacerPointeur(kPointeurAilleurs.x, kPointeurAilleurs.y);
    EXPECT_TRUE(guitest::WaitFor([&] { return dlg->IsActive(); }));
    dlg->Liste()->SetFocus();
    EXPECT_TRUE(guitest::WaitFor([&] { return Dans(wxWindow::FindFocus(), dlg->Liste()); }));
    for (int i = 0; i < 60 && !Dans(wxWindow::FindFocus(), controle); ++i) {
      const wxWindow* avant = wxWindow::FindFocus();
      guitest::AppuyerX11(XK_Tab);
      guitest::WaitFor([&] { return wxWindow::FindFocus() != avant; });
    }
    const bool pris = Dans(wxWindow::FindFocus(), controle);
    EXPECT_TRUE(pris) << "Tab does not reach the control";
    return pris;
  }
};

}  // namespace menusclavier

using menusclavier::ChoixAuClavier;
using menusclavier::MenusClavier;
using menusclavier::kPointeurAilleurs;

// Every control of the window with a menu, from the keyboard alone: the menu opens at the
// control, far from the pointer, and an item chosen with the arrows and Enter is the command
// the window gets. The controls that show a text or an icon and nothing to press (the
// counters, "NEW", the reference in the detail frame's title, the identities' icon) and the
// site of the contest viewed, read-only, are reached by Tab too.
TEST_F(MenusClavier, TheMenuKeyAndShiftF10OpenTheFocusedControlsMenuAtIt) {
  // New contests on the maker's site: "NEW" shows.
  dlg->SetNbNew(12);
  const CDetailConcours& vu = dlg->Detail()->Modele();
  ASSERT_FALSE(vu.m_strRef.empty());
  ASSERT_TRUE(dlg->Detail()->EnConsultation());
  const struct {
    const char* nom;
    int controle;
    MenuContextuel menu;
    int item;  // chosen with the keys
    std::vector<std::string> premiers = {};  // the menu's first items as it shows them
  } cas[] = {
      {"import button", IDC_IMPORTER, MenuContextuel::Import, IDM_IMPORT_XML},
      {"options button", IDC_OPTIONS, MenuContextuel::Options, 6000 + kPageOptionsQuickbar},
      {"backup button (the FTP transfers)", IDC_SVG, MenuContextuel::Sauvegarde, IDM_FTP_EXPORTER_BASE},
      {"quickbar button", IDC_QUICKBAR, MenuContextuel::Quickbar, 6000 + kPageOptionsQuickbar},
      {"tools button", IDC_OUTILS, MenuContextuel::Outils, IDM_BLOC_NOTES},
      {"help button", IDC_APROPOS, MenuContextuel::Aide, IDM_AIDE_FILTRES},
      {"new-contest button", IDC_NOUVEAU, MenuContextuel::Nouveau, IDM_NOUVEAU_PERIODIQUE},
      {"edit button", IDC_MODIFIER, MenuContextuel::Modifier, IDM_COPIER_CONCOURS},
      {"launch button", IDC_LANCER, MenuContextuel::Lancement, IDM_OUVRIR_CONCOURS},
      {"contest list", IDC_LISTE_CONCOURS, MenuContextuel::Liste, IDM_MARQUER_FAIT},
      {"view tabs", IDC_ONGLETS_VUES, MenuContextuel::Onglets, ID_RENOMMER_VUE_PREMIERE},
      {"counters (the statistics)", IDC_COMPTEURS, MenuContextuel::Synthese, IDM_STATS_CONCOURS},
      {"reference in the detail frame's title", IDC_TITRE_REFERENCE, MenuContextuel::Reference, IDM_COPIER_REFERENCE,
       {"Copier la r\xE9" "f\xE9rence : " + vu.m_strRef}},
      {"identities' icon", IDC_ICONE_LOGINS, MenuContextuel::InfosLogins, IDM_INFOS_LOGINS,
       {"alice", "bruno", "-", "Exporter toute la liste"}},
      {"NEW label", IDC_NEW, MenuContextuel::Nouveautes, IDM_IMPORT_TIRELUNE, {"Tirelune : 12"}},
      // Read-only while the contest is viewed, not disabled.
      {"site of the contest viewed", IDC_SITE, MenuContextuel::NomSite, IDM_COPIER_SITE,
       {"Copier le nom du site : " + vu.m_strSite}},
  };
  const struct {
    const char* nom;
    guitest::ToucheX11 touche;
  } touches[] = {{"Menu", {XK_Menu, NoSymbol}}, {"Shift+F10", {XK_F10, XK_Shift_L}}};
  // The command chosen reaches the window and goes no further: what it does is not what
  // this test looks at.
  struct {
    std::vector<int> commandes;
    void Noter(wxCommandEvent& e) { commandes.push_back(CommandeDeWxId(e.GetId())); }
  } noteur;
  std::vector<int>& commandes = noteur.commandes;
  dlg->Bind(wxEVT_MENU, &decltype(noteur)::Noter, &noteur);
  for (const auto& c : cas) {
    for (const auto& t : touches) {
      SCOPED_TRACE(std::string(c.nom) + ", " + t.nom);
      wxWindow* controle = dlg->FindWindow(c.controle);
      if (!controle) {
        ADD_FAILURE() << "no such control";
        continue;
      }
      if (!Focaliser(controle)) continue;
      commandes.clear();
      {
        ChoixAuClavier choix(dlg, *x, c.item);
        guitest::AppuyerX11(t.touche.touche, t.touche.modificateur);
        EXPECT_TRUE(guitest::WaitFor([&] { return !commandes.empty(); }))
            << (choix.choisi ? "no command from the menu" : choix.menus.empty() ? "no menu" : "no menu on the screen");
        ASSERT_TRUE(guitest::WaitFor([&] { return guitest::PopupsOuvertes(*x) == 0; }));
        EXPECT_EQ(choix.menus, std::vector<MenuContextuel>{c.menu});
        if (!c.premiers.empty()) {
          std::vector<std::string> debut = choix.items;
          if (debut.size() > c.premiers.size()) debut.resize(c.premiers.size());
          EXPECT_EQ(debut, c.premiers) << testing::PrintToString(choix.items);
        }
        EXPECT_TRUE(choix.ouVu.has_value());
        if (choix.ouVu) {
          wxRect aupres = controle->GetScreenRect();
          aupres.Inflate(4);
          EXPECT_TRUE(choix.ouVu->Intersects(aupres))
              << "menu at " << choix.ouVu->x << "," << choix.ouVu->y << " " << choix.ouVu->width << "x"
              << choix.ouVu->height << ", control at " << aupres.x << "," << aupres.y;
          EXPECT_FALSE(choix.ouVu->Contains(kPointeurAilleurs)) << "the menu opened at the pointer";
        }
      }
      EXPECT_EQ(commandes, std::vector<int>{c.item});
      EXPECT_TRUE(guitest::WaitFor([&] { return menusclavier::Dans(wxWindow::FindFocus(), controle); }))
          << "once the menu closed, the keyboard is not back on the control";
    }
  }
  dlg->Unbind(wxEVT_MENU, &decltype(noteur)::Noter, &noteur);
}

// A keyboard user opens each window of the menus from the control that has the keyboard,
// closes it, and types on: the key lands in that control again, not nowhere.
TEST_F(MenusClavier, TheKeyboardComesBackToTheControlAfterAWindowOpenedFromItsMenu) {
  using menusclavier::Active;
  const auto appuyer = [](KeySym k) { return [k](wxTopLevelWindow*) { guitest::AppuyerX11(k); }; };
  const auto cliquer = [](int id) { return [id](wxTopLevelWindow* w) { guitest::Cliquer(w->FindWindow(id)); }; };
  const std::function<wxTopLevelWindow*()> boite = [] {
    wxTopLevelWindow* b = guitest::BoiteOuverte();
    return b && b->IsActive() ? b : nullptr;
  };
  struct Etape {
    std::function<wxTopLevelWindow*()> fenetre;  // the window, once it has the keyboard
    std::function<void(wxTopLevelWindow*)> agir;  // as the user answers or closes it
  };
  const struct {
    const char* nom;
    int controle;
    int item;
    std::vector<Etape> etapes;
    // The control with the keyboard when the menu is opened by a right click on `controle`
    // (0: the menu opened from the keyboard on `controle`).
    int focus = 0;
    std::function<void()> preparer = [] {};
  } cas[] = {
      {"tools: day notes, Escape", IDC_OUTILS, IDM_PENSE_BETE, {{Active<CPenseBeteDlg>, appuyer(XK_Escape)}}},
      {"tools: notepad, Escape", IDC_OUTILS, IDM_BLOC_NOTES, {{Active<CBlocNotesDlg>, appuyer(XK_Escape)}}},
      {"tools: alarm, Escape", IDC_OUTILS, IDM_ACTIVER_ALARME, {{Active<CAlarmeDlg>, appuyer(XK_Escape)}}},
      {"tools by a right click, the list focused: notepad, Escape", IDC_OUTILS, IDM_BLOC_NOTES,
       {{Active<CBlocNotesDlg>, appuyer(XK_Escape)}}, IDC_LISTE_CONCOURS},
      {"counters: site statistics, Fermer", IDC_COMPTEURS, IDM_STATS_SITES,
       {{Active<CSyntheseSitesDlg>, cliquer(wxID_OK)}}},
      {"counters: contest statistics, Fermer", IDC_COMPTEURS, IDM_STATS_CONCOURS,
       {{Active<CResumeConcoursDlg>, cliquer(wxID_OK)}}},
      // The export runs behind the wait window, which has the keyboard meanwhile; the box
      // that says it is done is answered with Enter.
      {"backup: FTP export, its wait window and its box", IDC_SVG, IDM_FTP_EXPORTER_BASE,
       {{boite, appuyer(XK_Return)}}},
      // The same with the password asked first.
      {"backup: FTP export asking the password", IDC_SVG, IDM_FTP_EXPORTER_BASE,
       {{Active<CFTPConnectDlg>,
         [](wxTopLevelWindow* w) {
           w->FindWindow(IDC_FTP_MOTDEPASSE)->SetFocus();
           for (KeySym k : {XK_m, XK_o, XK_t, XK_d, XK_e, XK_p, XK_a, XK_s, XK_s, XK_e, XK_Return})
             guitest::AppuyerX11(k);
         }},
        {boite, appuyer(XK_Return)}},
       0,
       [] { g_config.m_pwdFTP.clear(); }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    c.preparer();
    std::filesystem::remove(distant.Path() + "/Rivax.DB");
    wxWindow* controle = dlg->FindWindow(c.focus ? c.focus : c.controle);
    ASSERT_NE(controle, nullptr);
    if (!Focaliser(controle)) continue;
    size_t faites = 0;
    guitest::Surveillance surveillance;
    // Each step waits for the one before.
    for (size_t i = 0; i < c.etapes.size(); ++i)
      surveillance.Quand([&c, &faites, i] { return faites == i && c.etapes[i].fenetre() != nullptr; },
                         [&c, &faites, i] {
                           c.etapes[i].agir(c.etapes[i].fenetre());
                           ++faites;
                         });
    {
      ChoixAuClavier choix(dlg, *x, c.item);
      if (c.focus)
        guitest::CliquerEn(guitest::Centre(dlg->FindWindow(c.controle)),
                           {.bouton = wxMOUSE_BTN_RIGHT, .pompe = guitest::Pompe::Aucune});
      else
        guitest::AppuyerX11(XK_Menu);
      ASSERT_TRUE(guitest::WaitFor([&] { return faites == c.etapes.size(); }, 20000))
          << (choix.menus.empty() ? "no menu" : choix.choisi ? "the window did not show" : "no menu on the screen");
    }
    ASSERT_TRUE(guitest::WaitFor([&] {
      return dlg->IsActive() && !FenetreAttenteAffichee() && !guitest::BoiteOuverte();
    }));
    menusclavier::ToucheRecue recue(controle);
    guitest::AppuyerX11(XK_x);
    EXPECT_TRUE(guitest::WaitFor([&] { return recue.n > 0; }))
        << "the key went to " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetId() : -1);
    if (c.item == IDM_FTP_EXPORTER_BASE) {
      EXPECT_TRUE(std::filesystem::exists(distant.Path() + "/Rivax.DB")) << "the export reached no server";
    }
  }
}

// The controls the keyboard now reaches still open the window's menu on a right click, at
// the pointer, rather than the toolkit's own menu for a text that can be selected, and only
// that menu: the counters, "NEW", the reference in the detail frame's title, the identities'
// icon and the site of the contest viewed, read-only.
TEST_F(MenusClavier, ARightClickOnTheControlsTheKeyboardReachesOpensTheirMenu) {
  dlg->SetNbNew(12);
  const struct {
    const char* nom;
    int controle;
    MenuContextuel menu;
    int item;  // chosen with the keys
  } cas[] = {
      {"counters", IDC_COMPTEURS, MenuContextuel::Synthese, IDM_STATS_SITES},
      {"NEW label", IDC_NEW, MenuContextuel::Nouveautes, IDM_IMPORT_TIRELUNE},
      {"reference in the detail frame's title", IDC_TITRE_REFERENCE, MenuContextuel::Reference, IDM_COPIER_REFERENCE},
      {"identities' icon", IDC_ICONE_LOGINS, MenuContextuel::InfosLogins, IDM_INFOS_LOGINS},
      {"site of the contest viewed", IDC_SITE, MenuContextuel::NomSite, IDM_COPIER_SITE},
  };
  struct {
    std::vector<int> commandes;
    void Noter(wxCommandEvent& e) { commandes.push_back(CommandeDeWxId(e.GetId())); }
  } noteur;
  dlg->Bind(wxEVT_MENU, &decltype(noteur)::Noter, &noteur);
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    wxWindow* controle = dlg->FindWindow(c.controle);
    ASSERT_NE(controle, nullptr);
    ASSERT_TRUE(guitest::WaitFor([&] { return controle->IsShownOnScreen(); }));
    noteur.commandes.clear();
    // On the text, left of the middle of a label longer than its words.
    const wxRect r = controle->GetScreenRect();
    const wxPoint clic(r.x + std::min(r.width / 2, 12), r.y + r.height / 2);
    ChoixAuClavier choix(dlg, *x, c.item);
    guitest::CliquerEn(clic, {.bouton = wxMOUSE_BTN_RIGHT, .pompe = guitest::Pompe::Aucune});
    EXPECT_TRUE(guitest::WaitFor([&] { return !noteur.commandes.empty(); }))
        << (choix.choisi ? "no command from the menu" : choix.menus.empty() ? "not the window's menu" : "no menu");
    EXPECT_EQ(choix.menus, std::vector<MenuContextuel>{c.menu});
    if (choix.ouVu) {
      wxRect aupres = *choix.ouVu;
      aupres.Inflate(4);
      EXPECT_TRUE(aupres.Contains(clic)) << "the menu is not at the pointer";
    }
    // A menu of the toolkit's own, left open, is closed.
    if (!choix.choisi && guitest::PopupsOuvertes(*x) > 0) guitest::AppuyerX11(XK_Escape);
    EXPECT_TRUE(guitest::WaitFor([&] { return guitest::PopupsOuvertes(*x) == 0; }));
    EXPECT_EQ(noteur.commandes, std::vector<int>{c.item});
  }
  dlg->Unbind(wxEVT_MENU, &decltype(noteur)::Noter, &noteur);
}

// Enter on a focused button presses it, as Space does; elsewhere in the window (the list)
// it does nothing, and never closes the window.
TEST_F(MenusClavier, EnterPressesTheFocusedButtonAndNothingElse) {
  // The press is caught at the button, so that what it does (a window, a menu) stays away.
  struct {
    std::vector<int> boutons;
    void Noter(wxCommandEvent& e) { boutons.push_back(e.GetId()); }
  } noteur;
  for (int id : {IDC_IMPORTER, IDC_LOTS, IDC_OUTILS, IDC_RECHERCHER, IDC_NOUVEAU, IDC_FERMER}) {
    SCOPED_TRACE("button " + std::to_string(id));
    wxWindow* bouton = dlg->FindWindow(id);
    ASSERT_NE(bouton, nullptr);
    if (!Focaliser(bouton)) continue;
    noteur.boutons.clear();
    bouton->Bind(wxEVT_BUTTON, &decltype(noteur)::Noter, &noteur);
    for (KeySym touche : {XK_Return, XK_KP_Enter}) {
      guitest::AppuyerX11(touche);
      EXPECT_TRUE(guitest::WaitFor([&] { return !noteur.boutons.empty(); })) << "Enter did not press the button";
      EXPECT_EQ(noteur.boutons, std::vector<int>{id});
      noteur.boutons.clear();
    }
    bouton->Unbind(wxEVT_BUTTON, &decltype(noteur)::Noter, &noteur);
  }
  // In the list, Enter is no command: the window stays, and no other window opens.
  dlg->Liste()->SetFocus();
  ASSERT_TRUE(guitest::WaitFor([&] { return menusclavier::Dans(wxWindow::FindFocus(), dlg->Liste()); }));
  const size_t fenetres = wxTopLevelWindows.size();
  guitest::AppuyerX11(XK_Return);
  EXPECT_FALSE(guitest::WaitFor([&] { return !dlg->IsShown() || wxTopLevelWindows.size() != fenetres; }, 1500));
}

// The list's columns from the keyboard alone, the pointer far away: the list's menu, opened by
// the Menu key or Shift+F10, sorts by a column as a click on its header does (the same column
// again the other way, and what the view keeps), and shows or hides a column as the
// header's menu does.
namespace menusclavier {

struct ColonnesAuClavier : testing::Test {
  guitest::GestionnaireFenetres wm;
  mwtest::Session s;
  mwtest::Fenetre f;
  CRivaxDlg* dlg = nullptr;
  std::unique_ptr<testsupport::PopupsX11> x;

  void SetUp() override {
    ASSERT_TRUE(wm.Pret());
    rivax::SuivreDialoguesModaux();
    CConfig reglages = mwtest::ReglagesParDefaut();
    reglages.m_configListe = "0;0;1300;740";
    mwtest::EcrireReglages(s.data.Path(), reglages);
    // Sites and start days in orders of their own, none the order of the idents.
    CConcList base;
    const int64_t maintenant = static_cast<int64_t>(std::time(nullptr));
    const struct {
      const char* site;
      int debut;  // days ago
    } concours[] = {{"Delta", 3}, {"alpha", 9}, {"Charlie", 5}, {"bravo", 7}};
    int32_t ident = 0;
    for (const auto& c : concours) {
      CConcours k;
      k.m_source = 3;
      k.m_ident = ++ident;
      k.m_site = c.site;
      k.m_url = "https://exemple.org/" + std::to_string(ident);
      k.m_debut = maintenant - c.debut * 86400;
      k.m_fin = maintenant + 86400;
      base.AddConcours(k, false);
    }
    base.m_nomFichier = "Rivax.DB";
    base.Write(testsupport::NomProgramme(s.data.Path()) + "/", "", SVG_TOUT);
    dlg = f.Ouvrir();
    ASSERT_TRUE(dlg->DemarrageReussi());
    ASSERT_TRUE(guitest::WaitFor(
        [&] { return dlg->IsShownOnScreen() && rivax::PlacementEtabli(dlg) && dlg->Liste()->GetItemCount() == 4; },
        8000));
    x = std::make_unique<testsupport::PopupsX11>();
    ASSERT_TRUE(x->Ok());
    x->DeplacerPointeur(kPointeurAilleurs.x, kPointeurAilleurs.y);
    dlg->Liste()->SelectionnerLigne(0);
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsActive(); }));
    dlg->Liste()->SetFocus();
    ASSERT_TRUE(guitest::WaitFor([&] { return Dans(wxWindow::FindFocus(), dlg->Liste()); }));
  }

  // The sites as the list shows them, top to bottom.
  std::vector<std::string> Sites() const {
    std::vector<std::string> v;
    for (int32_t l = 0; l < dlg->Liste()->GetItemCount(); ++l) v.push_back(dlg->Liste()->TexteCellule(l, 0));
    return v;
  }
  // Whether the header shows the list column.
  bool Montree(int colonne) const {
    CListeConcours* l = dlg->Liste();
    return l->GetColumnWidth(l->PositionColonne(colonne)) >= 1;
  }

  // Chooses `id` in the list's sub-popup `sousMenu` with the keys; the menu the list opened.
  ModeleMenu Choisir(const guitest::ToucheX11& touche, const char* sousMenu, int id) {
    std::vector<int> commandes;
    auto noter = [&](wxCommandEvent& e) {
      commandes.push_back(CommandeDeWxId(e.GetId()));
      e.Skip();
    };
    // Seen before the window runs it, and left to run.
    dlg->Bind(wxEVT_MENU, noter);
    ModeleMenu vu;
    {
      ChoixAuClavier choix(dlg, *x, id, sousMenu);
      auto* modele = &vu;
      dlg->m_surMenuContextuel = [modele, ancien = dlg->m_surMenuContextuel](MenuContextuel m,
                                                                             const ModeleMenu& menu) {
        ancien(m, menu);
        *modele = menu;
      };
      guitest::AppuyerX11(touche.touche, touche.modificateur);
      EXPECT_TRUE(guitest::WaitFor([&] { return !commandes.empty(); }))
          << (choix.choisi ? "no command from the menu" : choix.menus.empty() ? "no menu" : "no menu on the screen");
      EXPECT_TRUE(guitest::WaitFor([&] { return guitest::PopupsOuvertes(*x) == 0; }));
      EXPECT_EQ(choix.menus, std::vector<MenuContextuel>{MenuContextuel::Liste});
    }
    dlg->Unbind(wxEVT_MENU, noter);
    EXPECT_EQ(commandes, std::vector<int>{id});
    return vu;
  }
};

}  // namespace menusclavier

using menusclavier::ColonnesAuClavier;

TEST_F(ColonnesAuClavier, TheListsMenuSortsByAColumnAndShowsOrHidesColumns) {
  using V = std::vector<std::string>;
  const int site = IdCommandeDynamique(ActionDynamique::TrierColonne, 0);
  const int debut = IdCommandeDynamique(ActionDynamique::TrierColonne, 3);
  // A column sorts upward first, the same column again downward; another column upward.
  struct Etape {
    const char* quoi;
    guitest::ToucheX11 touche;
    int commande;
    V sites;
    int vueGardee;  // the sort the view keeps: the column, negative downward
  } etapes[] = {
      {"Site", guitest::kToucheMenu, site, {"alpha", "bravo", "Charlie", "Delta"}, 0},
      {"Site again", guitest::kShiftF10, site, {"Delta", "Charlie", "bravo", "alpha"}, 0},
      {"D\xE9" "but", guitest::kToucheMenu, debut, {"alpha", "bravo", "Charlie", "Delta"}, 3},
      {"D\xE9" "but again", guitest::kShiftF10, debut, {"Delta", "Charlie", "bravo", "alpha"}, -3},
  };
  for (const Etape& e : etapes) {
    SCOPED_TRACE(e.quoi);
    const ModeleMenu menu = Choisir(e.touche, kSousMenuTrierPar, e.commande);
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(guitest::WaitFor([&] { return Sites() == e.sites; })) << testing::PrintToString(Sites());
    EXPECT_EQ(g_nColonneTri * g_nSensTri, e.vueGardee);
    EXPECT_TRUE(menusclavier::Dans(wxWindow::FindFocus(), dlg->Liste())) << "the keyboard left the list";
    // The menu offered the columns the header shows.
    const ElementMenu* tri = TrouverSousMenu(menu, kSousMenuTrierPar);
    ASSERT_NE(tri, nullptr);
    EXPECT_NE(TrouverCommande(tri->elements, site), nullptr);
    EXPECT_EQ(TrouverSousMenu(menu, kSousMenuColonnes) != nullptr, true);
  }
  // The menu ticks the sort column.
  const ModeleMenu menu = Choisir(guitest::kToucheMenu, kSousMenuTrierPar, site);
  const ElementMenu* tri = TrouverSousMenu(menu, kSousMenuTrierPar);
  ASSERT_NE(tri, nullptr);
  EXPECT_TRUE(TrouverCommande(tri->elements, debut)->coche);
  EXPECT_FALSE(TrouverCommande(tri->elements, site)->coche);

  // "Colonnes": the address column shown, then hidden again; the site column hidden, and it
  // is no longer offered to sort by.
  const int url = IdCommandeDynamique(ActionDynamique::Colonne, 2);
  const bool urlMontree = Montree(2);
  Choisir(guitest::kToucheMenu, kSousMenuColonnes, url);
  EXPECT_TRUE(guitest::WaitFor([&] { return Montree(2) != urlMontree; }));
  Choisir(guitest::kShiftF10, kSousMenuColonnes, url);
  EXPECT_TRUE(guitest::WaitFor([&] { return Montree(2) == urlMontree; }));
  ASSERT_TRUE(Montree(0));
  Choisir(guitest::kToucheMenu, kSousMenuColonnes, IdCommandeDynamique(ActionDynamique::Colonne, 0));
  EXPECT_TRUE(guitest::WaitFor([&] { return !Montree(0); }));
  const ModeleMenu apres = Choisir(guitest::kToucheMenu, kSousMenuTrierPar, debut);
  EXPECT_EQ(TrouverCommande(TrouverSousMenu(apres, kSousMenuTrierPar)->elements, site), nullptr);
}
