// The prize charts as a user meets them: the first chart of each side at opening, the
// arrows paging each side round, the note that stands for the expenses chart when none was
// entered, Escape closing the window, and a month that cost more than it won drawn below
// the axis with its tooltip.
#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>

#include "StatsDlgSupport.h"
#include "platform/Jours.h"
#include "tools/StatDlg.h"
#include "ui/ModalHelper.h"
#include "ui/MyGraph.h"

namespace {

using namespace statstest;

const int kDroite[5] = {IDC_GRAPHE_MOIS, IDC_GRAPHE_ANNEES, IDC_GRAPHE_VALEURS, IDC_GRAPHE_DEPENSES,
                        IDC_GRAPHE_BILAN};

// The chart ids shown, left side then right side, with 1209 for the note.
std::vector<int> Montres(wxDialog& d) {
  std::vector<int> v;
  for (int id : {IDC_GRAPHE_CATEGORIES, IDC_GRAPHE_TYPES, IDC_GRAPHE_MOIS, IDC_GRAPHE_ANNEES, IDC_GRAPHE_VALEURS,
                 IDC_GRAPHE_DEPENSES, IDC_GRAPHE_BILAN, IDC_GRAPHE_AUCUNE_DEPENSE})
    if (wxWindow* w = d.FindWindow(id); w && w->IsShown()) v.push_back(id);
  return v;
}

TEST(StatDlg, ArrowsPageEachSideRoundAndTheNoteStandsForMissingExpenses) {
  CConcList base;
  base.AddLot(Lot(1, rivax::HeureLocale(2026, 3, 10, 12), LOT_RECU, "20"), false);
  base.AddLot(Lot(2, rivax::HeureLocale(2026, 4, 10, 12), LOT_RECU, "5"), false);
  CStatDlg dlg(nullptr, base);
  const int code = guitest::RunModal(dlg, [&] {
    using V = std::vector<int>;
    EXPECT_EQ(Montres(dlg), (V{IDC_GRAPHE_CATEGORIES, IDC_GRAPHE_MOIS}));
    // Two months of prizes give six months.
    EXPECT_EQ(dlg.Graphe(IDC_GRAPHE_MOIS)->GetDessin().couleurs.size(), 6u);
    auto* droiteSuiv = guitest::Find<wxBitmapButton>(&dlg, IDC_GRAPHE_DROITE_SUIV);
    auto* droitePrec = guitest::Find<wxBitmapButton>(&dlg, IDC_GRAPHE_DROITE_PREC);
    auto* gaucheSuiv = guitest::Find<wxBitmapButton>(&dlg, IDC_GRAPHE_GAUCHE_SUIV);
    auto* gauchePrec = guitest::Find<wxBitmapButton>(&dlg, IDC_GRAPHE_GAUCHE_PREC);
    ASSERT_TRUE(droiteSuiv && droitePrec && gaucheSuiv && gauchePrec);
    for (int page = 1; page <= 5; ++page) {
      Cliquer(droiteSuiv);
      ASSERT_TRUE(guitest::WaitFor([&] { return dlg.PageDroite() == page % 5; })) << page;
      const int attendu = page % 5 == 3 ? IDC_GRAPHE_AUCUNE_DEPENSE : kDroite[page % 5];
      EXPECT_EQ(Montres(dlg), (V{IDC_GRAPHE_CATEGORIES, attendu})) << page;
    }
    Cliquer(droitePrec);  // from the first page back to the last
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg.PageDroite() == 4; }));
    EXPECT_EQ(Montres(dlg), (V{IDC_GRAPHE_CATEGORIES, IDC_GRAPHE_BILAN}));
    Cliquer(gauchePrec);
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg.PageGauche() == 1; }));
    EXPECT_EQ(Montres(dlg), (V{IDC_GRAPHE_TYPES, IDC_GRAPHE_BILAN}));
    Cliquer(gaucheSuiv);
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg.PageGauche() == 0; }));
    EXPECT_EQ(guitest::Find<wxStaticText>(&dlg, IDC_GRAPHE_AUCUNE_DEPENSE)->GetLabel(),
              ToWx("Aucune d\xE9pense n'a \xE9t\xE9 saisie en base ..."));
    Touche(WXK_ESCAPE);
  });
  // Escape closed it, as the close box does.
  EXPECT_EQ(code, wxID_CANCEL);
  EXPECT_FALSE(dlg.IsModal());
}

TEST(StatDlg, AMonthThatCostMoreThanItWonHangsBelowTheAxis) {
  CConcList base;
  base.AddLot(Lot(1, rivax::HeureLocale(2026, 3, 10, 12), LOT_RECU, "20"), false);
  base.AddLot(Lot(2, rivax::HeureLocale(2026, 4, 10, 12), LOT_RECU, "5"), false);
  base.AddLot(Lot(3, rivax::HeureLocale(2026, 4, 11, 12), LOT_RECU, "-20", "FCO"), false);
  CStatDlg dlg(nullptr, base);
  guitest::RunModal(dlg, [&] {
    for (int i = 0; i < 4; ++i) Cliquer(guitest::Find<wxBitmapButton>(&dlg, IDC_GRAPHE_DROITE_SUIV));
    MyGraph* bilan = dlg.Graphe(IDC_GRAPHE_BILAN);
    ASSERT_TRUE(guitest::WaitFor([&] { return bilan->IsShownOnScreen() && !bilan->GetDessin().formes.empty(); }));
    std::vector<GraphForme> barres;
    for (const GraphForme& f : bilan->GetDessin().formes)
      if (f.type == GraphForme::Rectangle) barres.push_back(f);
    ASSERT_EQ(barres.size(), 6u);  // March to August, the empty months with a minimal bar
    EXPECT_EQ(barres[1].y1, barres[0].y2);  // April hangs from the axis March stands on
    EXPECT_GT(barres[1].y2, barres[1].y1 + 10);
    EXPECT_LE(barres[1].y2, bilan->GetDessin().origineY);
    EXPECT_EQ(bilan->TexteInfoBulle(wxPoint(barres[1].x1 + 1, barres[1].y2 - 2)), "avril 2026: -15 euros");
    // The pointer over it shows the same text.
    wxUIActionSimulator sim;
    sim.MouseMove(bilan->ClientToScreen(wxPoint(barres[1].x1 + 1, barres[1].y2 - 2)));
    EXPECT_TRUE(guitest::WaitFor([&] { return bilan->GetToolTipText() == "avril 2026: -15 euros"; }));
    Cliquer(guitest::Find<wxBitmapButton>(&dlg, IDC_GRAPHE_DROITE_PREC));
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg.PageDroite() == 3; }));
    EXPECT_TRUE(dlg.Graphe(IDC_GRAPHE_DEPENSES)->IsShown());  // expenses entered: their chart
    Touche(WXK_ESCAPE);
  });
}

// One prize: the months' and the years' axes read a single "1", not "1, 0, 0, 0, 0".
TEST(StatDlg, OnePrizeReadsOneOnTheAxis) {
  CConcList base;
  base.AddLot(Lot(1, rivax::HeureLocale(2026, 3, 10, 12), LOT_RECU, "20"), false);
  CStatDlg dlg(nullptr, base);
  guitest::RunModal(dlg, [&] {
    auto graduations = [&](int id) {
      std::vector<std::string> v;
      MyGraph* g = dlg.Graphe(id);
      for (const GraphForme& f : g->GetDessin().formes)
        if (f.type == GraphForme::Texte && f.texteAxe && f.x1 < g->GetDessin().origineX) v.push_back(f.texte);
      return v;
    };
    MyGraph* mois = dlg.Graphe(IDC_GRAPHE_MOIS);
    ASSERT_TRUE(guitest::WaitFor([&] { return mois->IsShownOnScreen() && !mois->GetDessin().formes.empty(); }));
    EXPECT_EQ(graduations(IDC_GRAPHE_MOIS), std::vector<std::string>{"1"});
    Cliquer(guitest::Find<wxBitmapButton>(&dlg, IDC_GRAPHE_DROITE_SUIV));
    MyGraph* annees = dlg.Graphe(IDC_GRAPHE_ANNEES);
    ASSERT_TRUE(guitest::WaitFor([&] { return annees->IsShownOnScreen() && !annees->GetDessin().formes.empty(); }));
    EXPECT_EQ(graduations(IDC_GRAPHE_ANNEES), std::vector<std::string>{"1"});
    guitest::SaveScreenshot("graphes_un_lot");
    Touche(WXK_ESCAPE);
  });
}

}  // namespace
