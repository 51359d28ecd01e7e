#pragma once
// A chart control: bars, lines or pies of one or more series over labelled groups, with
// a title, a value axis and tooltips naming the group and value under the mouse.
// The chart does not own its series: the caller keeps them alive as long as the chart.
//
// From the keyboard: Tab reaches the chart; Right or Down, Left or Up, Home and End choose
// the next, previous, first or last value drawn, which shows outlined with the tooltip's
// text in a box beside it (Space or Enter shows the first, or the chosen one again). The
// text is also the chart's accessible description, its title the accessible name. The
// choice goes when the chart loses the keyboard.
#include <string>
#include <vector>

#include <wx/window.h>

#include "ui/GraphLayout.h"
#include "ui/MyGraphSeries.h"

class wxDC;

class MyGraph : public wxWindow {
 public:
  explicit MyGraph(int nType = GRAPHE_BARRES);
  MyGraph(wxWindow* parent, wxWindowID id, int nType, const wxPoint& pos = wxDefaultPosition,
          const wxSize& size = wxDefaultSize);
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);

  // Stored for the next paint.
  void SetGraphType(int nType) { m_nType = nType; }
  void SetValueKind(int nKind) { m_nKind = nKind; }
  void SetTitle(const std::string& title);  // cp1252
  void AddSeries(MyGraphSeries* pSeries);
  // Adds a group and gives every series a value 0 for it; returns its index.
  int AddGroup(const std::string& label);
  void SetGroupLabel(int nGroup, const std::string& label);

  // Paints the chart as it shows in a client area of `taille` (also into a bitmap).
  void Dessiner(wxDC& dc, const wxSize& taille);
  // The layout of the last paint, and the tooltip text at a client point after it.
  const GraphDessin& GetDessin() const { return m_dessin; }
  std::string TexteInfoBulle(const wxPoint& point) const;

  // The value chosen from the keyboard (serie -1: none), and what is said of it.
  GraphElement GetSelection() const { return m_selection; }
  std::string TexteSelection() const;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnTouche(wxKeyEvent& event);
  void Choisir(GraphElement element);
  // The accessible name and description, for screen readers.
  void MajAccessible();

  int m_nType = GRAPHE_BARRES;
  int m_nKind = 1;
  std::string m_title;
  std::vector<std::string> m_groupLabels;
  std::vector<MyGraphSeries*> m_series;
  GraphDessin m_dessin;
  GraphElement m_selection;
};
