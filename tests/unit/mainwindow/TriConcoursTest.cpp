// Sorts of the contest list: by column, reversed, with ties, daily contests first, and
// the smart sort that groups a site's contests under the one ending first.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ListeTestBase.h"

using namespace testliste;
using ::testing::ElementsAre;

namespace {

class TriListe : public ::testing::Test, public ModeleDeTest {
 protected:
  void Remplir(const std::vector<CConcours>& concours) {
    for (const auto& c : concours) base.AddConcours(c, false);
    modele.Remplir();
  }
};

TEST_F(TriListe, MemeColonneInverseAutreColonneRepartEnMontant) {
  Remplir({Concours(1, "beta", 3), Concours(2, "Alpha", 1), Concours(3, "gamma", 2)});
  EXPECT_THAT(Colonne(0), ElementsAre("Alpha", "gamma", "beta")) << "filled in end-date order";
  modele.ClicEntete(0);
  EXPECT_THAT(Colonne(0), ElementsAre("Alpha", "beta", "gamma")) << "texts compared without case";
  EXPECT_EQ(modele.ColTriVue(), 0);
  modele.ClicEntete(0);
  EXPECT_THAT(Colonne(0), ElementsAre("gamma", "beta", "Alpha"));
  EXPECT_EQ(g_nSensTri, -1);
  modele.ClicEntete(4);
  EXPECT_THAT(Colonne(0), ElementsAre("Alpha", "gamma", "beta"));
  EXPECT_EQ(modele.ColTriVue(), 4);
  modele.ClicEntete(4);
  EXPECT_EQ(modele.ColTriVue(), -4);
  EXPECT_THAT(Colonne(0), ElementsAre("beta", "gamma", "Alpha"));
}

TEST_F(TriListe, TriInitialNegatifDescend) {
  Remplir({Concours(1, "a", 3), Concours(2, "b", 1), Concours(3, "c", 2)});
  modele.Trier(-4, true);
  EXPECT_THAT(Colonne(1), ElementsAre("1", "3", "2"));
  EXPECT_EQ(g_nColonneTri, 4);
  EXPECT_EQ(g_nSensTri, -1);
  modele.Trier(-0, true);
  EXPECT_EQ(g_nSensTri, 1) << "the sign of 0 keeps no direction";
  modele.Trier(25, true);
  EXPECT_EQ(g_nColonneTri, 0) << "a column out of range sorts the first one";
}

TEST_F(TriListe, ComparaisonsParColonne) {
  CConcours a = Concours(5, "a", 3), b = Concours(40, "b", 3), c = Concours(300, "c", 3);
  a.m_nbLoginsMarques = 1;  // 1 left to do
  b.m_nbLoginsMarques = 2;  // 0 left
  c.m_nbLoginsMarques = -8; // 10 left: numbers, not texts ("10" < "9")
  a.m_flags = CONC_PRIO;
  c.m_flags = CONC_PRIO | CONC_SPECIAL;
  Remplir({a, b, c});
  modele.Trier(1, true);
  EXPECT_THAT(Colonne(1), ElementsAre("300", "40", "5")) << "keys: largest first going up";
  modele.Trier(11, true);
  EXPECT_THAT(Colonne(11), ElementsAre("0", "1", "10"));
  modele.Trier(12, true);
  EXPECT_THAT(Colonne(1), ElementsAre("300", "5", "40")) << "icons: largest index first";
  modele.Trier(12, false);
  EXPECT_THAT(Colonne(1), ElementsAre("40", "5", "300"));
}

TEST_F(TriListe, DatesEgalesParSitePuisParNote) {
  CConcours a = Concours(1, "zeta", 3), b = Concours(2, "Alpha", 3), c = Concours(3, "alpha", 3),
            d = Concours(4, "mu", 3), e = Concours(5, "mu", 3);
  c.m_rating = 1;
  d.m_rating = 2;
  e.m_rating = 5;
  Remplir({a, b, c, d, e});
  // "Alpha" and "alpha" differ as texts but compare equal without case: storage order stays.
  EXPECT_THAT(Colonne(1), ElementsAre("2", "3", "5", "4", "1")) << "same site: more stars first";

  COptionsListe o;
  o.m_triDLPpuisNom = false;
  modele.SetOptions(o);
  modele.Trier(4, true);
  EXPECT_THAT(Colonne(1), ElementsAre("5", "4", "3", "2", "1")) << "by rating alone, ties in the previous order";
}

// A row indented under its group shows another site text than its leader: on equal end
// dates the indented text (blanks first) comes before, whatever the ratings.
TEST_F(TriListe, DatesEgalesSiteIndenteAvantSonPremier) {
  CConcours a = Concours(1, "mu", 3), b = Concours(2, "mu", 3), c = Concours(3, "Mu", 3);
  a.m_rating = 5;
  b.m_rating = 1;
  c.m_rating = 3;
  Remplir({a, b, c});
  modele.BasculerTriIntelligent();
  EXPECT_THAT(Colonne(0), ElementsAre("mu", "        mu", "        Mu"));
  g_bTriIntelligent = false;  // a plain sort while the rows are still indented
  modele.Trier(4, true);
  EXPECT_THAT(Colonne(1), ElementsAre("2", "3", "1"))
      << "indented texts first, equal without case in their order, then the leader";
}

TEST_F(TriListe, JournaliersEnPremierSelonLOption) {
  Remplir({Concours(1, "a", 1), Concours(2, "b", 8, CONC_JOURNALIER), Concours(3, "c", 5)});
  EXPECT_THAT(Colonne(1), ElementsAre("1", "3", "2"));
  COptionsListe o;
  o.m_journPremiersDLP = true;
  modele.SetOptions(o);
  modele.Trier(4, true);
  EXPECT_THAT(Colonne(1), ElementsAre("2", "1", "3"));
}

TEST_F(TriListe, TriIntelligentGroupeLesSites) {
  Remplir({Concours(1, "Site B", 5), Concours(2, "Site A", 2), Concours(3, "site b", 1),
           Concours(4, "Site A", 9), Concours(5, "Site C", 3)});
  modele.BasculerTriIntelligent();
  EXPECT_TRUE(g_bTriIntelligent);
  EXPECT_THAT(Colonne(1), ElementsAre("3", "1", "2", "4", "5"));
  EXPECT_THAT(Colonne(0), ElementsAre("site b", "        Site B", "Site A", "        Site A", "Site C"));
  EXPECT_THAT(Colonne(17), ElementsAre("10001", "10001", "10011", "10011", "10021"));
  EXPECT_EQ(modele.ColTriVue(), 4) << "the view keeps its own sort";

  // A header click ends the smart sort, removes the indentation and sorts upward.
  modele.ClicEntete(0);
  EXPECT_FALSE(g_bTriIntelligent);
  EXPECT_THAT(Colonne(0), ElementsAre("Site A", "Site A", "site b", "Site B", "Site C"));
  EXPECT_EQ(g_nSensTri, 1);
}

// A site written with blanks around it is one group with the same site written without them:
// its followers show it indented and without the blanks, the first row as it is written,
// and ending the smart sort takes the blanks off every row.
TEST_F(TriListe, TriIntelligentGroupeUnSiteEntoureDeBlancs) {
  Remplir({Concours(1, " Site A ", 1), Concours(2, "Site B", 2), Concours(3, "Site A", 3), Concours(4, "site a  ", 4)});
  modele.BasculerTriIntelligent();
  EXPECT_THAT(Colonne(1), ElementsAre("1", "3", "4", "2"));
  EXPECT_THAT(Colonne(0), ElementsAre(" Site A ", "        Site A", "        site a", "Site B"));
  EXPECT_THAT(Colonne(17), ElementsAre("10001", "10001", "10001", "10011"));

  modele.ClicEntete(1);
  EXPECT_THAT(Colonne(1), ElementsAre("4", "3", "2", "1"));
  EXPECT_THAT(Colonne(0), ElementsAre("site a", "Site A", "Site B", "Site A"));
}

TEST_F(TriListe, TriIntelligentJournaliersDAbord) {
  Remplir({Concours(1, "A", 1), Concours(2, "B", 20, CONC_JOURNALIER), Concours(3, "A", 30)});
  modele.BasculerTriIntelligent();
  EXPECT_THAT(Colonne(1), ElementsAre("2", "1", "3"));
  EXPECT_THAT(Colonne(17), ElementsAre("00001", "10011", "10011"));
  modele.BasculerTriIntelligent();
  EXPECT_FALSE(g_bTriIntelligent);
  EXPECT_THAT(Colonne(0), ElementsAre("A", "B", "A")) << "turned off: end-date order, no indentation";
}

// With more than a thousand rows the group keys get more digits, so that their text
// order is still the order of the groups' first rows.
TEST_F(TriListe, TriIntelligentAuDelaDeMilleLignes) {
  COptionsListe o;
  o.m_nbaffichmax = 5000;
  modele.SetOptions(o);
  std::vector<CConcours> cs;
  for (int i = 0; i < 1500; ++i) cs.push_back(Concours(i + 1, "site" + std::to_string(i), 1 + i / 3));
  cs.push_back(Concours(2000, "site5", 900));  // a follower of an early group
  Remplir(cs);
  modele.BasculerTriIntelligent();
  ASSERT_EQ(modele.NbLignes(), 1501);
  int64_t finPremier = modele.Ligne(0).m_fin;
  for (int i = 1; i < modele.NbLignes(); ++i) {
    ASSERT_LE(modele.Ligne(i - 1).m_cleTri, modele.Ligne(i).m_cleTri) << i;
    if (modele.Ligne(i).m_suiveur) continue;
    ASSERT_LE(finPremier, modele.Ligne(i).m_fin) << "groups in end-date order at row " << i;
    finPremier = modele.Ligne(i).m_fin;
  }
  EXPECT_EQ(modele.Texte(6, 0), "        site5");
  EXPECT_EQ(modele.Texte(1500, 17), "114991");
}

TEST_F(TriListe, TriStableGardeLOrdrePrecedent) {
  Remplir({Concours(1, "x", 3), Concours(2, "x", 3), Concours(3, "x", 3), Concours(4, "x", 3)});
  modele.Trier(1, true);
  EXPECT_THAT(Colonne(1), ElementsAre("4", "3", "2", "1"));
  modele.Trier(0, true);
  EXPECT_THAT(Colonne(1), ElementsAre("4", "3", "2", "1"));
}

// A sort moves whole rows: after sorts that scramble the rows in long and short cycles,
// every row still holds its own contest's texts and dates, and none is lost or doubled.
TEST_F(TriListe, UnTriDeplaceChaqueLigneEntiere) {
  COptionsListe o;
  o.m_nbaffichmax = 5000;
  modele.SetOptions(o);
  std::vector<CConcours> cs;
  const int n = 997;
  // Sites, ends and keys each in an order of their own.
  for (int i = 0; i < n; ++i) {
    const int ident = 1 + (i * 389) % n;
    cs.push_back(Concours(ident, "site" + std::to_string((ident * 613) % n) + "-" + std::to_string(ident),
                          1 + (ident * 71) % 40));
  }
  Remplir(cs);
  auto finDe = [&](int32_t ident) { return Concours(ident, "x", 1 + (ident * 71) % 40).m_fin; };
  for (const auto& [colonne, init] : {std::pair{0, true}, {1, true}, {4, true}, {0, false}, {1, false}}) {
    modele.Trier(colonne, init);
    ASSERT_EQ(modele.NbLignes(), n);
    std::vector<bool> vu(static_cast<size_t>(n) + 1);
    for (int r = 0; r < n; ++r) {
      const int32_t ident = std::stoi(modele.Texte(r, 1));
      ASSERT_TRUE(ident >= 1 && ident <= n && !vu[static_cast<size_t>(ident)]) << "column " << colonne << " row " << r;
      vu[static_cast<size_t>(ident)] = true;
      const std::string site = modele.Texte(r, 0);
      ASSERT_EQ(site.substr(site.find('-') + 1), std::to_string(ident)) << "column " << colonne << " row " << r;
      ASSERT_EQ(modele.Ligne(r).m_fin, finDe(ident)) << "column " << colonne << " row " << r;
    }
  }
  modele.BasculerTriIntelligent();
  for (int r = 0; r < n; ++r) {
    const int32_t ident = std::stoi(modele.Texte(r, 1));
    ASSERT_EQ(modele.Ligne(r).m_fin, finDe(ident)) << "smart sort, row " << r;
  }
}

}  // namespace
