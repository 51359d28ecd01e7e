/*
 * Draws the answers as two-pixel bars and turns a left click back into a value. PositionBarre and
 * ValeurSous are inverse mappings, up to rounding, over m_histo's range and the client width, so a
 * change to one scale needs the same change in the other.
 */
#include "contestwindow/HistogramCtrl.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/renderer.h>

CHistogramCtrl::CHistogramCtrl(wxWindow* parent, wxWindowID id, const wxSize& taille)
    : wxWindow(parent, id, wxDefaultPosition, taille, wxBORDER_SIMPLE) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetMinSize(taille);
  Bind(wxEVT_PAINT, &CHistogramCtrl::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CHistogramCtrl::OnClic, this);
  // Tab reaches the strip, so that its answers' menu opens from the keyboard too; the
  // focus shows as a dotted frame.
  for (const auto type : {wxEVT_SET_FOCUS, wxEVT_KILL_FOCUS})
    Bind(type, [this](wxFocusEvent& e) {
      Refresh();
      e.Skip();
    });
}

void CHistogramCtrl::SetHistogramme(const Histogramme& h) {
  m_histo = h;
  Refresh();
}

// The scale is largeur - 3 so that a two-pixel bar still fits at xMax: with a range of 0 to 100
// and a width of 203, the value 50 lands at 100. An empty range gives 0, which avoids dividing by
// zero.
int CHistogramCtrl::PositionBarre(int32_t x, int32_t xMin, int32_t xMax, int largeur) {
  if (xMax <= xMin) return 0;
  const double v = std::clamp<double>(x, xMin, xMax);
  return static_cast<int>((v - xMin) / (static_cast<double>(xMax) - xMin) * (largeur - 3));
}

// Computes in 64 bits because xMax - xMin can overflow 32. A click right of the last bar gives a
// value above xMax: the clamp is to int32_t, not to the range.
int32_t CHistogramCtrl::ValeurSous(int x, int32_t xMin, int32_t xMax, int largeur) {
  if (largeur <= 3) return xMin;
  const int64_t v = int64_t{x} * (int64_t{xMax} - xMin) / (largeur - 3) + xMin;
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

void CHistogramCtrl::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize taille = GetClientSize();
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetPen(*wxTRANSPARENT_PEN);
  for (const PointHisto& p : m_histo.points) {
    const int x = PositionBarre(p.x, m_histo.xMin, m_histo.xMax, taille.x);
    const int h = std::clamp(p.y, 0, 100) * taille.y / 100;
    dc.SetBrush(wxBrush(p.y == 80 ? wxColour(0, 0, 128) : wxColour(160, 0, 0)));
    dc.DrawRectangle(x, taille.y - h, 2, h);
  }
  if (HasFocus()) wxRendererNative::Get().DrawFocusRect(this, dc, wxRect(taille));
}

void CHistogramCtrl::OnClic(wxMouseEvent& event) {
  if (m_surClic) m_surClic(ValeurSous(event.GetX(), m_histo.xMin, m_histo.xMax, GetClientSize().x));
}
