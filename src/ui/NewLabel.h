#pragma once
// A label that paints its own text, turned by 0, 90, 180 or 270 degrees, on the face of
// the window it stands in; a disabled label shows its text embossed. At 90 degrees the text
// reads from top to bottom, at 270 from bottom to top; any other angle draws it unrotated.
#include <cstdint>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/control.h>

class wxDC;

namespace textrot {

// Alignment flags of a label: horizontal 0x1 left, 0x2 centre, 0x4 right;
// vertical 0x8 top, 0x10 centre, 0x20 bottom.
constexpr uint32_t kGauche = 0x1, kCentreH = 0x2, kDroite = 0x4;
constexpr uint32_t kHaut = 0x8, kCentreV = 0x10, kBas = 0x20;

// Flags from the label's style: centred text, right-aligned text, vertically centred.
uint32_t FlagsDepuisStyle(bool centre, bool droite, bool centreVertical);
// 0 left/top, 1 centre, 2 right/bottom.
int IndexHorizontal(uint32_t flags);
int IndexVertical(uint32_t flags);

// The lines of a text: split at '\n', empty pieces dropped.
std::vector<std::string> Lignes(const std::string& texte);

// Size of the rendered block for a text block of `bloc` turned by `angle`.
wxSize TailleTournee(const wxSize& bloc, int angle);

// Where the rendered block of size `bloc` goes in a target of size `cible`, and how much
// of it shows (cut at the target's right and bottom).
wxRect Placement(const wxSize& cible, const wxSize& bloc, int horizontal, int vertical);

}  // namespace textrot

// Renders a text block into a bitmap and draws it, turned, into a device context.
class CTextRotator {
 public:
  // `dc` gives the font and is where Draw copies; texts are cp1252.
  CTextRotator(wxDC& dc, const std::string& texte, int nHorizontal, int nVertical);

  void SetTextColour(const wxColour& c) { m_texte = c; }
  void SetEmbossed(bool b) { m_embossed = b; }
  void SetBackgroundColour(const wxColour& c) { m_fond = c; }

  // Renders the text at the angle; false when there is nothing to draw or no bitmap.
  bool Render(int nAngle);
  // Copies the rendered block into the target rectangle; false without a rendering.
  bool Draw(const wxRect& cible);

  const wxBitmap& GetRendu() const { return m_rendu; }

 private:
  wxDC& m_dc;
  std::string m_strTexte;
  int m_horizontal = 0;
  int m_vertical = 0;
  int m_angle = 0;
  bool m_embossed = false;
  wxColour m_fond;
  wxColour m_texte;
  wxBitmap m_rendu;
};

class CNewLabel : public wxControl {
 public:
  // `style`: wxALIGN_CENTRE_HORIZONTAL, wxALIGN_RIGHT, wxALIGN_CENTRE_VERTICAL choose the
  // alignment (left and top otherwise).
  CNewLabel(wxWindow* parent, wxWindowID id, const std::string& texte,
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
            long style = 0);

  // Each redraws the label at once.
  CNewLabel& SetText(const std::string& texte);
  CNewLabel& SetRotation(int nDegres);

  const std::string& GetText() const { return m_strTexte; }
  int GetRotation() const { return m_rotation; }
  uint32_t GetFlags() const { return m_flags; }
  // The room `texte` would need in this label, at its font and rotation.
  wxSize TaillePour(const std::string& texte) const;

  void SetLabel(const wxString& label) override;
  wxString GetLabel() const override;
  bool Enable(bool enable = true) override;
  // A label: Tab passes it by, as it passes any text.
  bool AcceptsFocus() const override { return false; }

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void OnPaint(wxPaintEvent& event);

  wxColour m_couleurTexte;
  uint32_t m_flags = textrot::kGauche | textrot::kHaut;
  wxFont m_font;
  int m_rotation = 0;
  std::string m_strTexte;
};
