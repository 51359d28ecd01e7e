/*
 * Shows the model's rows in a virtual list and edits an answer in a text control laid over its
 * cell. EditerCellule creates the editor; Enter, Escape or loss of focus leads to Terminer, which
 * hands the text to FinEdition, and that stores it in the model and calls the window's handler.
 * The list holds no row data of its own, so Rafraichir must follow a change in the number of rows.
 */
#include "contestwindow/ListEditCtrl.h"

#include <algorithm>
#include <climits>

#include <wx/settings.h>

#include "contestwindow/IdsFenetreConcours.h"
#include "ui/WxText.h"

namespace {

// The digits of a text, at most 2^31-1.
wxString ChiffresBornes(const wxString& texte) {
  // Other characters are dropped and leading zeros removed, so "007a" gives "7" and "000" gives
  // "0"; a text without digits stays empty.
  wxString chiffres;
  for (wxUniChar c : texte) {
    if (c >= '0' && c <= '9') chiffres += c;
  }
  while (chiffres.length() > 1 && chiffres[0] == '0') chiffres.erase(0, 1);
  unsigned long long v = 0;
  // More than ten digits is over the limit whatever they are, so the conversion is skipped; ten
  // digits such as 9999999999 are converted and become 2147483647.
  if (chiffres.length() > 10 || (chiffres.ToULongLong(&v) && v > INT_MAX)) chiffres = wxString::Format("%d", INT_MAX);
  return chiffres;
}

}  // namespace

CInPlaceEdit::CInPlaceEdit(CListEditCtrl* liste, int row, int col, const wxRect& rect, const std::string& texte)
    : wxTextCtrl(liste, idconc::kEditeurCellule, ChiffresBornes(ToWx(texte)), rect.GetPosition(), rect.GetSize(),
                 wxTE_PROCESS_ENTER | wxTE_RIGHT | wxBORDER_SIMPLE),
      m_liste(liste), m_row(row), m_col(col) {
  SetFont(liste->GetFont());
  Bind(wxEVT_CHAR, &CInPlaceEdit::OnChar, this);
  Bind(wxEVT_CHAR_HOOK, &CInPlaceEdit::OnCharHook, this);
  Bind(wxEVT_TEXT, &CInPlaceEdit::OnTexte, this);
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    e.Skip();
    // Ending the edit moves the focus and hides the control, so it waits until the focus change
    // now in progress is over.
    CallAfter([this] { Terminer(); });
  });
  SetFocus();
  SelectAll();
}

void CInPlaceEdit::OnChar(wxKeyEvent& event) {
  // Control combinations pass so that copy and paste work; OnTexte then cleans what was pasted.
  const int c = event.GetUnicodeKey();
  // Printable characters other than digits are refused; editing keys go through.
  if (c != WXK_NONE && c >= 32 && c != WXK_DELETE && (c < '0' || c > '9') && !event.ControlDown()) return;
  event.Skip();
}

void CInPlaceEdit::OnCharHook(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_ESCAPE:
      m_bAnnule = true;
      Terminer();
      return;  // never reaches the window, which would close
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      Terminer();
      return;  // nor the window's default button
    default:
      event.Skip();
  }
}

void CInPlaceEdit::OnTexte(wxCommandEvent& event) {
  const wxString propre = ChiffresBornes(GetValue());
  // ChangeValue sends no text event, unlike SetValue, so this handler does not call itself.
  if (propre != GetValue()) ChangeValue(propre);  // pasted letters, too many digits
  event.Skip();
}

void CInPlaceEdit::Terminer() {
  if (m_bTermine) return;
  // Set before anything else, because giving the focus back to the list makes the editor lose it
  // and queues a second Terminer, which must do nothing.
  m_bTermine = true;
  // A cancelled edit still goes through FinEdition, with an empty text that replaces the stored
  // answer.
  const std::string texte = m_bAnnule ? std::string() : FromWx(GetValue());
  CListEditCtrl* liste = m_liste;
  liste->FinEdition(this, m_row, texte);
  liste->SetFocus();
  Hide();
  // Destruction is deferred because Terminer can be running inside one of this control's own event
  // handlers.
  CallAfter([this] { Destroy(); });
}

CListEditCtrl::CListEditCtrl(wxWindow* parent, wxWindowID id, CModeleLogins& modele)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES),
      m_modele(modele) {
  AppendColumn("Nom", wxLIST_FORMAT_LEFT, 120);
  AppendColumn("Statut", wxLIST_FORMAT_LEFT, 85);
  AppendColumn(ToWx("R\xE9ponse"), wxLIST_FORMAT_RIGHT, 70);
  // Mouse input goes to the list's inner window, not to the list itself. Its class is
  // private to the toolkit; it derives from wxWindow alone, so the pointer is the window.
  wxWindow* interieur = reinterpret_cast<wxWindow*>(m_mainWin);
  interieur->Bind(wxEVT_LEFT_DCLICK, &CListEditCtrl::OnDoubleClic, this);
  interieur->Bind(wxEVT_RIGHT_DOWN, &CListEditCtrl::OnBoutonDroit, this);
  Bind(wxEVT_LIST_KEY_DOWN, &CListEditCtrl::OnTouche, this);
}

// The inner window starts below the header, so its y position is the header's height. With a
// header of 24, borders of 2 and rows of 20, five rows need 24 + 2 + 100 + 2 = 128. An empty list
// has no row to measure and uses the character height plus 6.
int CListEditCtrl::HauteurPour(int lignes) const {
  const wxWindow* interieur = reinterpret_cast<const wxWindow*>(m_mainWin);
  int hLigne = GetCharHeight() + 6;
  wxRect r;
  if (GetItemCount() > 0 && GetItemRect(0, r)) hLigne = r.height;
  const int entete = interieur->GetPosition().y;
  const int bords = GetSize().y - GetClientSize().y;
  return entete + bords + lignes * hLigne + 2;
}

int CListEditCtrl::LargeurColonnes() const {
  // Room for the vertical scroll bar is included even when none shows, since its appearance would
  // otherwise hide part of the last column.
  int largeur = GetSize().x - GetClientSize().x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + 2;
  for (int c = 0; c < GetColumnCount(); ++c) largeur += GetColumnWidth(c);
  return largeur;
}

void CListEditCtrl::Rafraichir() {
  SetItemCount(m_modele.NbLignes());
  Refresh();
}

wxString CListEditCtrl::OnGetItemText(long item, long column) const {
  // The item count changes only in Rafraichir, so the list can still ask for a row the model has
  // already lost.
  if (item < 0 || item >= m_modele.NbLignes()) return {};
  const LigneLogin& l = m_modele.Ligne(static_cast<int>(item));
  return ToWx(column == 0 ? l.nom : column == 1 ? l.statut : l.reponse);
}

int CListEditCtrl::LigneSous(const wxPoint& pos) const {
  // `pos` is in the inner window's coordinates, which the list's hit test takes.
  int flags = 0;
  const long row = const_cast<CListEditCtrl*>(this)->HitTest(pos, flags);
  return (row >= 0 && (flags & wxLIST_HITTEST_ONITEM)) ? static_cast<int>(row) : -1;
}

void CListEditCtrl::OnDoubleClic(wxMouseEvent& event) {
  const int row = LigneSous(event.GetPosition());
  m_ligneCourante = row;
  // Empty space resets the current row to -1 and calls no handler.
  if (row < 0) return;
  SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  if (m_surDoubleClic) m_surDoubleClic(row);
}

void CListEditCtrl::OnBoutonDroit(wxMouseEvent& event) {
  m_ligneCourante = LigneSous(event.GetPosition());
  event.Skip();
}

void CListEditCtrl::OnTouche(wxListEvent& event) {
  // Keyboard use sets no row through the mouse handlers, so the current row is taken from the
  // selection, or is -1 without one.
  m_ligneCourante = static_cast<int>(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
  if (event.GetKeyCode() == WXK_SPACE && m_ligneCourante >= 0 && m_surEspace) {
    m_surEspace(m_ligneCourante);
    return;
  }
  event.Skip();
}

CInPlaceEdit* CListEditCtrl::EditerCellule(int row, int col) {
  if (row < 0 || row >= GetItemCount() || col < 0 || col >= GetColumnCount()) return nullptr;
  if (GetColumnWidth(col) <= 4) return nullptr;
  // Scrolling comes first because the cell's rectangle depends on the scroll position.
  EnsureVisible(row);
  wxRect rect;
  if (!GetSubItemRect(row, col, rect)) return nullptr;
  rect.x += 4;
  // The editor stops at the client edge when the column runs past it; a column of 70 fully in view
  // gives 67.
  rect.width = std::min(GetColumnWidth(col) - 3, GetClientSize().x - rect.x);
  // Ending the old editor stores its text and clears m_editeur before the new one is recorded, and
  // gives the focus to the list before the new editor takes it.
  if (m_editeur) m_editeur->Terminer();
  m_editeur = new CInPlaceEdit(this, row, col, rect, m_modele.Ligne(row).reponse);
  return m_editeur;
}

void CListEditCtrl::FinEdition(CInPlaceEdit* editeur, int row, const std::string& texte) {
  if (m_editeur == editeur) m_editeur = nullptr;
  if (row < m_modele.NbLignes()) m_modele.SetReponse(row, texte);
  RefreshItem(row);
  if (m_surFinEdition) m_surFinEdition(row, texte);
}
