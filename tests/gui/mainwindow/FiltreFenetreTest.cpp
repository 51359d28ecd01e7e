// The search, the save and the delete in the main window itself, over a base read at start.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/eventfilter.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "mainwindow/ControleurFiltre.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/PanneauDetail.h"
#include "ui/WxText.h"

namespace {

void Cliquer(wxWindow* w, wxPoint dedans = wxDefaultPosition) { guitest::Cliquer(w, {.dedans = dedans}); }

}  // namespace

TEST(FiltreFenetre, SearchSaveAndDeleteInTheMainWindow) {
  mwtest::Session s;
  mwtest::EcrireReglages(s.data.Path(), mwtest::ReglagesParDefaut());
  mwtest::EcrireBase(s.data.Path(), 12);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
  CListeConcours* liste = dlg->Liste();
  ASSERT_TRUE(guitest::WaitFor([&] { return liste->GetItemCount() == 12; }));

  // The search: "Rechercher" shows the edit; "[3]" finds contest 3 alone ("3" alone would
  // also find 13 and the addresses).
  Cliquer(dlg->FindWindow(IDC_RECHERCHER));
  auto* texte = guitest::Find<wxTextCtrl>(dlg, IDC_TEXTE_RECHERCHE);
  ASSERT_TRUE(guitest::WaitFor([&] { return texte->IsShownOnScreen(); }));
  Cliquer(texte);
  wxUIActionSimulator sim;
  sim.Text("[3]");
  ASSERT_TRUE(guitest::WaitFor([&] { return texte->GetValue() == "[3]"; }));
  sim.Char(WXK_RETURN);  // Enter in the edit runs the search, as "hop" does
  ASSERT_TRUE(guitest::WaitFor([&] { return liste->GetItemCount() == 1; }));
  EXPECT_EQ(liste->TexteCellule(0, 0), "site 3");

  // The row selected by the refill shows in the panel; change its answers and save.
  CPanneauDetail* detail = dlg->Detail();
  auto* reponses = guitest::Find<wxTextCtrl>(detail, IDC_REPONSES);
  ASSERT_TRUE(guitest::WaitFor([&] { return reponses->GetValue() == wxString::FromUTF8("réponse 3"); }));
  auto* modifier = guitest::Find<wxButton>(detail, IDC_MODIFIER);
  Cliquer(modifier);
  ASSERT_TRUE(guitest::WaitFor([&] { return modifier->GetLabelText() == "Sauver"; }));
  reponses->SetValue("la tour Eiffel");
  Cliquer(modifier);
  EXPECT_TRUE(guitest::WaitFor([&] { return g_pConcList->GetConcoursCle({3, 3}).m_reponses == "la tour Eiffel"; }));
  EXPECT_EQ(liste->TexteCellule(0, 8), "la tour Eiffel");

  // Delete it: the row and the contest go.
  msgtest::ProchaineReponse(msgtest::Reponse::Oui);
  Cliquer(detail->FindWindow(IDC_DETRUIRE));
  EXPECT_TRUE(guitest::WaitFor([&] { return liste->GetItemCount() == 0; }));
  EXPECT_FALSE(g_pConcList->ExistsConcours({3, 3}));
  EXPECT_EQ(g_pConcList->GetNbConcours(), 11);
}

TEST(FiltreFenetre, F3EntersTheSearchAndGoesBack) {
  mwtest::Session s;
  mwtest::EcrireReglages(s.data.Path(), mwtest::ReglagesParDefaut());
  mwtest::EcrireBase(s.data.Path(), 4);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
  auto* filtre = guitest::Find<wxChoice>(dlg, IDC_FILTRE);
  auto* texte = guitest::Find<wxTextCtrl>(dlg, IDC_TEXTE_RECHERCHE);
  const int avant = filtre->GetSelection();
  ASSERT_GT(avant, 0);
  Cliquer(dlg->Liste(), wxPoint(60, 40));
  wxUIActionSimulator sim;
  sim.Char(WXK_F3);
  EXPECT_TRUE(guitest::WaitFor([&] { return texte->IsShownOnScreen(); }));
  EXPECT_EQ(filtre->GetSelection(), static_cast<int>(filtre->GetCount()) - 1);
  sim.Char(WXK_F3);
  EXPECT_TRUE(guitest::WaitFor([&] { return filtre->GetSelection() == avant && !texte->IsShown(); }));
}

// Enter typed in the search edit runs the search itself: the list is filled before the key
// is even released, and "hop" is not pressed on the way (the default button's activation
// shows it pressed and holds the search back a quarter of a second).
TEST(FiltreFenetre, EnterInTheSearchEditFillsTheListAtOnce) {
  mwtest::Session s;
  mwtest::EcrireReglages(s.data.Path(), mwtest::ReglagesParDefaut());
  mwtest::EcrireBase(s.data.Path(), 12);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
  CListeConcours* liste = dlg->Liste();
  ASSERT_TRUE(guitest::WaitFor([&] { return liste->GetItemCount() == 12; }));

  Cliquer(dlg->FindWindow(IDC_RECHERCHER));
  auto* texte = guitest::Find<wxTextCtrl>(dlg, IDC_TEXTE_RECHERCHE);
  ASSERT_TRUE(guitest::WaitFor([&] { return texte->IsShownOnScreen(); }));
  int clicsHop = 0;
  dlg->FindWindow(IDC_HOP)->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) {
    ++clicsHop;
    e.Skip();
  });
  // The search moves the focus to the list: the release is watched wherever it lands.
  struct Relachement : wxEventFilter {
    CListeConcours* liste;
    bool relachee = false;
    int lignes = -1;
    explicit Relachement(CListeConcours* l) : liste(l) { wxEvtHandler::AddFilter(this); }
    ~Relachement() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& e) override {
      if (e.GetEventType() == wxEVT_KEY_UP && static_cast<wxKeyEvent&>(e).GetKeyCode() == WXK_RETURN && !relachee) {
        relachee = true;
        lignes = liste->GetItemCount();
      }
      return Event_Skip;
    }
  } filtre(liste);
  bool& relachee = filtre.relachee;
  int& lignesAuRelachement = filtre.lignes;

  // A search that finds one row, then one that finds none.
  const struct {
    const char* texte;
    int lignes;
  } cas[] = {{"[3]", 1}, {"introuvable", 0}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.texte);
    texte->SetValue({});
    Cliquer(texte);
    wxUIActionSimulator sim;
    sim.Text(c.texte);
    ASSERT_TRUE(guitest::WaitFor([&] { return texte->GetValue() == c.texte; }));
    relachee = false;
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(guitest::WaitFor([&] { return relachee; }));
    EXPECT_EQ(lignesAuRelachement, c.lignes);
    EXPECT_TRUE(guitest::WaitFor([&] { return liste->GetItemCount() == c.lignes; }));
    EXPECT_EQ(clicsHop, 0);
  }
}
