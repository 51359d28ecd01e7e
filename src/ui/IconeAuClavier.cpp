#include "ui/IconeAuClavier.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "ui/Accessibilite.h"

CIconeAuClavier::CIconeAuClavier(wxWindow* parent, wxWindowID id, const wxBitmap& image, const wxString& nom,
                                 int marge)
    : wxWindow(parent, id, wxDefaultPosition, image.GetSize() + wxSize(2 * marge, 2 * marge), wxBORDER_NONE),
      m_image(image),
      m_marge(marge) {
  SetMinSize(GetSize());
  Bind(wxEVT_PAINT, &CIconeAuClavier::OnPaint, this);
  for (const auto type : {wxEVT_SET_FOCUS, wxEVT_KILL_FOCUS})
    Bind(type, [this](wxFocusEvent& e) {
      Refresh();
      e.Skip();
    });
  // An image to the toolkit's reader, named as the user would say it.
  rivax::RolePourLecteur(this, "icon");
  rivax::NommerPourLecteur(this, nom);
}

void CIconeAuClavier::OnPaint(wxPaintEvent&) {
  // Over the background the toolkit drew, the panel's own.
  wxPaintDC dc(this);
  const wxSize taille = GetClientSize();
  if (m_image.IsOk())
    dc.DrawBitmap(m_image, (taille.x - m_image.GetWidth()) / 2, (taille.y - m_image.GetHeight()) / 2, true);
  if (!HasFocus()) return;
  // The focus as the toolkit rings a focused field: a frame of the selection's colour, in
  // the margin around the icon.
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), 1));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  for (int i = 0; i < std::min(m_marge, 2); ++i) dc.DrawRoundedRectangle(i, i, taille.x - 2 * i, taille.y - 2 * i, 2);
}
