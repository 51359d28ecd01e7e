/*
 * Draws the contest list's small images with vector calls and gathers them into a wxImageList.
 * Dessiner maps an index to the shape helpers, ImageListe runs it over a transparent wxImage, and
 * PreparerImagesListe repeats that for each index on a worker thread. The result waits in one
 * shared future, which CreerImagesListe or OublierImagesListe empties; a list made without it
 * draws its images on the spot. The font face has to be looked up before the worker starts.
 */
#include "mainwindow/ImagesListe.h"

#include <cmath>
#include <future>
#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/imaglist.h>

namespace {

// kRouge is also a test value: Triangle compares its fill with it to choose the colour of the
// mark.
const wxColour kJaune(240, 190, 20), kRouge(210, 30, 30), kVert(40, 160, 50), kOrange(240, 140, 20),
    kSombre(70, 70, 70), kBleu(40, 100, 200), kGris(150, 150, 150), kNoir(20, 20, 20), kBlanc(255, 255, 255);

// The images may be drawn on a worker while the start-up makes its window: drawing here
// uses no stock pen or brush of the toolkit (made on first use, by whichever thread comes)
// and no window, only the image's own context, and text through the worker's own fonts.
using Gc = wxGraphicsContext;

// (x, y) is the top left corner of a box of side t. The exclamation mark scales with t: for y = 1
// and t = 14 the stem runs from 5.9 to 10.8 and the dot from 12.2 to 13.3.
void Triangle(Gc& gc, double x, double y, double t, const wxColour& fond) {
  wxGraphicsPath p = gc.CreatePath();
  p.MoveToPoint(x + t / 2, y);
  p.AddLineToPoint(x + t, y + t);
  p.AddLineToPoint(x, y + t);
  p.CloseSubpath();
  gc.SetPen(wxPen(kNoir, 1));
  gc.SetBrush(wxBrush(fond));
  gc.DrawPath(p);
  // White shows on red, black on the other fills; the line is 2 thick at size 14 but 1 in the size
  // 8 badge, where 2 would fill the triangle.
  gc.SetPen(wxPen(fond == kRouge ? kBlanc : kNoir, t > 10 ? 2 : 1));
  gc.StrokeLine(x + t / 2, y + t * 0.35, x + t / 2, y + t * 0.7);
  gc.StrokeLine(x + t / 2, y + t * 0.8, x + t / 2, y + t * 0.88);
}

void Coche(Gc& gc, const wxColour& c) {
  gc.SetPen(wxPen(c, 3));
  wxGraphicsPath p = gc.CreatePath();
  p.MoveToPoint(2, 8);
  p.AddLineToPoint(6, 12);
  p.AddLineToPoint(14, 3);
  gc.StrokePath(p);
}

// The tick is 7 wide and 6 high from (x, y), so drawn at (8, 8) it ends at (15, 14), inside the
// image.
void PetiteCoche(Gc& gc, double x, double y, const wxColour& c) {
  gc.SetPen(wxPen(c, 2));
  wxGraphicsPath p = gc.CreatePath();
  p.MoveToPoint(x, y + 3);
  p.AddLineToPoint(x + 2.5, y + 6);
  p.AddLineToPoint(x + 7, y);
  gc.StrokePath(p);
}

// Circular arrow of the daily contests.
void Fleche(Gc& gc, double cx, double cy, double r) {
  gc.SetPen(wxPen(kBleu, 2));
  gc.SetBrush(wxNullGraphicsBrush);
  wxGraphicsPath p = gc.CreatePath();
  // Angles grow clockwise from the right. The arc leaves open the 0.9 radian (about 52 degrees)
  // around its start, where the head goes.
  p.AddArc(cx, cy, r, 0.3, 2 * M_PI - 0.6, true);
  gc.StrokePath(p);
  wxGraphicsPath t = gc.CreatePath();
  // The head sits at the arc's start: for centre (8, 8) and radius 5.5 that is about (13.3, 9.6),
  // pointing down.
  const double ax = cx + r * std::cos(0.3), ay = cy + r * std::sin(0.3);
  t.MoveToPoint(ax - 3, ay - 1);
  t.AddLineToPoint(ax + 3, ay - 1);
  t.AddLineToPoint(ax, ay + 3);
  t.CloseSubpath();
  gc.SetPen(wxPen(kBleu, 1));
  gc.SetBrush(wxBrush(kBleu));
  gc.DrawPath(t);
}

// The face the toolkit gives its sans-serif family. Finding it lists the system's fonts
// through the display: asked first on the GUI thread, before a worker draws, which then only
// reads it.
const wxString& FaceSansEmpattement() {
  static wxString face;
  // This assignment is not synchronised by the language, unlike the static's initialisation, so it
  // must be done before a second thread can reach it.
  if (face.empty()) face = wxFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS)).GetFaceName();
  return face;
}

// (x, y) is the top left of the text, not its baseline; y may be negative to lift a low glyph, as
// for "~".
void Texte(Gc& gc, const wxString& s, double x, double y, const wxColour& c, int taille, bool gras = true) {
  wxFont f(wxFontInfo(taille).FaceName(FaceSansEmpattement()).Family(wxFONTFAMILY_SWISS).Bold(gras));
  gc.SetFont(f, c);
  gc.DrawText(s, x, y);
}

void Pastille(Gc& gc, const wxColour& c) {
  // A lightness under 100 darkens, so the outline is a darker shade of the fill.
  gc.SetPen(wxPen(c.ChangeLightness(70), 1));
  gc.SetBrush(wxBrush(c));
  gc.DrawEllipse(3, 3, 10, 10);
}

void Etoile(Gc& gc, double cx, double cy, double r, bool pleine) {
  wxGraphicsPath p = gc.CreatePath();
  for (int i = 0; i < 10; ++i) {
    // Ten corners, 36 degrees apart from straight up, alternate between the full radius and 0.45
    // of it: 7 and 3.15 for the hollow star.
    const double a = -M_PI / 2 + i * M_PI / 5;
    const double rr = (i % 2) ? r * 0.45 : r;
    if (i == 0)
      p.MoveToPoint(cx + rr * std::cos(a), cy + rr * std::sin(a));
    else
      p.AddLineToPoint(cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  p.CloseSubpath();
  gc.SetPen(wxPen(wxColour(170, 120, 0), 1));
  if (pleine)
    gc.SetBrush(wxBrush(kJaune));
  else
    gc.SetBrush(wxNullGraphicsBrush);
  gc.DrawPath(p);
}

void Carre(Gc& gc, const wxColour& c) {
  gc.SetPen(wxNullGraphicsPen);
  gc.SetBrush(wxBrush(c));
  gc.DrawRoundedRectangle(1, 1, 14, 14, 3);
}

void Etiquette(Gc& gc, const wxColour& c) {
  wxGraphicsPath p = gc.CreatePath();
  p.MoveToPoint(1, 5);
  p.AddLineToPoint(10, 5);
  p.AddLineToPoint(15, 8);
  p.AddLineToPoint(10, 11);
  p.AddLineToPoint(1, 11);
  p.CloseSubpath();
  gc.SetPen(wxPen(c.ChangeLightness(60), 1));
  gc.SetBrush(wxBrush(c));
  gc.DrawPath(p);
  // The pen is still the dark outline's, so the hole is ringed with it.
  gc.SetBrush(wxBrush(kBlanc));
  gc.DrawEllipse(10, 7, 2, 2);
}

// Coordinates assume a 16 x 16 image. Pen and brush persist in the context, so each shape sets its
// own, and later shapes cover earlier ones. An index without a case draws nothing and stays
// transparent.
void Dessiner(Gc& gc, int index) {
  switch (index) {
    case 1: Triangle(gc, 1, 1, 14, kJaune); break;
    case 2: Triangle(gc, 1, 1, 14, kRouge); break;
    case 3:
      gc.SetPen(wxPen(kRouge.ChangeLightness(70), 1));
      gc.SetBrush(wxBrush(kRouge));
      gc.DrawEllipse(1, 1, 14, 14);
      gc.SetPen(wxNullGraphicsPen);
      gc.SetBrush(wxBrush(kBlanc));
      gc.DrawRectangle(3.5, 6.5, 9, 3);
      break;
    case 4: Coche(gc, kVert); break;
    case 5: Coche(gc, kOrange); break;
    case 6: Coche(gc, kSombre); break;
    case 7: Fleche(gc, 8, 8, 5.5); break;
    // The arrow is smaller and moved up left in these variants, which frees the 8 x 8 lower right
    // corner for the badge.
    case 8: Fleche(gc, 6, 6, 4.5); Triangle(gc, 8, 8, 8, kJaune); break;
    case 9: Fleche(gc, 6, 6, 4.5); Triangle(gc, 8, 8, 8, kRouge); break;
    case 10: Fleche(gc, 6, 6, 4.5); PetiteCoche(gc, 8, 8, kVert); break;
    case 14:
      gc.SetPen(wxNullGraphicsPen);
      gc.SetBrush(wxBrush(kSombre));
      for (int i = 0; i < 3; ++i) gc.DrawEllipse(1.5 + i * 5, 6.5, 3, 3);
      break;
    case 15:
      gc.SetPen(wxPen(kSombre, 1));
      gc.SetBrush(wxBrush(kBlanc));
      gc.DrawRectangle(1.5, 2.5, 13, 12);
      gc.SetBrush(wxBrush(kRouge));
      gc.DrawRectangle(1.5, 2.5, 13, 3);
      gc.SetBrush(wxBrush(kSombre));
      for (int l = 0; l < 2; ++l)
        for (int c = 0; c < 3; ++c) gc.DrawRectangle(3.5 + c * 3.5, 7.5 + l * 3.5, 1.5, 1.5);
      break;
    case 16: Texte(gc, "!", 5, 0, kRouge, 11); break;
    case 17: Texte(gc, "!!!", 1, 0, kRouge, 10); break;
    case 18: Etiquette(gc, kVert); break;
    case 19: Etiquette(gc, kRouge); break;
    case 20:
      gc.SetPen(wxPen(kGris, 1));
      // Four diameters, 45 degrees apart, make eight spokes.
      for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 4;
        gc.StrokeLine(8 - 7 * std::cos(a), 8 - 7 * std::sin(a), 8 + 7 * std::cos(a), 8 + 7 * std::sin(a));
      }
      gc.SetBrush(wxNullGraphicsBrush);
      gc.DrawEllipse(5, 5, 6, 6);
      gc.DrawEllipse(2, 2, 12, 12);
      break;
    case 21: Texte(gc, "~", 2, -2, kSombre, 13); break;
    case 22:
      gc.SetPen(wxPen(kSombre, 3));
      // The same four diameters drawn thick become eight teeth once the disc below hides their
      // middle.
      for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 4;
        gc.StrokeLine(8 - 7 * std::cos(a), 8 - 7 * std::sin(a), 8 + 7 * std::cos(a), 8 + 7 * std::sin(a));
      }
      gc.SetPen(wxNullGraphicsPen);
      gc.SetBrush(wxBrush(kSombre));
      gc.DrawEllipse(3, 3, 10, 10);
      gc.SetBrush(wxBrush(kBlanc));
      gc.DrawEllipse(6, 6, 4, 4);
      break;
    case 23: Texte(gc, "?", 4, 0, kBleu, 11); break;
    case 25: Carre(gc, kOrange); Texte(gc, "B", 4, 1, kBlanc, 9); break;
    case 26: Carre(gc, wxColour(59, 89, 152)); Texte(gc, "f", 5, 1, kBlanc, 10); break;
    case 27: Carre(gc, wxColour(29, 161, 242)); Texte(gc, "t", 5, 1, kBlanc, 10); break;
    case 28:
      gc.SetPen(wxPen(kSombre, 1));
      gc.SetBrush(wxBrush(kBlanc));
      gc.DrawRectangle(1.5, 3.5, 13, 9);
      gc.StrokeLine(1.5, 3.5, 8, 9);
      gc.StrokeLine(8, 9, 14.5, 3.5);
      break;
    case 29: Carre(gc, wxColour(219, 68, 55)); Texte(gc, "g+", 2, 1, kBlanc, 8); break;
    case 30: Texte(gc, "?", 4, 0, kGris, 11); break;
    case 31: Etoile(gc, 8, 8.5, 7, false); break;
    // The label is the index less 31: 32 shows 1 and 36 shows 5. Index 31 has the hollow star and
    // no number.
    case 32: case 33: case 34: case 35: case 36:
      Etoile(gc, 6.5, 8.5, 6.5, true);
      Texte(gc, wxString::Format("%d", index - 31), 10, 4, kSombre, 7);
      break;
    case 45:
      gc.SetPen(wxPen(kSombre, 2));
      gc.SetBrush(wxNullGraphicsBrush);
      gc.DrawEllipse(1.5, 5, 6.5, 6);
      gc.DrawEllipse(8, 5, 6.5, 6);
      break;
    case 46: Pastille(gc, kGris); break;
    case 47: Pastille(gc, kVert); break;
    case 48: Pastille(gc, kOrange); break;
    case 49: Pastille(gc, kRouge); break;
    default: break;
  }
}

}  // namespace

wxImage ImageListe(int index) {
  wxImage image(TAILLE_IMAGE_LISTE, TAILLE_IMAGE_LISTE);
  image.InitAlpha();
  unsigned char* alpha = image.GetAlpha();
  // InitAlpha leaves the image opaque, so each alpha byte is cleared before drawing.
  for (int i = 0; i < TAILLE_IMAGE_LISTE * TAILLE_IMAGE_LISTE; ++i) alpha[i] = 0;
  {
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    // Without a context the image is returned blank but at its full size, so the list can still
    // take it.
    if (gc) {
      gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
      Dessiner(*gc, index);
    }
  }  // the drawing reaches the image when the context ends
  return image;
}

namespace {

// valid() on this future tells whether a prepared set is waiting: get() empties it, after which a
// new preparation may start.
std::future<std::vector<wxImage>>& ImagesPreparees() {
  static std::future<std::vector<wxImage>> images;
  return images;
}

}  // namespace

void PreparerImagesListe() {
  std::future<std::vector<wxImage>>& f = ImagesPreparees();
  if (f.valid()) return;
  FaceSansEmpattement();
  // The async policy forces a real thread; the default one could put the drawing off until get().
  f = std::async(std::launch::async, [] {
    // The worker stops at wxImage, which is plain pixel memory; the conversion to wxBitmap, tied
    // to the display, is left to CreerImagesListe.
    std::vector<wxImage> images;
    images.reserve(NB_IMAGES_LISTE);
    for (int i = 0; i < NB_IMAGES_LISTE; ++i) images.push_back(ImageListe(i));
    return images;
  });
}

void OublierImagesListe() {
  if (std::future<std::vector<wxImage>>& f = ImagesPreparees(); f.valid()) f.get();
}

wxImageList* CreerImagesListe() {
  std::vector<wxImage> images;
  // get() blocks until the worker has finished.
  if (std::future<std::vector<wxImage>>& f = ImagesPreparees(); f.valid()) images = f.get();
  auto* liste = new wxImageList(TAILLE_IMAGE_LISTE, TAILLE_IMAGE_LISTE, true, NB_IMAGES_LISTE);
  // An image's place in the list is its index, so blank images are added too and the order must
  // not change.
  for (int i = 0; i < NB_IMAGES_LISTE; ++i)
    liste->Add(wxBitmap(static_cast<size_t>(i) < images.size() ? images[static_cast<size_t>(i)] : ImageListe(i)));
  return liste;
}
