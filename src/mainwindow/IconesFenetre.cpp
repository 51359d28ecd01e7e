#include "mainwindow/IconesFenetre.h"

#include <algorithm>
#include <memory>

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

namespace {

struct Dessin {
  wxColour fond;
  const char* lettre;
};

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

}  // namespace

wxBitmap DessinerIconeRivax(int idIcone, int taille) {
  wxImage image(taille, taille);
  image.InitAlpha();
  for (int y = 0; y < taille; ++y)
    for (int x = 0; x < taille; ++x) image.SetAlpha(x, y, 0);
  wxBitmap bmp(image, 32);
  {
    wxMemoryDC dc(bmp);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    const Dessin d = DessinDe(idIcone);
    if (gc) {
      gc->SetBrush(wxBrush(d.fond));
      gc->SetPen(wxPen(d.fond.ChangeLightness(70)));
      const double r = taille / 5.0;
      gc->DrawRoundedRectangle(0.5, 0.5, taille - 1.5, taille - 1.5, r);
      wxFont police(wxFontInfo(std::max(6, taille * 3 / 5)).Bold().Family(wxFONTFAMILY_SWISS));
      gc->SetFont(police, *wxWHITE);
      double l = 0, h = 0;
      gc->GetTextExtent(d.lettre, &l, &h);
      gc->DrawText(d.lettre, (taille - l) / 2, (taille - h) / 2);
    }
  }
  return bmp;
}

wxIconBundle IconesApplication() {
  wxIconBundle icones;
  for (int taille : {16, 32, 48}) {
    wxIcon icone;
    icone.CopyFromBitmap(DessinerIconeRivax(IDR_MAINFRAME, taille));
    icones.AddIcon(icone);
  }
  return icones;
}
