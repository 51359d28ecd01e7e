/*
 * Draws the window's small pictures in code, with no image files. A shared helper makes a
 * transparent bitmap, opens a graphics context on it and runs one drawing function, which receives
 * the side in pixels and places its shapes mostly as fractions of it, so a glyph follows the size
 * asked for. The public functions pick the drawing from an icon id or a prize state, or gather
 * several drawings in an image list, where the order of adding fixes the index.
 */
#include "tools/IconesLots.h"

#include <algorithm>
#include <initializer_list>
#include <memory>

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/imaglist.h>

namespace {

wxBitmap Transparent(int taille) {
  wxImage image(taille, taille);
  // InitAlpha makes the pixels opaque, so the loop has to bring each one down to 0; without it the
  // glyphs would sit on a black square.
  image.InitAlpha();
  for (int y = 0; y < taille; ++y)
    for (int x = 0; x < taille; ++x) image.SetAlpha(x, y, 0);
  return wxBitmap(image, 32);
}

// `dessin` is called with the context and the side as a double. When no context can be made, the
// bitmap comes back blank and transparent.
template <typename F>
wxBitmap Dessiner(int taille, F dessin) {
  wxBitmap bmp = Transparent(taille);
  {
    // The inner block ends before the return: the context goes first and flushes its drawing, then
    // the DC lets go of the bitmap.
    wxMemoryDC dc(bmp);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (gc) dessin(*gc, static_cast<double>(taille));
  }
  return bmp;
}

// The outline thickens with the side, in whole pixels and at least 1: a side of 16 gives 1, 18
// gives 2, 32 gives 3.
wxPen Trait(const wxColour& c, double t) { return wxPen(c, std::max(1, static_cast<int>(t / 9))); }

void Loupe(wxGraphicsContext& gc, double t) {
  gc.SetPen(Trait(wxColour(40, 60, 110), t));
  gc.SetBrush(wxBrush(wxColour(200, 225, 255)));
  gc.DrawEllipse(t * 0.1, t * 0.1, t * 0.55, t * 0.55);
  // The handle is thicker than the rim, 4 pixels against 2 for a side of 24, and starts just
  // outside the lens.
  gc.SetPen(wxPen(wxColour(90, 60, 30), std::max(2, static_cast<int>(t / 6))));
  gc.StrokeLine(t * 0.6, t * 0.6, t * 0.9, t * 0.9);
}

void Entonnoir(wxGraphicsContext& gc, double t) {
  wxGraphicsPath p = gc.CreatePath();
  p.MoveToPoint(t * 0.08, t * 0.12);
  p.AddLineToPoint(t * 0.92, t * 0.12);
  p.AddLineToPoint(t * 0.58, t * 0.5);
  p.AddLineToPoint(t * 0.58, t * 0.88);
  p.AddLineToPoint(t * 0.42, t * 0.78);
  p.AddLineToPoint(t * 0.42, t * 0.5);
  p.CloseSubpath();
  gc.SetPen(Trait(wxColour(30, 80, 40), t));
  gc.SetBrush(wxBrush(wxColour(120, 200, 120)));
  gc.DrawPath(p);
}

void Barres(wxGraphicsContext& gc, double t) {
  const wxColour couleurs[] = {wxColour(200, 60, 60), wxColour(60, 140, 60), wxColour(50, 90, 190)};
  const double hauteurs[] = {0.45, 0.8, 0.6};
  for (int i = 0; i < 3; ++i) {
    gc.SetPen(wxPen(couleurs[i].ChangeLightness(70)));
    gc.SetBrush(wxBrush(couleurs[i]));
    // The step of 0.31 leaves a gap of 0.05 between bars. As y grows downwards, a bar's top is its
    // height subtracted from the base line: for a side of 20, the second bar has x = 7.4, h = 16
    // and its top at 3.
    const double l = t * 0.26, x = t * 0.06 + i * t * 0.31, h = t * hauteurs[i];
    gc.DrawRectangle(x, t - 1 - h, l, h);
  }
}

// Leaves its own pen and brush set in the context, so the callers choose theirs again before
// drawing on the sheet.
void Feuille(wxGraphicsContext& gc, double t, const wxColour& fond) {
  gc.SetPen(wxPen(wxColour(80, 80, 80)));
  gc.SetBrush(wxBrush(fond));
  gc.DrawRectangle(t * 0.12, 0.5, t * 0.76, t - 1.5);
}

// A list of lines: the summaries.
void Resume(wxGraphicsContext& gc, double t) {
  Feuille(gc, t, wxColour(255, 250, 220));
  gc.SetPen(wxPen(wxColour(120, 80, 20)));
  // Four lines, at 0.25, 0.45, 0.65 and 0.85 of the side.
  for (double y = t * 0.25; y < t * 0.9; y += t * 0.2) gc.StrokeLine(t * 0.25, y, t * 0.75, y);
}

// A sheet with a small globe: the summaries by site.
void ResumeSites(wxGraphicsContext& gc, double t) {
  Feuille(gc, t, wxColour(230, 245, 255));
  gc.SetPen(wxPen(wxColour(20, 70, 150)));
  // No fill: the narrow ellipse drawn last would otherwise hide the middle of the equator line.
  gc.SetBrush(*wxTRANSPARENT_BRUSH);
  gc.DrawEllipse(t * 0.25, t * 0.25, t * 0.5, t * 0.5);
  gc.StrokeLine(t * 0.25, t * 0.5, t * 0.75, t * 0.5);
  gc.DrawEllipse(t * 0.4, t * 0.25, t * 0.2, t * 0.5);
}

// A spreadsheet grid: the export.
void Tableur(wxGraphicsContext& gc, double t) {
  Feuille(gc, t, *wxWHITE);
  gc.SetPen(wxPen(wxColour(40, 130, 60)));
  for (double y = t * 0.3; y < t * 0.95; y += t * 0.2) gc.StrokeLine(t * 0.12, y, t * 0.88, y);
  gc.StrokeLine(t * 0.4, 0.5, t * 0.4, t - 1);
  gc.SetBrush(wxBrush(wxColour(40, 130, 60)));
  gc.DrawRectangle(t * 0.12, 0.5, t * 0.76, t * 0.2);
}

// A closed shape through points given in fractions of the side `t`, filled with the
// current brush.
void Polygone(wxGraphicsContext& gc, double t, std::initializer_list<wxPoint2DDouble> points) {
  wxGraphicsPath p = gc.CreatePath();
  bool premier = true;
  for (const wxPoint2DDouble& pt : points) {
    // The first point opens the figure and the others extend it.
    if (premier) p.MoveToPoint(t * pt.m_x, t * pt.m_y);
    else p.AddLineToPoint(t * pt.m_x, t * pt.m_y);
    premier = false;
  }
  // Joins the last point to the first, so callers don't repeat the starting point.
  p.CloseSubpath();
  gc.DrawPath(p);
}

// A folder, open with its front flap lowered or closed.
void Dossier(wxGraphicsContext& gc, double t, bool ouvert) {
  gc.SetPen(wxPen(wxColour(150, 110, 20)));
  gc.SetBrush(wxBrush(wxColour(235, 190, 80)));
  Polygone(gc, t, {{0.06, 0.22}, {0.4, 0.22}, {0.48, 0.32}, {0.94, 0.32}, {0.94, 0.84}, {0.06, 0.84}});
  // The flap is painted after the back and covers its lower part; the open one starts lower and
  // leans to the right.
  gc.SetBrush(wxBrush(wxColour(250, 215, 110)));
  if (ouvert) Polygone(gc, t, {{0.22, 0.46}, {0.98, 0.46}, {0.84, 0.84}, {0.06, 0.84}});
  else Polygone(gc, t, {{0.06, 0.4}, {0.94, 0.4}, {0.94, 0.84}, {0.06, 0.84}});
}

// An entry of a group: a small label.
void Etiquette(wxGraphicsContext& gc, double t) {
  gc.SetPen(wxPen(wxColour(60, 90, 140)));
  gc.SetBrush(wxBrush(wxColour(200, 220, 250)));
  Polygone(gc, t, {{0.2, 0.3}, {0.7, 0.3}, {0.88, 0.5}, {0.7, 0.7}, {0.2, 0.7}});
  gc.SetBrush(*wxWHITE_BRUSH);
  gc.DrawEllipse(t * 0.64, t * 0.45, t * 0.1, t * 0.1);
}

}  // namespace

wxBitmap DessinerIconeLots(int idIcone, int taille) {
  return Dessiner(taille, [idIcone](wxGraphicsContext& gc, double t) {
    switch (idIcone) {
      case IDI_LOTS_RECHERCHE: Loupe(gc, t); break;
      case IDI_LOTS_FILTRE: Entonnoir(gc, t); break;
      case IDI_LOTS_GRAPHES: Barres(gc, t); break;
      case IDI_LOTS_RESUME: Resume(gc, t); break;
      case IDI_LOTS_RESUME_SITES: ResumeSites(gc, t); break;
      case IDI_LOTS_EXPORT: Tableur(gc, t); break;
      // An unknown id leaves the bitmap fully transparent.
      default: break;
    }
  });
}

wxBitmap DessinerEtatLot(int etat) {
  return Dessiner(16, [etat](wxGraphicsContext& gc, double t) {
    switch (etat) {
      case 0: {  // waiting: an hourglass
        gc.SetPen(wxPen(wxColour(110, 110, 110)));
        gc.SetBrush(wxBrush(wxColour(235, 215, 150)));
        wxGraphicsPath p = gc.CreatePath();
        p.MoveToPoint(t * 0.25, 1.5);
        p.AddLineToPoint(t * 0.75, 1.5);
        // Going from top right to bottom left makes the sides cross at mid-height, which gives the
        // two triangles.
        p.AddLineToPoint(t * 0.25, t - 2);
        p.AddLineToPoint(t * 0.75, t - 2);
        p.CloseSubpath();
        gc.DrawPath(p);
        break;
      }
      case 1: {  // received: a green tick
        gc.SetPen(wxPen(wxColour(30, 150, 40), 2));
        gc.StrokeLine(t * 0.15, t * 0.55, t * 0.4, t * 0.8);
        gc.StrokeLine(t * 0.4, t * 0.8, t * 0.85, t * 0.2);
        break;
      }
      case 2: {  // kept: a blue box
        gc.SetPen(wxPen(wxColour(20, 60, 140)));
        gc.SetBrush(wxBrush(wxColour(90, 140, 220)));
        gc.DrawRectangle(t * 0.2, t * 0.3, t * 0.6, t * 0.55);
        gc.StrokeLine(t * 0.2, t * 0.45, t * 0.8, t * 0.45);
        break;
      }
      case 3: {  // sold: a gold coin
        gc.SetPen(wxPen(wxColour(150, 110, 0)));
        gc.SetBrush(wxBrush(wxColour(240, 200, 40)));
        gc.DrawEllipse(t * 0.15, t * 0.15, t * 0.7, t * 0.7);
        break;
      }
      case 4: {  // given: a red parcel with its ribbon
        gc.SetPen(wxPen(wxColour(140, 20, 20)));
        gc.SetBrush(wxBrush(wxColour(220, 60, 60)));
        gc.DrawRectangle(t * 0.15, t * 0.3, t * 0.7, t * 0.55);
        gc.SetPen(wxPen(wxColour(250, 220, 60), 2));
        gc.StrokeLine(t * 0.5, t * 0.3, t * 0.5, t * 0.85);
        break;
      }
      // Takes state 5 and also any value outside 0 to 4.
      default: {  // given up: a grey cross
        gc.SetPen(wxPen(wxColour(120, 120, 120), 2));
        gc.StrokeLine(t * 0.2, t * 0.2, t * 0.8, t * 0.8);
        gc.StrokeLine(t * 0.8, t * 0.2, t * 0.2, t * 0.8);
        break;
      }
    }
  });
}

// The list is allocated here and not kept, so the caller has to own it.
wxImageList* CreerImagesEtats() {
  auto* liste = new wxImageList(16, 16, true, 6);
  // Added in state order, so that a state number is also its image index.
  for (int etat = 0; etat < 6; ++etat) liste->Add(DessinerEtatLot(etat));
  return liste;
}

wxImageList* CreerImagesFiltre() {
  // One constant for the list's cells and the drawings, which must have the same size.
  constexpr int t = 18;
  auto* liste = new wxImageList(t, t, true, 3);
  liste->Add(Dessiner(t, [](wxGraphicsContext& gc, double c) { Dossier(gc, c, true); }));
  liste->Add(Dessiner(t, [](wxGraphicsContext& gc, double c) { Dossier(gc, c, false); }));
  liste->Add(Dessiner(t, Etiquette));
  return liste;
}
