#include "ui/CheckTreeData.h"

void CCheckTreeData::AddNode(const std::string& text, int nId, int nLevel) {
  if (nLevel < 0) nLevel = 0;
  m_nodes.push_back(CCheckTreeNode{text, nId, nLevel, 1});
  if (nLevel > m_nMaxLevel) m_nMaxLevel = nLevel;
}

void CCheckTreeData::CheckAll(int nCheck) {
  for (CCheckTreeNode& node : m_nodes) node.m_bChecked = nCheck;
}

int CCheckTreeData::GetCheck(int nId) const {
  for (const CCheckTreeNode& node : m_nodes) {
    if (node.m_nId == nId) return node.m_bChecked;
  }
  return 0;
}

std::string CCheckTreeData::GetText() const {
  if (m_nodes.empty()) return {};
  if (m_nodes[0].m_bChecked) return "*";
  std::string text;
  int taken = 0;
  for (const CCheckTreeNode& node : m_nodes) {
    if (node.m_nLevel == m_nMaxLevel && node.m_bChecked) {
      text += node.m_strText;
      text += ", ";
      ++taken;
    }
  }
  if (text.size() > 2) text.resize(text.size() - 2);
  if (taken > 1) text = "(" + text + ")";
  return text;
}

void CCheckTreeData::Propagate(int nIndex) {
  PropagateDown(nIndex);
  PropagateUp();
}

void CCheckTreeData::PropagateDown(int nIndex) {
  if (nIndex < 0 || nIndex >= GetSize()) return;
  const CCheckTreeNode& from = m_nodes[static_cast<size_t>(nIndex)];
  for (size_t i = static_cast<size_t>(nIndex) + 1; i < m_nodes.size(); ++i) {
    if (m_nodes[i].m_nLevel <= from.m_nLevel) break;
    m_nodes[i].m_bChecked = from.m_bChecked;
  }
}

void CCheckTreeData::PropagateUp() {
  for (int level = m_nMaxLevel; level >= 1; --level) PropagateUpLevel(level);
}

void CCheckTreeData::PropagateUpLevel(int nLevel) {
  // Walks backwards: the nodes of nLevel seen since the last group are that group's
  // children. A group without children keeps the state the user gave it, so an empty
  // group never stops its parent (and the root) from being ticked.
  int checked = 0;
  int unchecked = 0;
  for (size_t i = m_nodes.size(); i-- > 0;) {
    CCheckTreeNode& node = m_nodes[i];
    if (node.m_nLevel == nLevel) {
      ++(node.m_bChecked ? checked : unchecked);
    } else if (node.m_nLevel == nLevel - 1) {
      if (checked + unchecked > 0) node.m_bChecked = unchecked == 0 ? 1 : 0;
      checked = unchecked = 0;
    } else if (node.m_nLevel < nLevel - 1) {
      checked = unchecked = 0;  // children without a parent of the level above
    }
  }
}

void CCheckTreeData::RemoveAll() {
  m_nodes.clear();
  m_nMaxLevel = 0;
}

int CCheckTreeData::GetParent(int nIndex) const {
  if (nIndex <= 0 || nIndex >= GetSize()) return -1;
  const int level = m_nodes[static_cast<size_t>(nIndex)].m_nLevel;
  for (int i = nIndex - 1; i >= 0; --i) {
    if (m_nodes[static_cast<size_t>(i)].m_nLevel < level) return i;
  }
  return 0;
}

std::string CCheckTreeData::TexteInfoBulle(const std::string& texte) {
  if (texte.size() <= 1000) return texte;
  // Built in one string: substr() + "..." made a temporary that GCC 12 flags when moving it.
  std::string court;
  court.reserve(1000);
  court.append(texte, 0, 997).append("...");
  return court;
}
