// The prize manager's list: filter, search, scopes, rows and sort.
#include <gtest/gtest.h>

#include <random>

#include "database/ConcList.h"
#include "platform/Jours.h"
#include "tools/ListeLots.h"

using namespace rivax::lots;

namespace {

// Fills a base with small prizes and checks which numbers the list shows, and in what order. A
// test sets the ticks, or turns on search mode and gives a text and a scope; Remplir then builds
// the rows for a sort column, and Ids reduces them to prize numbers for comparison. Rows hold
// sortable figures, while Texte produces the displayed cells from a row or a prize. The last test
// needs no list: it merges site names and reads a number.
CLot Lot(int32_t id, const std::string& site, int32_t login = -1, int32_t etat = 0, const std::string& valeur = "",
         const std::string& categorie = "JOU", int32_t type = 1) {
  CLot l;
  l.m_id = id;
  // One day later per number, so "latest first" means descending numbers in the expected lists.
  l.m_date = rivax::DebutJourUTC(2024, 1, 1) + static_cast<int64_t>(id) * 86400;
  l.m_site = site;
  l.m_idLogin = login;
  l.m_etat = etat;
  l.m_valeur = valeur;
  l.m_categorie = categorie;
  l.m_typeConc = type;
  return l;
}

std::vector<int32_t> Ids(const CListeLots& liste) {
  std::vector<int32_t> ids;
  for (const LigneLot& l : liste.Lignes()) ids.push_back(l.idLot);
  return ids;
}

class ListeLotsTest : public ::testing::Test {
 protected:
  // The logins must exist before ToutCoche reads their ids. Numbers 1 and 101 are used by prizes,
  // and 101 is large enough to reveal a filter range that runs into another.
  void SetUp() override {
    for (int32_t id : {1, 101, 102}) {
      CDonneesLogin l;
      l.m_id = id;
      l.m_login = "login" + std::to_string(id);
      ASSERT_TRUE(base_.AddLogin(l));
    }
    // Labels carry their index, so an expected "cat15" proves which category position was looked
    // up.
    for (int32_t i = 0; i < base_.GetNbCategories(); ++i) libelles_.push_back("cat" + std::to_string(i));
  }
  // Every entry ticked, as the drop-down starts.
  std::unordered_set<int32_t> ToutCoche(const std::vector<std::string>& sites) {
    std::unordered_set<int32_t> c;
    for (int e = 0; e < 6; ++e) c.insert(IdFiltreEtat(e));
    for (int t = 1; t <= 3; ++t) c.insert(IdFiltreType(t));
    for (int i = 0; i < base_.GetNbCategories(); ++i) c.insert(IdFiltreCategorie(i));
    for (int32_t id : base_.GetIdsLogins()) c.insert(IdFiltreLogin(id));
    // A site's filter id comes from its position, so this vector must be in the same order as the
    // one given to SetSites.
    for (size_t p = 0; p < sites.size(); ++p) c.insert(IdFiltreSite(static_cast<int32_t>(p)));
    return c;
  }
  CConcList base_;
  std::vector<std::string> libelles_;
};

}  // namespace

TEST_F(ListeLotsTest, FiltreCoche) {
  base_.AddLot(Lot(1, "a.fr", 101), false);
  base_.AddLot(Lot(2, "B.fr", 1), false);
  // Its site is not in the list either, and it still shows when site a or b is unticked: a site
  // without an entry is not filtered.
  base_.AddLot(Lot(3, "absent.fr", 0), false);  // login 0: not tested
  base_.AddLot(Lot(4, "a.fr", -1, 3), false);
  const std::vector<std::string> sites = {"a.fr", "b.fr"};
  CListeLots liste(base_, libelles_);
  liste.SetSites(sites);

  // Prize 2 is stored as "B.fr" but disappears with entry 1, "b.fr", so sites match without regard
  // to case. The last two cases empty the list because the four prizes share type 1 and category
  // JOU.
  struct Cas {
    const char* quoi;
    std::vector<int32_t> decoches;
    std::vector<int32_t> attendus;  // in list order (latest first, sorted by date)
  } cas[] = {
      {"tout", {}, {4, 3, 2, 1}},
      {"site b", {IdFiltreSite(1)}, {4, 3, 1}},
      // Unticking login 101 must not hide site 0's prizes, nor the reverse: the ranges never meet.
      {"login 101", {IdFiltreLogin(101)}, {4, 3, 2}},
      {"site a", {IdFiltreSite(0)}, {3, 2}},
      {"vendu", {IdFiltreEtat(3)}, {3, 2, 1}},
      {"Internet", {IdFiltreType(1)}, {}},
      {"jouets", {IdFiltreCategorie(5)}, {}},
  };
  for (const Cas& c : cas) {
    // Starts again from the full set, so that the entries unticked by one case do not carry over
    // to the next.
    auto coches = ToutCoche(sites);
    for (int32_t d : c.decoches) coches.erase(d);
    liste.SetCoches(coches);
    liste.Remplir(1);
    EXPECT_EQ(Ids(liste), c.attendus) << c.quoi;
  }
  // Reads the state left by the last case, which hides everything; the total still counts the four
  // prizes of the base.
  EXPECT_EQ(liste.Compteur(), "  0 lots affich\xE9s sur 4");
}

TEST_F(ListeLotsTest, RechercheEtPortees) {
  base_.AddLot(Lot(1, "Jeux.fr", -1, 0), false);
  base_.AddLot(Lot(2, "autre", -1, 1), false);
  CLot decrit = Lot(3, "x", -1, 0);
  // The byte C9 is a capital E acute in Latin-1. The search "velo r" must find it, so case and
  // accents are ignored and the space is part of the text sought.
  decrit.m_description = "Un beau V\xC9LO rouge";
  base_.AddLot(decrit, false);
  CListeLots liste(base_, libelles_);
  // No ticks are set in this test, yet an empty search lists all prizes: in this mode the text and
  // the scope decide.
  liste.SetModeRecherche(true);
  // "jou" appears in no site or description here, only in the category code JOU, so that code is
  // searched too. Scope 1 drops prize 2, the one whose state is not 0.
  struct Cas {
    const char* texte;
    int portee;
    std::vector<int32_t> attendus;
  } cas[] = {{"", 0, {3, 2, 1}}, {"jeux", 0, {1}}, {"velo r", 0, {3}}, {"jou", 0, {3, 2, 1}}, {"", 1, {3, 1}},
             {"rien", 0, {}}};
  for (const Cas& c : cas) {
    liste.SetRecherche(c.texte);
    liste.SetPortee(c.portee);
    liste.Remplir(1);
    EXPECT_EQ(Ids(liste), c.attendus) << c.texte;
  }

  // Scope 2: archive prizes are listed read-only beside every current prize, also a
  // current prize whose number the archive holds.
  CConcList archive;
  archive.AddLot(Lot(3, "arch"), false);
  archive.AddLot(Lot(1000001, "grand"), false);  // refused by the base: not stored
  liste.SetArchive(&archive);
  liste.SetPortee(PORTEE_BASE_ET_ARCHIVE);
  // The loop ended on "rien", which matches nothing and would leave the list empty here.
  liste.SetRecherche("");
  liste.Remplir(0);
  // Three current prizes plus the archive's prize 3; the shared number does not merge the two
  // rows.
  ASSERT_EQ(liste.Lignes().size(), 4u);
  int archives = 0;
  for (const LigneLot& l : liste.Lignes()) archives += l.archive;
  EXPECT_EQ(archives, 1);
  // Each row draws its texts from its own base: prize 3 of the archive and of the base.
  for (const LigneLot& l : liste.Lignes()) {
    if (l.idLot == 3) {
      EXPECT_EQ(liste.Texte(l, 3), l.archive ? "arch" : "x");
    }
  }
  EXPECT_TRUE(liste.SourceNonVide());
}

TEST_F(ListeLotsTest, LigneEtIdReduit) {
  CListeLots liste(base_, libelles_);
  // This prize is never added to the base: a row is formed from the object itself, with the base
  // supplying only the names. Its number shows as 2, while 999999 below stays as it is.
  CLot l = Lot(2000000, "s", 101, 2, "12,5", "FCO");
  // Five seconds before the epoch is still 1969 in UTC, but the date shown is 1970.01.01.
  l.m_date = -5;
  LigneLot ligne = liste.Ligne(l, false);
  EXPECT_EQ(ligne.id, 2);
  EXPECT_EQ(liste.Texte(l, false, 0), "2");
  EXPECT_EQ(liste.Texte(l, false, 1), "1970.01.01");
  EXPECT_EQ(liste.Texte(l, false, 4), "cat15");
  EXPECT_EQ(liste.Texte(l, false, 5), "login101");
  // Reading stops at the comma, so "12,5" sorts as 12.
  EXPECT_EQ(ligne.valeur, 12);
  EXPECT_EQ(liste.Ligne(Lot(999999, "s"), false).id, 999999);
  // Login 55 is not in the base, which gives an empty cell rather than a number.
  EXPECT_EQ(liste.Texte(Lot(1000000, "s", 55), false, 5), "");
}

TEST_F(ListeLotsTest, Tris) {
  base_.AddLot(Lot(1, "b", -1, 3, "12,5"), false);
  base_.AddLot(Lot(2, "A", -1, 0, "12"), false);
  base_.AddLot(Lot(3, "c", -1, 1, "12.5"), false);
  CListeLots liste(base_, libelles_);
  liste.SetModeRecherche(true);
  // Number and date sort downwards, state and site upwards. Sites ignore case: "A", "b", "c" gives
  // 2, 1, 3. A column outside the table leaves the latest-first order.
  struct Cas {
    int colonne;
    std::vector<int32_t> attendus;
  } cas[] = {{0, {3, 2, 1}}, {1, {3, 2, 1}}, {2, {2, 3, 1}}, {3, {2, 1, 3}},
             {7, {3, 2, 1}},  // 12,5 reads 12: equal to 12, ties keep the list order
             {42, {3, 2, 1}}, {-1, {3, 2, 1}}};
  // The same list is refilled for each case. Column 7 follows the site sort yet expects 3, 2, 1
  // for its ties, so Remplir must start from the base order, not from the previous sort.
  for (const Cas& c : cas) {
    liste.Remplir(c.colonne);
    EXPECT_EQ(Ids(liste), c.attendus) << c.colonne;
  }
}

TEST_F(ListeLotsTest, TriAleatoireCoherent) {
  // A fixed seed gives the same number sequence in each run, so a failure can be repeated.
  std::mt19937 gen(3);
  // Fractions, a comma, a negative, an empty text and a word are mixed to produce many ties and
  // unreadable values. A comparison that contradicted itself on them would break the sort.
  const char* valeurs[] = {"1", "1.2", "1.9", "2", "-1", "", "abc", "0.5", "1,9"};
  for (int i = 1; i <= 3000; ++i)
    base_.AddLot(Lot(i, std::string(1, static_cast<char>('a' + gen() % 3)), -1, static_cast<int32_t>(gen() % 6),
                     valeurs[gen() % 9]),
                 false);
  CListeLots liste(base_, libelles_);
  liste.SetModeRecherche(true);
  // Every column must keep all 3000 rows; the order itself is checked for state, ascending, and
  // value, descending.
  for (int col = 0; col < NB_COLONNES_LOTS; ++col) {
    liste.Remplir(col);
    const auto& l = liste.Lignes();
    ASSERT_EQ(l.size(), 3000u);
    for (size_t i = 1; i < l.size(); ++i) {
      if (col == 2) {
        ASSERT_LE(l[i - 1].etat, l[i].etat);
      }
      if (col == 7) {
        ASSERT_GE(l[i - 1].valeur, l[i].valeur);
      }
    }
  }
}

// Names come from prizes and contests together. "Zeta" and "ZETA" count as one site, spelled as in
// the prize, and the sort ignores case, which puts "alpha" before "Beta".
TEST(ListeLots, SitesDistincts) {
  CConcList base;
  CLot l;
  l.m_id = 1;
  l.m_site = "Zeta";
  base.AddLot(l, false);
  l.m_id = 2;
  l.m_site = "alpha";
  base.AddLot(l, false);
  CConcours c;
  c.m_source = 1;
  c.m_ident = 1;
  c.m_site = "ZETA";
  base.AddConcours(c, false);
  c.m_ident = 2;
  c.m_site = "Beta";
  base.AddConcours(c, false);
  EXPECT_EQ(SitesDistincts(base), (std::vector<std::string>{"alpha", "Beta", "Zeta"}));
  // Leading spaces are skipped and reading stops at the first character that cannot continue the
  // number.
  EXPECT_DOUBLE_EQ(LireNombre(" -3.25x"), -3.25);
}
