// The tooltip helper on real controls: every tip goes and comes back with the switch, a text
// given while the tips are off waits for them, and a control's own line shows either way.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/tooltip.h>

#include "GuiTest.h"
#include "ui/InfoBulles.h"
#include "ui/WxText.h"

namespace {

struct InfoBullesTest : testing::Test {
  wxFrame* frame = nullptr;
  wxButton* a = nullptr;
  wxButton* b = nullptr;
  wxButton* c = nullptr;
  CInfoBulles bulles;

  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "bulles", wxPoint(50, 50), wxSize(400, 200));
    auto* panel = new wxPanel(frame);
    a = new wxButton(panel, wxID_ANY, "a", wxPoint(10, 10));
    b = new wxButton(panel, wxID_ANY, "b", wxPoint(110, 10));
    c = new wxButton(panel, wxID_ANY, "c", wxPoint(210, 10));
    frame->Show();
    ASSERT_TRUE(guitest::WaitFor([&] { return frame->IsShownOnScreen(); }));
  }
  void TearDown() override { frame->Destroy(); }
};

std::string Bulle(const wxWindow* w) { return w->GetToolTip() ? FromWx(w->GetToolTip()->GetTip()) : "(aucune)"; }

}  // namespace

TEST_F(InfoBullesTest, SwitchingOffRemovesEveryTipAndOnBringsThemBack) {
  bulles.Init(true);
  bulles.Ajouter(a, "sauvegarde");
  bulles.Ajouter(b, "lancer la recherche\ncontenant");
  EXPECT_EQ(Bulle(a), "sauvegarde");
  EXPECT_EQ(Bulle(b), "lancer la recherche\ncontenant");  // the text's own break: two lines

  bulles.Activer(false);
  EXPECT_EQ(Bulle(a), "(aucune)");
  EXPECT_EQ(Bulle(b), "(aucune)");
  EXPECT_EQ(bulles.Texte(a), "sauvegarde");  // kept for later

  bulles.Activer(true);
  EXPECT_EQ(Bulle(a), "sauvegarde");
  EXPECT_EQ(Bulle(b), "lancer la recherche\ncontenant");
}

TEST_F(InfoBullesTest, ATextGivenWhileOffWaitsForTheTips) {
  c->SetToolTip("sa propre bulle");  // set by the control's maker before the helper knew it
  bulles.Init(false);
  bulles.Ajouter(a, "options");
  bulles.Ajouter(c, "\xE0 propos de Rivax");
  EXPECT_EQ(Bulle(a), "(aucune)");
  EXPECT_EQ(Bulle(c), "(aucune)");  // off means no tip at all on the controls it keeps
  bulles.Activer(true);
  EXPECT_EQ(Bulle(a), "options");
  EXPECT_EQ(Bulle(c), "\xE0 propos de Rivax");
}

TEST_F(InfoBullesTest, OnlyTheFirstInitSetsTheSwitch) {
  bulles.Ajouter(a, "outils");
  EXPECT_FALSE(bulles.Cree());
  EXPECT_EQ(Bulle(a), "(aucune)");  // nothing shows before the tips are switched on
  bulles.Init(true);
  EXPECT_TRUE(bulles.Cree());
  EXPECT_EQ(Bulle(a), "outils");
  bulles.Init(false);
  EXPECT_TRUE(bulles.Actif());
  EXPECT_EQ(Bulle(a), "outils");
  // ...and none after a switch off either.
  bulles.Activer(false);
  bulles.Init(true);
  EXPECT_FALSE(bulles.Actif());
  EXPECT_EQ(Bulle(a), "(aucune)");
}

TEST_F(InfoBullesTest, ANewTextReplacesTheOldAndAnEmptyOneRemovesTheTip) {
  bulles.Init(true);
  bulles.Ajouter(a, "quickbar");
  bulles.Ajouter(a, "outils");
  EXPECT_EQ(Bulle(a), "outils");
  bulles.Ajouter(a, "");
  EXPECT_EQ(Bulle(a), "(aucune)");
  EXPECT_EQ(bulles.Texte(a), "");
  bulles.Activer(false);
  bulles.Activer(true);
  EXPECT_EQ(Bulle(a), "(aucune)");
}

TEST_F(InfoBullesTest, AControlsOwnLineShowsWhetherTipsAreOnOrOff) {
  wxString entree;
  bulles.Init(true);
  bulles.Ajouter(c, "filtre d'affichage des concours");
  bulles.SetComplement(c, [&] { return entree; });
  EXPECT_EQ(Bulle(c), "filtre d'affichage des concours");  // no line of its own yet

  // Long, yet whole on its line: it is data the user reads, not help text.
  entree = ToWx("concours \xE0 faire aujourd'hui, journaliers et prioritaires compris");
  bulles.Rafraichir(c);
  EXPECT_EQ(Bulle(c), "filtre d'affichage des concours\n" + FromWx(entree));
  bulles.Activer(false);
  EXPECT_EQ(Bulle(c), FromWx(entree));
  entree.clear();
  bulles.Rafraichir(c);
  EXPECT_EQ(Bulle(c), "(aucune)");
  bulles.Activer(true);
  EXPECT_EQ(Bulle(c), "filtre d'affichage des concours");
}

TEST_F(InfoBullesTest, ALongTextIsBrokenToTheTipsWidth) {
  bulles.Init(true);
  const std::string texte = "permet de passer de la base principale \xE0 la secondaire et vice-versa";
  bulles.Ajouter(a, texte);
  const wxString bulle = a->GetToolTipText();
  ASSERT_GT(bulle.Freq('\n'), 0) << Bulle(a);
  wxString rejoint = bulle;
  rejoint.Replace("\n", " ");
  EXPECT_EQ(FromWx(rejoint), texte);
  const wxFont police = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  for (const wxString& ligne : wxSplit(bulle, '\n', '\0')) {
    int x = 0, y = 0;
    a->GetTextExtent(ligne, &x, &y, nullptr, nullptr, &police);
    EXPECT_LE(x, a->FromDIP(kLargeurMaxBulle)) << ligne;
  }
}

TEST_F(InfoBullesTest, AControlDestroyedMeanwhileIsForgotten) {
  bulles.Init(true);
  bulles.Ajouter(a, "sauvegarde");
  bulles.Ajouter(b, "options");
  a->Destroy();
  bulles.Activer(false);
  bulles.Activer(true);
  bulles.Rafraichir(b);
  EXPECT_EQ(Bulle(b), "options");
}
