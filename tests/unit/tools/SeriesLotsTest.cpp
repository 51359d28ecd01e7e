// Values of the prize charts. Months and years are read in UTC.
#include <gtest/gtest.h>

#include "database/ConcList.h"
#include "platform/Jours.h"
#include "tools/SeriesLots.h"

using namespace rivax::lots;

namespace {

// Computes the chart series from a handful of dated prizes and compares the bar values.
// CalculerSeries groups one base by month, type, category and year; Valeurs keeps only the figures
// of a series. Amounts and the monthly and yearly counts are multiplied by 1000, whereas types and
// categories stay plain counts. Negative prizes in expense categories feed the expenses and the
// balance, not the counts of prizes won.
CLot Lot(int32_t id, int64_t date, const std::string& valeur, const std::string& categorie = "JOU",
         int32_t type = 1) {
  CLot l;
  l.m_id = id;
  l.m_date = date;
  l.m_valeur = valeur;
  l.m_categorie = categorie;
  l.m_typeConc = type;
  return l;
}

std::vector<int64_t> Valeurs(const std::vector<GroupeGraphe>& g) {
  std::vector<int64_t> v;
  for (const GroupeGraphe& x : g) v.push_back(x.valeur);
  return v;
}

const std::vector<std::string> kTypes = {"concours Internet", "concours courrier", "concours t\xE9l\xE9phonique"};

}  // namespace

// The prizes span two months, but the month series is filled up to six bars, here to July.
TEST(SeriesLots, DeuxMoisDonnentSixBarres) {
  CConcList base;
  // 1 March 00:30 in Paris is 29 February in UTC: the chart reads the month the list shows.
  base.AddLot(Lot(1, rivax::DebutJourUTC(2024, 2, 29) + 23 * 3600 + 30 * 60, "30", "JOU", 0), false);
  base.AddLot(Lot(2, rivax::DebutJourUTC(2024, 3, 10), "20", "LIV", 2), false);
  base.AddLot(Lot(3, rivax::DebutJourUTC(2024, 3, 11), "5", "LIV", 3), false);
  base.AddLot(Lot(4, rivax::DebutJourUTC(2024, 3, 12), "-25", "FCO"), false);
  SeriesLots s = CalculerSeries(base, {}, kTypes);
  ASSERT_EQ(s.mois.size(), 6u);
  EXPECT_EQ(s.mois[0].libelle, "f\xE9vrier 2024");
  EXPECT_EQ(s.mois[5].libelle, "juillet 2024");
  // One prize in February and two in March; the expense is not counted. Months with nothing get 1
  // rather than 0.
  EXPECT_EQ(Valeurs(s.mois), (std::vector<int64_t>{1000, 2000, 1, 1, 1, 1}));
  EXPECT_EQ(Valeurs(s.valeurs), (std::vector<int64_t>{30000, 25000, 1, 1, 1, 1}));
  // Expenses are drawn as positive amounts: -25 becomes 25000.
  EXPECT_EQ(Valeurs(s.depenses), (std::vector<int64_t>{1, 25000, 1, 1, 1, 1}));
  // Balance 0 in March: the smallest bar.
  EXPECT_EQ(Valeurs(s.bilan), (std::vector<int64_t>{30000, 1, 1, 1, 1, 1}));
  // The flag is needed because an empty month also has a bar of 1, so the bars alone do not say
  // that nothing was spent.
  EXPECT_FALSE(s.aucuneDepense);
  // Type 0 counts as Internet.
  EXPECT_EQ(Valeurs(s.types), (std::vector<int64_t>{1, 1, 1}));
  EXPECT_EQ(s.types[2].libelle, "concours t\xE9l\xE9phonique");
  ASSERT_EQ(s.categories.size(), 14u);
  EXPECT_EQ(s.categories[5].nom, "JOU");
  EXPECT_EQ(s.categories[5].valeur, 1);
  EXPECT_EQ(s.categories[6].valeur, 2);
  ASSERT_EQ(s.annees.size(), 1u);
  EXPECT_EQ(s.annees[0].nom, "2024");
  EXPECT_EQ(s.annees[0].valeur, 3000);
}

TEST(SeriesLots, BilanNegatifEtSansDepense) {
  CConcList base;
  base.AddLot(Lot(1, rivax::DebutJourUTC(2024, 3, 10), "10"), false);
  SeriesLots s = CalculerSeries(base, {}, kTypes);
  EXPECT_TRUE(s.aucuneDepense);
  base.AddLot(Lot(2, rivax::DebutJourUTC(2024, 3, 11), "-25", "FTE"), false);
  s = CalculerSeries(base, {}, kTypes);
  EXPECT_FALSE(s.aucuneDepense);
  // 10 - 25 = -15, times 1000. A negative balance keeps its sign; only a zero is replaced by 1.
  EXPECT_EQ(s.bilan[0].valeur, -15000);
}

TEST(SeriesLots, HorsDesTablesEtBornes) {
  CConcList base;
  base.AddLot(Lot(1, rivax::DebutJourUTC(1999, 12, 31), "10"), false);  // before the tables
  // Six bars from February would reach July 2033. The amount is far above 32 bits and is held at
  // INT32_MAX in its bar.
  base.AddLot(Lot(2, rivax::DebutJourUTC(2033, 2, 1), "99999999999"), false);  // range runs past April 2033
  base.AddLot(Lot(3, rivax::DebutJourUTC(2040, 1, 1), "10"), false);  // after the tables
  SeriesLots s = CalculerSeries(base, {}, kTypes);
  ASSERT_EQ(s.mois.size(), 3u);  // February to April 2033, cut at the tables' end
  EXPECT_EQ(s.mois[2].libelle, "avril 2033");
  EXPECT_EQ(s.valeurs[0].valeur, INT32_MAX);
  // Types count all three prizes, including the two whose dates have no month bar, and an unused
  // type stays at 0.
  EXPECT_EQ(Valeurs(s.types), (std::vector<int64_t>{3, 0, 0}));
  ASSERT_EQ(s.annees.size(), 1u);  // 2033 only: 1999 and 2040 lie outside 2002-2035
}

// An expense alone is enough to open the month series, with 7000 spent and a balance of -7000, but
// it creates no year because years count prizes won.
TEST(SeriesLots, DepensesSansLot) {
  CConcList base;
  base.AddLot(Lot(1, rivax::DebutJourUTC(2024, 3, 10), "-7", "FDV"), false);
  SeriesLots s = CalculerSeries(base, {}, kTypes);
  ASSERT_EQ(s.depenses.size(), 6u);
  EXPECT_EQ(s.depenses[0].valeur, 7000);
  EXPECT_EQ(s.bilan[0].valeur, -7000);
  EXPECT_TRUE(s.annees.empty());
  EXPECT_TRUE(CalculerSeries(CConcList(), {}, kTypes).mois.empty());
}

TEST(SeriesLots, PagesBouclent) {
  // Moving past either end wraps round: page 4 of 5 plus 1 gives 0, and page 0 minus 1 gives 4,
  // never a negative page.
  struct Cas {
    int page, nb, pas, attendu;
  } cas[] = {{4, 5, 1, 0}, {0, 5, -1, 4}, {2, 5, 1, 3}, {1, 2, 1, 0}, {0, 2, -1, 1}};
  for (const Cas& c : cas) EXPECT_EQ(PageSuivante(c.page, c.nb, c.pas), c.attendu);
}
