/*
 * Draws the program's icons at run time, at whatever size is asked, instead of loading images.
 * `DessinerIconeRivax` prepares a transparent bitmap, then `EstPictogramme` decides between a
 * shape from `DessinerPictogramme` and a coloured square bearing the letter from `DessinDe`.
 * Coordinates are mostly fractions of the side `t`, with minimum widths that keep strokes visible
 * at small sizes. A new pictogram needs both a case in `DessinerPictogramme` and acceptance by
 * `EstPictogramme`.
 */
#include "mainwindow/IconesFenetre.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

namespace {

struct Dessin {
  wxColour fond;
  const char* lettre;
};

// An unlisted id gets a grey square with no letter, so a missing entry still shows something.
Dessin DessinDe(int id) {
  switch (id) {
    case IDR_MAINFRAME: return {wxColour(200, 40, 40), "R"};
    case IDI_APROPOS: return {wxColour(60, 110, 200), "?"};
    case IDI_SVG: return {wxColour(40, 140, 70), "S"};
    case IDI_QUICKBAR: return {wxColour(230, 150, 20), "Q"};
    case IDI_OPTIONS: return {wxColour(100, 100, 110), "O"};
    case IDI_LOTS: return {wxColour(170, 60, 170), "L"};
    case IDI_OUTILS: return {wxColour(120, 90, 50), "T"};
    case IDI_BASE_PRINCIPALE: return {wxColour(30, 90, 160), "1"};
    case IDI_BASE_SECONDAIRE: return {wxColour(200, 110, 20), "2"};
    default: return {wxColour(128, 128, 128), ""};
  }
}

// A sheet of paper with a folded corner, for the notes.
void DessinerFeuille(wxGraphicsContext& gc, double t, const wxColour& papier) {
  // Left edge, right edge and size of the cut corner: for `t` = 20 they are 3, 17 and 6, so the
  // slanted edge runs from (11, 0.5) to (17, 6.5). The half pixels centre a one-pixel outline on
  // the pixel grid.
  const double g = t * 0.15, d = t * 0.85, c = t * 0.3;
  wxGraphicsPath p = gc.CreatePath();
  p.MoveToPoint(g, 0.5);
  p.AddLineToPoint(d - c, 0.5);
  p.AddLineToPoint(d, 0.5 + c);
  p.AddLineToPoint(d, t - 0.5);
  p.AddLineToPoint(g, t - 0.5);
  p.CloseSubpath();
  gc.SetBrush(wxBrush(papier));
  gc.SetPen(wxPen(wxColour(110, 90, 40)));
  gc.DrawPath(p);
}

void DessinerPictogramme(wxGraphicsContext& gc, int id, double t) {
  switch (id) {
    case IDI_NOTES_SITE: {
      // A yellow note with written lines.
      DessinerFeuille(gc, t, wxColour(255, 225, 110));
      gc.SetPen(wxPen(wxColour(90, 70, 30)));
      // This gives three lines at any size, at 0.42, 0.60 and 0.78 of the height; the next, at
      // 0.96, is past the limit.
      for (double y = t * 0.42; y < t * 0.9; y += t * 0.18) gc.StrokeLine(t * 0.27, y, t * 0.73, y);
      break;
    }
    case IDI_NOTES_SITE_VIDE: {
      // A blank note and a pencil: notes may be written.
      DessinerFeuille(gc, t, wxColour(250, 250, 245));
      // The width is a seventh of the side, 2 for 16 pixels; below 7 the division truncates to 0
      // and the minimum of 1 applies.
      gc.SetPen(wxPen(wxColour(40, 90, 190), std::max(1, static_cast<int>(t / 7))));
      gc.StrokeLine(t * 0.3, t * 0.8, t * 0.75, t * 0.3);
      break;
    }
    case IDI_COMMENTAIRES_SITE: {
      // A speech bubble.
      wxGraphicsPath p = gc.CreatePath();
      p.AddRoundedRectangle(0.5, 1.5, t - 1.5, t * 0.62, t / 5.0);
      p.MoveToPoint(t * 0.25, t * 0.6);
      p.AddLineToPoint(t * 0.2, t - 0.5);
      p.AddLineToPoint(t * 0.5, t * 0.6);
      gc.SetBrush(wxBrush(wxColour(60, 130, 200)));
      gc.SetPen(wxPen(wxColour(30, 80, 140)));
      gc.DrawPath(p);
      gc.SetBrush(*wxWHITE_BRUSH);
      gc.SetPen(*wxTRANSPARENT_PEN);
      const double r = std::max(1.0, t / 10.0);
      // `DrawEllipse` takes the top left corner of its box, hence the radius subtracted from each
      // centre.
      for (double x : {t * 0.3, t * 0.5, t * 0.7}) gc.DrawEllipse(x - r, t * 0.35 - r, 2 * r, 2 * r);
      break;
    }
    case IDI_INFOS_SITE: {
      // "i" in a blue disc, drawn as a dot and a bar.
      gc.SetBrush(wxBrush(wxColour(40, 100, 200)));
      gc.SetPen(wxPen(wxColour(20, 60, 140)));
      gc.DrawEllipse(0.5, 0.5, t - 1.5, t - 1.5);
      gc.SetBrush(*wxWHITE_BRUSH);
      gc.SetPen(*wxTRANSPARENT_PEN);
      // The dot and the bar share this width, so they stay aligned: for `t` = 24 it is 4 and both
      // span x from 10 to 14.
      const double l = std::max(2.0, t / 6.0);
      gc.DrawRectangle((t - l) / 2, t * 0.22, l, l);
      gc.DrawRectangle((t - l) / 2, t * 0.42, l, t * 0.36);
      break;
    }
    case IDI_PARAM_PERIODIQUE: {
      // A circular arrow: the contest comes back.
      const double cx = t / 2, cy = t / 2, r = t * 0.34;
      gc.SetPen(wxPen(wxColour(30, 140, 60), std::max(2, static_cast<int>(t / 6))));
      gc.SetBrush(*wxTRANSPARENT_BRUSH);
      wxGraphicsPath arc = gc.CreatePath();
      // Angles are in radians with y pointing down, so the clockwise arc starts just below the
      // right side, passes the bottom, left and top, and stops 0.6 above the right side. The gap
      // of 0.95 radian leaves room for the arrowhead.
      arc.AddArc(cx, cy, r, 0.35, 2 * M_PI - 0.6, true);
      gc.StrokePath(arc);
      wxGraphicsPath pointe = gc.CreatePath();
      // The end of the arc, since -0.6 and 2π - 0.6 are the same angle; changing one means
      // changing the other. For `t` = 24 it is about (18.7, 7.4).
      const double px = cx + r * std::cos(-0.6), py = cy + r * std::sin(-0.6);
      pointe.MoveToPoint(px - t * 0.25, py - t * 0.05);
      pointe.AddLineToPoint(px + t * 0.12, py - t * 0.2);
      pointe.AddLineToPoint(px + t * 0.08, py + t * 0.2);
      pointe.CloseSubpath();
      gc.SetPen(*wxTRANSPARENT_PEN);
      gc.SetBrush(wxBrush(wxColour(30, 140, 60)));
      gc.FillPath(pointe);
      break;
    }
    case IDI_LANCEMENT_ACTIF:
    case IDI_LANCEMENT_INACTIF: {
      // A "play" triangle: green when contests open their page, grey and barred when not.
      const bool actif = id == IDI_LANCEMENT_ACTIF;
      const wxColour c = actif ? wxColour(30, 150, 60) : wxColour(150, 150, 150);
      wxGraphicsPath p = gc.CreatePath();
      p.MoveToPoint(t * 0.22, t * 0.12);
      p.AddLineToPoint(t * 0.88, t * 0.5);
      p.AddLineToPoint(t * 0.22, t * 0.88);
      p.CloseSubpath();
      gc.SetBrush(wxBrush(c));
      gc.SetPen(wxPen(c.ChangeLightness(60)));
      gc.DrawPath(p);
      // The bar is drawn last so that it lies over the triangle.
      if (!actif) {
        gc.SetPen(wxPen(wxColour(200, 30, 30), std::max(1, static_cast<int>(t / 7))));
        gc.StrokeLine(t * 0.1, t * 0.9, t * 0.9, t * 0.1);
      }
      break;
    }
    case IDI_LOGINS: {
      // Two heads and shoulders: the identities.
      auto personne = [&](double x, const wxColour& c) {
        gc.SetBrush(wxBrush(c));
        gc.SetPen(wxPen(c.ChangeLightness(60)));
        gc.DrawEllipse(x + t * 0.1, t * 0.1, t * 0.3, t * 0.3);
        wxGraphicsPath p = gc.CreatePath();
        p.AddRoundedRectangle(x, t * 0.45, t * 0.5, t * 0.5, t * 0.2);
        gc.DrawPath(p);
      };
      // The right-hand figure comes first: the bodies overlap between 0.45 and 0.55 of the width,
      // and the darker one on the left must cover it.
      personne(t * 0.45, wxColour(120, 160, 220));
      personne(t * 0.05, wxColour(60, 110, 190));
      break;
    }
    case IDI_IP_INCONNU:
    case IDI_IP_OK:
    case IDI_IP_NON:
    case IDI_IP_ATTENTION: {
      // A coloured light: grey, green, red, orange.
      const wxColour c = id == IDI_IP_OK    ? wxColour(40, 170, 60)
                         : id == IDI_IP_NON ? wxColour(210, 40, 40)
                         : id == IDI_IP_ATTENTION ? wxColour(240, 150, 20)
                                                  : wxColour(150, 150, 150);
      gc.SetBrush(wxBrush(c));
      gc.SetPen(wxPen(c.ChangeLightness(60)));
      gc.DrawEllipse(t * 0.1, t * 0.1, t * 0.8, t * 0.8);
      // A translucent white spot, alpha 110 out of 255, lets the light's colour show through as a
      // reflection.
      gc.SetBrush(wxBrush(wxColour(255, 255, 255, 110)));
      gc.SetPen(*wxTRANSPARENT_PEN);
      gc.DrawEllipse(t * 0.28, t * 0.22, t * 0.26, t * 0.2);
      break;
    }
    default:
      break;
  }
}

// The range tests rely on the numeric order of the ids. An id accepted here without a case in
// `DessinerPictogramme` gives a fully transparent icon.
bool EstPictogramme(int id) {
  return (id >= IDI_NOTES_SITE && id <= IDI_PARAM_PERIODIQUE) || (id >= IDI_IP_INCONNU && id <= IDI_IP_ATTENTION) ||
         id == IDI_LANCEMENT_ACTIF || id == IDI_LANCEMENT_INACTIF || id == IDI_LOGINS;
}

}  // namespace

// The numbers follow the first three items of the `IPSite` criterion: 1 green, 2 orange, 3 red.
// Any other value, 0 included, gives the grey light.
int IconeStatutIP(int statut) {
  switch (statut) {
    case 1: return IDI_IP_OK;
    case 2: return IDI_IP_ATTENTION;
    case 3: return IDI_IP_NON;
    default: return IDI_IP_INCONNU;
  }
}

wxBitmap DessinerIconeRivax(int idIcone, int taille) {
  wxImage image(taille, taille);
  image.InitAlpha();
  // Alpha is cleared pixel by pixel because `InitAlpha` makes the image opaque; without this the
  // area around the shapes would be black.
  for (int y = 0; y < taille; ++y)
    for (int x = 0; x < taille; ++x) image.SetAlpha(x, y, 0);
  wxBitmap bmp(image, 32);
  {
    // The inner block ends the drawing before the bitmap is returned: the graphics context is
    // destroyed first, then the DC, which releases `bmp`. If no context can be created, the bitmap
    // stays transparent.
    wxMemoryDC dc(bmp);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    const Dessin d = DessinDe(idIcone);
    if (gc && EstPictogramme(idIcone)) {
      DessinerPictogramme(*gc, idIcone, taille);
    } else if (gc) {
      gc->SetBrush(wxBrush(d.fond));
      gc->SetPen(wxPen(d.fond.ChangeLightness(70)));
      const double r = taille / 5.0;
      gc->DrawRoundedRectangle(0.5, 0.5, taille - 1.5, taille - 1.5, r);
      // The font is three fifths of the side, with a floor of 6: 9 for a 16-pixel icon, 28 for 48.
      wxFont police(wxFontInfo(std::max(6, taille * 3 / 5)).Bold().Family(wxFONTFAMILY_SWISS));
      gc->SetFont(police, *wxWHITE);
      double l = 0, h = 0;
      // The measured size centres the letter, whatever font the system picks for the family.
      gc->GetTextExtent(d.lettre, &l, &h);
      gc->DrawText(d.lettre, (taille - l) / 2, (taille - h) / 2);
    }
  }
  return bmp;
}

wxIconBundle IconesApplication() {
  wxIconBundle icones;
  // Each size is drawn afresh rather than scaled, so outlines and the letter stay sharp.
  for (int taille : {16, 32, 48}) {
    wxIcon icone;
    icone.CopyFromBitmap(DessinerIconeRivax(IDR_MAINFRAME, taille));
    icones.AddIcon(icone);
  }
  return icones;
}
