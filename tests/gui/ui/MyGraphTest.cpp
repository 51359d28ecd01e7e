/*
 * Builds a bar chart or pie from a small series and checks three things against each other: the
 * layout the chart reports, the pixels it paints and the tooltip text it gives. The fixture puts
 * one chart in a real frame, and the tests then change its type or values. Most pixel checks paint
 * into a white bitmap, read the shapes from GetDessin afterwards and sample points worked out from
 * those shapes, so no bar or slice position is written into a test. Screen and mouse checks poll
 * with WaitFor, because painting and tooltips follow events.
 */
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "ui/MyGraph.h"

namespace {

wxColour Pixel(const wxImage& image, int x, int y) {
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// The chart painted into a white bitmap of the given size.
wxImage PeindreSurBlanc(MyGraph& graphe, const wxSize& taille) {
  wxBitmap bitmap(taille.x, taille.y, 24);
  {
    // The inner block ends the memory DC, which releases the bitmap before its pixels are
    // converted.
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    graphe.Dessiner(dc, taille);
  }
  return bitmap.ConvertToImage();
}

// The packed colour holds red in the low byte, then green, then blue: 0xFF8000 gives red 0, green
// 128, blue 255. The index must be a valid group, as nothing checks it here.
wxColour CouleurGroupe(const GraphDessin& d, int i) {
  const uint32_t c = d.couleurs[static_cast<size_t>(i)];
  return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

struct MyGraphTest : testing::Test {
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "stats", wxPoint(40, 40), wxSize(500, 400));
    auto* panel = new wxPanel(frame);
    graph = new MyGraph(panel, wxID_ANY, GRAPHE_BARRES, wxPoint(10, 10), wxSize(400, 300));
    graph->AddSeries(&serie);
    graph->SetValueKind(12);
    graph->SetTitle("Lots par type");
    // The total is 4000, so the tests expect 75% for "tirage" and 25% for "jeu". The zero in the
    // middle gives a group that has an index but no bar.
    for (auto [label, valeur] : {std::pair{"tirage", 3000u}, {"instant", 0u}, {"jeu", 1000u}}) {
      const int g = graph->AddGroup(label);
      graph->SetGroupLabel(g, label);
      serie.SetValue(g, valeur);
    }
    frame->Show();
    // A failed ASSERT here makes gtest skip the test body, but TearDown still deletes the frame.
    ASSERT_TRUE(guitest::WaitFor([&] { return graph->IsShownOnScreen(); }));
  }
  // The chart goes before its series, as the chart asks of its callers: a frame left for
  // later could still paint (losing the keyboard repaints it) once `serie` is gone.
  void TearDown() override { delete frame; }

  wxFrame* frame = nullptr;
  MyGraph* graph = nullptr;
  MyGraphSeries serie{"2026"};
};

}  // namespace

TEST_F(MyGraphTest, BarsArePaintedWhereTheLayoutSays) {
  const wxImage image = PeindreSurBlanc(*graph, wxSize(400, 300));
  const GraphDessin& d = graph->GetDessin();
  // These are copies of the shapes, so they stay valid when the chart is painted again further
  // down.
  std::vector<GraphForme> barres;
  for (const GraphForme& f : d.formes) {
    if (f.type == GraphForme::Rectangle) barres.push_back(f);
  }
  // Three groups but two bars: "instant" is worth 0. The bars keep their group's colour index,
  // hence 0 and 2 below, not 0 and 1.
  ASSERT_EQ(barres.size(), 2u);
  for (const GraphForme& b : barres) {
    EXPECT_EQ(Pixel(image, (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2), CouleurGroupe(d, b.couleur));
    EXPECT_EQ(Pixel(image, b.x1 + 2, b.y1 + 2), CouleurGroupe(d, b.couleur));  // fills up to its top
    EXPECT_EQ(Pixel(image, (b.x1 + b.x2) / 2, b.y1 - 3), *wxWHITE);             // and no higher
  }
  EXPECT_EQ(barres[0].couleur, 0);
  EXPECT_EQ(barres[1].couleur, 2);
  EXPECT_EQ(Pixel(image, barres[1].x2 + 3, barres[1].y2 - 3), *wxWHITE);  // nothing right of the set
  EXPECT_EQ(Pixel(image, d.origineX, d.origineY - d.hauteurPlot / 2), *wxBLACK);  // the value axis

  // The same on screen.
  graph->Refresh();
  guitest::Pump();
  const GraphForme& b = barres[0];
  // The bitmap had the control's own 400 by 300, so the layout's coordinates also serve as client
  // coordinates.
  const wxPoint centre = graph->ClientToScreen(wxPoint((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2));
  EXPECT_TRUE(guitest::WaitFor([&] { return guitest::ScreenPixel(centre) == CouleurGroupe(d, 0); }));
}

TEST_F(MyGraphTest, TooltipsNameTheValueUnderTheMouse) {
  graph->Refresh();
  // The layout is filled by painting, so the shapes can't be read until the refresh has been
  // handled.
  ASSERT_TRUE(guitest::WaitFor([&] { return !graph->GetDessin().formes.empty(); }));
  // A copy on purpose: barre points into it, and must stay valid if the window repaints while the
  // mouse moves.
  const GraphDessin d = graph->GetDessin();
  const GraphForme* barre = nullptr;
  for (const GraphForme& f : d.formes) {
    if (f.type == GraphForme::Rectangle && f.couleur == 2) barre = &f;
  }
  ASSERT_NE(barre, nullptr);
  wxUIActionSimulator sim;
  sim.MouseMove(graph->ClientToScreen(wxPoint(barre->x1 + 5, barre->y2 - 5)));
  EXPECT_TRUE(guitest::WaitFor([&] { return graph->GetToolTipText() == "jeu: 1 lot (25%)"; }));
  sim.MouseMove(graph->ClientToScreen(wxPoint(d.titreLeft + 5, d.titreTop + 3)));
  EXPECT_TRUE(guitest::WaitFor([&] { return graph->GetToolTipText() == wxString::FromUTF8("ça c'est le titre ;o)"); }));
  // A point right of the axis and just under the title, on neither. The tooltip held the title's
  // text a moment ago, so this also shows that it gets cleared.
  sim.MouseMove(graph->ClientToScreen(wxPoint(d.origineX + 3, d.titreBottom + 3)));
  EXPECT_TRUE(guitest::WaitFor([&] { return graph->GetToolTipText().empty(); }));
}

TEST_F(MyGraphTest, PieOfOneValueFillsTheDisc) {
  graph->SetGraphType(GRAPHE_CAMEMBERT);
  graph->SetValueKind(10);
  // With "tirage" at 0 and "instant" already 0, "jeu" holds 7 out of 7 and its slice is the whole
  // disc.
  serie.SetValue(0, 0);
  serie.SetValue(2, 7);
  const wxImage image = PeindreSurBlanc(*graph, wxSize(400, 300));
  const GraphDessin& d = graph->GetDessin();
  const GraphForme* disque = nullptr;
  for (const GraphForme& f : d.formes) {
    if (f.type == GraphForme::Secteur) disque = &f;
  }
  ASSERT_NE(disque, nullptr);
  const int cx = (disque->x1 + disque->x2) / 2;
  const int cy = (disque->y1 + disque->y2) / 2;
  const int r = (disque->x2 - disque->x1) / 2;
  // The start radius is drawn with the pen; every other point of the disc is the slice.
  for (auto [dx, dy] : {std::pair{0, r / 2}, {r / 2, 0}, {0, -r / 2}, {-r / 2, r / 4}, {-r / 2, -r / 4}}) {
    EXPECT_EQ(Pixel(image, cx + dx, cy + dy), CouleurGroupe(d, 2)) << dx << "," << dy;
  }
  // Two pixels above the start radius the tooltip must already answer for the slice.
  EXPECT_EQ(graph->TexteInfoBulle(wxPoint(cx - r / 2, cy - 2)), "jeu: 7 lots (100%)");
}

TEST_F(MyGraphTest, NothingToShowPaintsNothing) {
  MyGraphSeries vide("vide");
  // The parent is the panel made in SetUp, the frame's first child.
  MyGraph* autre = new MyGraph(frame->GetChildren().front(), wxID_ANY, GRAPHE_BARRES, wxPoint(0, 0), wxSize(200, 100));
  autre->SetTitle("jamais vu");
  autre->AddSeries(&vide);
  const wxImage image = PeindreSurBlanc(*autre, wxSize(200, 100));
  int nonBlancs = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) nonBlancs += Pixel(image, x, y) != *wxWHITE;
  }
  EXPECT_EQ(nonBlancs, 0);
  // Destroyed here, while its series still exists, for the same reason as in TearDown.
  autre->Destroy();
}

TEST_F(MyGraphTest, PieSlicesShowWhereTheirTooltipsAnswer) {
  graph->SetGraphType(GRAPHE_CAMEMBERT);
  // 3000 and 1000: "tirage" turns three quarters from the left end counter-clockwise,
  // "jeu" fills the last quarter, top left.
  const wxImage image = PeindreSurBlanc(*graph, wxSize(400, 300));
  const GraphDessin& d = graph->GetDessin();
  const GraphForme* tranche = nullptr;
  for (const GraphForme& f : d.formes) {
    // The last sector found will do, whichever group it belongs to: only the disc's centre and
    // radius are taken from it.
    if (f.type == GraphForme::Secteur) tranche = &f;
  }
  ASSERT_NE(tranche, nullptr);
  const int cx = (tranche->x1 + tranche->x2) / 2;
  const int cy = (tranche->y1 + tranche->y2) / 2;
  const int r = (tranche->x2 - tranche->x1) / 2;
  struct Point {
    int dx, dy, groupe;
  } points[] = {{-r / 2, r / 2, 0}, {r / 2, r / 2, 0}, {r / 2, -r / 2, 0}, {-r / 2, -r / 2, 2}};
  for (const Point& p : points) {
    EXPECT_EQ(Pixel(image, cx + p.dx, cy + p.dy), CouleurGroupe(d, p.groupe)) << p.dx << "," << p.dy;
    EXPECT_EQ(graph->TexteInfoBulle(wxPoint(cx + p.dx, cy + p.dy)),
              p.groupe == 0 ? "tirage: 3 lots (75%)" : "jeu: 1 lot (25%)");
  }
}
