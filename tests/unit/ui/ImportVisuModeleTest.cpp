/*
 * Drives CImportVisuModele, which turns a contest list into rows with a choice, an image, a
 * counter text and a sort order, without a window. The contests' flags decide which rows start
 * chosen; toggling and switching mode then act on the model alone. Appliquer finally carries the
 * choice into the list it is given, either removing the rows not chosen or marking them ignored.
 */
#include <gtest/gtest.h>

#include "database/ConcList.h"
#include "ui/ImportVisuModele.h"

namespace {

// The source is fixed at 16, so the key {16, ident} finds a contest again after Appliquer.
CConcours Conc(int32_t ident, int32_t flags = 0, const std::string& site = "Site", int32_t rating = 0) {
  CConcours c;
  c.m_source = 16;
  c.m_ident = ident;
  c.m_site = site;
  c.m_flags = flags;
  c.m_rating = rating;
  return c;
}

CConcList Base(std::initializer_list<CConcours> concours) {
  CConcList b;
  for (const auto& c : concours) b.AddConcours(c, false);
  return b;
}

// Gives the rows in display order, which is what the sorting tests compare.
std::vector<int32_t> Idents(const CImportVisuModele& m) {
  std::vector<int32_t> v;
  for (const auto& l : m.Lignes()) v.push_back(l.cle.m_ident);
  return v;
}

// Each number takes its own singular or plural. Mode 1 gives the split between to do and ignored
// only when some row is not chosen, and a reset counts the chosen rows alone: 2 out of 3 in the
// last case.
TEST(ImportVisuModele, CountTexts) {
  struct Cas {
    int total, choisis, mode;
    bool reinit;
    const char* texte;
  } cas[] = {
      {2, 1, 0, false, "  2 nouveaux concours disponibles dont 1 sera import\xE9 ..."},
      {1, 1, 0, false, "  1 nouveau concours disponible dont 1 sera import\xE9 ..."},
      {3, 2, 0, false, "  3 nouveaux concours disponibles dont 2 seront import\xE9s ..."},
      {3, 3, 1, false, "  3 nouveaux concours seront import\xE9s ..."},
      {1, 1, 1, false, "  1 nouveau concours sera import\xE9 ..."},
      {4, 1, 1, false, "  4 nouveaux concours seront import\xE9s : 1 \xE0 faire / 3 ignor\xE9s ..."},
      {2, 1, 1, false, "  2 nouveaux concours seront import\xE9s : 1 \xE0 faire / 1 ignor\xE9 ..."},
      {3, 2, 0, true, "  2 concours \xE0 r\xE9initialiser ..."},
  };
  for (const auto& c : cas) {
    CConcList b;
    // CONC_SPECIAL makes a row start unchosen. For {4, 1, 1}, contest 1 is chosen and contests 2
    // to 4 are not, hence "1 à faire / 3 ignorés".
    for (int i = 1; i <= c.total; ++i) b.AddConcours(Conc(i, i <= c.choisis ? 0 : CONC_SPECIAL), false);
    CImportVisuModele m(b, c.mode == 1, c.reinit);
    EXPECT_EQ(m.TexteCompteur(), c.texte) << c.total << "/" << c.choisis;
  }
}

// With nothing chosen, mode 0 has nothing to import and cannot be confirmed; mode 1 still can,
// because it imports the rows as ignored.
TEST(ImportVisuModele, OnlyIgnoredContestsOpenUnchosen) {
  CConcList b = Base({Conc(1, CONC_IGNORE), Conc(2, CONC_IGNORE)});
  CImportVisuModele m0(b, false, false);
  EXPECT_EQ(m0.NbChoisies(), 0);
  EXPECT_FALSE(m0.ConfirmationPossible());
  CImportVisuModele m1(b, true, false);
  EXPECT_TRUE(m1.ConfirmationPossible());
  EXPECT_EQ(m1.Lignes()[0].image, 1);
}

// The image combines choice and mode: 2 for a chosen row, and for one not chosen 0 in mode 0 or 1
// in mode 1.
TEST(ImportVisuModele, ToggleAllNothingAndModeSwitch) {
  CConcList b = Base({Conc(1), Conc(2, CONC_SPECIAL), Conc(3)});
  CImportVisuModele m(b, false, false);
  EXPECT_EQ(Idents(m), (std::vector<int32_t>{3, 2, 1})) << "item data, decreasing";
  EXPECT_EQ(m.NbChoisies(), 2);
  m.Basculer(0);
  EXPECT_EQ(m.Lignes()[0].image, 0);
  m.ChangerMode(1);
  EXPECT_EQ(m.Lignes()[0].image, 1);
  EXPECT_EQ(m.Lignes()[1].image, 1);
  EXPECT_EQ(m.Lignes()[2].image, 2) << "chosen rows stay chosen";
  EXPECT_EQ(m.TexteCompteur(), "  3 nouveaux concours seront import\xE9s : 1 \xE0 faire / 2 ignor\xE9s ...");
  m.Basculer(0);
  EXPECT_EQ(m.Lignes()[0].image, 2);

  // The caller holds the flag that says what the next press does: false chooses every row and
  // turns it true, true clears them all.
  bool drapeau = false;
  m.ToutRien(drapeau);
  EXPECT_EQ(m.NbChoisies(), 3) << "the first press chooses every row";
  EXPECT_TRUE(drapeau);
  m.ToutRien(drapeau);
  EXPECT_EQ(m.NbChoisies(), 0);
  EXPECT_EQ(m.Lignes()[0].image, 1);
}

TEST(ImportVisuModele, ConfirmDropsOrMarksTheRowsNotChosen) {
  for (int cas = 0; cas < 3; ++cas) {
    CConcList b = Base({Conc(1), Conc(2, CONC_SPECIAL), Conc(3, CONC_IGNORE)});
    const bool reinit = cas == 2;
    // The reset case also passes mode 1, which shows that the reset takes precedence: rows not
    // chosen are dropped, not marked.
    CImportVisuModele m(b, cas == 1 || reinit, reinit);
    m.Appliquer(b);
    if (cas == 1) {
      EXPECT_EQ(b.GetNbConcours(), 3);
      EXPECT_TRUE(b.GetConcoursCle({16, 2}).m_flags & CONC_IGNORE);
      // Marking adds CONC_IGNORE to the flags and keeps those already there.
      EXPECT_TRUE(b.GetConcoursCle({16, 2}).m_flags & CONC_SPECIAL);
    } else {
      EXPECT_EQ(b.GetNbConcours(), 1) << "mode 0 and the daily reset drop them";
      EXPECT_TRUE(b.ExistsConcours({16, 1}));
    }
  }
}

TEST(ImportVisuModele, ColumnSorts) {
  CConcList b = Base({Conc(1, 0, "beta", 2), Conc(2, 0, "Alpha", 5), Conc(3, 0, "alpha", 1), Conc(4, 0, "Gamma", 5)});
  CImportVisuModele m(b, false, false);
  m.Trier(1);
  EXPECT_EQ(Idents(m), (std::vector<int32_t>{3, 2, 1, 4})) << "site without case, stable";
  m.Trier(1);
  EXPECT_EQ(Idents(m), (std::vector<int32_t>{3, 2, 1, 4})) << "a second click changes nothing";
  m.Trier(7);
  // Each sort starts from the order on screen. Contests 2 and 4 both rate 5 and keep their order
  // from the site sort; from the opening order, 4 would come first.
  EXPECT_EQ(Idents(m), (std::vector<int32_t>{2, 4, 1, 3})) << "rating, decreasing";
  m.Trier(9);
  EXPECT_EQ(Idents(m), (std::vector<int32_t>{2, 4, 1, 3})) << "comments do not sort";
  m.Trier(0);
  EXPECT_EQ(Idents(m), (std::vector<int32_t>{4, 3, 2, 1}));
}

TEST(ImportVisuModele, DatesAreUtcCalendarDates) {
  CConcours c = Conc(0);
  c.m_debut = 1773099000;  // 2026-03-10 00:30 in Paris, still the 9th in UTC
  EXPECT_EQ(CImportVisuModele::TexteColonne(c, 3), "2026.03.09");
  EXPECT_EQ(CImportVisuModele::TexteColonne(c, 0), "-");
  c.m_support = 9;
  EXPECT_EQ(CImportVisuModele::TexteColonne(c, 5), "");
}

}  // namespace
