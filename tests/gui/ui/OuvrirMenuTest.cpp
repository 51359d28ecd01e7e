// Where the one menu helper opens a menu from the keyboard: under a control, under a list's
// focused row (its rows' top when that row is scrolled away), under a notebook's selected
// tab, under an edit's caret line, and always within the screen's work area; a button
// pressed by a click is a click, by a key a key wherever the pointer is.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <memory>
#include <optional>

#include <wx/button.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "TouchesX11.h"
#include "support/PopupsX11.h"
#include "ui/ModalHelper.h"
#include "ui/OuvrirMenu.h"

namespace {

struct OuvrirMenuTest : testing::Test {
  wxFrame* cadre = nullptr;
  wxPanel* fond = nullptr;

  void SetUp() override {
    cadre = new wxFrame(nullptr, wxID_ANY, "menus", wxPoint(100, 100), wxSize(600, 500));
    fond = new wxPanel(cadre);
  }
  void TearDown() override {
    cadre->Destroy();
    guitest::Pump();
  }
  void Montrer() {
    cadre->Show();
    ASSERT_TRUE(guitest::WaitFor([&] { return cadre->IsShownOnScreen(); }));
    guitest::Pump();
  }
};

TEST_F(OuvrirMenuTest, UnderAControlItsListsFocusedRowItsSelectedTabAndItsCaretLine) {
  auto* bouton = new wxButton(fond, wxID_ANY, "bouton", wxPoint(10, 10), wxSize(100, 30));
  auto* liste = new wxListCtrl(fond, wxID_ANY, wxPoint(10, 60), wxSize(250, 200), wxLC_REPORT);
  liste->AppendColumn("nom", wxLIST_FORMAT_LEFT, 200);
  for (int i = 0; i < 60; ++i) liste->InsertItem(i, wxString::Format("ligne %d", i));
  auto* onglets = new wxNotebook(fond, wxID_ANY, wxPoint(280, 10), wxSize(300, 120));
  for (const char* nom : {"un", "deux", "trois"}) onglets->AddPage(new wxPanel(onglets), nom);
  auto* texte = new wxTextCtrl(fond, wxID_ANY, "un\ndeux\ntrois\nquatre", wxPoint(280, 160), wxSize(300, 200),
                               wxTE_MULTILINE);
  Montrer();

  const wxRect b = bouton->GetScreenRect();
  EXPECT_EQ(rivax::PlaceAuControle(bouton), b.GetLeftBottom() + wxPoint(0, 1));

  // The row the keys are on, in view: under it.
  liste->SetItemState(3, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  wxRect ligne;
  ASSERT_TRUE(liste->GetItemRect(3, ligne));
  ligne.SetPosition(liste->ClientToScreen(ligne.GetPosition()));
  wxPoint p = rivax::PlaceAuControle(liste);
  EXPECT_EQ(p.y, ligne.GetBottom() + 1);
  EXPECT_TRUE(liste->GetScreenRect().Contains(p));
  // Scrolled out of view: at the top of the rows, below the header.
  liste->SetItemState(3, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  liste->SetItemState(55, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  ASSERT_TRUE(liste->GetItemRect(0, ligne));
  ligne.SetPosition(liste->ClientToScreen(ligne.GetPosition()));
  p = rivax::PlaceAuControle(liste);
  EXPECT_TRUE(liste->GetScreenRect().Contains(p));
  EXPECT_LE(p.y, ligne.y + 2) << "the first row's top: " << ligne.y;
  // The list's own windows (its rows) stand for it.
  for (wxWindow* enfant : liste->GetChildren()) EXPECT_EQ(rivax::PlaceAuControle(enfant), p);

  // Under the selected tab: the tab the notebook finds just above the point.
  for (int choisi : {0, 2}) {
    SCOPED_TRACE(choisi);
    onglets->SetSelection(choisi);
    guitest::Pump();
    p = rivax::PlaceAuControle(onglets);
    long ou = 0;
    EXPECT_EQ(onglets->HitTest(p - onglets->GetScreenPosition() - wxPoint(-2, 3), &ou), choisi);
  }

  // Under the caret's line.
  texte->SetInsertionPoint(texte->XYToPosition(1, 2));
  const wxPoint ligne3 = texte->ClientToScreen(texte->PositionToCoords(texte->GetInsertionPoint()));
  p = rivax::PlaceAuControle(texte);
  EXPECT_GT(p.y, ligne3.y);
  EXPECT_LE(p.y, ligne3.y + 2 * texte->GetCharHeight());
}

TEST_F(OuvrirMenuTest, AControlPastTheScreensEdgeGetsItsMenuOnTheScreen) {
  auto* bouton = new wxButton(fond, wxID_ANY, "bouton", wxPoint(10, 400), wxSize(100, 30));
  Montrer();
  const wxRect travail = wxDisplay(0u).GetClientArea();
  cadre->Move(travail.GetRight() - 60, travail.GetBottom() - 420);
  ASSERT_TRUE(guitest::WaitFor([&] { return bouton->GetScreenRect().GetBottom() > travail.GetBottom(); }));
  const wxPoint p = rivax::PlaceAuControle(bouton);
  EXPECT_TRUE(travail.Contains(p)) << p.x << "," << p.y;
}

// The button's own press says how it was pressed: a click is a click at its point, a key a
// key, even with the pointer resting on the button.
TEST_F(OuvrirMenuTest, AButtonPressedByAClickIsAClickAndByAKeyAKeyWhereverThePointerIs) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  // A window of its own, opened once the window manager runs, which gives it the keyboard.
  auto* fenetre = new wxFrame(nullptr, wxID_ANY, "boutons", wxPoint(100, 100), wxSize(300, 200));
  const std::unique_ptr<wxFrame, void (*)(wxFrame*)> fermer(fenetre, [](wxFrame* f) { f->Destroy(); });
  auto* bouton = new wxButton(new wxPanel(fenetre), wxID_ANY, "bouton", wxPoint(10, 10), wxSize(100, 30));
  std::optional<rivax::DemandeMenu> vue;
  bouton->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { vue = rivax::DemandeMenu::Bouton(bouton); });
  fenetre->Show();
  ASSERT_TRUE(guitest::WaitFor([&] { return fenetre->IsActive() && bouton->IsShownOnScreen(); }));
  testsupport::PopupsX11 x;
  ASSERT_TRUE(x.Ok());
  guitest::Cliquer(bouton);
  const wxPoint centre = guitest::Centre(bouton);
  ASSERT_TRUE(guitest::WaitFor([&] { return vue.has_value(); }));
  ASSERT_FALSE(vue->ParClavier());
  EXPECT_EQ(*vue->PointClic(), centre);
  EXPECT_EQ(rivax::PlaceMenu(bouton, *vue), centre);
  for (const wxPoint pointeur : {centre, wxPoint(1590, 1190)}) {
    SCOPED_TRACE(pointeur == centre ? "Space, the pointer on the button" : "Space, the pointer far from it");
    x.DeplacerPointeur(pointeur.x, pointeur.y);
    ASSERT_TRUE(guitest::WaitFor([&] { return wxGetMousePosition() == pointeur; }));
    bouton->SetFocus();
    ASSERT_TRUE(guitest::WaitFor([&] { return wxWindow::FindFocus() == bouton; }));
    vue.reset();
    ASSERT_TRUE(guitest::AppuyerX11(XK_space));
    ASSERT_TRUE(guitest::WaitFor([&] { return vue.has_value(); }));
    EXPECT_TRUE(vue->ParClavier());
    EXPECT_EQ(rivax::PlaceMenu(bouton, *vue), rivax::PlaceAuControle(bouton));
  }
}

}  // namespace
