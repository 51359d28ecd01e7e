#include <gtest/gtest.h>

#include "ui/CheckTreeData.h"

namespace {

// The prize manager's shape: root, groups at level 1 (id -1), entries at level 2.
CCheckTreeData Filtre() {
  CCheckTreeData d;
  d.AddNode("*", 0, 0);
  d.AddNode("Etat", -1, 1);
  d.AddNode("vendu", 1, 2);
  d.AddNode("donn\xE9", 2, 2);
  d.AddNode("re\xE7u", 3, 2);
  d.AddNode("Type", -1, 1);
  d.AddNode("tirage", 101, 2);
  d.AddNode("instant", 102, 2);
  return d;
}

void Cocher(CCheckTreeData& d, int index, int check) {
  d[index].m_bChecked = check;
  d.Propagate(index);
}

}  // namespace

TEST(CheckTreeData, TextFollowsTheTicks) {
  CCheckTreeData d = Filtre();
  EXPECT_EQ(d.GetText(), "*");  // every node is added ticked
  d.CheckAll(0);
  EXPECT_EQ(d.GetText(), "");
  Cocher(d, 2, 1);
  EXPECT_EQ(d.GetText(), "vendu");
  Cocher(d, 3, 1);
  EXPECT_EQ(d.GetText(), "(vendu, donn\xE9)");
  EXPECT_EQ(CCheckTreeData().GetText(), "");
}

TEST(CheckTreeData, PropagationDownAndUp) {
  CCheckTreeData d = Filtre();
  Cocher(d, 0, 0);  // clearing the root clears everything
  for (int i = 0; i < d.GetSize(); ++i) EXPECT_EQ(d[i].m_bChecked, 0) << i;

  Cocher(d, 1, 1);  // a group ticks its entries, not the other group
  EXPECT_EQ(d.GetCheck(1), 1);
  EXPECT_EQ(d.GetCheck(3), 1);
  EXPECT_EQ(d.GetCheck(101), 0);
  EXPECT_EQ(d[0].m_bChecked, 0);

  Cocher(d, 6, 1);  // not yet the last entry of "Type"
  EXPECT_EQ(d[5].m_bChecked, 0);
  Cocher(d, 7, 1);  // the last entry ticks its group, and the root with it
  EXPECT_EQ(d[5].m_bChecked, 1);
  EXPECT_EQ(d.GetText(), "*");

  Cocher(d, 3, 0);  // one entry cleared clears its group and the root
  EXPECT_EQ(d[1].m_bChecked, 0);
  EXPECT_EQ(d[0].m_bChecked, 0);
  EXPECT_EQ(d.GetText(), "(vendu, re\xE7u, tirage, instant)");
}

TEST(CheckTreeData, AGroupWithoutEntriesKeepsItsOwnState) {
  CCheckTreeData d = Filtre();
  d.AddNode("Sites", -1, 1);  // no site yet
  Cocher(d, 2, 1);
  EXPECT_EQ(d[8].m_bChecked, 1);  // propagation leaves the empty group alone
  EXPECT_EQ(d.GetText(), "*");
  Cocher(d, 0, 0);
  Cocher(d, 0, 1);  // ticking the root again gives "*"
  EXPECT_EQ(d.GetText(), "*");
  Cocher(d, 8, 0);  // clearing the empty group clears the root
  EXPECT_EQ(d[0].m_bChecked, 0);
  EXPECT_EQ(d.GetCheck(1), 1);
}

TEST(CheckTreeData, GetCheckTakesTheFirstNodeOfAnId) {
  CCheckTreeData d = Filtre();
  d.AddNode("double", 1, 2);
  d[2].m_bChecked = 0;
  EXPECT_EQ(d.GetCheck(1), 0);
  EXPECT_EQ(d.GetCheck(999), 0);  // unknown id
  d.RemoveAll();
  EXPECT_EQ(d.m_nMaxLevel, 0);
  EXPECT_EQ(d.GetCheck(0), 0);
}

TEST(CheckTreeData, ParentOfANode) {
  CCheckTreeData d = Filtre();
  EXPECT_EQ(d.GetParent(0), -1);
  EXPECT_EQ(d.GetParent(1), 0);
  EXPECT_EQ(d.GetParent(4), 1);
  EXPECT_EQ(d.GetParent(6), 5);
  d.AddNode("orphelin", 9, 3);  // a level skipped: hangs under the last shallower node
  EXPECT_EQ(d.GetParent(8), 7);
}

TEST(CheckTreeData, TooltipIsCutAfter1000Characters) {
  EXPECT_EQ(CCheckTreeData::TexteInfoBulle(std::string(1000, 'a')), std::string(1000, 'a'));
  const std::string tip = CCheckTreeData::TexteInfoBulle(std::string(1001, 'a'));
  EXPECT_EQ(tip, std::string(997, 'a') + "...");
}
