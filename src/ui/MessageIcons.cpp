// The message box icons, drawn at run time so the program ships no image of its own here.
#include <algorithm>
#include <memory>

#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include "ui/MessageDlg.h"
#include "ui/PolicePixels.h"

namespace {

void Disque(wxGraphicsContext& gc, double s, const wxColour& fond) {
  gc.SetPen(wxPen(fond.ChangeLightness(70), std::max(1.0, s / 24)));
  gc.SetBrush(wxBrush(fond));
  gc.DrawEllipse(s * 0.04, s * 0.04, s * 0.92, s * 0.92);
}

void Lettre(wxGraphicsContext& gc, double s, const wxString& texte) {
  const wxFont font =
      rivax::PolicePixels(wxFont(wxFontInfo().Bold().Family(wxFONTFAMILY_SWISS)), static_cast<int>(s * 0.62));
  gc.SetFont(font, *wxWHITE);
  double w = 0, h = 0;
  // Measured after SetFont, since the extent depends on the font; half of the space left on each
  // axis centres the text.
  gc.GetTextExtent(texte, &w, &h);
  gc.DrawText(texte, (s - w) / 2, (s - h) / 2);
}

}  // namespace

wxBitmap DessinerIconeMessage(int nKind, int taille) {
  wxImage image(taille, taille);
  image.InitAlpha();
  // Alpha 0 everywhere makes the ground transparent, so only what is drawn shows.
  std::fill_n(image.GetAlpha(), taille * taille, 0);
  wxBitmap bmp(image);
  {
    // The inner block destroys the context, then the DC, before `bmp` is returned; the drawing
    // must be finished and the bitmap released by then.
    wxMemoryDC mdc(bmp);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(mdc));
    // Without a graphics context the caller still gets a bitmap of the right size, fully
    // transparent.
    if (!gc) return bmp;
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    const double s = taille;
    switch (nKind) {
      case MSGDLG_INFO:
        Disque(*gc, s, wxColour(30, 90, 200));
        Lettre(*gc, s, "i");
        break;
      case MSGDLG_QUESTION:
        Disque(*gc, s, wxColour(30, 90, 200));
        Lettre(*gc, s, "?");
        break;
      case MSGDLG_ERREUR: {
        Disque(*gc, s, wxColour(205, 30, 30));
        // The cross is a ninth of the side thick, 4 pixels at 36, and never under 2.
        gc->SetPen(wxPen(*wxWHITE, std::max(2.0, s / 9)));
        const double a = s * 0.32, b = s * 0.68;
        gc->StrokeLine(a, a, b, b);
        gc->StrokeLine(a, b, b, a);
        break;
      }
      case MSGDLG_ATTENTION: {
        wxGraphicsPath path = gc->CreatePath();
        path.MoveToPoint(s / 2, s * 0.05);
        path.AddLineToPoint(s * 0.97, s * 0.92);
        path.AddLineToPoint(s * 0.03, s * 0.92);
        path.CloseSubpath();
        gc->SetPen(wxPen(wxColour(120, 95, 0), std::max(1.0, s / 24)));
        gc->SetBrush(wxBrush(wxColour(250, 205, 20)));
        gc->DrawPath(path);
        gc->SetPen(wxPen(*wxBLACK, std::max(2.0, s / 10)));
        gc->StrokeLine(s / 2, s * 0.35, s / 2, s * 0.65);
        gc->SetBrush(*wxBLACK_BRUSH);
        gc->SetPen(*wxTRANSPARENT_PEN);
        // A radius, so the dot is 2r across: 4 pixels at size 32. The floor of 1.5 keeps it
        // visible on small icons.
        const double r = std::max(1.5, s / 16);
        gc->DrawEllipse(s / 2 - r, s * 0.78 - r, 2 * r, 2 * r);
        break;
      }
      default:
        break;
    }
  }
  return bmp;
}
