/*
 * Draws a chart in its window and lets the mouse and the keyboard read its values. Each paint has
 * CalculerGraphe turn title, groups and series into a list of shapes, keeps that list in m_dessin
 * and draws it. Tooltips and keyboard moves work from what the last paint left, so new data
 * reaches them only after a repaint, which the data setters do not ask for. A keyboard choice
 * passes through Choisir, which updates the accessible description and asks for a paint that
 * outlines the value.
 */
#include "ui/MyGraph.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "ui/Accessibilite.h"
#include "ui/WxText.h"

namespace {

// Red is in the lowest byte and the top byte is ignored: 0x00FF8000 gives red 0, green 128, blue
// 255.
wxColour Couleur(uint32_t c) {
  return wxColour(static_cast<unsigned char>(c & 0xFF), static_cast<unsigned char>((c >> 8) & 0xFF),
                  static_cast<unsigned char>((c >> 16) & 0xFF));
}

// The theme's tooltip colours may let what lies below show through (GTK's dark tips): the
// box is drawn over the chart, where that would blur its text.
wxColour Opaque(const wxColour& c) { return wxColour(c.Red(), c.Green(), c.Blue()); }

}  // namespace

// Stores the type only: there is no window until Create is called.
MyGraph::MyGraph(int nType) : m_nType(nType) {}

MyGraph::MyGraph(wxWindow* parent, wxWindowID id, int nType, const wxPoint& pos, const wxSize& size)
    : m_nType(nType) {
  Create(parent, id, pos, size);
}

bool MyGraph::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  // wxAutoBufferedPaintDC in OnPaint needs this style; it also keeps the toolkit from erasing the
  // window before each paint, which would flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // The arrows, Home, End, Space and Enter are the chart's own; Tab still moves on.
  if (!wxWindow::Create(parent, id, pos, size, wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS)) return false;
  Bind(wxEVT_PAINT, &MyGraph::OnPaint, this);
  Bind(wxEVT_MOTION, &MyGraph::OnMotion, this);
  Bind(wxEVT_KEY_DOWN, &MyGraph::OnTouche, this);
  // The layout is computed from the client size, so a new size needs a whole new paint. Skip
  // leaves the event to the toolkit's own handling.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    Refresh();
    event.Skip();
  });
  // OnPaint draws the focus rectangle only while the chart has the focus, hence the repaint.
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    Refresh();
    event.Skip();
  });
  // The choice is the keyboard's: it goes with the keyboard, as a tooltip goes with the mouse.
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    Choisir({});
    // Needed even after Choisir, which returns without repainting when nothing was chosen: the
    // focus rectangle must still go.
    Refresh();
    event.Skip();
  });
  MajAccessible();
  return true;
}

void MyGraph::SetTitle(const std::string& title) {
  m_title = title;
  // The accessible name changes at once, while the drawn title waits for the next paint.
  MajAccessible();
}

void MyGraph::AddSeries(MyGraphSeries* pSeries) {
  // Null is dropped here, so the loops over m_series need no test. The position in m_series is the
  // number that m_selection.serie refers to.
  if (pSeries) m_series.push_back(pSeries);
}

int MyGraph::AddGroup(const std::string& label) {
  const int index = static_cast<int>(m_groupLabels.size());
  SetGroupLabel(index, label);
  // Only series too short for the new group get the 0; a value set beforehand stays. With two
  // groups present the new index is 2: a series of 5 values is left alone, one of 2 values grows
  // to 3.
  for (MyGraphSeries* s : m_series) {
    if (s->GetCount() <= index) s->SetValue(index, 0);
  }
  return index;
}

void MyGraph::SetGroupLabel(int nGroup, const std::string& label) {
  if (nGroup < 0) return;
  // Groups skipped over get empty labels: setting label 4 on an empty list makes five entries, the
  // first four blank.
  if (static_cast<size_t>(nGroup) >= m_groupLabels.size()) m_groupLabels.resize(static_cast<size_t>(nGroup) + 1);
  m_groupLabels[static_cast<size_t>(nGroup)] = label;
}

void MyGraph::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetParent() ? GetParent()->GetBackgroundColour() : GetBackgroundColour()));
  dc.Clear();
  Dessiner(dc, GetClientSize());
  if (HasFocus()) {
    // Drawn here and not in Dessiner, so that a chart painted into a bitmap has no focus mark.
    wxRect cadre(GetClientSize());
    cadre.Deflate(1);
    wxRendererNative::Get().DrawFocusRect(this, dc, cadre);
  }
}

// Works in two stages: the layout for this size, then the drawing of its shapes. Painting into a
// bitmap replaces m_dessin as well, so GetDessin and the tooltip text follow whichever call came
// last.
void MyGraph::Dessiner(wxDC& dc, const wxSize& taille) {
  const wxFont initiale = GetFont();
  const wxFont titre = wxFontInfo(8.5).Family(wxFONTFAMILY_SWISS).FaceName("Arial Black").Bold();
  const wxFont axe = wxFontInfo(8).Family(wxFONTFAMILY_SWISS).FaceName("Arial Narrow");
  auto police = [&](GraphPolice p) -> const wxFont& {
    return p == GraphPolice::Titre ? titre : p == GraphPolice::Axe ? axe : initiale;
  };
  // Measures on the same device context and with the same fonts as the drawing below, so the space
  // the layout reserves fits the text drawn.
  const GraphMesure mesure = [&](const std::string& texte, GraphPolice p) {
    dc.SetFont(police(p));
    wxCoord cx = 0;
    wxCoord cy = 0;
    dc.GetTextExtent(ToWx(texte), &cx, &cy);
    // A text measured without height still takes the height of a row.
    if (cy == 0) cy = dc.GetCharHeight();
    return GraphTaille{cx, cy};
  };
  m_dessin = CalculerGraphe(m_nType, m_nKind, m_title, m_groupLabels, m_series, taille.x, taille.y, mesure);
  // A selection with serie -1 is no choice and must not reach the index below. The mark has to
  // follow the assignment of m_dessin, which would wipe it out, and precede the loop that draws
  // it.
  if (m_selection.serie >= 0 && static_cast<size_t>(m_selection.serie) < m_series.size()) {
    const GraphZone zone = m_series[static_cast<size_t>(m_selection.serie)]->GetTipRegion(m_selection.groupe);
    MarquerElementGraphe(m_dessin, zone, TexteSelection(), taille.x, taille.y, mesure);
  }

  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const wxPen stylo(*wxBLACK, 1);
  const wxPen surligne(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), 3);
  const wxColour texteAxe = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
  // An index outside the palette, -1 included, gives black instead of reading past the array.
  auto couleur = [&](int i) {
    return i >= 0 && static_cast<size_t>(i) < m_dessin.couleurs.size() ? Couleur(m_dessin.couleurs[static_cast<size_t>(i)])
                                                                       : *wxBLACK;
  };
  // List order is drawing order: a later shape covers an earlier one.
  for (const GraphForme& f : m_dessin.formes) {
    switch (f.type) {
      case GraphForme::Titre: {
        dc.SetFont(titre);
        dc.SetTextForeground(*wxBLACK);
        const wxString texte = ToWx(f.texte);
        const wxSize t = dc.GetTextExtent(texte);
        // Centred between x1 and x2: from 10 to 210, a title 80 wide starts at 10 + (200 - 80) / 2
        // = 70.
        dc.DrawText(texte, f.x1 + (f.x2 - f.x1 - t.x) / 2, f.y1);
        break;
      }
      case GraphForme::Texte:
        dc.SetFont(police(f.police));
        // Flagged texts take the theme's text colour, which goes with the parent's background
        // painted by OnPaint; the others stay black.
        dc.SetTextForeground(f.texteAxe ? texteAxe : *wxBLACK);
        dc.DrawText(ToWx(f.texte), f.x1, f.y1);
        break;
      case GraphForme::Ligne:
        // The highlight wins over the shape's own colour; a negative colour index means the plain
        // black pen.
        dc.SetPen(f.surligne ? surligne : f.couleur >= 0 ? wxPen(couleur(f.couleur), 1) : stylo);
        dc.DrawLine(f.x1, f.y1, f.x2, f.y2);
        break;
      case GraphForme::Rectangle:
        dc.SetPen(f.surligne ? surligne : stylo);
        // A highlighted shape is an outline only, so the value under it stays visible.
        dc.SetBrush(f.surligne ? *wxTRANSPARENT_BRUSH : wxBrush(couleur(f.couleur)));
        dc.DrawRectangle(f.x1, f.y1, f.x2 - f.x1, f.y2 - f.y1);
        break;
      case GraphForme::Ellipse:
        dc.SetPen(f.surligne ? surligne : stylo);
        dc.SetBrush(f.surligne ? *wxTRANSPARENT_BRUSH : wxBrush(couleur(f.couleur)));
        dc.DrawEllipse(f.x1, f.y1, f.x2 - f.x1, f.y2 - f.y1);
        break;
      case GraphForme::Secteur:
        dc.SetPen(f.surligne ? surligne : stylo);
        dc.SetBrush(f.surligne ? *wxTRANSPARENT_BRUSH : wxBrush(couleur(f.couleur)));
        // DrawArc runs counter-clockwise from (xa, ya) to (xb, yb), so swapping the ends would
        // fill the rest of the pie. The centre is the middle of the box: x1 = 20 and x2 = 120 give
        // 70.
        dc.DrawArc(f.xa, f.ya, f.xb, f.yb, (f.x1 + f.x2) / 2, (f.y1 + f.y2) / 2);
        break;
      case GraphForme::Bulle:
        dc.SetPen(stylo);
        dc.SetBrush(wxBrush(Opaque(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK))));
        dc.DrawRectangle(f.x1, f.y1, f.x2 - f.x1, f.y2 - f.y1);
        dc.SetFont(initiale);
        dc.SetTextForeground(Opaque(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT)));
        // Here xa and ya are the text's corner inside the box, not the end of an arc as for
        // Secteur.
        dc.DrawText(ToWx(f.texte), f.xa, f.ya);
        break;
    }
  }
  // The null pen and brush release those selected above, so the caller's context does not go on
  // holding them.
  dc.SetFont(initiale);
  dc.SetPen(wxNullPen);
  dc.SetBrush(wxNullBrush);
}

std::string MyGraph::TexteInfoBulle(const wxPoint& point) const {
  return TexteInfoBulleGraphe(m_dessin, m_nKind, m_groupLabels, m_series, point.x, point.y);
}

void MyGraph::OnMotion(wxMouseEvent& event) {
  const wxString texte = ToWx(TexteInfoBulle(event.GetPosition()));
  // The tooltip is touched only when its text changes; setting it at each mouse move would disturb
  // the one on show.
  if (texte != GetToolTipText()) {
    if (texte.empty()) {
      UnsetToolTip();
    } else {
      SetToolTip(texte);
    }
  }
  event.Skip();
}

std::string MyGraph::TexteSelection() const {
  return TexteElementGraphe(m_nKind, m_groupLabels, m_series, m_selection);
}

void MyGraph::Choisir(GraphElement element) {
  // Only clearing an already empty choice is skipped. Choosing the same value again goes through,
  // which Montrer relies on.
  if (element == m_selection && element.serie < 0) return;
  // Must be set before MajAccessible, which builds the description from it.
  m_selection = element;
  MajAccessible();
  Refresh();
}

void MyGraph::OnTouche(wxKeyEvent& event) {
  // Shift counts as a modifier too, so combinations such as Shift+Tab or Ctrl+Home are left to the
  // toolkit.
  if (event.HasAnyModifiers()) {
    event.Skip();
    return;
  }
  enum { Suivant, Precedent, Premier, Dernier, Montrer } action;
  switch (event.GetKeyCode()) {
    case WXK_RIGHT:
    case WXK_DOWN:
    case WXK_NUMPAD_RIGHT:
    case WXK_NUMPAD_DOWN: action = Suivant; break;
    case WXK_LEFT:
    case WXK_UP:
    case WXK_NUMPAD_LEFT:
    case WXK_NUMPAD_UP: action = Precedent; break;
    case WXK_HOME:
    case WXK_NUMPAD_HOME: action = Premier; break;
    case WXK_END:
    case WXK_NUMPAD_END: action = Dernier; break;
    case WXK_SPACE:
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: action = Montrer; break;
    default:
      event.Skip();
      return;
  }
  // The values the last paint drew, in the keys' order.
  const std::vector<GraphElement> elements = ElementsGraphe(m_series);
  // With nothing drawn the key is still consumed, since Skip is not called.
  if (elements.empty()) return;
  const int n = static_cast<int>(elements.size());
  const auto it = std::find(elements.begin(), elements.end(), m_selection);
  // -1 when nothing is chosen, or when the chosen value is no longer among those drawn.
  const int i = it == elements.end() ? -1 : static_cast<int>(it - elements.begin());
  switch (action) {
    // Moves stop at the ends without wrapping: with 5 values and i = 4, min(5, 4) stays on 4.
    // Without a choice, Suivant starts at the first value and Precedent at the last.
    case Suivant: Choisir(elements[static_cast<size_t>(i < 0 ? 0 : std::min(i + 1, n - 1))]); break;
    case Precedent: Choisir(elements[static_cast<size_t>(i < 0 ? n - 1 : std::max(i - 1, 0))]); break;
    case Premier: Choisir(elements.front()); break;
    case Dernier: Choisir(elements.back()); break;
    case Montrer:
      // The chosen value said again (its description set anew) and shown again.
      Choisir(i < 0 ? elements.front() : elements[static_cast<size_t>(i)]);
      break;
  }
}

void MyGraph::MajAccessible() {
  // Trailing blanks are cut from a copy; the drawn title keeps them.
  std::string nom = m_title;
  while (!nom.empty() && nom.back() == ' ') nom.pop_back();
  rivax::RolePourLecteur(this, "chart");
  rivax::NommerPourLecteur(this, ToWx(nom));
  rivax::DecrirePourLecteur(this, ToWx(TexteSelection()));
}
