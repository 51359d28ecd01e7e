/*
 * Draws a label's text upright into a bitmap, turns that bitmap and copies it into the window.
 * CNewLabel holds the text, font, rotation and alignment; each paint fills the background and
 * hands them to a short-lived CTextRotator, whose Render must succeed before Draw has anything to
 * copy. Measuring and rendering both split the text with Lignes and stack lines of equal height,
 * so the size a label asks for matches what it draws.
 */
#include "ui/NewLabel.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/toplevel.h>

#include "ui/WxText.h"

namespace textrot {

// Centred both ways gives 0x2 | 0x10 = 0x12. Bottom alignment never comes out of here.
uint32_t FlagsDepuisStyle(bool centre, bool droite, bool centreVertical) {
  uint32_t h = kGauche;
  if (centre) h = kCentreH;
  if (droite) h = kDroite;  // both: right wins
  return h | (centreVertical ? kCentreV : kHaut);
}

int IndexHorizontal(uint32_t flags) {
  if (flags & kDroite) return 2;
  if (flags & kCentreH) return 1;
  return 0;
}

int IndexVertical(uint32_t flags) {
  if (flags & kBas) return 2;
  if (flags & kCentreV) return 1;
  return 0;
}

// "A\n\nB" gives two lines, not three, so a blank line takes no height in the label. An empty text
// gives no line at all.
std::vector<std::string> Lignes(const std::string& texte) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= texte.size()) {
    size_t end = texte.find('\n', start);
    if (end == std::string::npos) end = texte.size();
    if (end > start) out.push_back(texte.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// A block of 100 x 20 takes 20 x 100 at 90 or 270 degrees. Other angles keep the size, as Render
// leaves them unturned.
wxSize TailleTournee(const wxSize& bloc, int angle) {
  return (angle == 90 || angle == 270) ? wxSize(bloc.y, bloc.x) : bloc;
}

wxRect Placement(const wxSize& cible, const wxSize& bloc, int horizontal, int vertical) {
  // Cutting the size first keeps the offsets from going negative: a block 80 wide in a target of
  // 50 shows its first 50 pixels from 0, whatever the alignment. One 40 wide, centred in 100,
  // starts at 30.
  const int w = std::min(bloc.x, cible.x);
  const int h = std::min(bloc.y, cible.y);
  const auto pos = [](int index, int total, int part) {
    return index == 1 ? (total - part) / 2 : index == 2 ? total - part : 0;
  };
  return {pos(horizontal, cible.x, w), pos(vertical, cible.y, h), w, h};
}

}  // namespace textrot

// --- CTextRotator ---------------------------------------------------------------

CTextRotator::CTextRotator(wxDC& dc, const std::string& texte, int nHorizontal, int nVertical)
    : m_dc(dc),
      m_strTexte(texte),
      m_horizontal(nHorizontal),
      m_vertical(nVertical),
      m_fond(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)),
      m_texte(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)) {}

bool CTextRotator::Render(int nAngle) {
  // The old bitmap goes first, so that after a failed Render, Draw returns false and does not copy
  // an outdated text.
  m_rendu = wxBitmap();
  m_angle = nAngle;
  const std::vector<std::string> lignes = textrot::Lignes(m_strTexte);
  std::vector<wxString> wx;
  int largeur = 0, hauteur = 0;
  for (const auto& l : lignes) {
    wx.push_back(ToWx(l));
    const wxSize s = m_dc.GetTextExtent(wx.back());
    largeur = std::max(largeur, s.x);
    hauteur = std::max(hauteur, s.y);
  }
  // Each line gets the height of the tallest: three lines with a tallest of 14 make a block 42
  // high.
  const wxSize bloc(largeur, hauteur * static_cast<int>(wx.size()));
  // An empty text ends here, before a bitmap without area is asked for.
  if (bloc.x <= 0 || bloc.y <= 0) return false;

  wxBitmap plat(bloc.x, bloc.y, 24);
  if (!plat.IsOk()) return false;
  {
    // The inner block ends the memory context, and so releases the bitmap, before the bitmap is
    // converted to an image.
    wxMemoryDC mdc(plat);
    mdc.SetFont(m_dc.GetFont());
    mdc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    mdc.SetBackground(wxBrush(m_fond));
    // A new bitmap has no defined content, and the text is drawn with a transparent background, so
    // the whole block must be filled first.
    mdc.Clear();
    // This aligns the lines with one another inside the block; Draw uses the same index again to
    // place the turned block in its target.
    const int align = wxALIGN_CENTRE_VERTICAL | (m_horizontal == 1   ? wxALIGN_CENTRE_HORIZONTAL
                                                 : m_horizontal == 2 ? wxALIGN_RIGHT
                                                                     : wxALIGN_LEFT);
    for (size_t i = 0; i < wx.size(); ++i) {
      const wxRect r(0, static_cast<int>(i) * hauteur, largeur, hauteur);
      if (m_embossed) {
        mdc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT));
        // The light copy goes one pixel right and down, then the shadow-coloured text covers it,
        // leaving a light edge. As this is done before turning, the edge turns too: at 90 degrees
        // it falls to the lower left.
        mdc.DrawLabel(wx[i], wxRect(r.x + 1, r.y + 1, r.width, r.height), align);
        mdc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
      } else {
        mdc.SetTextForeground(m_texte);
      }
      mdc.DrawLabel(wx[i], r, align);
    }
  }
  wxImage image = plat.ConvertToImage();
  switch (nAngle) {
    case 90: image = image.Rotate90(true); break;  // top of the text faces right
    case 180: image = image.Rotate180(); break;
    case 270: image = image.Rotate90(false); break;
    default: break;
  }
  m_rendu = wxBitmap(image);
  return m_rendu.IsOk();
}

bool CTextRotator::Draw(const wxRect& cible) {
  if (!m_rendu.IsOk()) return false;
  const wxRect place = textrot::Placement(cible.GetSize(), m_rendu.GetSize(), m_horizontal, m_vertical);
  // A target without room is not a failure: there is nothing to copy.
  if (place.width <= 0 || place.height <= 0) return true;
  wxMemoryDC src(m_rendu);
  return m_dc.Blit(cible.x + place.x, cible.y + place.y, place.width, place.height, &src, 0, 0);
}

// --- CNewLabel ------------------------------------------------------------------

CNewLabel::CNewLabel(wxWindow* parent, wxWindowID id, const std::string& texte,
                     const wxPoint& pos, const wxSize& size, long style)
    : m_couleurTexte(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)),
      m_flags(textrot::FlagsDepuisStyle((style & wxALIGN_CENTRE_HORIZONTAL) != 0,
                                        (style & wxALIGN_RIGHT) != 0,
                                        (style & wxALIGN_CENTRE_VERTICAL) != 0)),
      m_font(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)),
      m_strTexte(texte) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // The alignment bits are already in m_flags, and are removed so the base control does not act on
  // them.
  wxControl::Create(parent, id, pos, size, (style & ~wxALIGN_MASK) | wxBORDER_NONE);
  SetCanFocus(false);
  SetFont(m_font);
  Bind(wxEVT_PAINT, &CNewLabel::OnPaint, this);
  // Leads to DoGetBestSize, so the text and font must be set by now. An explicit size is kept as
  // given.
  if (size == wxDefaultSize) SetInitialSize(wxDefaultSize);
}

CNewLabel& CNewLabel::SetText(const std::string& texte) {
  m_strTexte = texte;
  // Drops the cached best size so that the next layout measures the new text; the label does not
  // resize itself. Update then paints without waiting for the event loop.
  InvalidateBestSize();
  Refresh();
  Update();
  return *this;
}

CNewLabel& CNewLabel::SetRotation(int nDegres) {
  m_rotation = nDegres;
  InvalidateBestSize();
  Refresh();
  Update();
  return *this;
}

void CNewLabel::SetLabel(const wxString& label) { SetText(FromWx(label)); }

wxString CNewLabel::GetLabel() const { return ToWx(m_strTexte); }

bool CNewLabel::Enable(bool enable) {
  const bool changed = wxControl::Enable(enable);
  // OnPaint chooses embossed or plain text from IsEnabled, so a change of state needs a repaint.
  Refresh();
  return changed;
}

wxSize CNewLabel::TaillePour(const std::string& texte) const {
  // wxClientDC takes a non-const window, though only measuring is done here.
  wxClientDC dc(const_cast<CNewLabel*>(this));
  dc.SetFont(m_font);
  int largeur = 0, hauteur = 0, n = 0;
  for (const auto& l : textrot::Lignes(texte)) {
    const wxSize s = dc.GetTextExtent(ToWx(l));
    largeur = std::max(largeur, s.x);
    hauteur = std::max(hauteur, s.y);
    ++n;
  }
  const wxSize bloc = textrot::TailleTournee(wxSize(largeur, hauteur * n), m_rotation);
  return {std::max(bloc.x, 1), std::max(bloc.y, 1)};
}

wxSize CNewLabel::DoGetBestSize() const { return TaillePour(m_strTexte); }

void CNewLabel::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxRect client(wxPoint(0, 0), GetClientSize());
  // The face of the window it stands in: GTK's button face is another grey, which showed as
  // a band behind the labels.
  const wxWindow* fenetre = wxGetTopLevelParent(this);
  const wxColour face =
      fenetre ? fenetre->GetBackgroundColour() : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  dc.SetFont(m_font);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetBrush(wxBrush(face));
  dc.SetPen(*wxTRANSPARENT_PEN);
  // Filled before the text is rendered, so a label whose text became empty is wiped even though
  // Render returns false.
  dc.DrawRectangle(client);
  CTextRotator rot(dc, m_strTexte, textrot::IndexHorizontal(m_flags), textrot::IndexVertical(m_flags));
  rot.SetTextColour(m_couleurTexte);
  rot.SetEmbossed(!IsEnabled());
  // The rotator's bitmap is opaque: with another colour than the fill above, its block would show
  // as a rectangle around the text.
  rot.SetBackgroundColour(face);
  if (rot.Render(m_rotation)) rot.Draw(client);
}
