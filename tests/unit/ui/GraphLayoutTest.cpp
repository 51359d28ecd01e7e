#include <gtest/gtest.h>

#include <algorithm>

#include "ui/GraphLayout.h"

namespace {

// Every character 6 pixels wide; the three fonts of different heights.
GraphTaille Mesure(const std::string& t, GraphPolice p) {
  const int cy = p == GraphPolice::Titre ? 16 : p == GraphPolice::Axe ? 8 : 10;
  return {6 * static_cast<int>(t.size()), cy};
}

std::vector<GraphForme> DeType(const GraphDessin& d, GraphForme::Type type) {
  std::vector<GraphForme> v;
  std::copy_if(d.formes.begin(), d.formes.end(), std::back_inserter(v),
               [&](const GraphForme& f) { return f.type == type; });
  return v;
}

// The value labels of the vertical axis, bottom to top.
std::vector<std::string> Graduations(const GraphDessin& d) {
  std::vector<std::string> v;
  for (const GraphForme& f : DeType(d, GraphForme::Texte)) {
    if (f.texteAxe && f.x1 < d.origineX) v.push_back(f.texte);
  }
  return v;
}

struct Graphe {
  std::vector<std::string> groupes;
  std::vector<MyGraphSeries> series;
  std::vector<MyGraphSeries*> Pointeurs() {
    std::vector<MyGraphSeries*> p;
    for (MyGraphSeries& s : series) p.push_back(&s);
    return p;
  }
  GraphDessin Calculer(int type, int kind, int w = 400, int h = 300) {
    return CalculerGraphe(type, kind, "Titre", groupes, Pointeurs(), w, h, Mesure);
  }
};

Graphe UneSerie(std::initializer_list<int64_t> valeurs) {
  Graphe g;
  g.series.emplace_back("S");
  int i = 0;
  for (int64_t v : valeurs) {
    g.groupes.push_back("g" + std::to_string(i));
    g.series[0].SetValue(i++, v);
  }
  return g;
}

}  // namespace

TEST(GraphLayout, ColoursFromHueLuminanceSaturation) {
  EXPECT_EQ(CouleurHLS(0, 120, 240), 0x0000FFu);    // red in the low byte
  EXPECT_EQ(CouleurHLS(80, 120, 240), 0x00FF00u);
  EXPECT_EQ(CouleurHLS(160, 120, 240), 0xFF0000u);
  EXPECT_EQ(CouleurHLS(130, 160, 240), CouleurHLS(370, 160, 240));  // hue wraps once
}

TEST(GraphLayout, BarsOfOneSeriesFillItsSlotWithoutGaps) {
  Graphe g = UneSerie({3, 0, 1});
  const GraphDessin d = g.Calculer(GRAPHE_BARRES, 1);
  const auto barres = DeType(d, GraphForme::Rectangle);
  ASSERT_EQ(barres.size(), 2u);
  EXPECT_EQ(barres[0].couleur, 0);
  EXPECT_EQ(barres[1].couleur, 2);
  EXPECT_EQ(barres[0].x2, barres[1].x1);                      // adjacent
  EXPECT_EQ(barres[1].x2, d.origineX + d.largeurPlot - 12);   // ends at the slot's right end
  EXPECT_EQ(barres[0].y1, d.origineY - d.hauteurPlot);        // the largest reaches the top
  EXPECT_EQ(barres[1].y1, d.origineY - d.hauteurPlot / 3);
  EXPECT_EQ(barres[0].y2, d.origineY);
  EXPECT_EQ(Graduations(d), (std::vector<std::string>{"1", "2", "3"}));
  // the hit zones answer where the bars are
  const auto p = g.Pointeurs();
  EXPECT_EQ(TexteInfoBulleGraphe(d, 1, g.groupes, p, barres[1].x1 + 1, barres[1].y2 - 1), "g2: 1 lot (25%)");
  EXPECT_EQ(TexteInfoBulleGraphe(d, 1, g.groupes, p, barres[0].x1, barres[0].y1), "g0: 3 lots (75%)");
  EXPECT_EQ(TexteInfoBulleGraphe(d, 1, g.groupes, p, barres[1].x2, barres[1].y2 - 1), "");
  EXPECT_EQ(TexteInfoBulleGraphe(d, 1, g.groupes, p, d.titreLeft + 2, d.titreTop + 2), "\xE7" "a c'est le titre ;o)");
}

TEST(GraphLayout, SeveralSeriesShareTheAxis) {
  Graphe g = UneSerie({4, 2});
  g.series.emplace_back("T");
  g.series[1].SetValue(0, 1);
  g.series.emplace_back("vide");  // no data: takes no slot
  g.series[2].SetValue(1, 0);
  const GraphDessin d = g.Calculer(GRAPHE_BARRES, 1);
  const auto barres = DeType(d, GraphForme::Rectangle);
  ASSERT_EQ(barres.size(), 3u);
  const int usable = d.largeurPlot - 12;
  const int largeur = static_cast<int>((usable / 2 / 2) * 0.7);
  EXPECT_EQ(barres[0].x2 - barres[0].x1, largeur);
  EXPECT_EQ(barres[1].x2, d.origineX + usable / 2);      // first slot
  EXPECT_EQ(barres[2].x1, d.origineX + usable - 2 * largeur);  // second slot, a set of two bars
}

TEST(GraphLayout, AxisLabelsByValueKind) {
  Graphe g = UneSerie({12000, 5000});
  EXPECT_EQ(Graduations(g.Calculer(GRAPHE_BARRES, 13)), (std::vector<std::string>{"2", "4", "7", "9", "12"}));
  EXPECT_EQ(Graduations(g.Calculer(GRAPHE_BARRES, 1)),
            (std::vector<std::string>{"2400", "4800", "7200", "9600", "12000"}));
}

// The value axis reads distinct whole values, lowest at the bottom, each tick at the height
// of the value it reads.
TEST(GraphLayout, AxisLabelsAreDistinctAndStandAtTheirValues) {
  struct Cas {
    const char* quoi;
    int kind;
    std::initializer_list<int64_t> valeurs;
    std::vector<std::string> attendu;
  };
  const Cas cas[] = {
      // one prize in six months: 1000 for its month, the minimal 1 for the others
      {"un lot", 12, {1000, 1, 1, 1, 1, 1}, {"1"}},
      {"trois lots par an", 16, {3000, 1000}, {"1", "2", "3"}},
      {"sept euros", 13, {7000, 2000}, {"1", "2", "4", "5", "7"}},
      {"moins d'un euro", 13, {500}, {}},
      {"comptes simples", 1, {2, 1}, {"1", "2"}},
      {"montants", 1, {12000, 5000}, {"2400", "4800", "7200", "9600", "12000"}},
  };
  for (const Cas& c : cas) {
    Graphe g = UneSerie(c.valeurs);
    const GraphDessin d = g.Calculer(GRAPHE_BARRES, c.kind);
    EXPECT_EQ(Graduations(d), c.attendu) << c.quoi;
    // Each label's tick: the short line across the vertical axis at its height.
    std::vector<int> traits;
    for (const GraphForme& f : DeType(d, GraphForme::Ligne))
      if (f.y1 == f.y2 && f.x1 == d.origineX - 4 && f.x2 == d.origineX + 4) traits.push_back(f.y1);
    ASSERT_EQ(traits.size(), c.attendu.size()) << c.quoi;
    const int64_t diviseur = DiviseurGraphe(c.kind);
    const int64_t plus = *std::max_element(c.valeurs.begin(), c.valeurs.end());
    for (size_t i = 0; i < traits.size(); ++i) {
      const int64_t v = std::stoll(c.attendu[i]) * diviseur;
      EXPECT_EQ(traits[i], d.origineY - static_cast<int>(v * d.hauteurPlot / plus)) << c.quoi << " " << i;
    }
  }
}

TEST(GraphLayout, TooltipValueTexts) {
  struct Cas {
    int kind;
    int64_t valeur;
    int64_t total;
    const char* texte;
  } cas[] = {
      {12, 3000, 4000, "3 lots (75%)"},
      {12, 1000, 4000, "1 lot (25%)"},
      {16, 999, 4000, "0 lot (0%)"},
      {13, 15000, 15000, "15 euros"},
      {14, 4000000000u, 4000000000u, "4000000 euros"},  // beyond 32-bit signed
      {2, 125, 0, "12.5 %"},
      {5, 7, 0, "0.7 %"},
      {3, 4, 0, "4 concours"},
      {6, 1, 0, "1 concours"},
      {4, 30, 0, "30% des concours"},
      {1, 2, 8, "2 lots (25%)"},
      {10, 1, 1, "1 lot (100%)"},
      {99, 0, 0, "0 lot (0%)"},  // total 0 (points of a line chart on the axis)
      {15, -15000, 5000, "-15 euros"},  // a month that cost more than it won
      {13, -999, 0, "0 euros"},
  };
  for (const Cas& c : cas) EXPECT_EQ(TexteValeurGraphe(c.kind, c.valeur, c.total), c.texte) << c.kind;
}

TEST(GraphLayout, NothingToDrawDrawsNothing) {
  Graphe vide;
  EXPECT_TRUE(vide.Calculer(GRAPHE_BARRES, 1).formes.empty());
  vide.series.emplace_back("S");
  vide.groupes = {"a"};
  EXPECT_TRUE(vide.Calculer(GRAPHE_CAMEMBERT, 1).formes.empty());  // a series without values

  // Every value 0: the title and axes, no bar, no slice, no tick, points on the axis.
  Graphe zeros = UneSerie({0, 0, 0});
  for (int type : {GRAPHE_BARRES, GRAPHE_CAMEMBERT, GRAPHE_COURBES}) {
    const GraphDessin d = zeros.Calculer(type, 1);
    EXPECT_TRUE(DeType(d, GraphForme::Rectangle).empty()) << type;
    EXPECT_TRUE(DeType(d, GraphForme::Secteur).empty()) << type;
    EXPECT_TRUE(Graduations(d).empty()) << type;
    for (const GraphForme& f : DeType(d, GraphForme::Ellipse)) EXPECT_EQ(f.y1 + 3, d.origineY);
  }
  // A control too small for a plot keeps to its title.
  Graphe g = UneSerie({1, 2});
  const GraphDessin d = g.Calculer(GRAPHE_BARRES, 1, 20, 20);
  EXPECT_EQ(d.formes.size(), 1u);
}

TEST(GraphLayout, HugeAmountsStayInsideThePlot) {
  Graphe g = UneSerie({4000000000u, 3000000000u, 1});
  for (int type : {GRAPHE_BARRES, GRAPHE_COURBES}) {
    const GraphDessin d = g.Calculer(type, 13);
    for (const GraphForme& f : d.formes) {
      if (f.type != GraphForme::Rectangle && f.type != GraphForme::Ellipse) continue;
      EXPECT_GE(f.y1, d.origineY - d.hauteurPlot - 3) << type;
      EXPECT_LE(f.y1, d.origineY) << type;
    }
    EXPECT_EQ(Graduations(d).back(), "4000000");
  }
  const auto barres = DeType(g.Calculer(GRAPHE_BARRES, 13), GraphForme::Rectangle);
  ASSERT_EQ(barres.size(), 3u);
  EXPECT_LT(barres[0].y1, barres[1].y1);
  // A pie of huge values still closes on itself.
  const auto tranches = DeType(g.Calculer(GRAPHE_CAMEMBERT, 13), GraphForme::Secteur);
  ASSERT_EQ(tranches.size(), 3u);
  EXPECT_EQ(tranches.back().xb, tranches.back().x1);  // back at the left end
}

TEST(GraphLayout, PieSlices) {
  Graphe g = UneSerie({1, 0, 3});
  const GraphDessin d = g.Calculer(GRAPHE_CAMEMBERT, 11);
  const auto tranches = DeType(d, GraphForme::Secteur);
  ASSERT_EQ(tranches.size(), 2u);
  const GraphForme& a = tranches[0];
  const int r = (a.x2 - a.x1) / 2;
  const int cx = a.x1 + r;
  const int cy = (a.y1 + a.y2) / 2;
  EXPECT_EQ(a.xa, a.x1);  // the first slice starts at the left end
  EXPECT_EQ(a.ya, cy);
  EXPECT_EQ(a.xb, cx);    // a quarter turn later: the bottom
  EXPECT_EQ(a.yb, cy + r);
  EXPECT_EQ(tranches[1].couleur, 2);
  const auto p = g.Pointeurs();
  EXPECT_EQ(TexteInfoBulleGraphe(d, 11, g.groupes, p, cx - r / 2, cy + r / 4), "g0: 1 lot (25%)");
  EXPECT_EQ(TexteInfoBulleGraphe(d, 11, g.groupes, p, cx + r / 2, cy - r / 4), "g2: 3 lots (75%)");
  EXPECT_EQ(TexteInfoBulleGraphe(d, 11, g.groupes, p, cx + r + 2, cy), "");  // outside the disc
}

TEST(GraphLayout, PieOfOneValueIsAWholeDisc) {
  Graphe g = UneSerie({0, 5});
  const GraphDessin d = g.Calculer(GRAPHE_CAMEMBERT, 10);
  const auto tranches = DeType(d, GraphForme::Secteur);
  ASSERT_EQ(tranches.size(), 1u);
  const GraphForme& t = tranches[0];
  const int cy = (t.y1 + t.y2) / 2;
  EXPECT_EQ(t.xb, t.x1);
  EXPECT_EQ(t.yb, cy - 1);  // just above the start, so the arc goes all the way round
  const auto p = g.Pointeurs();
  const int cx = (t.x1 + t.x2) / 2;
  for (auto [x, y] : {std::pair{cx, cy}, {cx + 10, cy - 10}, {cx - 10, cy - 2}, {cx, cy + 10}}) {
    EXPECT_EQ(TexteInfoBulleGraphe(d, 10, g.groupes, p, x, y), "g1: 5 lots (100%)") << x << "," << y;
  }
}

TEST(GraphLayout, LinesJoinTheSeriesOfEachGroup) {
  Graphe g;
  g.groupes = {"a", "b"};
  g.series.emplace_back("2019");
  g.series.emplace_back("2020");
  g.series[0].SetValue(0, 10);
  g.series[0].SetValue(1, 0);
  g.series[1].SetValue(0, 5);
  g.series[1].SetValue(1, 10);
  const GraphDessin d = g.Calculer(GRAPHE_COURBES, 3);
  const auto points = DeType(d, GraphForme::Ellipse);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[0].y1 + 3, d.origineY - d.hauteurPlot);
  EXPECT_EQ(points[1].y1 + 3, d.origineY - d.hauteurPlot / 2);
  EXPECT_EQ(points[2].y1 + 3, d.origineY);  // zero on the axis
  EXPECT_EQ(points[2].couleur, 1);
  const auto p = g.Pointeurs();
  EXPECT_EQ(TexteInfoBulleGraphe(d, 3, g.groupes, p, points[3].x1 + 3, points[3].y1 + 3), "b: 10 concours");
  int segments = 0;
  for (const GraphForme& f : DeType(d, GraphForme::Ligne)) segments += f.couleur >= 0;
  EXPECT_EQ(segments, 2);
}

// A month that cost more than it won: its bar hangs below the zero line, the others keep
// their heights above it, and the tooltip gives the negative amount.
TEST(GraphLayout, NegativeBarsHangBelowTheZeroLine) {
  Graphe g = UneSerie({20000, -15000, 5000});
  const GraphDessin d = g.Calculer(GRAPHE_BARRES, 15);
  const auto barres = DeType(d, GraphForme::Rectangle);
  ASSERT_EQ(barres.size(), 3u);
  const int zero = barres[0].y2;
  EXPECT_LT(zero, d.origineY);
  EXPECT_GT(zero, d.origineY - d.hauteurPlot);
  EXPECT_EQ(barres[0].y1, d.origineY - d.hauteurPlot);  // the largest reaches the top
  EXPECT_EQ(barres[1].y1, zero);                        // hangs from the zero line
  EXPECT_EQ(barres[1].y2, d.origineY);                  // the smallest reaches the bottom
  EXPECT_EQ(barres[2].y2, zero);
  EXPECT_NEAR(zero - barres[2].y1, (zero - barres[0].y1) / 4, 1);
  // The horizontal axis is drawn at the zero line.
  bool axe = false;
  for (const GraphForme& f : DeType(d, GraphForme::Ligne)) axe |= f.y1 == zero && f.y2 == zero && f.x2 - f.x1 > 20;
  EXPECT_TRUE(axe);
  EXPECT_EQ(Graduations(d), (std::vector<std::string>{"4", "8", "12", "16", "20", "-3", "-6", "-9", "-12", "-15"}));
  const auto p = g.Pointeurs();
  EXPECT_EQ(TexteInfoBulleGraphe(d, 15, g.groupes, p, barres[1].x1 + 1, barres[1].y2 - 1), "g1: -15 euros");
  // A line chart puts the point below the axis as well; a pie leaves the negative value out.
  const auto points = DeType(g.Calculer(GRAPHE_COURBES, 15), GraphForme::Ellipse);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_GT(points[1].y1, points[2].y1);
  const auto tranches = DeType(g.Calculer(GRAPHE_CAMEMBERT, 15), GraphForme::Secteur);
  ASSERT_EQ(tranches.size(), 2u);
  EXPECT_EQ(tranches[1].couleur, 2);
}

TEST(GraphLayout, SeriesValuesAreSignedAndBounded) {
  MyGraphSeries s("S");
  s.SetValue(0, -15000);
  s.SetValue(2, INT64_MAX);
  EXPECT_EQ(s.GetData(0), -15000);
  EXPECT_EQ(s.GetData(1), 0);
  EXPECT_EQ(s.GetData(2), MyGraphSeries::kValeurMax);
  EXPECT_EQ(s.GetMinDataValue(), -15000);
  EXPECT_EQ(s.GetMaxDataValue(), MyGraphSeries::kValeurMax);
  EXPECT_EQ(s.GetNonZeroElementCount(), 2);
  EXPECT_EQ(s.GetPositiveElementCount(), 1);
}

// The keys go through the values drawn, series after series, each series left to right (or
// round its pie); a zero value, not drawn, is passed over; each says what its tooltip says.
TEST(GraphLayout, TheKeysGoThroughTheValuesDrawn) {
  Graphe g = UneSerie({4, 0, 2});
  g.series.emplace_back("T");
  g.series[1].SetValue(1, 1);
  const auto p = g.Pointeurs();
  using E = std::vector<GraphElement>;
  g.Calculer(GRAPHE_BARRES, 1);
  EXPECT_EQ(ElementsGraphe(p), (E{{0, 0}, {0, 2}, {1, 1}}));
  EXPECT_EQ(TexteElementGraphe(1, g.groupes, p, {0, 2}), "g2: 2 lots (33%)");
  EXPECT_EQ(TexteElementGraphe(1, g.groupes, p, {1, 1}), "g1: 1 lot (100%)");
  EXPECT_EQ(TexteElementGraphe(1, g.groupes, p, {2, 0}), "");  // no such series
  g.Calculer(GRAPHE_CAMEMBERT, 10);
  EXPECT_EQ(ElementsGraphe(p), (E{{0, 0}, {0, 2}, {1, 1}}));
  // A chart too small to draw has nothing to go through.
  g.Calculer(GRAPHE_BARRES, 1, 40, 30);
  EXPECT_EQ(ElementsGraphe(p), E{});
}

// The value chosen from the keyboard: outlined, with its text in a box that stays inside the
// chart, above a bar unless the bar reaches the top, at the middle of a slice.
TEST(GraphLayout, TheChosenValueIsOutlinedWithItsTextBeside) {
  struct Cas {
    const char* quoi;
    int type;
    std::initializer_list<int64_t> valeurs;
    int groupe;
  } cas[] = {
      {"a low bar: the box above it", GRAPHE_BARRES, {1, 4, 1}, 0},
      {"the tallest bar: the box below its top", GRAPHE_BARRES, {1, 4, 1}, 1},
      {"the last bar: the box kept inside on the right", GRAPHE_BARRES, {1, 4, 1}, 2},
      {"a slice", GRAPHE_CAMEMBERT, {1, 3}, 1},
      {"a whole disc", GRAPHE_CAMEMBERT, {0, 5}, 1},
  };
  const int largeur = 400, hauteur = 300;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    Graphe g = UneSerie(c.valeurs);
    GraphDessin d = g.Calculer(c.type, 1, largeur, hauteur);
    const size_t avant = d.formes.size();
    const GraphZone zone = g.series[0].GetTipRegion(c.groupe);
    ASSERT_NE(zone.forme, GraphZone::Aucune);
    const std::string texte = "un texte assez long pour la bulle";
    MarquerElementGraphe(d, zone, texte, largeur, hauteur, Mesure);
    const std::vector<GraphForme> marques(d.formes.begin() + static_cast<long>(avant), d.formes.end());
    const auto bulles = DeType(d, GraphForme::Bulle);
    ASSERT_EQ(bulles.size(), 1u);
    const GraphForme& b = bulles[0];
    EXPECT_EQ(b.texte, texte);
    EXPECT_GE(b.x1, 0);
    EXPECT_GE(b.y1, 0);
    EXPECT_LE(b.x2, largeur);
    EXPECT_LE(b.y2, hauteur);
    EXPECT_EQ(b.x2 - b.x1, Mesure(texte, GraphPolice::Initiale).cx + 8);  // the text fits
    if (c.type == GRAPHE_BARRES) {
      ASSERT_EQ(marques.size(), 2u);
      const GraphForme& contour = marques[0];
      EXPECT_TRUE(contour.surligne);
      EXPECT_EQ(contour.type, GraphForme::Rectangle);
      EXPECT_LT(contour.x1, zone.left);  // around the bar, not over it
      EXPECT_GT(contour.x2, zone.right);
      // Above the bar when there is room: never over its top.
      if (zone.top - (b.y2 - b.y1) - 6 >= 0) {
        EXPECT_LE(b.y2, zone.top - 2);
      } else {
        EXPECT_GE(b.y1, zone.top);
      }
    } else {
      ASSERT_EQ(marques.size(), 4u);  // the arc, its two radii and the box
      EXPECT_EQ(marques[0].type, GraphForme::Secteur);
      EXPECT_TRUE(marques[0].surligne && marques[1].surligne && marques[2].surligne);
      EXPECT_EQ(marques[1].type, GraphForme::Ligne);
      const int cx = (zone.left + zone.right) / 2, cy = (zone.top + zone.bottom) / 2;
      EXPECT_EQ(marques[1].x1, cx);
      EXPECT_EQ(marques[1].y1, cy);
      // The box is on the slice: its text answers there as the tooltip.
      const int mx = (b.x1 + b.x2) / 2, my = (b.y1 + b.y2) / 2;
      if (b.x1 > 0 && b.x2 < largeur) {
        EXPECT_EQ(g.series[0].HitTest(mx, my), c.groupe) << mx << "," << my;
      }
    }
  }
}
