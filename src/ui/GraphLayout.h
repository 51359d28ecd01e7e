#pragma once
// Where a chart draws what: the frame, title, plot area, axes, bars, lines and pie slices
// computed from the data and the control's size, as a list of shapes that the chart
// control then paints. Kept apart from the window so it can be checked without a display.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/MyGraphSeries.h"

enum { GRAPHE_BARRES = 0, GRAPHE_COURBES = 1, GRAPHE_CAMEMBERT = 2 };

// The fonts a chart writes with: the device's own, the title's and the axes'.
enum class GraphPolice { Initiale, Titre, Axe };

struct GraphTaille {
  int cx = 0;
  int cy = 0;
};

struct GraphForme {
  enum Type { Texte, Titre, Ligne, Rectangle, Ellipse, Secteur, Bulle };
  Type type = Texte;
  // Texte: top-left corner in (x1, y1). Titre: centred in the box (x1, y1)-(x2, y2).
  // Ligne: from (x1, y1) to (x2, y2). Rectangle, Ellipse, Secteur: box, x2 and y2 excluded.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // Secteur: from the point (xa, ya) to the point (xb, yb) of the box's ellipse, counter-clockwise.
  // Bulle: a box (x1, y1)-(x2, y2) in the tooltips' colours, its text written at (xa, ya).
  int xa = 0, ya = 0, xb = 0, yb = 0;
  std::string texte;  // cp1252
  GraphPolice police = GraphPolice::Initiale;
  int couleur = -1;       // brush (shapes) or pen (lines) colour index; -1: the current one
  bool texteAxe = false;  // written in the window-text colour
  // Ligne, Rectangle, Ellipse, Secteur: only the line or the outline, thick, in the
  // selection colour (the value chosen from the keyboard).
  bool surligne = false;
};

struct GraphDessin {
  std::vector<GraphForme> formes;
  std::vector<uint32_t> couleurs;  // 0x00BBGGRR, one per group index
  int titreLeft = 0, titreTop = 0, titreRight = 0, titreBottom = 0;
  int largeurPlot = 0, hauteurPlot = 0;
  int origineX = 0, origineY = 0;
};

using GraphMesure = std::function<GraphTaille(const std::string&, GraphPolice)>;

// HLS on the 0-240 scale to a colour 0x00BBGGRR.
uint32_t CouleurHLS(int h, int l, int s);

// Divides values for the axis labels: 1000 for the kinds given in thousandths.
int DiviseurGraphe(int nKind);

// The value as a tooltip writes it for a kind; `total` is the series' total.
std::string TexteValeurGraphe(int nKind, int64_t value, int64_t total);

// Lays the chart out for a client area of `largeur` x `hauteur` and sets each series'
// hit zones. Nothing is drawn when no series holds a value. Bars and lines of negative
// values go below the horizontal axis, which then rises from the plot's bottom; pies
// show the positive values only.
GraphDessin CalculerGraphe(int nType, int nKind, const std::string& titre,
                           const std::vector<std::string>& groupes,
                           const std::vector<MyGraphSeries*>& series, int largeur, int hauteur,
                           const GraphMesure& mesure);

// The tooltip text at a client point after a layout: the title's joke, "group: value",
// or "" elsewhere.
std::string TexteInfoBulleGraphe(const GraphDessin& dessin, int nKind,
                                 const std::vector<std::string>& groupes,
                                 const std::vector<MyGraphSeries*>& series, int x, int y);

// One value of a chart: the series' place in the chart's list and the group.
struct GraphElement {
  int serie = -1;
  int groupe = -1;
  bool operator==(const GraphElement&) const = default;
};

// The values the last layout drew, in the order the keys go through them: series after
// series in the chart's order, and within a series group after group (bars left to right,
// pie slices counter-clockwise from the left).
std::vector<GraphElement> ElementsGraphe(const std::vector<MyGraphSeries*>& series);

// What the tooltip says of one value: "group: value" ("" for a value not in the chart).
std::string TexteElementGraphe(int nKind, const std::vector<std::string>& groupes,
                               const std::vector<MyGraphSeries*>& series, GraphElement element);

// Marks in a layout the value drawn in `zone`, chosen from the keyboard: its outline, and
// beside it a box that says `texte`, kept inside the client area of `largeur` x `hauteur`.
void MarquerElementGraphe(GraphDessin& dessin, const GraphZone& zone, const std::string& texte, int largeur,
                          int hauteur, const GraphMesure& mesure);
