// The screen copy's icon, drawn at run time like the program's other icons: a monitor on
// its stand with the four corner marks of a capture frame over its screen.
#include <algorithm>
#include <memory>
#include <tuple>

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include "ui/ScreenshotDlg.h"

wxBitmap DessinerIconeCopieEcran(int taille) {
  wxImage image(taille, taille);
  image.InitAlpha();
  std::fill_n(image.GetAlpha(), taille * taille, 0);
  wxBitmap bmp(image, 32);
  {
    wxMemoryDC mdc(bmp);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(mdc));
    if (!gc) return bmp;
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    const double s = taille;
    const double trait = std::max(1.0, s / 32);
    // The stand, then the monitor's case and its blue screen.
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->SetBrush(wxBrush(wxColour(90, 90, 100)));
    gc->DrawRectangle(s * 0.44, s * 0.70, s * 0.12, s * 0.14);
    gc->DrawRoundedRectangle(s * 0.28, s * 0.83, s * 0.44, s * 0.09, s * 0.03);
    gc->SetPen(wxPen(wxColour(40, 40, 48), trait));
    gc->SetBrush(wxBrush(wxColour(70, 70, 80)));
    gc->DrawRoundedRectangle(s * 0.05, s * 0.10, s * 0.90, s * 0.62, s * 0.06);
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->SetBrush(wxBrush(wxColour(60, 140, 230)));
    gc->DrawRectangle(s * 0.11, s * 0.16, s * 0.78, s * 0.50);
    // The capture frame: white corners inside the screen.
    gc->SetPen(wxPen(*wxWHITE, std::max(1.5, s / 14)));
    const double g = s * 0.20, d = s * 0.80, h = s * 0.24, b = s * 0.58, l = s * 0.14;
    for (const auto& [x, y, dx, dy] : {std::tuple{g, h, 1.0, 1.0}, std::tuple{d, h, -1.0, 1.0},
                                       std::tuple{g, b, 1.0, -1.0}, std::tuple{d, b, -1.0, -1.0}}) {
      gc->StrokeLine(x, y, x + dx * l, y);
      gc->StrokeLine(x, y, x, y + dy * l * 0.8);
    }
  }
  return bmp;
}
