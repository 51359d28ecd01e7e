// The prize charts as a user meets them: the first chart of each side at opening, the
// arrows paging each side round, the note that stands for the expenses chart when none was
// entered, Escape closing the window, a month that cost more than it won drawn below
// the axis with its tooltip, and every value of the charts read from the keyboard alone.
#include <gtest/gtest.h>

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <optional>
#include <tuple>

#include <wx/bmpbuttn.h>
#include <wx/settings.h>

#include "GestionnaireFenetres.h"
#include "StatsDlgSupport.h"
#include "Tabulation.h"
#include "TouchesX11.h"
#include "EchapPopups.h"
#include "platform/Cp1252.h"
#include "platform/Jours.h"
#include "support/PopupsX11.h"
#include "tools/StatDlg.h"
#include "ui/FonctionToolkit.h"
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

// What a screen reader reads of a control: its accessible name and description (cp1252).
struct Accessible {
  std::string nom, description;
};
Accessible LireAccessible(wxWindow* w) {
  using Objet = void* (*)(void*);
  using Texte = const char* (*)(void*);
  static const auto objet = rivax::FonctionToolkit<Objet>("gtk_widget_get_accessible");
  static const auto nom = rivax::FonctionToolkit<Texte>("atk_object_get_name");
  static const auto description = rivax::FonctionToolkit<Texte>("atk_object_get_description");
  Accessible a;
  void* o = objet && w && w->GetHandle() ? objet(w->GetHandle()) : nullptr;
  if (!o || !nom || !description) return {"<no accessible object>", ""};
  if (const char* t = nom(o)) a.nom = rivax::Utf8ToCp1252(t);
  if (const char* t = description(o)) a.description = rivax::Utf8ToCp1252(t);
  return a;
}

bool Proche(const wxColour& a, const wxColour& b) {
  return std::abs(a.Red() - b.Red()) < 40 && std::abs(a.Green() - b.Green()) < 40 && std::abs(a.Blue() - b.Blue()) < 40;
}

// The shapes that mark the value chosen from the keyboard: its box, its outline.
const GraphForme* Bulle(MyGraph* g) {
  for (const GraphForme& f : g->GetDessin().formes)
    if (f.type == GraphForme::Bulle) return &f;
  return nullptr;
}
// A point of the outline on the screen: the left side of a bar's frame, the middle of a
// slice's first radius.
std::optional<wxPoint> PointContour(MyGraph* g) {
  for (const GraphForme& f : g->GetDessin().formes) {
    if (f.surligne && f.type == GraphForme::Rectangle) return g->ClientToScreen(wxPoint(f.x1, (f.y1 + f.y2) / 2));
    if (f.surligne && f.type == GraphForme::Ligne) return g->ClientToScreen(wxPoint((f.x1 + f.x2) / 2, (f.y1 + f.y2) / 2));
  }
  return std::nullopt;
}

// The colour the X server shows at a point of the screen.
wxColour PixelX11(const wxPoint& p) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return wxColour();
  wxColour c;
  if (XImage* image = XGetImage(d, DefaultRootWindow(d), p.x, p.y, 1, 1, AllPlanes, ZPixmap)) {
    const unsigned long pixel = XGetPixel(image, 0, 0);
    auto canal = [pixel](unsigned long masque) {
      int decalage = 0;
      while (masque && !((masque >> decalage) & 1)) ++decalage;
      return masque ? static_cast<unsigned char>(((pixel & masque) >> decalage) * 255 / (masque >> decalage)) : 0;
    };
    c = wxColour(canal(image->red_mask), canal(image->green_mask), canal(image->blue_mask));
    XDestroyImage(image);
  }
  XCloseDisplay(d);
  return c;
}

}  // namespace

// A keyboard user, the pointer far away: Tab brings the keyboard to a chart; Right or Down
// goes from value to value (never round past the last), Left or Up back, Home and End to the
// ends, Space says the chosen one again; each value shows outlined on the screen with the
// text its tooltip has, in a box beside it and in what a screen reader reads. Leaving the
// chart takes the marks away; the Menu key opens nothing (the charts have no menu); Escape
// still closes the window.
TEST(StatDlgClavier, TheKeysGoThroughEveryValueAndSayWhatTheTooltipSays) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  testsupport::PopupsX11 x;
  ASSERT_TRUE(x.Ok());
  x.DeplacerPointeur(1590, 1190);
  CConcList base;
  base.AddLot(Lot(1, rivax::HeureLocale(2026, 3, 10, 12), LOT_RECU, "20", "JOU"), false);
  base.AddLot(Lot(2, rivax::HeureLocale(2026, 3, 12, 12), LOT_RECU, "20", "JOU"), false);
  base.AddLot(Lot(3, rivax::HeureLocale(2026, 3, 14, 12), LOT_RECU, "5", "ALM"), false);
  base.AddLot(Lot(4, rivax::HeureLocale(2026, 4, 10, 12), LOT_RECU, "5", "LIV"), false);
  // The values in the keys' order: the slices counter-clockwise from the left, the bars left
  // to right (two months of prizes give six, the empty ones with a minimal bar).
  const std::vector<std::string> parts = {"Alimentation: 1 lot (25%)", "Jouets: 2 lots (50%)",
                                          "Livres / BD: 1 lot (25%)"};
  const std::vector<std::string> mois = {"mars 2026: 3 lots (75%)", "avril 2026: 1 lot (25%)",
                                         "mai 2026: 0 lot (0%)",    "juin 2026: 0 lot (0%)",
                                         "juillet 2026: 0 lot (0%)", "ao\xFBt 2026: 0 lot (0%)"};
  CStatDlg dlg(nullptr, base);
  const int code = guitest::RunModal(dlg, [&] {
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg.IsActive(); }));
    const wxColour surligne = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const wxColour infobk = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK);
    const wxColour fondBulle(infobk.Red(), infobk.Green(), infobk.Blue());  // drawn opaque
    // Tab until the keyboard is in `graphe`.
    auto atteindre = [&](MyGraph* graphe) {
      for (int i = 0; i < 12 && guitest::FocusDans(&dlg) != graphe; ++i) {
        wxWindow* avant = guitest::FocusDans(&dlg);
        guitest::AppuyerX11(XK_Tab);
        guitest::WaitFor([&] { return guitest::FocusDans(&dlg) != avant; });
      }
      return guitest::FocusDans(&dlg) == graphe;
    };
    // A key, then what the chart says once it changed (or the bound passed).
    auto touche = [&](MyGraph* g, KeySym k) {
      const std::string avant = LireAccessible(g).description;
      guitest::AppuyerX11(k);
      guitest::WaitFor([&] { return LireAccessible(g).description != avant; }, 3000);
      return LireAccessible(g).description;
    };
    // The outline and the box of the chosen value show on the screen where the chart drew
    // them, the box saying the same.
    auto marqueVisible = [&](MyGraph* g, const std::string& texte) {
      guitest::WaitFor([&] { return Bulle(g) && Bulle(g)->texte == texte; }, 3000);
      const GraphForme* bulle = Bulle(g);
      const std::optional<wxPoint> p = PointContour(g);
      if (!bulle || !p) return ::testing::AssertionFailure() << "no mark drawn";
      if (bulle->texte != texte) return ::testing::AssertionFailure() << "the box says " << bulle->texte;
      const wxPoint b = g->ClientToScreen(wxPoint(bulle->x1 + 2, (bulle->y1 + bulle->y2) / 2));
      for (const auto& [point, couleur, quoi] : {std::tuple{*p, surligne, "outline"}, std::tuple{b, fondBulle, "box"}}) {
        if (!guitest::WaitFor([&] { return Proche(PixelX11(point), couleur); }, 3000))
          return ::testing::AssertionFailure() << "no " << quoi << " on the screen at " << point.x << "," << point.y
                                               << ": " << PixelX11(point).GetAsString(wxC2S_HTML_SYNTAX) << " for "
                                               << couleur.GetAsString(wxC2S_HTML_SYNTAX) << " (toolkit: "
                                               << guitest::ScreenPixel(point).GetAsString(wxC2S_HTML_SYNTAX) << ")";
      }
      return ::testing::AssertionSuccess();
    };

    struct Cas {
      int id;
      KeySym suivant, precedent;
      const std::vector<std::string>& textes;
      const char* titre;
    };
    for (const Cas& c : {Cas{IDC_GRAPHE_CATEGORIES, XK_Right, XK_Left, parts, "R\xE9partition des lots"},
                         Cas{IDC_GRAPHE_MOIS, XK_Down, XK_Up, mois, "Evolution des lots chaque mois"}}) {
      SCOPED_TRACE(c.titre);
      MyGraph* g = dlg.Graphe(c.id);
      ASSERT_TRUE(guitest::WaitFor([&] { return g->IsShownOnScreen() && !g->GetDessin().formes.empty(); }));
      ASSERT_TRUE(atteindre(g)) << "Tab does not reach the chart";
      EXPECT_EQ(LireAccessible(g).nom, c.titre);
      EXPECT_EQ(LireAccessible(g).description, "");
      EXPECT_EQ(Bulle(g), nullptr);
      std::vector<std::string> lus;
      for (size_t i = 0; i < c.textes.size(); ++i) {
        lus.push_back(touche(g, c.suivant));
        EXPECT_TRUE(marqueVisible(g, lus.back())) << i;
      }
      EXPECT_EQ(lus, c.textes);
      const size_t n = c.textes.size();
      // Past the last value the key stays there: back one is the one before the last.
      guitest::AppuyerX11(c.suivant);
      EXPECT_EQ(touche(g, c.precedent), c.textes[n - 2]);
      EXPECT_EQ(touche(g, XK_Home), c.textes[0]);
      EXPECT_TRUE(marqueVisible(g, c.textes[0]));
      EXPECT_EQ(touche(g, XK_End), c.textes[n - 1]);
      EXPECT_TRUE(marqueVisible(g, c.textes[n - 1]));
      EXPECT_EQ(touche(g, c.precedent), c.textes[n - 2]);
      // Space says it again and keeps it.
      guitest::AppuyerX11(XK_space);
      guitest::Pump();
      EXPECT_EQ(LireAccessible(g).description, c.textes[n - 2]);
      guitest::SaveScreenshot("graphes_clavier_" + std::to_string(c.id));
      // No menu: the Menu key opens nothing, and the chart keeps the keyboard.
      guitest::AppuyerX11(XK_Menu);
      EXPECT_FALSE(guitest::WaitFor([&] { return guitest::PopupsOuvertes(x) > 0; }, 1000));
      EXPECT_EQ(guitest::FocusDans(&dlg), g);
    }
    // The first chart, left, has no marks any more.
    MyGraph* parts1 = dlg.Graphe(IDC_GRAPHE_CATEGORIES);
    EXPECT_EQ(LireAccessible(parts1).description, "");
    EXPECT_TRUE(guitest::WaitFor([&] { return Bulle(parts1) == nullptr && !PointContour(parts1); }));
    guitest::AppuyerX11(XK_Escape);
  });
  EXPECT_EQ(code, wxID_CANCEL);
  EXPECT_FALSE(dlg.IsModal());
}
