// Launching from the main window as a user does it: a row selected, a click on the launch
// button or a double click on the row; the contest window (a recording stand-in made
// through the directory's factory) gets its command sequence, shows itself at the left
// edge, and its return updates the row in the list.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "app/MessagesFenetres.h"
#include "contestwindow/FenetreConcours.h"
#include "contestwindow/IdsFenetreConcours.h"
#include "contestwindow/ToolTipDlg.h"
#include "database/CleConcours.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/RivaxDlg.h"
#include "ui/RepertoireFenetres.h"
#include "ui/WxText.h"

namespace {

// A contest window that only records: made hidden with the first title, shown at the
// display command, registered in the directory for as long as it lives.
class FenetreEnregistreuse : public wxFrame, public IRecepteurMessages {
 public:
  FenetreEnregistreuse() : wxFrame(nullptr, wxID_ANY, "[...]", wxDefaultPosition, wxSize(220, 160)) {
    handle = CRepertoireFenetres::Instance().Enregistrer(this, [this] { return FromWx(GetTitle()); }, this);
  }
  ~FenetreEnregistreuse() override { CRepertoireFenetres::Instance().Retirer(handle); }
  void RecevoirMessage(const std::string& texte) override {
    recus.push_back(texte);
    const auto m = CopyDataMessage::LireVersConcours(texte);
    if (m && m->commande == CWC_CLE) cle = CopyDataMessage::LireNombre(m->payload, 0);
    if (m && m->commande == CWC_AFFICHER) {
      titrePrincipal = m->payload;
      Show();
    }
  }
  std::vector<std::string> recus;
  std::string titrePrincipal;
  int32_t cle = 0;
  int handle = 0;
};

struct LancementFenetre : testing::Test {
  mwtest::Session s;
  mwtest::Fenetre f;
  CRivaxDlg* dlg = nullptr;
  std::vector<FenetreEnregistreuse*> faites;

  void SetUp() override {
    mwtest::EcrireSessionLancement(s.data.Path(), 3);
    dlg = f.Ouvrir();
    ASSERT_TRUE(dlg->DemarrageReussi());
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen() && dlg->Liste()->GetItemCount() == 3; }));
    DefinirFabriqueFenetreConcours([this](wxWindow*) {
      faites.push_back(new FenetreEnregistreuse());
      return faites.back()->handle;
    });
  }
  void TearDown() override {
    DefinirFabriqueFenetreConcours({});
    for (wxWindow* w : wxTopLevelWindows)
      if (dynamic_cast<FenetreEnregistreuse*>(w)) w->Destroy();
    guitest::Pump();
  }
  wxPoint CentreLigne(int ligne) {
    wxRect r;
    dlg->Liste()->GetItemRect(ligne, r);
    return dlg->Liste()->ClientToScreen(wxPoint(r.x + r.width / 3, r.y + r.height / 2));
  }
};

}  // namespace

TEST_F(LancementFenetre, LaunchButtonOpensTheContestWindowAndItsReturnUpdatesTheRow) {
  CListeConcours* liste = dlg->Liste();
  ASSERT_TRUE(liste->SelectionnerLigne(1));
  const uint32_t cle = liste->CleDeLigne(1);
  wxWindow* lancer = dlg->FindWindow(IDC_LANCER);
  ASSERT_NE(lancer, nullptr);
  ASSERT_TRUE(guitest::WaitFor([&] { return lancer->IsEnabled(); }));

  wxUIActionSimulator sim;
  const wxRect r = lancer->GetScreenRect();
  sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
  guitest::Pump();
  sim.MouseClick();
  ASSERT_TRUE(guitest::WaitFor([&] { return faites.size() == 1 && faites[0]->IsShownOnScreen(); }));
  FenetreEnregistreuse* fc = faites[0];

  // The whole sequence, for the selected contest, with both identities, closed last.
  EXPECT_EQ(static_cast<uint32_t>(fc->cle), cle);
  ASSERT_FALSE(fc->recus.empty());
  EXPECT_EQ(fc->recus.front(), "01|" + std::to_string(static_cast<int32_t>(cle)));
  EXPECT_EQ(fc->recus.back(), "-1|");
  EXPECT_EQ(std::count(fc->recus.begin(), fc->recus.end(), std::string("06|2")), 1);
  EXPECT_EQ(fc->recus.size(), 6u + 24u + 5u);
  // Beside the list, at the left edge and the top.
  EXPECT_EQ(fc->GetScreenPosition(), wxPoint(0, 0));
  EXPECT_EQ(dlg->NbFenetresConcours(), 1);

  // The window's return: identity 1 played, verdict done.
  RetourConcours retour;
  retour.cle = fc->cle;
  retour.etats = {{1, 0}, {2, -1}};
  retour.verdict = MWC_FAIT;
  EXPECT_EQ(CRepertoireFenetres::Instance().EnvoyerParTitre(fc->titrePrincipal,
                                                            CopyDataMessage::MessagesRetour(retour)),
            1u);
  const CConcours c = g_pConcList->GetConcoursCle(CleDeListe(cle));
  EXPECT_TRUE(c.m_flags & CONC_FAIT);
  EXPECT_EQ(c.m_nbLoginsMarques, 1);
  const int32_t ligne = liste->LigneDeCle(cle);
  if (ligne >= 0) {
    EXPECT_EQ(liste->TexteCellule(ligne, 16), "fait");
  }

  // However it closes, the window leaves the count.
  fc->Destroy();
  EXPECT_TRUE(guitest::WaitFor([&] { return dlg->NbFenetresConcours() == 0; }));
}

TEST_F(LancementFenetre, DoubleClickOnARowLaunchesIt) {
  CListeConcours* liste = dlg->Liste();
  const uint32_t cle = liste->CleDeLigne(2);
  wxUIActionSimulator sim;
  sim.MouseMove(CentreLigne(2));
  guitest::Pump();
  sim.MouseDblClick();
  ASSERT_TRUE(guitest::WaitFor([&] { return faites.size() == 1 && faites[0]->IsShownOnScreen(); }));
  EXPECT_EQ(static_cast<uint32_t>(faites[0]->cle), cle);
  // The title the contest window keeps finds the main window again.
  EXPECT_EQ(CRepertoireFenetres::Instance().ParPrefixeTitre(faites[0]->titrePrincipal).size(), 1u);
}

TEST_F(LancementFenetre, WithoutContestWindowNothingIsSent) {
  DefinirFabriqueFenetreConcours({});
  ASSERT_TRUE(dlg->Liste()->SelectionnerLigne(0));
  dlg->ExecuterCommande(IDM_LANCER_CONCOURS);
  guitest::Pump();
  EXPECT_TRUE(faites.empty());
  EXPECT_EQ(dlg->NbFenetresConcours(), 0);
}

// The real contest window: launched from the list, it shows the contest beside the list;
// an identity marked there and "Concours fait" come back into the base and the row.
TEST_F(LancementFenetre, RealContestWindowMarksAnIdentityAndDone) {
  InstallerFenetreConcours(g_config);
  CListeConcours* liste = dlg->Liste();
  ASSERT_TRUE(liste->SelectionnerLigne(0));
  const uint32_t cle = liste->CleDeLigne(0);
  const CCleConcours k = CleDeListe(cle);
  dlg->ExecuterCommande(IDM_LANCER_CONCOURS);

  CToolTipDlg* fc = nullptr;
  ASSERT_TRUE(guitest::WaitFor([&] {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* t = dynamic_cast<CToolTipDlg*>(w); t && t->IsShownOnScreen()) fc = t;
    return fc != nullptr;
  }));
  const std::string site = g_pConcList->GetConcoursCle(k).m_site.str();
  EXPECT_EQ(FromWx(fc->GetTitle()), "[" + std::to_string(k.m_ident) + "] " + site);
  EXPECT_EQ(fc->GetScreenPosition().x, 0);
  EXPECT_EQ(dlg->NbFenetresConcours(), 1);

  // Double click on the first identity: free -> played.
  auto* logins = dynamic_cast<wxListCtrl*>(fc->FindWindow(idconc::kLogins));
  ASSERT_NE(logins, nullptr);
  ASSERT_TRUE(guitest::WaitFor([&] { return logins->IsShownOnScreen() && logins->GetItemCount() == 2; }));
  wxRect r;
  ASSERT_TRUE(logins->GetItemRect(0, r));
  wxUIActionSimulator sim;
  sim.MouseMove(logins->ClientToScreen(wxPoint(r.x + 20, r.y + r.height / 2)));
  guitest::Pump();
  sim.MouseDblClick();
  ASSERT_TRUE(guitest::WaitFor([&] { return FromWx(logins->GetItemText(0, 1)) == "a jou\xE9"; }));

  wxWindow* fait = fc->FindWindow(idconc::kFait);
  ASSERT_NE(fait, nullptr);
  const wxRect rf = fait->GetScreenRect();
  sim.MouseMove(rf.x + rf.width / 2, rf.y + rf.height / 2);
  guitest::Pump();
  sim.MouseClick();
  ASSERT_TRUE(guitest::WaitFor([&] { return (g_pConcList->GetConcoursCle(k).m_flags & CONC_FAIT) != 0; }));
  EXPECT_EQ(g_pConcList->GetConcoursCle(k).m_nbLoginsMarques, 1);
  const int32_t ligne = liste->LigneDeCle(cle);
  if (ligne >= 0) {
    EXPECT_EQ(liste->TexteCellule(ligne, 16), "fait");
  }
  EXPECT_TRUE(guitest::WaitFor([&] { return dlg->NbFenetresConcours() == 0; }));
}
