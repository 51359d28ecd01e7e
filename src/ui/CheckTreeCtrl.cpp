/*
 * Shows the combo's nodes as a tree and turns clicks and keys into changes of that data. The
 * combo's node list holds the true state: a flip is written there and propagated, then every box
 * is redrawn from it. Tree items are kept in node order, so one index serves both the data and the
 * tree. Closing the list hands control back to the combo, which refreshes its text and calls its
 * owner.
 */
#include "ui/CheckTreeCtrl.h"

#include <algorithm>

#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "ui/CheckComboBox.h"
#include "ui/WxText.h"

namespace {

// Draws one box over a plain background; ImagesCoches compares two such renderings to recover the
// opacity.
wxImage RenduCoche(wxWindow* fenetre, const wxSize& taille, int flags, const wxColour& fond) {
  wxBitmap bitmap(taille.x, taille.y, 24);
  {
    // The inner block ends the device context, which releases the bitmap before it is converted.
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(fond));
    dc.Clear();
    wxRendererNative::Get().DrawCheckBox(fenetre, dc, wxRect(taille), flags);
  }
  return bitmap.ConvertToImage();
}

// The two check-box images of the tree: 0 clear, 1 ticked, drawn by the theme. Drawn over
// black and over white, which gives each pixel's opacity, so that the box shows on any row
// colour (the selected row's included).
wxImageList* ImagesCoches(wxWindow* fenetre) {
  const wxSize taille = wxRendererNative::Get().GetCheckBoxSize(fenetre);
  auto* images = new wxImageList(taille.x, taille.y, false, 2);
  for (int flags : {0, int(wxCONTROL_CHECKED)}) {
    const wxImage noir = RenduCoche(fenetre, taille, flags, *wxBLACK);
    const wxImage blanc = RenduCoche(fenetre, taille, flags, *wxWHITE);
    wxImage image(taille.x, taille.y);
    image.InitAlpha();
    for (int y = 0; y < taille.y; ++y) {
      for (int x = 0; x < taille.x; ++x) {
        // A pixel of opacity a gains 255 - a in brightness from black to white background. With
        // green 64 over black and 191 over white, the difference is 127 and the opacity 128.
        const int alpha = std::clamp(255 - (blanc.GetGreen(x, y) - noir.GetGreen(x, y)), 0, 255);
        auto canal = [&](unsigned char v) {
          // The rendering over black is already multiplied by the opacity, so it is divided back:
          // 64 * 255 / 128 gives 127. Opacity 0 has no colour to recover and would divide by zero.
          return static_cast<unsigned char>(alpha == 0 ? 0 : std::min(255, v * 255 / alpha));
        };
        image.SetRGB(x, y, canal(noir.GetRed(x, y)), canal(noir.GetGreen(x, y)), canal(noir.GetBlue(x, y)));
        image.SetAlpha(x, y, static_cast<unsigned char>(alpha));
      }
    }
    images->Add(wxBitmap(image));
  }
  return images;
}

}  // namespace

bool CCheckTreeCtrl::Create(wxWindow* parent) {
  if (!wxTreeCtrl::Create(parent, ID_ARBRE, wxDefaultPosition, wxDefaultSize,
                          wxTR_HAS_BUTTONS | wxTR_SINGLE | wxTR_FULL_ROW_HIGHLIGHT | wxBORDER_SIMPLE)) {
    return false;
  }
  // The tree takes ownership of an assigned list and deletes it.
  AssignStateImageList(ImagesCoches(this));
  if (const wxImageList* images = m_pCombo->GetImageList()) {
    // The tree gets a copy of its own because it deletes what it is assigned, while the combo
    // keeps owning its list.
    auto* copie = new wxImageList(images->GetSize().x, images->GetSize().y, true, images->GetImageCount());
    for (int i = 0; i < images->GetImageCount(); ++i) copie->Add(images->GetBitmap(i));
    AssignImageList(copie);
  }
  // A second click soon after the first arrives as a double click: it flips the box again.
  Bind(wxEVT_LEFT_DOWN, &CCheckTreeCtrl::OnLeftDown, this);
  Bind(wxEVT_LEFT_DCLICK, &CCheckTreeCtrl::OnLeftDown, this);
  Bind(wxEVT_KEY_DOWN, &CCheckTreeCtrl::OnKeyDown, this);
  FillTree();
  return true;
}

// Rebuilds the items from the data, one per node and in the same order. Pre-order puts a parent
// before its children, so its item is already in m_items when a child is appended.
void CCheckTreeCtrl::FillTree() {
  const CCheckTreeData& data = m_pCombo->GetData();
  DeleteAllItems();
  m_items.clear();
  const bool images = GetImageList() != nullptr;
  const wxTreeItemId root = AddRoot("*", images ? 0 : -1, images ? 0 : -1);
  m_items.push_back(root);
  for (int i = 1; i < data.GetSize(); ++i) {
    const CCheckTreeNode& node = data[i];
    // GetParent can answer -1; such a node is hung under the root.
    const int parent = std::max(data.GetParent(i), 0);
    // Only nodes of the deepest level count as entries; a shallower node gets the group images
    // even without children.
    const bool feuille = node.m_nLevel == data.m_nMaxLevel;
    const int image = images ? (feuille ? 2 : 1) : -1;
    const wxTreeItemId item = AppendItem(m_items[static_cast<size_t>(parent)], ToWx(node.m_strText), image, image);
    if (images && !feuille) SetItemImage(item, 0, wxTreeItemIcon_Expanded);
    m_items.push_back(item);
  }
  if (images) SetItemImage(root, 0, wxTreeItemIcon_Expanded);
  UpdateChecks();
  Expand(root);
}

void CCheckTreeCtrl::UpdateChecks() {
  const CCheckTreeData& data = m_pCombo->GetData();
  // Bounded by both sizes, since nodes added after the tree was filled have no item yet.
  for (size_t i = 0; i < m_items.size() && static_cast<int>(i) < data.GetSize(); ++i) {
    SetItemState(m_items[i], data[static_cast<int>(i)].m_bChecked ? 1 : 0);
  }
}

void CCheckTreeCtrl::Basculer(int nIndex) {
  CCheckTreeData& data = m_pCombo->GetData();
  if (nIndex < 0 || nIndex >= data.GetSize()) return;
  // The flip comes before Propagate, which copies the node's new state down and then recomputes
  // the groups. Clearing one entry of a fully ticked tree thus clears its group and the root,
  // while the other entries stay ticked.
  data[nIndex].m_bChecked = data[nIndex].m_bChecked ? 0 : 1;
  data.Propagate(nIndex);
  UpdateChecks();
  // Only the text follows each flip; the tooltip and the close handler wait until the list closes.
  m_pCombo->SetText(ToWx(data.GetText()));
  Refresh();
}

wxTreeItemId CCheckTreeCtrl::GetItem(int nIndex) const {
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_items.size()) return {};
  return m_items[static_cast<size_t>(nIndex)];
}

int CCheckTreeCtrl::GetIndex(const wxTreeItemId& item) const {
  const auto it = std::find(m_items.begin(), m_items.end(), item);
  // An unknown item gives -1, which Basculer ignores.
  return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

bool CCheckTreeCtrl::IsChecked(int nIndex) const {
  const wxTreeItemId item = GetItem(nIndex);
  return item.IsOk() && GetItemState(item) == 1;
}

wxString CCheckTreeCtrl::GetStringValue() const { return ToWx(m_pCombo->GetData().GetText()); }

void CCheckTreeCtrl::OnPopup() {
  // The data can be changed through GetData while the list is closed, so the boxes are set again
  // at each opening.
  UpdateChecks();
  m_pCombo->UnsetToolTip();
  SetFocus();
}

void CCheckTreeCtrl::OnDismiss() { m_pCombo->OnFermeture(); }

void CCheckTreeCtrl::OnComboKeyEvent(wxKeyEvent& event) {
  // On the closed control, Space and the arrows do nothing (Alt+arrow and F4 open it).
  switch (event.GetKeyCode()) {
    case WXK_SPACE:
    case WXK_UP:
    case WXK_DOWN:
    case WXK_NUMPAD_UP:
    case WXK_NUMPAD_DOWN:
      // Returning without Skip swallows the key.
      return;
    default:
      event.Skip();
  }
}

// As wide as the control, or as its widest node needs once opened: an entry's text is never cut.
wxSize CCheckTreeCtrl::GetAdjustedSize(int minWidth, int /*prefHeight*/, int maxHeight) {
  int largeur = minWidth;
  if (m_pCombo) {
    const CCheckTreeData& data = m_pCombo->GetData();
    int images = 0;
    if (const wxImageList* etats = GetStateImageList()) images += etats->GetSize().x;
    if (const wxImageList* normales = GetImageList()) images += normales->GetSize().x;
    // Room taken on every row besides indentation and text, with the scroll bar counted even when
    // it is not shown. With margins of 60, an indent of 20 and a text of 100, a node of level 2
    // needs 200 pixels.
    const int marges = static_cast<int>(GetSpacing()) + images + 3 * GetCharWidth() +
                       wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    for (int i = 0; i < data.GetSize(); ++i)
      largeur = std::max(largeur, marges + data[i].m_nLevel * static_cast<int>(GetIndent()) +
                                      GetTextExtent(ToWx(data[i].m_strText)).x);
  }
  return wxSize(largeur, std::min(CCheckComboBox::kHauteurListe, maxHeight));
}

void CCheckTreeCtrl::OnLeftDown(wxMouseEvent& event) {
  int flags = 0;
  const wxTreeItemId item = HitTest(event.GetPosition(), flags);
  // Only a click on the box itself flips it; elsewhere the tree's own handling selects or expands.
  if (item.IsOk() && (flags & wxTREE_HITTEST_ONITEMSTATEICON)) {
    Basculer(GetIndex(item));
    return;
  }
  event.Skip();
}

void CCheckTreeCtrl::OnKeyDown(wxKeyEvent& event) {
  const int touche = event.GetKeyCode();
  // Escape, Enter, F4 and Alt+arrow close the list, as they open it.
  if (touche == WXK_ESCAPE || touche == WXK_RETURN || touche == WXK_NUMPAD_ENTER || touche == WXK_F4 ||
      (event.AltDown() && (touche == WXK_UP || touche == WXK_DOWN))) {
    Dismiss();
    return;
  }
  if (touche == WXK_SPACE) {
    const wxTreeItemId item = GetSelection();
    if (item.IsOk()) Basculer(GetIndex(item));
    // Space is consumed even with no selection, so the tree never applies its own action to it.
    return;
  }
  event.Skip();
}
