/*
 * Checks the suggestions and displays worked out from a contest's subsidiary-question answers: the
 * proposed next answer, the automatic progression, the histogram and the answers menu. Joues turns
 * a list of answer texts into a login model, which the first three tests pass to the functions
 * under test. The menu test builds its own rows because it needs chosen names and ids.
 */
#include <gtest/gtest.h>

#include "contestwindow/PropositionsQS.h"

namespace {

// Logins named l0, l1 ... in that order, each "a joué" with the given answer ("" = free).
CModeleLogins Joues(const std::vector<std::string>& reponses) {
  CModeleLogins m;
  m.SetQS(true);
  for (std::size_t i = 0; i < reponses.size(); ++i) {
    const bool joue = !reponses[i].empty();
    // Ids start at 1 while rows start at 0, and SetReponse below takes the row. A second argument
    // of -1 makes the row free.
    m.AjouterLogin(static_cast<int32_t>(i + 1), joue ? 0 : -1, "l" + std::to_string(i), false);
    m.SetReponse(static_cast<int>(i), reponses[i]);
  }
  return m;
}

// Mode 1 on 1000, 1200, 1500 gives 1500 + 500 / 2 = 1750; mode 2 gives the middle of 1200..1500,
// 1350.
TEST(PropositionsQS, Proposal) {
  struct Cas {
    std::vector<std::string> reponses;
    int mode;
    std::optional<int32_t> attendu;
    const char* pourquoi;
  } cas[] = {
      {{"1000", "1200", "1500"}, 1, 1750, "progression: max + (max - min) / (n - 1)"},
      {{"1000", "1200", "1500"}, 2, 1350, "widest gap 1200..1500 split"},
      {{"1500", "1000", "1200"}, 2, 1350, "order of rows does not matter for the gap"},
      {{"100", "200", "300"}, 2, 150, "equal gaps: the first in list order wins"},
      {{"1000"}, 1, std::nullopt, "one answer: nothing"},
      {{"800", "800"}, 2, std::nullopt, "equal answers: nothing"},
      {{"1000", "", "2000"}, 2, 1500, "free rows are not answers"},
      {{"0", "2147483000"}, 1, 2147483647, "kept within the 32-bit range"},
  };
  for (const Cas& c : cas) EXPECT_EQ(ProposerReponseQS(Joues(c.reponses), c.mode), c.attendu) << c.pourquoi;
}

// Without autofill the five values run from 100 + 10 to 100 + 5 * 10; with it the start value
// itself is used, so they end at 140. A zero step has no progression to preview.
TEST(PropositionsQS, ProgressionPreviewAndRows) {
  EXPECT_EQ(ApercuAutoQS(100, 10, 5, false), std::make_pair(std::string("110"), std::string("150")));
  EXPECT_EQ(ApercuAutoQS(100, 10, 5, true), std::make_pair(std::string("100"), std::string("140")));
  EXPECT_EQ(ApercuAutoQS(100, 0, 5, true), std::make_pair(std::string("..."), std::string("...")));

  for (bool autofill : {false, true}) {
    CModeleLogins m = Joues({"", "", "", "", ""});
    m.SetStatut(2, "d\xE9sactiv\xE9");  // skipped, its value used up
    AppliquerAutoQS(m, 100, 10, 5, autofill);
    const int base = autofill ? 100 : 110;
    for (int r = 0; r < 5; ++r) {
      if (r == 2) {
        EXPECT_EQ(m.Ligne(r).statut, "d\xE9sactiv\xE9");
        continue;
      }
      EXPECT_EQ(m.Ligne(r).statut, "a jou\xE9");
      EXPECT_EQ(m.Ligne(r).reponse, std::to_string(base + 10 * r)) << "autofill " << autofill << " row " << r;
    }
  }
}

TEST(PropositionsQS, HistogramRangeAndHighlight) {
  Histogramme vide = CalculerHistogramme(Joues({"", ""}), 0);
  EXPECT_EQ(vide.xMin, 0);
  EXPECT_EQ(vide.xMax, 5000);
  EXPECT_TRUE(vide.points.empty());

  Histogramme egaux = CalculerHistogramme(Joues({"800", "800"}), 0);
  // Equal answers still need a range of non-zero width, hence 801.
  EXPECT_EQ(egaux.xMin, 800);
  EXPECT_EQ(egaux.xMax, 801);

  Histogramme h = CalculerHistogramme(Joues({"1200", "", "300"}), 300);
  EXPECT_EQ(h.xMin, 300);
  EXPECT_EQ(h.xMax, 1200);
  ASSERT_EQ(h.points.size(), 2u);
  EXPECT_EQ(h.points[0].y, 80);
  EXPECT_EQ(h.points[1].y, 100);
}

// Ids follow the row, not the menu position: "b & c" is row 1, so it comes first yet keeps offset
// 1. The ampersand is doubled because a single one would mark an accelerator.
TEST(PropositionsQS, AnswersMenuSortedByValueWithEscapedNames) {
  CModeleLogins m;
  m.SetQS(true);
  m.AjouterLogin(1, 500, "a", false);
  m.AjouterLogin(2, 90, "b & c", false);
  m.AjouterLogin(3, 500, "d", false);
  m.AjouterLogin(4, -1, "e", false);
  std::map<int, std::string> reponses;
  const ModeleMenu menu = MenuReponses(m, reponses);
  ASSERT_EQ(menu.size(), 3u);
  EXPECT_EQ(menu[0].texte, "90\tb && c");
  EXPECT_EQ(menu[0].id, kIdMenuReponses + 1);
  EXPECT_EQ(menu[1].id, kIdMenuReponses + 0);  // equal answers keep row order
  EXPECT_EQ(menu[2].id, kIdMenuReponses + 2);
  EXPECT_EQ(reponses.at(kIdMenuReponses + 1), "90");
}

}  // namespace
