#include <gtest/gtest.h>

#include <dlfcn.h>

#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <wx/button.h>
#include <wx/display.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "support/X11Windows.h"
#include "ui/MessageBoxes.h"
#include "ui/WaitWindow.h"
#include "ui/WxText.h"

namespace {

wxString ShownText(wxTopLevelWindow* w) {
  wxWindowList stack = w->GetChildren();
  while (!stack.empty()) {
    wxWindow* child = stack.front();
    stack.pop_front();
    if (auto* label = dynamic_cast<wxStaticText*>(child)) return label->GetLabel();
    for (wxWindow* c : child->GetChildren()) stack.push_back(c);
  }
  return {};
}

struct WaitWindowTest : testing::Test {
  void TearDown() override { FermerFenetreAttente(); }
};

}  // namespace

TEST_F(WaitWindowTest, CentredOnTheScreenWithItsTopAtHalfHeight) {
  AfficherFenetreAttente(nullptr);
  wxTopLevelWindow* w = GetFenetreAttente();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(guitest::WaitFor([&] { return w->IsShownOnScreen(); }));
  const wxRect screen = wxDisplay(0u).GetGeometry();
  const wxRect r = w->GetScreenRect();
  EXPECT_EQ(r.y, screen.height / 2);
  EXPECT_NEAR(r.x + r.width / 2, screen.width / 2, 1);
  EXPECT_GT(r.width, 300);  // 275 dialog units
  EXPECT_EQ(w->GetTitle(), "...");
}

TEST_F(WaitWindowTest, PlacedOverAWindowAndNeverLeftOfTheScreen) {
  auto* owner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(0, 700), wxSize(120, 100));
  owner->Show();
  ASSERT_TRUE(guitest::WaitFor([&] { return owner->IsShownOnScreen(); }));
  AfficherFenetreAttente(owner);
  wxTopLevelWindow* w = GetFenetreAttente();
  ASSERT_TRUE(guitest::WaitFor([&] { return w->IsShownOnScreen(); }));
  const wxRect r = w->GetScreenRect();
  EXPECT_EQ(r.x, 0);  // the centred position would be negative
  EXPECT_EQ(r.y, owner->GetScreenRect().y + 150);
  FermerFenetreAttente();
  owner->Destroy();
}

// A sheet fills a page before it shows (a long list of sites): the wait window stands over
// the shown window the sheet opens over, and nothing asks a hidden window for its place
// (the toolkit prints a debug line for it and answers with a stale position).
TEST_F(WaitWindowTest, ForAPageOfASheetNotYetShownItStandsOverTheSheetsOwner) {
  auto* owner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(300, 200), wxSize(600, 400));
  owner->Show();
  ASSERT_TRUE(guitest::WaitFor([&] { return owner->IsShownOnScreen(); }));
  auto* sheet = new wxDialog(owner, wxID_ANY, "sheet", wxPoint(0, 0), wxSize(300, 200));
  auto* page = new wxPanel(sheet);
  struct Journal : wxLog {
    std::vector<wxString> lignes;
    void DoLogTextAtLevel(wxLogLevel, const wxString& msg) override { lignes.push_back(msg); }
  };
  auto* journal = new Journal;
  wxLog* avant = wxLog::SetActiveTarget(journal);
  const wxLogLevel niveau = wxLog::GetLogLevel();
  wxLog::SetLogLevel(wxLOG_Debug);
  AfficherFenetreAttente(page);
  wxLog::SetLogLevel(niveau);
  wxLog::SetActiveTarget(avant);
  for (const wxString& l : journal->lignes) ADD_FAILURE() << l;
  delete journal;
  wxTopLevelWindow* w = GetFenetreAttente();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(guitest::WaitFor([&] { return w->IsShownOnScreen(); }));
  const wxRect o = owner->GetScreenRect(), r = w->GetScreenRect();
  EXPECT_NEAR(r.x + r.width / 2, o.x + o.width / 2, 1);
  EXPECT_EQ(r.y, o.y + 150);
  FermerFenetreAttente();
  sheet->Destroy();
  owner->Destroy();
}

TEST(WaitWindowPosition, Arithmetic) {
  // Screen 1920 x 1080 with no reference window: top at 540, centred.
  const wxRect screenRef(wxPoint(0, 1080 / 2 - 150), wxPoint(1919, 1079));
  EXPECT_EQ(PositionFenetreAttente(screenRef, 420), wxPoint(750, 540));
  // A reference window near the bottom: y is not limited.
  EXPECT_EQ(PositionFenetreAttente(wxRect(100, 1000, 600, 300), 400), wxPoint(200, 1150));
  EXPECT_EQ(PositionFenetreAttente(wxRect(-50, 0, 100, 100), 400), wxPoint(0, 150));
}

TEST_F(WaitWindowTest, ShowsEachTextItIsGiven) {
  AfficherFenetreAttente(nullptr);
  wxTopLevelWindow* w = GetFenetreAttente();
  for (int i = 1; i <= 10; ++i) {
    const std::string text = "  Chargement des nouveaux concours fichier " + std::to_string(i) + "/10 ...";
    SetTexteFenetreAttente(text);
    EXPECT_EQ(w->GetTitle(), ToWx(text));
    EXPECT_EQ(ShownText(w), ToWx(text));
  }
  SetTexteFenetreAttente("  D\xE9placement des lots ...");  // cp1252 e-acute
  EXPECT_EQ(w->GetTitle(), wxString::FromUTF8("  Déplacement des lots ..."));
}

TEST_F(WaitWindowTest, UserInputWaitsUntilTheOperationEnds) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "cible", wxPoint(100, 100), wxSize(300, 200));
  auto* button = new wxButton(frame, wxID_ANY, "Cliquer", wxPoint(20, 20), wxSize(150, 50));
  int clicks = 0;
  button->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++clicks; });
  frame->Show();
  ASSERT_TRUE(guitest::WaitFor([&] { return button->IsShownOnScreen(); }));

  AfficherFenetreAttente(nullptr);
  wxUIActionSimulator sim;
  sim.MouseMove(button->GetScreenRect().GetPosition() + wxPoint(30, 20));
  sim.MouseClick();
  for (int i = 0; i < 20; ++i) SetTexteFenetreAttente("  Sauvegarde ...");
  EXPECT_EQ(clicks, 0);  // the click did not run in the middle of the operation
  FermerFenetreAttente();
  EXPECT_TRUE(guitest::WaitFor([&] { return clicks == 1; }));  // it runs afterwards
  frame->Destroy();
}

TEST_F(WaitWindowTest, TextOrCloseWithoutAWindowDoNothing) {
  SetTexteFenetreAttente("rien");
  EXPECT_EQ(GetFenetreAttente(), nullptr);
  FermerFenetreAttente();
  AfficherFenetreAttente(nullptr);
  FermerFenetreAttente();
  FermerFenetreAttente();  // second closing does nothing
  EXPECT_FALSE(FenetreAttenteAffichee());
}

namespace {

// The window's _MOTIF_WM_HINTS as a window manager reads them: flags, functions, decorations.
std::vector<long> IndicationsMotif(unsigned long fenetre) {
  std::vector<long> valeurs;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return valeurs;
  const Atom motif = XInternAtom(d, "_MOTIF_WM_HINTS", False);
  Atom type;
  int format;
  unsigned long nb = 0, reste = 0;
  unsigned char* valeur = nullptr;
  if (XGetWindowProperty(d, fenetre, motif, 0, 5, False, motif, &type, &format, &nb, &reste, &valeur) == Success &&
      valeur) {
    const long* v = reinterpret_cast<const long*>(valeur);
    valeurs.assign(v, v + nb);
    XFree(valeur);
  }
  XCloseDisplay(d);
  return valeurs;
}

// GTK's own flag for the close button of a title bar it draws itself.
bool SupprimableSelonGtk(wxTopLevelWindow* w) {
  using LireType = int (*)(void*);
  const auto lire = reinterpret_cast<LireType>(dlsym(RTLD_DEFAULT, "gtk_window_get_deletable"));
  return lire == nullptr || lire(w->GetHandle()) != 0;
}

}  // namespace

// A title bar and nothing else: no system menu and no minimise, maximise or close button,
// whoever draws the title bar (the window manager from the Motif hints, or GTK itself).
TEST_F(WaitWindowTest, ItsTitleBarHasNoButtons) {
  AfficherFenetreAttente(nullptr);
  SetTexteFenetreAttente("  Attente sans boutons ...");
  wxTopLevelWindow* w = GetFenetreAttente();
  ASSERT_NE(w, nullptr);
  const long styles = w->GetWindowStyleFlag();
  for (long interdit : {wxSYSTEM_MENU, wxMINIMIZE_BOX, wxMAXIMIZE_BOX, wxCLOSE_BOX, wxRESIZE_BORDER}) {
    EXPECT_EQ(styles & interdit, 0) << std::hex << interdit;
  }
  EXPECT_TRUE(styles & wxSTAY_ON_TOP);
  EXPECT_FALSE(SupprimableSelonGtk(w));

  testsupport::X11Session x;
  ASSERT_TRUE(x.Ok());
  unsigned long id = 0;
  ASSERT_TRUE(guitest::WaitFor([&] { return (id = x.Find("  Attente sans boutons ...")) != 0; }));
  const std::vector<long> motif = IndicationsMotif(id);
  ASSERT_EQ(motif.size(), 5u);
  constexpr long kFonctions = 1, kDecorations = 2;
  ASSERT_EQ(motif[0] & (kFonctions | kDecorations), kFonctions | kDecorations);
  constexpr long kFnMinimiser = 8, kFnMaximiser = 16, kFnFermer = 32, kFnTout = 1;
  EXPECT_EQ(motif[1] & (kFnTout | kFnMinimiser | kFnMaximiser | kFnFermer), 0) << std::hex << motif[1];
  constexpr long kDecoTout = 1, kDecoMenu = 16, kDecoMinimiser = 32, kDecoMaximiser = 64;
  EXPECT_EQ(motif[2] & (kDecoTout | kDecoMenu | kDecoMinimiser | kDecoMaximiser), 0) << std::hex << motif[2];
}

namespace {

// The window an X window says it belongs to (WM_TRANSIENT_FOR); 0 when none.
unsigned long Proprietaire(unsigned long fenetre) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 0;
  ::Window proprietaire = 0;
  if (!XGetTransientForHint(d, fenetre, &proprietaire)) proprietaire = 0;
  XCloseDisplay(d);
  return proprietaire;
}

}  // namespace

// At start-up a box is asked for the main window before that window shows: it stands over
// the wait window instead of alone on an empty screen.
TEST_F(WaitWindowTest, ABoxOfAWindowNotYetShownStandsOverTheWaitWindow) {
  auto* cachee = new wxFrame(nullptr, wxID_ANY, "principale");  // not shown yet
  auto* enfant = new wxPanel(cachee);
  AfficherFenetreAttente(nullptr);
  SetTexteFenetreAttente("  Lancement en cours ...");
  testsupport::X11Session x;
  ASSERT_TRUE(x.Ok());
  unsigned long attente = 0;
  ASSERT_TRUE(guitest::WaitFor([&] { return (attente = x.Find("  Lancement en cours ...")) != 0; }));
  // The keyboard is elsewhere (the terminal the program was started from): none of the
  // program's windows is active to stand in for the missing owner.
  const unsigned long ailleurs = x.CreateCoveringWindow(0, 0, 20, 20);
  ASSERT_TRUE(x.PressKey(ailleurs, "Shift_L"));
  ASSERT_TRUE(guitest::WaitFor([] { return wxGetActiveWindow() == nullptr; }));

  // The box runs its own loop: a timer looks for it from inside and answers it.
  bool vue = false;
  unsigned long proprietaire = 0;
  int essais = 0;
  wxTimer chercheur;
  chercheur.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    const unsigned long boite = x.Find("Boite de test");
    if (boite == 0) {
      if (++essais > 200) chercheur.Stop();
      return;
    }
    chercheur.Stop();
    vue = true;
    proprietaire = Proprietaire(boite);
    x.PressKey(boite, "Return");
  });
  chercheur.Start(50);
  const int r = MessageRivax("Attention : la liste est trop longue", wxOK | wxICON_INFORMATION, enfant, "Boite de test");
  EXPECT_TRUE(vue);
  EXPECT_EQ(r, wxOK);
  EXPECT_EQ(proprietaire, attente);
  x.DestroyWindow(ailleurs);
  cachee->Destroy();
}
