/*
 * Computes a bar, curve or pie chart as a list of shapes in pixel coordinates, without painting
 * anything; text sizes come from a callback. CalculerGraphe also stores in the series a hit zone
 * for each bar, dot or slice it lays out. The tooltip lookup and the element listing read those
 * zones back, so they answer for the last layout computed on the same series. MarquerElementGraphe
 * then appends an outline and a text box for one zone to the finished list.
 */
#include "ui/GraphLayout.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// Kinds that behave alike, by what they change.
int KindCouleurs(int nKind) {
  return (nKind == 2 || nKind == 5 || nKind == 11) ? nKind : 1;
}

// One colour channel at position x on a hue circle of 240 units: it climbs from m1 to m2 over 0 to
// 40, holds until 120, falls back by 160 and stays at m1. A negative x, from the blue channel's
// shift of -80, stands for 160 to 239, where the channel is m1 anyway. The +20 rounds the division
// by 40.
int Canal(int m1, int m2, int x) {
  if (x > 240) x -= 240;
  if (x < 0) return m1;
  if (x < 40) return m1 + ((m2 - m1) * x + 20) / 40;
  if (x < 120) return m2;
  if (x < 160) return m1 + ((m2 - m1) * (160 - x) + 20) / 40;
  return m1;
}

int Octet(int canal) {
  // Rescales 0..240 to 0..255, the +120 rounding to nearest: 120 gives 30720 / 240 = 128.
  return std::clamp((canal * 255 + 120) / 240, 0, 255);
}

// The point of a circle centred on (cx, cy) at `angle` radians, counted from the left going
// down, as the pie's slices are drawn and outlined.
struct Point {
  int x;
  int y;
};
Point PointDuCercle(int cx, int cy, double rayon, double angle) {
  // Screen y grows downwards, so adding the sine goes down: π/2 gives (cx, cy + r), the bottom.
  // Offsets are truncated towards zero, which keeps the point within the circle's bounding box.
  return {cx - static_cast<int>(rayon * std::cos(angle)), cy + static_cast<int>(rayon * std::sin(angle))};
}

}  // namespace

// All three inputs run on a 0..240 scale, and the result holds red in the low byte, then green,
// then blue. The channels read the same curve a third of a turn (80) apart. For h = 1, l = 120, s
// = 240: m2 = 240 and m1 = 0, so red is 255, green 6 and blue 0, giving 0x0006FF.
uint32_t CouleurHLS(int h, int l, int s) {
  const int m2 = l <= 120 ? (l * (240 + s) + 120) / 240 : l + s - (l * s + 120) / 240;
  const int m1 = 2 * l - m2;
  const uint32_t rouge = static_cast<uint32_t>(Octet(Canal(m1, m2, h + 80)));
  const uint32_t vert = static_cast<uint32_t>(Octet(Canal(m1, m2, h)));
  const uint32_t bleu = static_cast<uint32_t>(Octet(Canal(m1, m2, h - 80)));
  return rouge | (vert << 8) | (bleu << 16);
}

// Kinds 12 to 16 carry their values in thousandths. The axis ticks divide by this, and
// TexteValeurGraphe must agree with it through its own / 1000.
int DiviseurGraphe(int nKind) {
  return (nKind >= 12 && nKind <= 16) ? 1000 : 1;
}

std::string TexteValeurGraphe(int nKind, int64_t value, int64_t total) {
  char buf[128];
  const long long v = value;
  switch (nKind) {
    case 2:
    case 5:
      // The value is in tenths of a percent: 125 reads "12.5 %".
      std::snprintf(buf, sizeof buf, "%.1lf %%", static_cast<double>(value) / 10.0);
      break;
    case 3:
    case 6:
      std::snprintf(buf, sizeof buf, "%lld concours", v);
      break;
    case 4:
      std::snprintf(buf, sizeof buf, "%lld%% des concours", v);
      break;
    case 12:
    case 16: {
      const long long n = value / 1000;
      // Both numbers are brought back to whole units before the share is taken: 3000 out of 12000
      // reads "3 lots (25%)". A total below one unit gives 0% instead of a division by zero.
      const double part = total >= 1000 ? static_cast<double>(n) * 100.0 / (static_cast<double>(total) / 1000.0) : 0.0;
      std::snprintf(buf, sizeof buf, "%lld lot%s (%.0f%%)", n, n > 1 ? "s" : "", part);
      break;
    }
    case 13:
    case 14:
    case 15:
      std::snprintf(buf, sizeof buf, "%lld euros", v / 1000);
      break;
    default: {
      const double part = total > 0 ? static_cast<double>(value) * 100.0 / static_cast<double>(total) : 0.0;
      std::snprintf(buf, sizeof buf, "%lld lot%s (%.0f%%)", v, v > 1 ? "s" : "", part);
      break;
    }
  }
  return buf;
}

GraphDessin CalculerGraphe(int nType, int nKind, const std::string& titre,
                           const std::vector<std::string>& groupes,
                           const std::vector<MyGraphSeries*>& series, int largeur, int hauteur,
                           const GraphMesure& mesure) {
  GraphDessin d;
  // Done before any early return, so that a chart left without shapes does not keep answering hits
  // with the zones of its previous layout.
  for (MyGraphSeries* s : series) s->ClearTipRegions();

  int longest = 0;
  // Both extremes start at 0, so zero is always within the range: with positive values only,
  // smallest stays 0 and the zero line lies at the bottom.
  int64_t largest = 0;
  int64_t smallest = 0;
  int avecDonnees = 0;
  int widest = 0;
  for (const MyGraphSeries* s : series) {
    longest = std::max(longest, s->GetCount());
    largest = std::max(largest, s->GetMaxDataValue());
    smallest = std::min(smallest, s->GetMinDataValue());
    const int nonNuls = s->GetNonZeroElementCount();
    // Counts the series that have something to show; widest is the largest number of non-zero
    // values in one series, hence the most bars one slot must hold.
    avecDonnees += nonNuls > 0;
    widest = std::max(widest, nonNuls);
  }
  if (longest == 0) return d;
  const int nbGroupes = static_cast<int>(groupes.size());
  const int nbSeries = static_cast<int>(series.size());

  // Colours, one per group index.
  const int kindCouleur = KindCouleurs(nKind);
  for (int i = 0; i < longest; ++i) {
    int h = 0;
    int l = 160;
    switch (kindCouleur) {
      case 2: h = 20 * i + 130; break;
      case 5: h = 20 * i + 140; break;
      case 11: h = 10 * i + 130; break;
      default:
        // Spreads the hues evenly round the circle of 240: six groups give 1, 41, 81, 121, 161 and
        // 201.
        h = (240 / longest) * i + 1;
        l = 120;
        break;
    }
    d.couleurs.push_back(CouleurHLS(h, l, 240));
  }

  auto ajouter = [&](GraphForme f) { d.formes.push_back(std::move(f)); };
  auto texte = [&](int x, int y, const std::string& t, GraphPolice police, bool axe) {
    GraphForme f;
    f.type = GraphForme::Texte;
    f.x1 = x;
    f.y1 = y;
    f.texte = t;
    f.police = police;
    f.texteAxe = axe;
    ajouter(f);
  };
  // couleur is an index into d.couleurs, which is also the group index; the axes and their ticks
  // pass -1, which is no group.
  auto ligne = [&](int x1, int y1, int x2, int y2, int couleur) {
    GraphForme f;
    f.type = GraphForme::Ligne;
    f.x1 = x1;
    f.y1 = y1;
    f.x2 = x2;
    f.y2 = y2;
    f.couleur = couleur;
    ajouter(f);
  };

  // Frame and title.
  const int W = largeur - 12;
  const int H = hauteur - 12;
  const GraphTaille tailleTitre = mesure(titre, GraphPolice::Titre);
  d.titreLeft = 6;
  d.titreTop = 6;
  d.titreRight = W - 12;
  d.titreBottom = 6 + tailleTitre.cy;
  {
    GraphForme f;
    f.type = GraphForme::Titre;
    f.x1 = d.titreLeft;
    f.y1 = d.titreTop;
    f.x2 = d.titreRight;
    f.y2 = d.titreBottom;
    f.texte = titre;
    f.police = GraphPolice::Titre;
    ajouter(f);
  }

  // Plot area.
  if (nType == GRAPHE_CAMEMBERT) {
    d.largeurPlot = W - 12;
    d.hauteurPlot = H - d.titreBottom;
    d.origineX = 6;
    d.origineY = H - 6;
  } else {
    char buf[32];
    // The left margin must fit the widest value label, so both extremes are measured. They are
    // measured undivided, which for the kinds in thousandths gives more digits than the ticks will
    // show.
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(largest));
    GraphTaille t = mesure(buf, GraphPolice::Initiale);
    if (smallest < 0) {
      std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(smallest));
      const GraphTaille tn = mesure(buf, GraphPolice::Initiale);
      // The lowest value can be the wider text, as with -5000 against 100.
      t.cx = std::max(t.cx, tn.cx);
    }
    // With a label of 30 by 12, a title 20 high and a control 300 high: H = 288 and titreBottom =
    // 26, so the origin is at x = 64, y = 248 and the plot is 248 - 26 - 12 = 210 high.
    d.origineX = t.cx + t.cy + 22;
    d.origineY = H - 2 * t.cy - 16;
    d.hauteurPlot = d.origineY - d.titreBottom - 12;
    d.largeurPlot = W - 6 - d.origineX;
  }
  const int ox = d.origineX;
  const int oy = d.origineY;
  const int ph = d.hauteurPlot;
  const int usable = nbGroupes != 0 ? d.largeurPlot - 12 : d.largeurPlot;
  // A control too small for a plot shows its title only.
  if (ph <= 0 || usable <= 0) return d;

  // The horizontal axis is the zero line: at the bottom unless some value is negative.
  const int64_t etendue = largest - smallest;
  // Where a value lies, measured from the plot's bottom (the smallest value) so that the
  // largest reaches the top and the smallest the bottom exactly.
  auto yDe = [&](int64_t v) { return etendue > 0 ? oy - static_cast<int>((v - smallest) * ph / etendue) : oy; };
  // For values from -10 to 30, a height of 200 and oy = 248, zero lies at 248 - 10 * 200 / 40 =
  // 198, 30 at 48 and -10 at 248. When every value is zero the range is empty and everything lies
  // on oy.
  const int y0 = yDe(0);

  // Axes.
  if (nType == GRAPHE_BARRES || nType == GRAPHE_COURBES) {
    ligne(ox, oy, ox, oy - ph, -1);
    ligne(ox, y0, ox + usable, y0, -1);
    // Up to five ticks on each side of the zero line, at whole values of the unit shown
    // (a kind given in thousandths shows whole units), so that no two read the same; each
    // tick stands at the height of the value it reads.
    auto graduer = [&](int64_t extreme, int sens) {
      const int64_t diviseur = DiviseurGraphe(nKind);
      const int64_t unites = extreme / diviseur;
      const int64_t n = std::min<int64_t>(unites, 5);
      // An extreme smaller than one whole unit gets no tick; this also avoids dividing by zero
      // below.
      if (n <= 0) return;
      for (int64_t i = 0; i < n; ++i) {
        // The last tick always reads the whole-unit extreme and the others are rounded down: 7
        // units give 1, 2, 4, 5 and 7. As n never exceeds unites, each step adds at least one.
        const int64_t lu = unites * (i + 1) / n;
        const int y = yDe(sens * lu * diviseur);
        ligne(ox - 4, y, ox + 4, y, -1);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(sens * lu));
        const GraphTaille t = mesure(buf, GraphPolice::Axe);
        // Above its tick on the positive side, level with it below the axis, so that
        // no label sits on the zero line.
        texte(ox - t.cx - 10, sens > 0 ? y - t.cy : y - t.cy / 2, buf, GraphPolice::Axe, true);
      }
    };
    graduer(largest, 1);
    // Takes the magnitude and a sign; without negative values it is 0 and draws nothing.
    graduer(-smallest, -1);
    // Bars leave out the series without data, curves keep them all. This count and the skip in the
    // loop must match those of the drawing code below, or the labels would no longer stand under
    // their slots.
    const int slots = nType == GRAPHE_BARRES ? avecDonnees : nbSeries;
    if (slots > 0) {
      const int sw = usable / slots;
      int k = 0;
      for (const MyGraphSeries* s : series) {
        if (nType == GRAPHE_BARRES && s->GetNonZeroElementCount() == 0) continue;
        const int x = ox + (k + 1) * sw - sw / 2;
        ligne(x, oy - 4, x, oy + 4, -1);
        const GraphTaille t = mesure(s->GetLabel(), GraphPolice::Axe);
        texte(x - t.cx / 2, oy + t.cy, s->GetLabel(), GraphPolice::Axe, true);
        ++k;
      }
    }
  }

  if (nType == GRAPHE_BARRES) {
    // Past this point avecDonnees and widest are at least 1, so both divisions below are valid.
    if (avecDonnees == 0) return d;
    const int sw = usable / avecDonnees;
    int bw = sw / widest;
    // With several series the bars keep 70% of their width, which opens a gap between neighbouring
    // slots. For usable = 300, three series and widest = 4: sw = 100, bw goes from 25 to 17 and
    // bsw = 68.
    if (avecDonnees > 1) bw = static_cast<int>(bw * 0.7);
    const int bsw = widest * bw;
    int k = 0;
    for (MyGraphSeries* s : series) {
      if (s->GetNonZeroElementCount() == 0) continue;
      // The block of bars ends at the right edge of its slot: in the same example the first starts
      // at ox + 100 - 68 = ox + 32.
      int x = ox + (k + 1) * sw - bsw;
      for (int i = 0; i < longest; ++i) {
        const int64_t v = s->GetData(i);
        // A zero takes no room and the next bar moves into its place; the colour and the zone
        // still go by group index i.
        if (v == 0) continue;
        GraphForme f;
        f.type = GraphForme::Rectangle;
        f.x1 = x;
        f.x2 = x + bw;
        // Ordering the two heights keeps y1 above y2 for negative bars too, which hang down from
        // the zero line.
        f.y1 = std::min(yDe(v), y0);
        f.y2 = std::max(yDe(v), y0);
        // A value too small for a pixel still shows as the thinnest bar.
        if (f.y1 == f.y2) {
          if (v > 0) --f.y1;
          else ++f.y2;
        }
        f.couleur = i;
        // Stored after the one-pixel correction, so that the zone matches the bar as laid out.
        s->SetTipRegion(i, GraphZone{GraphZone::Rectangle, f.x1, f.y1, f.x2, f.y2});
        ajouter(f);
        x += bw;
      }
      ++k;
    }
  } else if (nType == GRAPHE_COURBES) {
    if (nbSeries == 0) return d;
    const int sw = usable / nbSeries;
    // One curve per group, running across the series: each series gives one point, at the same x
    // as its axis tick. Zeros are plotted too, as a gap would break the curve.
    for (int i = 0; i < longest; ++i) {
      int px = 0;
      int py = 0;
      for (int j = 0; j < nbSeries; ++j) {
        MyGraphSeries* s = series[static_cast<size_t>(j)];
        const int x = ox + (j + 1) * sw - sw / 2;
        const int y = yDe(s->GetData(i));
        // The segment stops short of both dots, whose radius is 3, and is added before the dot it
        // leads to.
        if (j > 0) ligne(px + 2, py - 1, x - 3, y - 1, i);
        GraphForme f;
        f.type = GraphForme::Ellipse;
        f.x1 = x - 3;
        f.y1 = y - 3;
        f.x2 = x + 3;
        f.y2 = y + 3;
        f.couleur = i;
        s->SetTipRegion(i, GraphZone{GraphZone::Ellipse, f.x1, f.y1, f.x2, f.y2});
        ajouter(f);
        px = x;
        py = y;
      }
    }
  } else if (nType == GRAPHE_CAMEMBERT) {
    // A pie shares out the positive values only.
    int avecParts = 0;
    for (const MyGraphSeries* serie : series) avecParts += serie->GetPositiveElementCount() > 0;
    if (avecParts == 0) return d;
    avecDonnees = avecParts;
    int s;
    if (nbGroupes > 0) {
      s = (d.largeurPlot - 12) / avecDonnees;
      if (s > ph - 12) s = (ph - 12) / avecDonnees;
    } else {
      s = std::min(d.largeurPlot, ph) / avecDonnees;
    }
    // The diameter takes 70% of the slot: s = 200 gives r = 70.
    const int r = static_cast<int>(s * 0.7 / 2.0);
    if (r <= 0) return d;
    int k = 0;
    for (MyGraphSeries* serie : series) {
      if (serie->GetPositiveElementCount() == 0) continue;
      const int left = ox + s * k + 6;
      const int top = ph / 2 - r;
      const int right = left + 2 * r;
      const int bottom = ph / 2 + r;
      const int cx = (left + right) / 2;
      const int cy = (top + bottom) / 2;
      const GraphTaille t = mesure(serie->GetLabel(), GraphPolice::Initiale);
      texte(left + r - t.cx / 2, cy + r + 6, serie->GetLabel(), GraphPolice::Initiale, false);

      const int64_t total = serie->GetPositiveTotal();
      // A single positive value fills the whole disc, a case where the start and end points
      // coincide.
      const bool seul = serie->GetPositiveElementCount() == 1;
      // The leftmost point of the circle, which is where PointDuCercle puts angle 0.
      int prevX = left;
      int prevY = cy;
      double prevAngle = 0.0;
      int64_t cumul = 0;
      for (int i = 0; i < nbGroupes; ++i) {
        const int64_t v = serie->GetData(i);
        if (v <= 0) continue;
        cumul += v;
        // Each slice ends at the running total rather than at its own rounded size, so rounding
        // does not build up and the last one closes the circle. Values 1, 1 and 2 end at 90, 180
        // and 360 degrees.
        const double p = static_cast<double>(cumul) * 100.0 / static_cast<double>(total);
        const int degres = static_cast<int>(360.0 * p / 100.0);
        const double angle = degres / 360.0 * std::numbers::pi * 2;
        auto [x, y] = PointDuCercle(cx, cy, r, angle);
        // A full turn comes back exactly to the start; without this shift the next test would drop
        // the only slice.
        if (seul) y -= 1;
        // A slice too thin to move the end point by a pixel gets no shape and no zone. The
        // previous point and angle stay as they are, so the next slice laid out starts there and
        // takes in its share.
        if (x == prevX && y == prevY) continue;
        GraphForme f;
        f.type = GraphForme::Secteur;
        f.x1 = left;
        f.y1 = top;
        f.x2 = right;
        f.y2 = bottom;
        f.xa = prevX;
        f.ya = prevY;
        f.xb = x;
        f.yb = y;
        f.couleur = i;
        GraphZone zone{GraphZone::Secteur, left, top, right, bottom};
        // The shape keeps its end points for drawing, the zone keeps the angles, from which
        // MarquerElementGraphe works the points out again.
        zone.angleDebut = prevAngle;
        zone.angleFin = seul ? 2 * std::numbers::pi : angle;
        serie->SetTipRegion(i, zone);
        ajouter(f);
        prevX = x;
        prevY = y;
        prevAngle = angle;
      }
      ++k;
    }
  }
  return d;
}

std::string TexteInfoBulleGraphe(const GraphDessin& dessin, int nKind,
                                 const std::vector<std::string>& groupes,
                                 const std::vector<MyGraphSeries*>& series, int x, int y) {
  if (x >= dessin.titreLeft && x < dessin.titreRight && y >= dessin.titreTop && y < dessin.titreBottom) {
    // The literal is split because a hexadecimal escape takes every hex digit that follows: the
    // "a" would otherwise become part of it.
    return "\xE7" "a c'est le titre ;o)";
  }
  for (size_t s = 0; s < series.size(); ++s) {
    // The first series that answers wins; a negative result means that the point is in none of its
    // zones.
    const int g = series[s]->HitTest(x, y);
    if (g >= 0) return TexteElementGraphe(nKind, groupes, series, {static_cast<int>(s), g});
  }
  return {};
}

// Lists the elements series by series, then by group. A group that got no zone, such as a zero bar
// or a slice too thin to draw, is left out.
std::vector<GraphElement> ElementsGraphe(const std::vector<MyGraphSeries*>& series) {
  std::vector<GraphElement> elements;
  for (size_t s = 0; s < series.size(); ++s) {
    for (int g = 0; g < series[s]->GetTipRegionCount(); ++g) {
      if (series[s]->GetTipRegion(g).forme != GraphZone::Aucune) elements.push_back({static_cast<int>(s), g});
    }
  }
  return elements;
}

std::string TexteElementGraphe(int nKind, const std::vector<std::string>& groupes,
                               const std::vector<MyGraphSeries*>& series, GraphElement element) {
  if (element.serie < 0 || static_cast<size_t>(element.serie) >= series.size() || element.groupe < 0) return {};
  const MyGraphSeries* s = series[static_cast<size_t>(element.serie)];
  const size_t g = static_cast<size_t>(element.groupe);
  // A group without a name still gets its value, after an empty label.
  const std::string label = g < groupes.size() ? groupes[g] : std::string();
  return label + ": " + TexteValeurGraphe(nKind, s->GetData(element.groupe), s->GetDataTotal());
}

// To be called after the layout that produced `zone`; largeur and hauteur bound the text box,
// which is kept inside them.
void MarquerElementGraphe(GraphDessin& dessin, const GraphZone& zone, const std::string& texte, int largeur,
                          int hauteur, const GraphMesure& mesure) {
  if (zone.forme == GraphZone::Aucune) return;
  // The outline, a little outside the shape so that the shape's own colour stays whole.
  GraphForme contour;
  contour.surligne = true;
  contour.x1 = zone.left;
  contour.y1 = zone.top;
  contour.x2 = zone.right;
  contour.y2 = zone.bottom;
  const int cx = (zone.left + zone.right) / 2;
  const int cy = (zone.top + zone.bottom) / 2;
  std::vector<GraphForme> rayons;
  // Where the box points at: above a bar or a dot, in the middle of a slice.
  int px = cx;
  int py = zone.top;
  if (zone.forme == GraphZone::Secteur) {
    contour.type = GraphForme::Secteur;
    const double r = (zone.right - zone.left) / 2.0;
    // The zone's width is twice the layout's whole-number radius, so these come out as the very
    // points the slice was laid out with.
    const Point debut = PointDuCercle(cx, cy, r, zone.angleDebut);
    const Point fin = PointDuCercle(cx, cy, r, zone.angleFin);
    contour.xa = debut.x;
    contour.ya = debut.y;
    contour.xb = fin.x;
    contour.yb = fin.y;
    // A whole disc ends where it starts: one pixel higher, as the slice itself is drawn.
    if (contour.xa == contour.xb && contour.ya == contour.yb) contour.yb -= 1;
    // Half the radius at the middle angle: for a whole disc that angle is π, which puts the point
    // to the right of the centre.
    const Point milieu = PointDuCercle(cx, cy, r / 2, (zone.angleDebut + zone.angleFin) / 2);
    px = milieu.x;
    py = milieu.y;
    // An outline without a fill is the arc alone: the two radii are drawn as lines.
    for (const auto& [x, y] : {std::pair{contour.xa, contour.ya}, std::pair{contour.xb, contour.yb}}) {
      GraphForme rayon;
      rayon.type = GraphForme::Ligne;
      rayon.surligne = true;
      rayon.x1 = cx;
      rayon.y1 = cy;
      rayon.x2 = x;
      rayon.y2 = y;
      rayons.push_back(rayon);
    }
  } else {
    contour.type = zone.forme == GraphZone::Ellipse ? GraphForme::Ellipse : GraphForme::Rectangle;
    contour.x1 -= 2;
    contour.y1 -= 2;
    contour.x2 += 2;
    contour.y2 += 2;
  }
  dessin.formes.push_back(contour);
  dessin.formes.insert(dessin.formes.end(), rayons.begin(), rayons.end());

  const GraphTaille t = mesure(texte, GraphPolice::Initiale);
  // The padding is shared by both sides, which is why the text starts at x + 4 and y + 2 below.
  const int w = t.cx + 8;
  const int h = t.cy + 4;
  GraphForme bulle;
  bulle.type = GraphForme::Bulle;
  bulle.texte = texte;
  // Centred on the point by default; only slices keep this height.
  int x = px - w / 2;
  int y = py - h / 2;
  if (zone.forme != GraphZone::Secteur) {
    // Above the shape when there is room, else below it, else over its top.
    y = zone.top - 6 - h;
    if (y < 0) y = zone.bottom + 6 + h <= hauteur ? zone.bottom + 6 : zone.top + 6;
  }
  // The limit at 0 is applied last, so a box larger than the control starts at its edge and shows
  // the beginning of the text.
  x = std::max(0, std::min(x, largeur - w));
  y = std::max(0, std::min(y, hauteur - h));
  bulle.x1 = x;
  bulle.y1 = y;
  bulle.x2 = x + w;
  bulle.y2 = y + h;
  bulle.xa = x + 4;
  bulle.ya = y + 2;
  dessin.formes.push_back(bulle);
}
