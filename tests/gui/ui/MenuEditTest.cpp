/*
 * Checks the context menu of a text edit that offers the numbered answers found in its text, such
 * as "(1) oui (2) non", beside copy, paste and text size commands. The fixture gives each test a
 * shown frame, an edit and the configuration where the edit keeps its text size. Some tests build
 * the menu or run its commands directly, while others open it on screen with the pointer or the
 * keyboard. Clipboard contents, pasted text and window states are waited for where they arrive
 * through the event loop.
 */
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "MenusAuClavier.h"
#include "app/Config.h"
#include "support/PopupsX11.h"
#include "ui/DynamicIds.h"
#include "ui/MenuEdit.h"
#include "ui/WxText.h"

namespace {

using guitest::TextePressePapiers;

// GetItemLabel gives the raw label, so a literal ampersand reads as "&&" in the lists compared
// below.
std::vector<wxString> Libelles(const wxMenu& menu) {
  std::vector<wxString> v;
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    v.push_back(item->IsSeparator() ? wxString("-") : item->GetItemLabel());
  }
  return v;
}

struct MenuEditTest : testing::Test {
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "concours", wxPoint(60, 60), wxSize(400, 300));
    auto* panel = new wxPanel(frame);
    edit = new CMenuEdit(panel, 1017, wxEmptyString, wxPoint(10, 10), wxSize(300, 150));
    edit->SetConfig(&config);
    frame->Show();
    ASSERT_TRUE(guitest::WaitFor([&] { return edit->IsShownOnScreen(); }));
  }
  void TearDown() override { frame->Destroy(); }

  CConfig config;
  wxFrame* frame = nullptr;
  CMenuEdit* edit = nullptr;
};

}  // namespace

// A right click opens the menu; the keyboard picks the second answer, which lands on
// the clipboard.
TEST_F(MenuEditTest, AnAnswerOfTheMenuGoesToTheClipboard) {
  edit->SetValue(ToWx("(1) oui (2) non & peut-\xEAtre"));
  int ouvertures = 0;
  // Once the menu shows, walk down to the second answer (the separator is skipped).
  frame->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
    // Only the first opening sends keys. CallAfter puts them off until the handler has returned
    // and the menu can take them.
    if (++ouvertures == 1) {
      frame->CallAfter([] {
        wxUIActionSimulator sim;
        // The four steps land on "Copier tout", "Coller", answer 1 and answer 2; the size items
        // are absent because SetMenuTaille was not called.
        for (int i = 0; i < 4; ++i) sim.Char(WXK_DOWN);
        sim.Char(WXK_RETURN);
      });
    }
    event.Skip();
  });
  wxUIActionSimulator sim;
  sim.MouseMove(edit->GetScreenRect().GetPosition() + wxPoint(50, 40));
  sim.MouseClick(wxMOUSE_BTN_RIGHT);
  EXPECT_TRUE(guitest::WaitFor([&] { return edit->m_reponses.size() == 2; }));
  EXPECT_TRUE(guitest::WaitFor([&] { return TextePressePapiers() == wxString::FromUTF8("non & peut-être"); }));
  EXPECT_EQ(ouvertures, 1);
}

TEST_F(MenuEditTest, MenuItemsFollowTheTextAndTheState) {
  // The ampersand must be doubled in the label to show as itself, and the 40 letters of the second
  // answer are cut to 24 followed by " (...)".
  edit->SetValue("(1) Tom & Jerry (2) " + wxString(40, 'x'));
  edit->SetMenuTaille(true);
  config.m_sizRep = 12;
  auto menu = edit->ConstruireMenu();
  EXPECT_EQ(Libelles(*menu),
            (std::vector<wxString>{"Copier tout", "Coller", "-", wxString::FromUTF8("Réduire la taille du texte"),
                                   "Augmenter la taille du texte",
                                   wxString::FromUTF8("Revenir à la taille par défaut"), "-", " 1.  Tom && Jerry",
                                   " 2.  " + wxString(24, 'x') + " (...)"}));
  // 12 is the default size, so there is nothing to go back to.
  EXPECT_FALSE(menu->IsEnabled(ID_REP_TAILLE_DEFAUT));
  // An answer's command is ID_REP_PREMIERE plus its number in the text; the menu item carries the
  // toolkit id mapped from it.
  EXPECT_TRUE(menu->FindItem(WxIdDeCommande(ID_REP_PREMIERE + 2)));

  // With a selection the first item copies just that part, and a read-only edit refuses pasting.
  edit->SetEditable(false);
  edit->SetSelection(0, 3);
  menu = edit->ConstruireMenu();
  EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabel(), "Copier");
  EXPECT_FALSE(menu->IsEnabled(ID_REP_COLLER));
}

TEST_F(MenuEditTest, CommandsCopyPasteAndResize) {
  edit->SetValue("(1) oui (2) non");
  edit->ConstruireMenu();
  // OnCommand takes the program's own command number, not the mapped toolkit id.
  EXPECT_TRUE(edit->OnCommand(ID_REP_PREMIERE + 2));
  EXPECT_EQ(TextePressePapiers(), "non");

  edit->SetSelection(0, 0);
  EXPECT_TRUE(edit->OnCommand(ID_REP_COPIER));  // nothing selected: copies it all
  EXPECT_EQ(TextePressePapiers(), "(1) oui (2) non");
  long debut = 0, fin = 0;
  // Copying everything also leaves everything selected: 15 characters here.
  edit->GetSelection(&debut, &fin);
  EXPECT_EQ(fin - debut, edit->GetLastPosition());

  edit->SetInsertionPointEnd();
  // The selection left by the copy is collapsed at the end, otherwise the paste would replace the
  // text instead of adding to it.
  edit->SetSelection(edit->GetLastPosition(), edit->GetLastPosition());
  EXPECT_TRUE(edit->OnCommand(ID_REP_COLLER));
  EXPECT_TRUE(guitest::WaitFor([&] { return edit->GetValue() == "(1) oui (2) non(1) oui (2) non"; }));

  // Each step is 2: 12 goes up to 14, then down twice to 10, and the reset gives 12 again.
  config.m_sizRep = 12;
  EXPECT_TRUE(edit->OnCommand(ID_REP_TAILLE_PLUS));
  EXPECT_EQ(config.m_sizRep, 14);
  EXPECT_NEAR(edit->GetFont().GetPixelSize().y, 14, 1);  // the toolkit's fonts are in points
  EXPECT_TRUE(edit->OnCommand(ID_REP_TAILLE_MOINS));
  EXPECT_TRUE(edit->OnCommand(ID_REP_TAILLE_MOINS));
  EXPECT_EQ(config.m_sizRep, 10);
  EXPECT_TRUE(edit->OnCommand(ID_REP_TAILLE_DEFAUT));
  EXPECT_EQ(config.m_sizRep, 12);
  config.m_sizRep = 0;  // no size chosen yet: the steps start from the default
  EXPECT_TRUE(edit->OnCommand(ID_REP_TAILLE_PLUS));
  EXPECT_EQ(config.m_sizRep, 14);
  // An unknown number is reported as not handled.
  EXPECT_FALSE(edit->OnCommand(12345));
}

// From the keyboard, the menu opens at the edit (under the caret's line), wherever the
// pointer is; a right click opens it at the pointer.
TEST_F(MenuEditTest, TheMenuKeyOpensTheMenuAtTheEditARightClickAtThePointer) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  testsupport::PopupsX11 x;
  ASSERT_TRUE(x.Ok());
  // A window of its own, opened once the window manager runs, which gives it the keyboard.
  frame->Hide();
  auto* fenetre = new wxFrame(nullptr, wxID_ANY, "concours", wxPoint(60, 60), wxSize(400, 300));
  // The fixture's edit pointer now designates the edit of the new window; the first one still
  // belongs to the hidden frame.
  edit = new CMenuEdit(new wxPanel(fenetre), 1017, wxEmptyString, wxPoint(10, 10), wxSize(300, 150));
  edit->SetConfig(&config);
  fenetre->Show();
  ASSERT_TRUE(guitest::WaitFor([&] { return fenetre->IsActive() && edit->IsShownOnScreen(); }));
  edit->SetValue("(1) oui\n(2) non");
  edit->SetFocus();
  edit->SetInsertionPoint(2);
  ASSERT_TRUE(guitest::WaitFor([&] { return wxWindow::FindFocus() == edit; }));
  const std::vector<std::string> premiers{"Copier tout", "Coller", "-"};
  guitest::MenusVus menus(x);
  for (const guitest::ToucheX11& t : {guitest::kToucheMenu, guitest::kShiftF10}) {
    SCOPED_TRACE(guitest::NomTouche(t));
    // With the pointer sent away to the corner before each key, a menu opened at the pointer could
    // not pass for one opened at the edit.
    x.DeplacerPointeur(guitest::kPointeurAuCoin.x, guitest::kPointeurAuCoin.y);
    guitest::AttendreMenuAuControle(menus.Touche(t), edit, premiers);
  }
  // This point is inside the 300 by 150 edit but far from the caret's line, which tells the two
  // placements apart.
  const wxPoint ou = edit->GetScreenRect().GetPosition() + wxPoint(250, 120);
  guitest::AttendreMenuAuPointeur(menus.ClicDroit(ou), ou, premiers);
  fenetre->Destroy();
}
