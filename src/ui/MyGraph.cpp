#include "ui/MyGraph.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "ui/WxText.h"

namespace {

wxColour Couleur(uint32_t c) {
  return wxColour(static_cast<unsigned char>(c & 0xFF), static_cast<unsigned char>((c >> 8) & 0xFF),
                  static_cast<unsigned char>((c >> 16) & 0xFF));
}

}  // namespace

MyGraph::MyGraph(int nType) : m_nType(nType) {}

MyGraph::MyGraph(wxWindow* parent, wxWindowID id, int nType, const wxPoint& pos, const wxSize& size)
    : m_nType(nType) {
  Create(parent, id, pos, size);
}

bool MyGraph::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxWindow::Create(parent, id, pos, size, wxFULL_REPAINT_ON_RESIZE)) return false;
  Bind(wxEVT_PAINT, &MyGraph::OnPaint, this);
  Bind(wxEVT_MOTION, &MyGraph::OnMotion, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    Refresh();
    event.Skip();
  });
  return true;
}

void MyGraph::AddSeries(MyGraphSeries* pSeries) {
  if (pSeries) m_series.push_back(pSeries);
}

int MyGraph::AddGroup(const std::string& label) {
  const int index = static_cast<int>(m_groupLabels.size());
  SetGroupLabel(index, label);
  for (MyGraphSeries* s : m_series) {
    if (s->GetCount() <= index) s->SetValue(index, 0);
  }
  return index;
}

void MyGraph::SetGroupLabel(int nGroup, const std::string& label) {
  if (nGroup < 0) return;
  if (static_cast<size_t>(nGroup) >= m_groupLabels.size()) m_groupLabels.resize(static_cast<size_t>(nGroup) + 1);
  m_groupLabels[static_cast<size_t>(nGroup)] = label;
}

void MyGraph::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetParent() ? GetParent()->GetBackgroundColour() : GetBackgroundColour()));
  dc.Clear();
  Dessiner(dc, GetClientSize());
}

void MyGraph::Dessiner(wxDC& dc, const wxSize& taille) {
  const wxFont initiale = GetFont();
  const wxFont titre = wxFontInfo(8.5).Family(wxFONTFAMILY_SWISS).FaceName("Arial Black").Bold();
  const wxFont axe = wxFontInfo(8).Family(wxFONTFAMILY_SWISS).FaceName("Arial Narrow");
  auto police = [&](GraphPolice p) -> const wxFont& {
    return p == GraphPolice::Titre ? titre : p == GraphPolice::Axe ? axe : initiale;
  };
  const GraphMesure mesure = [&](const std::string& texte, GraphPolice p) {
    dc.SetFont(police(p));
    wxCoord cx = 0;
    wxCoord cy = 0;
    dc.GetTextExtent(ToWx(texte), &cx, &cy);
    if (cy == 0) cy = dc.GetCharHeight();
    return GraphTaille{cx, cy};
  };
  m_dessin = CalculerGraphe(m_nType, m_nKind, m_title, m_groupLabels, m_series, taille.x, taille.y, mesure);

  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const wxPen stylo(*wxBLACK, 1);
  const wxColour texteAxe = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
  auto couleur = [&](int i) {
    return i >= 0 && static_cast<size_t>(i) < m_dessin.couleurs.size() ? Couleur(m_dessin.couleurs[static_cast<size_t>(i)])
                                                                       : *wxBLACK;
  };
  for (const GraphForme& f : m_dessin.formes) {
    switch (f.type) {
      case GraphForme::Titre: {
        dc.SetFont(titre);
        dc.SetTextForeground(*wxBLACK);
        const wxString texte = ToWx(f.texte);
        const wxSize t = dc.GetTextExtent(texte);
        dc.DrawText(texte, f.x1 + (f.x2 - f.x1 - t.x) / 2, f.y1);
        break;
      }
      case GraphForme::Texte:
        dc.SetFont(police(f.police));
        dc.SetTextForeground(f.texteAxe ? texteAxe : *wxBLACK);
        dc.DrawText(ToWx(f.texte), f.x1, f.y1);
        break;
      case GraphForme::Ligne:
        dc.SetPen(f.couleur >= 0 ? wxPen(couleur(f.couleur), 1) : stylo);
        dc.DrawLine(f.x1, f.y1, f.x2, f.y2);
        break;
      case GraphForme::Rectangle:
        dc.SetPen(stylo);
        dc.SetBrush(wxBrush(couleur(f.couleur)));
        dc.DrawRectangle(f.x1, f.y1, f.x2 - f.x1, f.y2 - f.y1);
        break;
      case GraphForme::Ellipse:
        dc.SetPen(stylo);
        dc.SetBrush(wxBrush(couleur(f.couleur)));
        dc.DrawEllipse(f.x1, f.y1, f.x2 - f.x1, f.y2 - f.y1);
        break;
      case GraphForme::Secteur:
        dc.SetPen(stylo);
        dc.SetBrush(wxBrush(couleur(f.couleur)));
        dc.DrawArc(f.xa, f.ya, f.xb, f.yb, (f.x1 + f.x2) / 2, (f.y1 + f.y2) / 2);
        break;
    }
  }
  dc.SetFont(initiale);
  dc.SetPen(wxNullPen);
  dc.SetBrush(wxNullBrush);
}

std::string MyGraph::TexteInfoBulle(const wxPoint& point) const {
  return TexteInfoBulleGraphe(m_dessin, m_nKind, m_groupLabels, m_series, point.x, point.y);
}

void MyGraph::OnMotion(wxMouseEvent& event) {
  const wxString texte = ToWx(TexteInfoBulle(event.GetPosition()));
  if (texte != GetToolTipText()) {
    if (texte.empty()) {
      UnsetToolTip();
    } else {
      SetToolTip(texte);
    }
  }
  event.Skip();
}
