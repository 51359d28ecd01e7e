/*
 * Moves and stretches registered controls when their parent's client area changes size. The
 * ctrlpos functions are pure arithmetic on sizes and edges, while CControlPos holds the parent,
 * its minimum and last sizes and the controls. SetParent comes first, since controls are refused
 * without a parent. MoveControls then applies the change since the last stored size to each
 * control's present rectangle and stores the new size, so a call to StoreParentSize alone makes
 * the next move ignore the change before it.
 */
#include "ui/ControlPos.h"

#include <algorithm>

namespace ctrlpos {

namespace {
int Effective(int taille, int minimum, bool negatif) {
  return negatif ? taille : std::max(taille, minimum);
}
}  // namespace

// With a minimum of 400, going from 380 to 450 gives 450 - 400 = 50, and from 380 to 390 gives 0;
// with negative moves allowed they give 70 and 10.
int Changement(int nouveau, int ancien, int minimum, bool negatif) {
  return Effective(nouveau, minimum, negatif) - Effective(ancien, minimum, negatif);
}

int DemiChangement(int nouveau, int ancien, int minimum, bool negatif) {
  // Integer division rounds towards zero: a change of -5 from the minimum is -2.
  return (Effective(nouveau, minimum, negatif) - minimum) / 2 -
         (Effective(ancien, minimum, negatif) - minimum) / 2;
}

namespace {
// Moves the far edge of one dimension by `d`, keeping the size at 0 or more and
// remembering what was cut off.
void Etendre(int debut, int& fin, int d, int& manque) {
  // `manque` is a debt from earlier cuts. A control 10 wide shrunk by 15 gets width 0 and a debt
  // of 5; growing by 8 then gives 0 - 5 + 8 = 3 and clears the debt.
  const int taille = fin - debut - manque + d;
  if (taille < 0) {
    fin = debut;
    manque = -taille;
  } else {
    fin = debut + taille;
    manque = 0;
  }
}
}  // namespace

Bords Appliquer(Bords r, uint32_t flags, int dW, int dH, int dHDemi, Manque& manque) {
  int growY = 0, growX = 0, moveY = 0, moveX = 0;
  // Flags add up: MOVE_X with SIZE_X shifts both edges by dW, then the right edge by dW again.
  if (flags & CTRLPOS_SIZE_Y) growY += dH;
  if (flags & CTRLPOS_SIZE_Y_HALF) growY += dHDemi;
  if (flags & CTRLPOS_SIZE_X) growX += dW;
  if (flags & CTRLPOS_MOVE_Y) moveY += dH;
  if (flags & CTRLPOS_MOVE_Y_HALF) moveY += dHDemi;
  if (flags & CTRLPOS_MOVE_X) moveX += dW;
  r.top += moveY;
  r.bottom += moveY;
  r.left += moveX;
  r.right += moveX;
  if (growX != 0 || manque.largeur != 0) Etendre(r.left, r.right, growX, manque.largeur);
  if (growY != 0 || manque.hauteur != 0) Etendre(r.top, r.bottom, growY, manque.hauteur);
  return r;
}

}  // namespace ctrlpos

CControlPos::CControlPos(wxWindow* pParent) {
  if (pParent) SetParent(pParent);
}

CControlPos::~CControlPos() = default;

void CControlPos::SetParent(wxWindow* pParent) {
  m_pParent = pParent;
  if (!m_pParent) return;
  const wxSize size = m_pParent->GetClientSize();
  m_nMinWidth = m_nOldWidth = size.x;
  m_nMinHeight = m_nOldHeight = size.y;
}

bool CControlPos::AddControl(int nID, uint32_t dwFlags) {
  if (!m_pParent) return false;
  wxWindow* child = m_pParent->FindWindow(nID);
  // FindWindow also tests the window it is called on, so the parent's own id would return the
  // parent.
  if (!child || child == m_pParent) return false;
  return AddControlWnd(child, dwFlags);
}

bool CControlPos::AddControlWnd(wxWindow* pWnd, uint32_t dwFlags) {
  if (!pWnd || !m_pParent) return false;
  Entry e;
  e.wnd = pWnd;
  e.flags = dwFlags;
  m_entries.push_back(e);
  return true;
}

void CControlPos::MoveControls() {
  if (!m_pParent) return;
  const wxSize size = m_pParent->GetClientSize();
  const int dW = ctrlpos::Changement(size.x, m_nOldWidth, m_nMinWidth, m_bNegativeMoves);
  const int dH = ctrlpos::Changement(size.y, m_nOldHeight, m_nMinHeight, m_bNegativeMoves);
  const int dHDemi = ctrlpos::DemiChangement(size.y, m_nOldHeight, m_nMinHeight, m_bNegativeMoves);
  // dHDemi needs no test of its own: it is 0 whenever dH is 0.
  if (dW != 0 || dH != 0) {
    for (Entry& e : m_entries) {
      wxWindow* w = e.wnd.get();
      if (!w) continue;  // destroyed since it was added
      const wxRect rect = w->GetRect();
      const ctrlpos::Bords avant{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
      const ctrlpos::Bords apres = ctrlpos::Appliquer(avant, e.flags, dW, dH, dHDemi, e.manque);
      if (apres == avant) continue;
      // Without this flag wx reads a coordinate of -1 as "leave unchanged", and a control moved to
      // -1 would stay put.
      w->SetSize(apres.left, apres.top, apres.right - apres.left, apres.bottom - apres.top,
                 wxSIZE_ALLOW_MINUS_ONE);
    }
    m_pParent->Refresh();
  }
  StoreParentSize();
}

void CControlPos::StoreParentSize() {
  if (!m_pParent) return;
  const wxSize size = m_pParent->GetClientSize();
  m_nOldWidth = size.x;
  m_nOldHeight = size.y;
}

int CControlPos::RemoveAllControls() {
  m_entries.clear();
  return 0;
}
