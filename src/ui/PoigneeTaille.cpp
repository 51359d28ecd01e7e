/*
 * Hangs a resize grip on a window through event handlers alone, with no class of its own. One
 * square, recomputed from the current client size, serves both the drawing and the hit test, so
 * the two agree after a resize. A press inside it captures the mouse and records the starting
 * point; motion then resizes until release.
 */
#include "ui/PoigneeTaille.h"

#include <algorithm>
#include <memory>

#include <wx/dcclient.h>
#include <wx/cursor.h>
#include <wx/settings.h>
#include <wx/utils.h>
#include <wx/window.h>

int CotePoigneeTaille(const wxWindow* fenetre) {
  // The floor of 12 also covers a metric the platform cannot give (-1), and keeps the ridge step,
  // cote / 4, above zero so the drawing loop ends.
  return std::max(12, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, fenetre));
}

wxRect RectPoigneeTaille(const wxWindow* fenetre) {
  const wxSize client = fenetre->GetClientSize();
  const int cote = CotePoigneeTaille(fenetre);
  return wxRect(client.x - cote, client.y - cote, cote, cote);
}

namespace {

void Dessiner(wxWindow* fenetre) {
  wxPaintDC dc(fenetre);
  const wxSize client = fenetre->GetClientSize();
  const int cote = CotePoigneeTaille(fenetre);
  const wxPoint coin(client.x - 1, client.y - 1);
  const wxPen sombre(wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW));
  const wxPen clair(wxSystemSettings::GetColour(wxSYS_COLOUR_3DHIGHLIGHT));
  // With a side of 16 the ridges lie 4, 8 and 12 pixels from the corner.
  for (int d = cote / 4; d < cote; d += cote / 4) {
    dc.SetPen(sombre);
    dc.DrawLine(coin.x - d, coin.y, coin.x, coin.y - d);
    dc.SetPen(clair);
    dc.DrawLine(coin.x - d + 1, coin.y, coin.x, coin.y - d + 1);
  }
}

// The drag: the window's size at the press plus the pointer's move since, never below
// its minimum (SetSize applies it).
struct Glissement {
  wxPoint depart;
  wxSize taille;
};

}  // namespace

void AjouterPoigneeTaille(wxWindow* fenetre) {
  fenetre->Bind(wxEVT_PAINT, [fenetre](wxPaintEvent&) { Dessiner(fenetre); });
  fenetre->Bind(wxEVT_SIZE, [fenetre](wxSizeEvent& e) {
    e.Skip();
    fenetre->Refresh();  // the grip follows the corner
  });
  // Shared by the press and motion handlers, which outlive this call.
  auto glissement = std::make_shared<Glissement>();
  fenetre->Bind(wxEVT_LEFT_DOWN, [fenetre, glissement](wxMouseEvent& e) {
    e.Skip();
    if (!RectPoigneeTaille(fenetre).Contains(e.GetPosition())) return;
    glissement->depart = wxGetMousePosition();
    glissement->taille = fenetre->GetSize();
    if (!fenetre->HasCapture()) fenetre->CaptureMouse();
  });
  fenetre->Bind(wxEVT_MOTION, [fenetre, glissement](wxMouseEvent& e) {
    e.Skip();
    const bool dessus = RectPoigneeTaille(fenetre).Contains(e.GetPosition());
    fenetre->SetCursor(dessus || fenetre->HasCapture() ? wxCursor(wxCURSOR_SIZENWSE) : wxNullCursor);
    if (!fenetre->HasCapture() || !e.LeftIsDown()) return;
    // Screen coordinates, always measured from the press: a 400x300 window dragged by (50, -20)
    // becomes 450x280, without accumulating rounding or drift.
    const wxPoint ecart = wxGetMousePosition() - glissement->depart;
    wxSize taille = glissement->taille + wxSize(ecart.x, ecart.y);
    taille.IncTo(fenetre->GetMinSize());
    fenetre->SetSize(taille);
  });
  fenetre->Bind(wxEVT_LEFT_UP, [fenetre](wxMouseEvent& e) {
    e.Skip();
    if (fenetre->HasCapture()) fenetre->ReleaseMouse();
  });
  fenetre->Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
}
