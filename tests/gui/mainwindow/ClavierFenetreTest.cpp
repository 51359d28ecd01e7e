// The main window's keys as a user presses them: real key presses through the X server,
// under a French (AZERTY) and a US keymap, so the plus and minus keys are found by what
// they type on the layout and not by where they sit.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <ctime>
#include <string>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "contestwindow/QuickFormDlg.h"
#include "database/CleConcours.h"
#include "mainwindow/ControleurFiltre.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/ListeConcoursModel.h"
#include "mainwindow/RivaxIds.h"
#include "support/TempDir.h"
#include "mainwindow/PanneauDetail.h"
#include "ui/MenuEdit.h"
#include "ui/WxText.h"

extern char** environ;

namespace {

// Switches the test's X server to a keymap, as `setxkbmap -layout` does for a user, and
// waits until the program's own connection reads the new map.
bool Disposition(const char* layout, KeySym toucheDe, KeySym caracteres0) {
  const char* argv[] = {"setxkbmap", "-layout", layout, nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "setxkbmap", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return false;
  int etat = 0;
  if (waitpid(pid, &etat, 0) != pid || !WIFEXITED(etat) || WEXITSTATUS(etat) != 0) return false;
  return guitest::WaitFor([&] {
    Display* d = wxGetX11Display();
    const KeyCode kc = XKeysymToKeycode(d, toucheDe);
    return kc != 0 && XkbKeycodeToKeysym(d, kc, 0, 0) == caracteres0;
  });
}

// Presses and releases the key that carries `keysym` (on any of its levels) through XTest,
// the modifiers held meanwhile: the plain level of that key is what is typed unless
// Shift is among them.
class Clavier {
 public:
  bool Ok() const { return true; }

  bool Appuyer(KeySym keysym, const std::vector<KeySym>& modificateurs = {}) {
    // A connection of its own for each press, so it reads the keymap in force now.
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    const KeyCode kc = XKeysymToKeycode(d, keysym);
    std::vector<KeyCode> mods;
    for (KeySym m : modificateurs) mods.push_back(XKeysymToKeycode(d, m));
    if (kc != 0) {
      for (KeyCode m : mods) XTestFakeKeyEvent(d, m, True, CurrentTime);
      XTestFakeKeyEvent(d, kc, True, CurrentTime);
      XTestFakeKeyEvent(d, kc, False, CurrentTime);
      for (auto it = mods.rbegin(); it != mods.rend(); ++it) XTestFakeKeyEvent(d, *it, False, CurrentTime);
      XSync(d, False);
    }
    XCloseDisplay(d);
    return kc != 0;
  }
};

// Counts the keys released in a window: once the release of a press is seen, the press
// itself has been handled.
struct Relachements {
  explicit Relachements(wxWindow* w) : fenetre(w) { w->Bind(wxEVT_KEY_UP, &Relachements::Sur, this); }
  ~Relachements() { fenetre->Unbind(wxEVT_KEY_UP, &Relachements::Sur, this); }
  void Sur(wxKeyEvent& e) {
    ++n;
    e.Skip();
  }
  wxWindow* fenetre;
  int n = 0;
};

void Cliquer(wxWindow* w, wxPoint dedans = wxDefaultPosition) { guitest::Cliquer(w, {.dedans = dedans}); }

// Contests whose sites start with known letters, all ending tomorrow (the first view
// shows them), with ids in this order.
constexpr int32_t kColonneId = 1;  // the list's id column
const std::vector<std::string> kSites = {"alpha", "bravo",  "Charlie", "delta",
                                         "echo",  "Bingo", "beta",    "+ de cadeaux"};

void EcrireBaseSites(const std::string& dossier) {
  CConcList base;
  base.m_nomFichier = "Rivax.DB";
  const int64_t maintenant = static_cast<int64_t>(std::time(nullptr));
  for (size_t i = 0; i < kSites.size(); ++i) {
    CConcours c;
    c.m_source = 3;
    c.m_ident = static_cast<int32_t>(i + 1);
    c.m_site = kSites[i];
    c.m_url = "https://exemple.org/" + std::to_string(i + 1);
    c.m_debut = maintenant - 7 * 86400;
    c.m_fin = maintenant + 86400;
    base.AddConcours(c, false);
  }
  base.Write(testsupport::NomProgramme(dossier) + "/", "", SVG_TOUT);
}

struct FenetreOuverte {
  mwtest::Session s;
  mwtest::Fenetre f;
  CRivaxDlg* dlg = nullptr;
  explicit FenetreOuverte(CConfig reglages) {
    mwtest::EcrireReglages(s.data.Path(), reglages);
    EcrireBaseSites(s.data.Path());
    dlg = f.Ouvrir();
  }
  // The window shown with every contest listed, sorted up by id (the site sort would put
  // the b's together).
  bool Prete() {
    if (!dlg->DemarrageReussi() || !guitest::WaitFor([&] {
          return dlg->IsShownOnScreen() && dlg->Liste()->GetItemCount() == static_cast<int>(kSites.size());
        }))
      return false;
    CListeConcours* liste = dlg->Liste();
    for (int clic = 0; clic < 3 && Sites() != kSites; ++clic) liste->OnColumnclickListe(kColonneId);
    return true;
  }
  std::vector<std::string> Sites() const {
    std::vector<std::string> v;
    for (int l = 0; l < dlg->Liste()->GetItemCount(); ++l) v.push_back(dlg->Liste()->TexteCellule(l, 0));
    return v;
  }
};

int TaillePolice(wxWindow* w) { return w->GetFont().GetPixelSize().y; }

}  // namespace

// Ctrl with the plus and minus keys of each layout steps the answers text by 3 within
// 12 .. 30; keys that only sit where Windows had them (the US 6 key, Insert) change nothing.
TEST(ClavierFenetre, CtrlPlusAndMinusFollowTheLayout) {
  struct Etape {
    KeySym touche;
    bool shift;
    int32_t attendu;  // size once the key is handled
  };
  struct Cas {
    const char* layout;
    KeySym sonde;     // a key whose plain level tells the layout is in force
    KeySym sondeBase;
    std::vector<Etape> etapes;
  };
  const std::vector<Cas> cas = {
      {"fr", XK_6, XK_minus,
       {
           {XK_KP_Add, false, 27}, {XK_KP_Add, false, 30}, {XK_KP_Add, false, 30},  // stays at 30
           {XK_minus, false, 27},     // the 6 key types '-' on AZERTY
           {XK_KP_Subtract, false, 24},
           {XK_equal, false, 27},     // '+' is shifted '=' here
           {XK_equal, true, 30},      // and with Shift it types '+'
           {XK_Insert, false, 30},
           {XK_KP_Subtract, false, 27},  // Insert did nothing
       }},
      {"us", XK_6, XK_6,
       {
           {XK_KP_Add, false, 27}, {XK_KP_Add, false, 30}, {XK_KP_Add, false, 30},
           {XK_minus, false, 27},
           {XK_6, false, 27},         // the 6 key is only a digit here
           {XK_equal, false, 30},
           {XK_Insert, false, 30},
           {XK_KP_Subtract, false, 27},  // neither did the 6 key nor Insert
           {XK_minus, false, 24},
       }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.layout);
    CConfig reglages = mwtest::ReglagesParDefaut();
    reglages.m_sizRep = 24;
    FenetreOuverte o(reglages);
    ASSERT_TRUE(o.Prete());
    ASSERT_TRUE(o.dlg->m_bDemarre);
    ASSERT_TRUE(Disposition(c.layout, c.sonde, c.sondeBase));
    CListeConcours* liste = o.dlg->Liste();
    wxRect ligne;
    ASSERT_TRUE(liste->GetItemRect(0, ligne));
    Cliquer(liste, ligne.GetPosition() + wxPoint(10, ligne.height / 2));
    CMenuEdit* reponses = o.dlg->Detail()->Reponses();
    const int police24 = TaillePolice(reponses);
    Relachements relache(liste);
    Clavier clavier;
    ASSERT_TRUE(clavier.Ok());
    int appuis = 0;
    for (const Etape& e : c.etapes) {
      std::vector<KeySym> mods{XK_Control_L};
      if (e.shift) mods.push_back(XK_Shift_L);
      ASSERT_TRUE(clavier.Appuyer(e.touche, mods));
      ++appuis;
      ASSERT_TRUE(guitest::WaitFor([&] { return relache.n >= appuis; })) << "key " << e.touche;
      EXPECT_EQ(g_config.m_sizRep, e.attendu) << "after key " << XKeysymToString(e.touche) << (e.shift ? " +Shift" : "");
    }
    // The edit shows the last size: larger than at 24 when the last step went up, else smaller.
    if (g_config.m_sizRep > 24) {
      EXPECT_GT(TaillePolice(reponses), police24);
    } else {
      EXPECT_LE(TaillePolice(reponses), police24);
    }
    EXPECT_NEAR(TaillePolice(reponses), g_config.m_sizRep, 1);
  }
}

// Before the start-up tasks have run, F2 passes unhandled; once they have, it sorts.
TEST(ClavierFenetre, F2WaitsForTheStartUpTasks) {
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_startdelayedthread = true;
  FenetreOuverte o(reglages);
  CRivaxDlg* dlg = o.dlg;
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_FALSE(dlg->m_bDemarre);
  dlg->KillTimer(ID_TIMER_DEMARRAGE);  // the tasks run when the test says
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
  CListeConcours* liste = dlg->Liste();
  Cliquer(liste);
  liste->SetFocus();
  guitest::Pump();
  Relachements relache(liste);
  Clavier clavier;
  ASSERT_TRUE(clavier.Appuyer(XK_F2));
  ASSERT_TRUE(guitest::WaitFor([&] { return relache.n >= 1; }));
  EXPECT_FALSE(g_bTriIntelligent) << "F2 before the start-up tasks";

  dlg->AFaireApresTimer();
  dlg->RemplirListe();
  ASSERT_TRUE(dlg->m_bDemarre);
  ASSERT_TRUE(clavier.Appuyer(XK_F2));
  ASSERT_TRUE(guitest::WaitFor([&] { return relache.n >= 2; }));
  EXPECT_TRUE(g_bTriIntelligent);
  ASSERT_TRUE(clavier.Appuyer(XK_F2));
  ASSERT_TRUE(guitest::WaitFor([] { return !g_bTriIntelligent; }));
}

// A letter in the list selects the next row below whose site starts with it, case
// aside, without wrapping; the list's own search never moves the selection.
TEST(ClavierFenetre, TypeAheadInTheListUnderBothLayouts) {
  for (const char* layout : {"fr", "us"}) {
    SCOPED_TRACE(layout);
    FenetreOuverte o(mwtest::ReglagesParDefaut());
    ASSERT_TRUE(o.Prete());
    ASSERT_EQ(o.Sites(), kSites);
    ASSERT_TRUE(Disposition(layout, XK_6, std::string(layout) == "fr" ? XK_minus : XK_6));
    CListeConcours* liste = o.dlg->Liste();
    wxRect ligne;
    ASSERT_TRUE(liste->GetItemRect(3, ligne));
    Cliquer(liste, ligne.GetPosition() + wxPoint(10, ligne.height / 2));
    ASSERT_TRUE(guitest::WaitFor([&] { return liste->LigneSelectionnee() == 3; }));
    Relachements relache(liste);
    Clavier clavier;
    struct Etape {
      KeySym touche;
      bool shift;
      int32_t attendu;
    };
    const Etape etapes[] = {
        {XK_b, false, 5},  // "Bingo", the first b below "delta"
        {XK_b, true, 6},   // "beta": Shift changes nothing to the search
        {XK_b, false, 6},  // none below: no wrap back to "bravo"
        {XK_minus, false, 6},  // a sign: neither ours nor the list's own search
        {XK_plus, true, 6},    // neither does "+ de cadeaux" answer to its sign
        {XK_a, false, 6},
    };
    int appuis = 0;
    for (const Etape& e : etapes) {
      std::vector<KeySym> mods;
      if (e.shift) mods.push_back(XK_Shift_L);
      ASSERT_TRUE(clavier.Appuyer(e.touche, mods));
      ++appuis;
      ASSERT_TRUE(guitest::WaitFor([&] { return relache.n >= appuis; }));
      EXPECT_EQ(liste->LigneSelectionnee(), e.attendu) << XKeysymToString(e.touche);
      EXPECT_EQ(liste->GetSelectedItemCount(), 1);
    }
    // The panel follows the selection as for a click.
    EXPECT_EQ(o.dlg->Detail()->Modele().m_cleAffichee, CleDeListe(liste->CleDeLigne(6)));
  }
}

// Ctrl+Shift+F2 gives quickbar slot 1 the selected contest, with the contest window and
// without the cookie cleaning; Ctrl+P and Ctrl+S toggle its marks; Ctrl+2 is found on
// the AZERTY digit row.
TEST(ClavierFenetre, ListCtrlShortcuts) {
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_debug = -9;  // every log line
  FenetreOuverte o(reglages);
  ASSERT_TRUE(o.Prete());
  ASSERT_TRUE(Disposition("fr", XK_6, XK_minus));
  CListeConcours* liste = o.dlg->Liste();
  wxRect ligne;
  ASSERT_TRUE(liste->GetItemRect(2, ligne));
  Cliquer(liste, ligne.GetPosition() + wxPoint(10, ligne.height / 2));
  ASSERT_TRUE(guitest::WaitFor([&] { return liste->LigneSelectionnee() == 2; }));
  const CCleConcours cle = CleDeListe(liste->CleDeLigne(2));
  g_config.m_quickbar.clear();
  Clavier clavier;
  ASSERT_TRUE(clavier.Appuyer(XK_F2, {XK_Control_L, XK_Shift_L}));
  ASSERT_TRUE(guitest::WaitFor([] { return g_config.m_quickbar.size() >= 2; }));
  const QuickbarSlot& slot = g_config.m_quickbar[1];
  EXPECT_EQ(slot.m_nom, "Charlie");
  EXPECT_EQ(slot.m_nom, g_pConcList->GetConcoursCle(cle).m_site);
  EXPECT_EQ(slot.m_source, cle.m_source);
  EXPECT_EQ(slot.m_idconc, cle.m_ident);
  EXPECT_TRUE(slot.m_withtips);
  EXPECT_FALSE(slot.m_anticookies);
  EXPECT_FALSE(g_bTriIntelligent) << "Ctrl+Shift+F2 is not F2";
  EXPECT_EQ(g_config.m_quickbar[0], QuickbarSlot{}) << "slot 0 untouched";

  ASSERT_TRUE(clavier.Appuyer(XK_p, {XK_Control_L}));
  ASSERT_TRUE(guitest::WaitFor([&] { return (g_pConcList->GetConcoursCle(cle).m_flags & CONC_PRIO) != 0; }));
  ASSERT_TRUE(clavier.Appuyer(XK_s, {XK_Control_L}));
  ASSERT_TRUE(guitest::WaitFor([&] { return (g_pConcList->GetConcoursCle(cle).m_flags & CONC_SPECIAL) != 0; }));
  ASSERT_TRUE(clavier.Appuyer(XK_p, {XK_Control_L}));
  ASSERT_TRUE(guitest::WaitFor([&] { return (g_pConcList->GetConcoursCle(cle).m_flags & CONC_PRIO) == 0; }))
      << "Ctrl+P again takes the priority back";

  // Ctrl+2 on AZERTY is Ctrl and the key typing 'é' ('2' shifted): a copy of the contest.
  const int32_t avant = g_pConcList->GetNbConcours();
  ASSERT_TRUE(clavier.Appuyer(XK_2, {XK_Control_L}));
  ASSERT_TRUE(guitest::WaitFor([&] { return g_pConcList->GetNbConcours() == avant + 1; }));
}

// Function keys run the action the options chose for them: F5 set to the launching
// switches it and the launch button's icon, F6 set to the prize manager clicks its
// button, F7 without an action does nothing.
TEST(ClavierFenetre, FunctionKeysRunTheirChosenAction) {
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_raccourciF[4] = 7;   // F5: launching on or off
  reglages.m_raccourciF[5] = 6;   // F6: prize manager
  reglages.m_raccourciF[6] = -1;  // F7: none
  FenetreOuverte o(reglages);
  ASSERT_TRUE(o.Prete());
  int clicsLots = 0;
  // Counted only: the prize manager it opens would wait for a close.
  o.dlg->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++clicsLots; }, IDC_LOTS);
  CListeConcours* liste = o.dlg->Liste();
  Cliquer(liste);
  Relachements relache(liste);
  Clavier clavier;
  ASSERT_TRUE(clavier.Appuyer(XK_F7));
  ASSERT_TRUE(guitest::WaitFor([&] { return relache.n >= 1; }));
  EXPECT_EQ(clicsLots, 0);
  ASSERT_TRUE(clavier.Appuyer(XK_F6));
  ASSERT_TRUE(guitest::WaitFor([&] { return clicsLots == 1; }));

  auto* lancer = guitest::Find<wxBitmapButton>(o.dlg, IDC_LANCER);
  ASSERT_NE(lancer, nullptr);
  auto icone = [&] {
    const wxImage image = lancer->GetBitmap().ConvertToImage();
    return std::string(reinterpret_cast<const char*>(image.GetData()),
                       static_cast<size_t>(image.GetWidth() * image.GetHeight() * 3));
  };
  const bool avant = g_bLancement;
  const std::string iconeAvant = icone();
  ASSERT_TRUE(clavier.Appuyer(XK_F5));
  ASSERT_TRUE(guitest::WaitFor([&] { return g_bLancement != avant; }));
  EXPECT_NE(icone(), iconeAvant) << "the launch button shows the new state";
  ASSERT_TRUE(clavier.Appuyer(XK_F5));
  ASSERT_TRUE(guitest::WaitFor([&] { return g_bLancement == avant; }));
  EXPECT_EQ(icone(), iconeAvant);
  EXPECT_EQ(clicsLots, 1);
}

// F4 starts the quick form unless a window titled "Quickform" is already open.
TEST(ClavierFenetre, F4LeavesAnOpenQuickFormAlone) {
  FenetreOuverte o(mwtest::ReglagesParDefaut());
  ASSERT_TRUE(o.Prete());
  auto quickforms = [] {
    int n = 0;
    for (wxWindow* w : wxTopLevelWindows)
      if (dynamic_cast<CQuickFormDlg*>(w) && !w->IsBeingDeleted()) ++n;
    return n;
  };
  CListeConcours* liste = o.dlg->Liste();
  Cliquer(liste);
  Relachements relache(liste);
  Clavier clavier;
  ASSERT_TRUE(clavier.Appuyer(XK_F4));
  ASSERT_TRUE(guitest::WaitFor([&] { return relache.n >= 1 && quickforms() == 1; }));

  Cliquer(liste);
  ASSERT_TRUE(clavier.Appuyer(XK_F4));
  ASSERT_TRUE(guitest::WaitFor([&] { return relache.n >= 2; }));
  guitest::Pump();
  EXPECT_EQ(quickforms(), 1) << "no second quick form";
  for (wxWindow* w : wxTopLevelWindows)
    if (dynamic_cast<CQuickFormDlg*>(w)) w->Destroy();
}

// The user's own keys in the edits stay theirs: a letter typed in the search edit is
// text, not a search in the list, and Ctrl+A selects the edit's text.
TEST(ClavierFenetre, KeysInTheSearchEditStayTheEdits) {
  FenetreOuverte o(mwtest::ReglagesParDefaut());
  ASSERT_TRUE(o.Prete());
  ASSERT_TRUE(Disposition("fr", XK_6, XK_minus));
  CListeConcours* liste = o.dlg->Liste();
  liste->SelectionnerLigne(0);
  Cliquer(o.dlg->FindWindow(IDC_RECHERCHER));
  auto* texte = guitest::Find<wxTextCtrl>(o.dlg, IDC_TEXTE_RECHERCHE);
  ASSERT_TRUE(guitest::WaitFor([&] { return texte->IsShownOnScreen(); }));
  Cliquer(texte);
  Clavier clavier;
  ASSERT_TRUE(clavier.Appuyer(XK_b));
  ASSERT_TRUE(clavier.Appuyer(XK_e));
  ASSERT_TRUE(guitest::WaitFor([&] { return texte->GetValue() == "be"; }));
  EXPECT_EQ(liste->LigneSelectionnee(), 0) << "no type-ahead from the edit";
  ASSERT_TRUE(clavier.Appuyer(XK_a, {XK_Control_L}));
  ASSERT_TRUE(guitest::WaitFor([&] {
    long debut = 0, fin = 0;
    texte->GetSelection(&debut, &fin);
    return debut == 0 && fin == 2;
  }));
}
