/*
 * Checks the model behind the login list, whose rows are sorted by name and hold a stored state as
 * well as the texts shown. A state of 0 or more means played and carries the numeric answer, -1 is
 * free, -2 ignored and -3 deactivated. Double clicks go on from the stored state, while bulk
 * commands and the returned states work on the texts, so the two can differ.
 */
#include <gtest/gtest.h>

#include "contestwindow/ModeleLogins.h"

namespace {

// Three logins as the launch sends them: a free one, a played one, an automated played one.
CModeleLogins Fixture(bool bQS, bool bJournalier) {
  CModeleLogins m;
  // Both modes are set before the rows are added, because AjouterLogin writes the status and
  // answer texts for the mode in force; a later switch of QS goes with ReecrireReponsesQS.
  m.SetQS(bQS);
  m.SetJournalier(bJournalier);
  m.AjouterLogin(7, -1, "zoe", false);
  // The capital checks that sorting ignores case: byte order would put "Bob" before "alice".
  m.AjouterLogin(3, 1250, "Bob", false);
  m.AjouterLogin(9, 0, "alice", true);
  return m;
}

TEST(ModeleLogins, FirstLinesMakeRowsInNameOrderWithStatusAndAnswer) {
  struct Cas {
    bool qs;
    std::vector<std::vector<std::string>> attendu;  // name, status, answer
  } cas[] = {
      {false, {{"alice", "automatis\xE9", "-"}, {"Bob", "a jou\xE9", "-"}, {"zoe", "", "-"}}},
      {true, {{"alice", "automatis\xE9", "?"}, {"Bob", "a jou\xE9", "1250"}, {"zoe", "", ""}}},
  };
  for (const Cas& c : cas) {
    CModeleLogins m = Fixture(c.qs, false);
    ASSERT_EQ(m.NbLignes(), 3);
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(m.Ligne(r).nom, c.attendu[r][0]) << "QS " << c.qs << " row " << r;
      EXPECT_EQ(m.Ligne(r).statut, c.attendu[r][1]) << "QS " << c.qs << " row " << r;
      EXPECT_EQ(m.Ligne(r).reponse, c.attendu[r][2]) << "QS " << c.qs << " row " << r;
    }
  }
}

TEST(ModeleLogins, NegativeStatesShowTheirTexts) {
  CModeleLogins m;
  m.SetJournalier(true);
  m.AjouterLogin(1, -2, "a", false);
  m.AjouterLogin(2, -3, "b", false);
  EXPECT_EQ(m.Ligne(0).statut, "ignor\xE9 (ajd)");
  EXPECT_EQ(m.Ligne(1).statut, "d\xE9sactiv\xE9");
  EXPECT_EQ(m.Ligne(1).reponse, "-");
}

TEST(ModeleLogins, DataStringsOnlyForKnownLoginsAndNumbersInRange) {
  CModeleLogins m = Fixture(false, false);
  // Entry 0 already holds the name; 12 and -1 below fall just outside the range and are dropped.
  m.SetInfo(3, 3, "12 rue Haute");
  m.SetInfo(3, 12, "trop loin");
  m.SetInfo(3, -1, "n\xE9gatif");
  m.SetInfo(42, 3, "inconnu");  // no row made by a data line
  const InfosLogin* infos = m.Infos(3);
  ASSERT_NE(infos, nullptr);
  EXPECT_EQ((*infos)[0], "Bob");
  EXPECT_EQ((*infos)[3], "12 rue Haute");
  for (int i = 4; i < 12; ++i) EXPECT_EQ((*infos)[i], "") << i;
  EXPECT_EQ(m.NbLignes(), 3);
  EXPECT_EQ(m.Infos(42), nullptr);
  m.AjouterLogin(3, -3, "Bob bis", false);  // a second first line changes nothing
  EXPECT_EQ(m.NbLignes(), 3);
  EXPECT_EQ(m.EtatMemorise(3), 1250);
}

TEST(ModeleLogins, DoubleClickCyclesStatesDailyOrNot) {
  // Both lists start after a click on a free login and end on their first text again, to show that
  // the cycle closes after three states, or four for a daily contest.
  const std::vector<std::string> normal = {"a jou\xE9", "ignor\xE9", "", "a jou\xE9"};
  const std::vector<std::string> journalier = {"a jou\xE9", "d\xE9sactiv\xE9", "ignor\xE9 (ajd)", "", "a jou\xE9"};
  for (bool daily : {false, true}) {
    CModeleLogins m = Fixture(true, daily);
    const int zoe = m.RangDe(7);
    const auto& attendu = daily ? journalier : normal;
    for (std::size_t i = 0; i < attendu.size(); ++i) {
      // The result counts as true even when the new state is 0, as on the first click; for a row
      // that does not exist it is false.
      ASSERT_TRUE(m.ChangerEtat(zoe));
      EXPECT_EQ(m.Ligne(zoe).statut, attendu[i]) << "daily " << daily << " click " << i;
    }
  }
}

TEST(ModeleLogins, CycleStartsFromStoredStateNotFromStatusText) {
  // After "all free -> played", the stored state is still -1: a double click gives 0, "a joué".
  CModeleLogins m = Fixture(false, false);
  // This changes the shown text only. A cycle driven by that text would move on to "ignoré" at the
  // next click.
  m.MarquerLibres("a jou\xE9");
  const int zoe = m.RangDe(7);
  EXPECT_EQ(m.ChangerEtat(zoe), 0);
  EXPECT_EQ(m.Ligne(zoe).statut, "a jou\xE9");
  EXPECT_FALSE(m.ChangerEtat(99));
  EXPECT_FALSE(m.ChangerEtat(-1));
}

TEST(ModeleLogins, StatesReadBackFromTheTexts) {
  CModeleLogins m = Fixture(true, false);
  m.AjouterLogin(4, -3, "dan", false);
  m.AjouterLogin(5, -2, "eve", false);
  m.SetReponse(m.RangDe(3), "abc");  // not a number: 0
  std::map<int32_t, int32_t> etats;
  // Keyed by login id because rows are in name order. An empty status reads back as -1, and the
  // automated row's "?" as 0.
  for (int r = 0; r < m.NbLignes(); ++r) etats[m.Ligne(r).id] = m.EtatRetour(r);
  EXPECT_EQ(etats, (std::map<int32_t, int32_t>{{3, 0}, {4, -3}, {5, -2}, {7, -1}, {9, 0}}));
  EXPECT_EQ(m.NbLibres(), 1);
}

TEST(ModeleLogins, BulkCommandsKeepAnswersAndFreeingEmptiesThem) {
  CModeleLogins m = Fixture(true, false);
  m.MarquerLibres("ignor\xE9");
  EXPECT_EQ(m.NbLibres(), 0);
  // Rows are picked by their status text, so this frees Bob but neither zoe, now "ignoré", nor the
  // automated row.
  m.LibererStatut("a jou\xE9");
  const int bob = m.RangDe(3);
  EXPECT_EQ(m.Ligne(bob).statut, "");
  EXPECT_EQ(m.Ligne(bob).reponse, "");  // "1250" emptied
  m.LibererStatut("ignor\xE9");
  EXPECT_EQ(m.Ligne(m.RangDe(7)).statut, "");
  EXPECT_EQ(m.Ligne(m.RangDe(9)).statut, "automatis\xE9");  // untouched
}

TEST(ModeleLogins, SwitchingTheAnswerColumnRewritesAnswers) {
  CModeleLogins m = Fixture(false, false);
  m.SetQS(true);
  m.ReecrireReponsesQS();
  // A played row restarts at "0": the 1250 it was added with does not come back.
  EXPECT_EQ(m.Ligne(m.RangDe(3)).reponse, "0");
  EXPECT_EQ(m.Ligne(m.RangDe(9)).reponse, "?");
  EXPECT_EQ(m.Ligne(m.RangDe(7)).reponse, "");
  m.SetQS(false);
  m.ReecrireReponsesQS();
  for (const auto& l : m.Lignes()) EXPECT_EQ(l.reponse, "-");
}

}  // namespace
