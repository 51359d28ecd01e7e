#include "contestwindow/HistogramCtrl.h"

#include <algorithm>

#include <wx/dcbuffer.h>

CHistogramCtrl::CHistogramCtrl(wxWindow* parent, wxWindowID id, const wxSize& taille)
    : wxWindow(parent, id, wxDefaultPosition, taille, wxBORDER_SIMPLE) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetMinSize(taille);
  Bind(wxEVT_PAINT, &CHistogramCtrl::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CHistogramCtrl::OnClic, this);
}

void CHistogramCtrl::SetHistogramme(const Histogramme& h) {
  m_histo = h;
  Refresh();
}

int CHistogramCtrl::PositionBarre(int32_t x, int32_t xMin, int32_t xMax, int largeur) {
  if (xMax <= xMin) return 0;
  const double v = std::clamp<double>(x, xMin, xMax);
  return static_cast<int>((v - xMin) / (static_cast<double>(xMax) - xMin) * (largeur - 3));
}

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
}

void CHistogramCtrl::OnClic(wxMouseEvent& event) {
  if (m_surClic) m_surClic(ValeurSous(event.GetX(), m_histo.xMin, m_histo.xMax, GetClientSize().x));
}
