/*
 * Holds the nodes, the copied images and the shown text of a drop-down whose tree window is
 * created late. A change goes to the node data first, then to the tree if it exists, then to the
 * text. When the list closes, the text and tooltip are refreshed before the owner's handler runs.
 */
#include "ui/CheckComboBox.h"

#include <wx/imaglist.h>

#include "ui/CheckTreeCtrl.h"
#include "ui/WxText.h"

CCheckComboBox::CCheckComboBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  Create(parent, id, pos, size);
}

bool CCheckComboBox::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  if (!wxComboCtrl::Create(parent, id, wxEmptyString, pos, size, wxCB_READONLY)) return false;
  m_pTree = new CCheckTreeCtrl(this);
  SetPopupControl(m_pTree);
  UpdateText();
  return true;
}

// Defined here, where wxImageList is a complete type, as the unique_ptr needs to delete it.
CCheckComboBox::~CCheckComboBox() = default;

void CCheckComboBox::AddString(const std::string& text, int nId, int nLevel) {
  if (m_data.IsEmpty()) m_data.AddNode("*", 0, 0);
  m_data.AddNode(text, nId, nLevel);
}

void CCheckComboBox::CheckAll(int nCheck) {
  m_data.CheckAll(nCheck);
  if (CCheckTreeCtrl* tree = GetTree()) tree->UpdateChecks();
  UpdateText();
}

void CCheckComboBox::SetImageList(const wxImageList* pList) {
  m_imageList.reset();
  if (!pList || pList->GetImageCount() == 0) return;
  const wxSize taille = pList->GetSize();
  m_imageList = std::make_unique<wxImageList>(taille.x, taille.y, true, pList->GetImageCount());
  for (int i = 0; i < pList->GetImageCount(); ++i) m_imageList->Add(pList->GetBitmap(i));
}

CCheckTreeCtrl* CCheckComboBox::GetTree() const {
  // The popup object exists from Create on, but its window and items do not: tree calls must wait
  // for IsCreated.
  return m_pTree && m_pTree->IsCreated() ? m_pTree : nullptr;
}

void CCheckComboBox::UpdateText() {
  const std::string texte = m_data.GetText();
  SetText(ToWx(texte));
  if (IsPopupShown()) {
    UnsetToolTip();  // no tip over the open list
  } else if (texte.empty()) {
    UnsetToolTip();
  } else {
    SetToolTip(ToWx(CCheckTreeData::TexteInfoBulle(texte)));
  }
}

void CCheckComboBox::OnFermeture() {
  UpdateText();
  if (m_onClose) m_onClose();
}
