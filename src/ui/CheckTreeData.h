#pragma once
// The data behind a check-box combo: a hierarchy held as a flat list of nodes in
// pre-order. Node 0 is the root; the children of a node are the nodes that follow it
// with a greater level, up to the next node of the same or a smaller level.
#include <cstddef>
#include <string>
#include <vector>

struct CCheckTreeNode {
  std::string m_strText;  // cp1252
  int m_nId = -1;
  int m_nLevel = 0;
  int m_bChecked = 1;
};

class CCheckTreeData {
 public:
  // Appends a ticked node.
  void AddNode(const std::string& text, int nId, int nLevel);
  void CheckAll(int nCheck);
  // State of the first node with that id; 0 when there is none.
  int GetCheck(int nId) const;
  // "*" when the root is ticked, else the ticked nodes of the deepest level, joined.
  std::string GetText() const;
  // Copies node nIndex's state to its subtree, then recomputes every group from its children.
  void Propagate(int nIndex);
  void PropagateDown(int nIndex);
  void PropagateUp();
  void PropagateUpLevel(int nLevel);
  void RemoveAll();

  // Index of the parent of node nIndex (the last earlier node of a smaller level); -1 for the root.
  int GetParent(int nIndex) const;

  int GetSize() const { return static_cast<int>(m_nodes.size()); }
  bool IsEmpty() const { return m_nodes.empty(); }
  CCheckTreeNode& operator[](int i) { return m_nodes[static_cast<size_t>(i)]; }
  const CCheckTreeNode& operator[](int i) const { return m_nodes[static_cast<size_t>(i)]; }

  // A tooltip shows at most 1,000 characters: longer texts keep 997 and gain "...".
  static std::string TexteInfoBulle(const std::string& texte);

  int m_nMaxLevel = 0;

 private:
  std::vector<CCheckTreeNode> m_nodes;
};
