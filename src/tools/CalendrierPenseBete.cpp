/*
 * Draws a month grid and turns clicks and keys into a selected day. SetJour, the mouse and the
 * keys all end in Choisir, the one place that changes the selection and the month shown, so the
 * two stay in step. Painting, hit testing and the Rectangle methods work out positions separately
 * from the same three sizes, m_case, m_hautCase and m_entete, so a change of layout has to be made
 * in each of them. The owner supplies the note bits and hears of changes through two callbacks,
 * either of which may be left empty.
 */
#include "tools/CalendrierPenseBete.h"

#include <algorithm>
#include <ctime>

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "platform/Jours.h"
#include "ui/WxText.h"

namespace {

// Choisir refuses years outside this range, and the owner is never asked for their notes. The grid
// can still show such days: January 1970 began on a Thursday, so its first week holds days of
// December 1969, and a click on them does nothing.
constexpr int kAnneeMin = 1970, kAnneeMax = 9999;
const char* const kJoursSemaine[] = {"lu", "ma", "me", "je", "ve", "sa", "di"};

}  // namespace

CCalendrierPenseBete::CCalendrierPenseBete(wxWindow* parent, wxWindowID id)
    : wxControl(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME | wxWANTS_CHARS) {
  // wxAutoBufferedPaintDC in OnPaint needs this style; OnPaint then has to fill the whole
  // background itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_police = GetFont();
  m_gras = m_police.Bold();
  Mesurer();
  SetJour(rivax::JourLocal(static_cast<int64_t>(std::time(nullptr))));
  Bind(wxEVT_PAINT, &CCalendrierPenseBete::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CCalendrierPenseBete::OnClic, this);
  // The second press of a quick pair arrives as a double click; without this binding, fast clicks
  // on an arrow would skip months.
  Bind(wxEVT_LEFT_DCLICK, &CCalendrierPenseBete::OnClic, this);
  Bind(wxEVT_KEY_DOWN, &CCalendrierPenseBete::OnTouche, this);
  // The dotted frame of the selected day is drawn only with the focus, so gaining or losing it
  // calls for a redraw.
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) { Refresh(); e.Skip(); });
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) { Refresh(); e.Skip(); });
}

void CCalendrierPenseBete::Mesurer() {
  wxClientDC dc(this);
  // Measured in bold, the wider face, so that a day keeps its cell size whether or not it holds a
  // note.
  dc.SetFont(m_gras);
  const wxSize chiffres = dc.GetTextExtent("88");
  // For a text of 14 by 16 pixels, the cell is max(28, 32) = 32 wide and 24 high, and the heading
  // is 30 high.
  m_case = std::max(chiffres.x + 14, chiffres.y * 2);
  m_hautCase = chiffres.y + 8;
  m_entete = chiffres.y + 14;
}

wxSize CCalendrierPenseBete::DoGetBestClientSize() const {
  // Eight columns, for the week numbers and seven days; seven rows under the heading, for the day
  // names and six weeks.
  return {8 * m_case, m_entete + 7 * m_hautCase};
}

rivax::Jour CCalendrierPenseBete::Jour() const {
  return rivax::Jour::Date(m_selection.annee, m_selection.mois, m_selection.jour);
}

void CCalendrierPenseBete::SetJour(rivax::Jour jour) {
  Choisir(static_cast<int>(jour.Annee()), jour.Mois(), jour.JourDuMois(), false);
}

// An out-of-range year leaves everything as it was; month and day are not checked here, so callers
// must pass a real date. The callback comes last, once the selection and the month shown are
// updated, so the owner can read them back. Choosing the same day again redraws without calling
// it.
void CCalendrierPenseBete::Choisir(int annee, int mois, int jour, bool prevenir) {
  if (annee < kAnneeMin || annee > kAnneeMax) return;
  const JourGrille nouveau{annee, mois, jour};
  const bool change = !(nouveau == m_selection);
  m_selection = nouveau;
  m_annee = annee;
  m_mois = mois;
  Refresh();
  if (change && prevenir && m_surChangement) m_surChangement(Jour());
}

void CCalendrierPenseBete::DecalerJours(int n) {
  // Counting in whole days carries over month and year ends, so 31 December plus 1 gives 1
  // January.
  const rivax::Jour jour = Jour() + n;
  Choisir(static_cast<int>(jour.Annee()), jour.Mois(), jour.JourDuMois(), true);
}

void CCalendrierPenseBete::DecalerMois(int n) {
  int mois = m_selection.mois - 1 + n;
  // Months count from 0 here. Division truncates towards zero, hence the -11 for negative values:
  // January 1972 with n = -1 gives mois = -1, (-1 - 11) / 12 = -1, so 1971, and the next line
  // turns -1 into month 12.
  int annee = m_selection.annee + (mois < 0 ? (mois - 11) / 12 : mois / 12);
  mois = (mois % 12 + 12) % 12 + 1;
  // The same day number, or the month's last day when it is shorter.
  Choisir(annee, mois, std::min(m_selection.jour, static_cast<int>(rivax::Jour::Date(annee, mois + 1, 1) - rivax::Jour::Date(annee, mois, 1))), true);
}

bool CCalendrierPenseBete::EnGras(const JourGrille& j) const {
  if (!m_joursGras || j.annee < kAnneeMin || j.annee > kAnneeMax) return false;
  // Day 5 reads bit 4.
  return (m_joursGras(j.annee, j.mois) >> (j.jour - 1)) & 1u;
}

// Searches the displayed grid, so a day outside the six weeks gives an empty rectangle.
wxRect CCalendrierPenseBete::RectangleJour(const JourGrille& j) const {
  const GrilleMois g = GrilleDuMois(m_annee, m_mois);
  for (int i = 0; i < GrilleMois::kSemaines * 7; ++i)
    if (g.jours[i] == j) return {(1 + i % 7) * m_case, m_entete + (1 + i / 7) * m_hautCase, m_case, m_hautCase};
  return {};
}

wxRect CCalendrierPenseBete::RectangleFleche(bool suivant) const {
  return {suivant ? 7 * m_case : 0, 0, m_case, m_entete};
}

void CCalendrierPenseBete::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxColour fond = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  const wxColour texte = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
  const wxColour pale = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
  const wxColour choix = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  const wxColour texteChoix = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
  dc.SetBackground(wxBrush(fond));
  dc.Clear();

  // Heading: the month and year between two arrows.
  dc.SetFont(m_gras);
  dc.SetTextForeground(texte);
  dc.DrawLabel(ToWx(NomMois(m_mois) + " " + std::to_string(m_annee)),
               wxRect(m_case, 0, 6 * m_case, m_entete), wxALIGN_CENTER);
  for (bool suivant : {false, true}) {
    const wxRect r = RectangleFleche(suivant);
    // The arrow's half size is a fifth of the heading, at least 3 pixels: 6 for a heading of 30.
    const int cx = r.x + r.width / 2, cy = r.y + r.height / 2, d = std::max(3, m_entete / 5);
    const wxPoint pointe[] = {{suivant ? cx + d : cx - d, cy}, {suivant ? cx - d : cx + d, cy - d},
                              {suivant ? cx - d : cx + d, cy + d}};
    dc.SetPen(wxPen(texte));
    dc.SetBrush(wxBrush(texte));
    dc.DrawPolygon(3, pointe);
  }

  // Day names, then the week numbers in the first column.
  dc.SetFont(m_police);
  dc.SetTextForeground(pale);
  for (int c = 0; c < 7; ++c)
    dc.DrawLabel(kJoursSemaine[c], wxRect((1 + c) * m_case, m_entete, m_case, m_hautCase), wxALIGN_CENTER);
  dc.SetPen(wxPen(pale));
  dc.DrawLine(m_case, m_entete + m_hautCase - 1, 8 * m_case, m_entete + m_hautCase - 1);
  dc.DrawLine(m_case - 1, m_entete + m_hautCase, m_case - 1, m_entete + 7 * m_hautCase);

  const GrilleMois g = GrilleDuMois(m_annee, m_mois);
  for (int s = 0; s < GrilleMois::kSemaines; ++s)
    dc.DrawLabel(std::to_string(g.semaines[s]), wxRect(0, m_entete + (1 + s) * m_hautCase, m_case, m_hautCase),
                 wxALIGN_CENTER);

  // The note bits of each month the grid touches, asked once per month.
  uint32_t bits[3] = {};
  int moisBits[3][2] = {};
  int nbMois = 0;
  auto gras = [&](const JourGrille& j) -> bool {
    if (!m_joursGras) return false;
    int k = 0;
    while (k < nbMois && !(moisBits[k][0] == j.annee && moisBits[k][1] == j.mois)) ++k;
    if (k == nbMois) {
      // The grid spans the month shown and its neighbours, so three entries are enough; a further
      // month would be drawn plain rather than overrun the arrays.
      if (nbMois == 3) return false;
      moisBits[k][0] = j.annee;
      moisBits[k][1] = j.mois;
      bits[k] = j.annee >= kAnneeMin && j.annee <= kAnneeMax ? m_joursGras(j.annee, j.mois) : 0;
      ++nbMois;
    }
    return (bits[k] >> (j.jour - 1)) & 1u;
  };

  for (int i = 0; i < GrilleMois::kSemaines * 7; ++i) {
    const JourGrille& j = g.jours[i];
    const wxRect r((1 + i % 7) * m_case, m_entete + (1 + i / 7) * m_hautCase, m_case, m_hautCase);
    const bool choisi = j == m_selection;
    if (choisi) {
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(choix));
      dc.DrawRectangle(wxRect(r).Deflate(1));
      if (HasFocus()) {
        dc.SetPen(wxPen(texteChoix, 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(wxRect(r).Deflate(2));
      }
    }
    dc.SetFont(gras(j) ? m_gras : m_police);
    // Comparing the month alone is enough, as six weeks cannot hold the same month of two years.
    dc.SetTextForeground(choisi ? texteChoix : (j.mois == m_mois ? texte : pale));
    dc.DrawLabel(std::to_string(j.jour), r, wxALIGN_CENTER);
  }
}

void CCalendrierPenseBete::OnClic(wxMouseEvent& e) {
  // Takes the focus so that the arrow keys work right after a click.
  SetFocus();
  const wxPoint p = e.GetPosition();
  if (RectangleFleche(false).Contains(p)) return DecalerMois(-1);
  if (RectangleFleche(true).Contains(p)) return DecalerMois(1);
  if (p.x < m_case || p.y < m_entete + m_hautCase) return;
  // With 32 by 24 cells and a heading of 30, a click at (100, 90) gives column 100 / 32 - 1 = 2
  // and row 60 / 24 - 1 = 1, so index 9.
  const int colonne = p.x / m_case - 1, ligne = (p.y - m_entete) / m_hautCase - 1;
  // Rejects the empty margin when the control is larger than its best size.
  if (colonne < 0 || colonne > 6 || ligne < 0 || ligne >= GrilleMois::kSemaines) return;
  const JourGrille j = GrilleDuMois(m_annee, m_mois).jours[ligne * 7 + colonne];
  Choisir(j.annee, j.mois, j.jour, true);
}

void CCalendrierPenseBete::OnTouche(wxKeyEvent& e) {
  switch (e.GetKeyCode()) {
    case WXK_LEFT: DecalerJours(-1); break;
    case WXK_RIGHT: DecalerJours(1); break;
    case WXK_UP: DecalerJours(-7); break;
    case WXK_DOWN: DecalerJours(7); break;
    case WXK_PAGEUP: DecalerMois(-1); break;
    case WXK_PAGEDOWN: DecalerMois(1); break;
    // wxWANTS_CHARS delivers Tab here instead of moving the focus, so the control has to pass the
    // focus on itself.
    case WXK_TAB: Navigate(e.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward); break;
    default: e.Skip();
  }
}
