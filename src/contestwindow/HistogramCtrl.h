#pragma once
// The strip under the logins list that plots the tie-breaker answers given, one bar per
// answer; a click turns its place back into a value for the answer being typed.
#include <cstdint>
#include <functional>

#include <wx/window.h>

#include "contestwindow/PropositionsQS.h"

class CHistogramCtrl : public wxWindow {
 public:
  CHistogramCtrl(wxWindow* parent, wxWindowID id, const wxSize& taille);

  void SetHistogramme(const Histogramme& h);
  const Histogramme& GetHistogramme() const { return m_histo; }
  // Left edge of a value's bar in a client area `largeur` wide.
  static int PositionBarre(int32_t x, int32_t xMin, int32_t xMax, int largeur);
  // The value under a client x.
  static int32_t ValeurSous(int x, int32_t xMin, int32_t xMax, int largeur);

  // Called with the value under a left click.
  std::function<void(int32_t)> m_surClic;

 private:
  void OnPaint(wxPaintEvent&);
  void OnClic(wxMouseEvent& event);

  Histogramme m_histo;
};
