#pragma once
// The drop-down list of a check-box combo: its nodes as a tree with a check box each.
#include <vector>

#include <wx/combo.h>
#include <wx/treectrl.h>

class CCheckComboBox;

class CCheckTreeCtrl : public wxTreeCtrl, public wxComboPopup {
 public:
  enum { ID_ARBRE = 1000 };

  explicit CCheckTreeCtrl(CCheckComboBox* pCombo) : m_pCombo(pCombo) {}

  // wxComboPopup
  bool Create(wxWindow* parent) override;
  wxWindow* GetControl() override { return this; }
  wxString GetStringValue() const override;
  void OnPopup() override;
  void OnDismiss() override;
  void OnComboKeyEvent(wxKeyEvent& event) override;
  wxSize GetAdjustedSize(int minWidth, int prefHeight, int maxHeight) override;
  bool LazyCreate() override { return true; }

  // Sets every check box from its node.
  void UpdateChecks();
  // Flips the check box of a node as a click does, with its propagation.
  void Basculer(int nIndex);

  wxTreeItemId GetItem(int nIndex) const;
  int GetIndex(const wxTreeItemId& item) const;
  bool IsChecked(int nIndex) const;

 private:
  void FillTree();
  void OnLeftDown(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);

  CCheckComboBox* m_pCombo = nullptr;
  std::vector<wxTreeItemId> m_items;  // by node index
};
