#pragma once
// A drop-down whose list is a tree of check boxes: ticking or clearing a node does the
// same to its subtree, and a group is ticked when all its entries are. The control shows
// "*" when everything is ticked, else the ticked entries of the deepest level.
#include <functional>
#include <memory>
#include <string>

#include <wx/combo.h>

#include "ui/CheckTreeData.h"

class CCheckTreeCtrl;
class wxImageList;

class CCheckComboBox : public wxComboCtrl {
 public:
  static constexpr int kHauteurListe = 400;

  CCheckComboBox() = default;
  CCheckComboBox(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize);
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);
  ~CCheckComboBox() override;

  // Adds a ticked node (texts in cp1252); a root "*" of id 0 comes first. Nodes are added
  // in pre-order, before the list first opens.
  void AddString(const std::string& text, int nId = -1, int nLevel = 1);
  void CheckAll(int nCheck);
  int GetCheck(int nId) const { return m_data.GetCheck(nId); }
  // Called each time the open list closes.
  void SetCloseHandler(std::function<void()> handler) { m_onClose = std::move(handler); }
  // Images: 0 an open group, 1 a closed group, 2 an entry. The list is copied.
  void SetImageList(const wxImageList* pList);

  // Shows the data's text in the control and in its tooltip.
  void UpdateText();

  CCheckTreeData& GetData() { return m_data; }
  const wxImageList* GetImageList() const { return m_imageList.get(); }
  CCheckTreeCtrl* GetTree() const;  // nullptr until the list first opens

 private:
  friend class CCheckTreeCtrl;
  void OnFermeture();

  CCheckTreeData m_data;
  std::unique_ptr<wxImageList> m_imageList;
  std::function<void()> m_onClose;
  CCheckTreeCtrl* m_pTree = nullptr;
};
