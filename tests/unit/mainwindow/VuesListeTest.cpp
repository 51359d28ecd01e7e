// Views of the contest list: adding, deleting, renaming, and the rules a view's widths
// and filter follow when applied.
#include <gtest/gtest.h>

#include <algorithm>

#include "mainwindow/VuesListe.h"

namespace {

// Given an empty vector, the constructor itself adds "vue 1" and raises the caller's counter to 1,
// so there is a view from the start. CVuesListe works on the vector and counter it is handed,
// which is why the checks read vues and nb directly.
TEST(VuesListe, UneSequenceVideRecoitUneVue) {
  std::vector<CEnvironnement> vues;
  int32_t nb = 0;
  CVuesListe v(vues, nb);
  ASSERT_EQ(vues.size(), 1u);
  EXPECT_EQ(nb, 1);
  EXPECT_EQ(vues[0].m_nomtab, "vue 1");
  EXPECT_FALSE(v.PeutSupprimer());
  EXPECT_FALSE(v.Supprimer());
}

// Nine additions take the count from 1 to 10, and the next one is refused with the count
// unchanged.
TEST(VuesListe, AjoutJusquaDixEtNouvelleVue) {
  std::vector<CEnvironnement> vues(1);
  vues[0].m_nomtab = "principale";
  int32_t nb = 1;
  CVuesListe v(vues, nb);
  for (int i = 2; i <= 10; ++i) ASSERT_TRUE(v.Ajouter()) << i;
  EXPECT_FALSE(v.PeutAjouter());
  EXPECT_FALSE(v.Ajouter());
  EXPECT_EQ(nb, 10);
  // Index 3 is the fourth view, and its default name carries that position counted from 1. A new
  // view's column order is the identity with the first two columns swapped.
  const CEnvironnement& e = vues[3];
  EXPECT_EQ(e.m_nomtab, "vue 4");
  EXPECT_EQ(e.m_colTri, 4);
  EXPECT_EQ(e.m_filtre, 2);
  EXPECT_EQ(e.m_colListe[5], -1);
  EXPECT_EQ(e.m_colListePos[0], 1);
  EXPECT_EQ(e.m_colListePos[1], 0);
  EXPECT_EQ(e.m_colListePos[16], 16);
  EXPECT_EQ(v.Courante(), 0) << "adding does not change the current view";
}

// Supprimer removes the last view, whichever one is current. Its result tells whether the current
// view was the one removed, so false can also follow a successful deletion: here the count still
// drops from 3 to 2. A caller that must know whether anything was deleted has to look at the
// count.
TEST(VuesListe, SuppressionDeLaDerniere) {
  std::vector<CEnvironnement> vues(3);
  int32_t nb = 3;
  CVuesListe v(vues, nb);
  v.SetCourante(1);
  vues[1].m_colTri = -7;
  EXPECT_FALSE(v.Supprimer()) << "the last view was not current";
  EXPECT_EQ(v.Courante(), 1);
  EXPECT_EQ(vues[1].m_colTri, -7) << "the current view is untouched";
  EXPECT_EQ(nb, 2);
  EXPECT_TRUE(v.Supprimer()) << "now the current view is the last";
  EXPECT_EQ(nb, 1);
  EXPECT_EQ(v.Courante(), 0);
  EXPECT_FALSE(v.Supprimer()) << "the only view stays";
}

TEST(VuesListe, SuppressionDeLaVueCourante) {
  std::vector<CEnvironnement> vues(3);
  int32_t nb = 3;
  CVuesListe v(vues, nb);
  v.SetCourante(2);
  EXPECT_TRUE(v.Supprimer());
  EXPECT_EQ(v.Courante(), 1);
  EXPECT_EQ(nb, 2);
}

// With view 0 current, 0 is refused because nothing would change, and -1 and 3 because they fall
// outside 0 to 2.
TEST(VuesListe, ChangementSeulementVersUneAutreVue) {
  std::vector<CEnvironnement> vues(3);
  int32_t nb = 3;
  CVuesListe v(vues, nb);
  EXPECT_FALSE(v.PeutChangerVers(0));
  EXPECT_FALSE(v.PeutChangerVers(-1));
  EXPECT_FALSE(v.PeutChangerVers(3));
  EXPECT_TRUE(v.PeutChangerVers(2));
}

TEST(VuesListe, Renommage) {
  std::vector<CEnvironnement> vues(2);
  vues[1].m_nomtab = "vue 2";
  int32_t nb = 2;
  CVuesListe v(vues, nb);
  EXPECT_EQ(v.TexteRenommer(1), "Renommer la vue 'vue 2'");
  EXPECT_FALSE(v.Renommer(1, ""));
  EXPECT_EQ(vues[1].m_nomtab, "vue 2");
  // The new name is accepted but cut to its first 19 characters, "a" to "s". An empty name is
  // refused instead, and the old one stays.
  EXPECT_TRUE(v.Renommer(1, "abcdefghijklmnopqrstuvwxy"));  // 25 characters
  EXPECT_EQ(vues[1].m_nomtab, "abcdefghijklmnopqrs");
  EXPECT_FALSE(v.Renommer(2, "x"));
}

TEST(VuesListe, ConfigurationParDefaut) {
  CEnvironnement e;
  // Widths and order start with values unlike the defaults, so an entry that ConfigParDefaut
  // failed to write would show.
  e.m_colListe.fill(77);
  e.m_colListePos = {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  CVuesListe::ConfigParDefaut(e);
  // Seven columns get a width; the ten at 0 are hidden.
  const std::array<int32_t, 17> largeurs = {108, 16, 0, 0, 68, 0, 45, 0, 0, 0, 0, 25, 16, 0, 0, 16, 0};
  EXPECT_EQ(e.m_colListe, largeurs);
  EXPECT_EQ(e.m_colListePos, CEnvironnement::DefaultOrdre());
}

TEST(VuesListe, LargeursEtFiltreAppliques) {
  // A width passes unchanged up to and including the window's own, with -1 and 0 kept as they are.
  // One pixel more, 801 for a window of 800, falls back to 30.
  struct {
    int32_t vue, fenetre, attendu;
  } largeurs[] = {{-1, 800, -1}, {0, 800, 0}, {120, 800, 120}, {800, 800, 800}, {801, 800, 30}};
  for (const auto& c : largeurs) EXPECT_EQ(CVuesListe::LargeurAAppliquer(c.vue, c.fenetre), c.attendu) << c.vue;
  // A combo of 19 entries: 17 is the identity filter, 18 the text search.
  struct {
    // With 19 entries, the last two cannot be restored from a view, so 0 to 16 pass. Anything
    // else, negative or too large, becomes filter 1.
    int32_t vue, attendu;
  } filtres[] = {{0, 0}, {2, 2}, {16, 16}, {17, 1}, {18, 1}, {40, 1}, {-3, 1}};
  for (const auto& c : filtres) EXPECT_EQ(CVuesListe::FiltreAAppliquer(c.vue, 19), c.attendu) << c.vue;
}

}  // namespace

namespace {

using Ordre = CVuesListe::OrdreListe;

// The list's order has 18 places: the 17 columns a view stores, 0 to 16, and the hidden key,
// numbered 17.
Ordre Identite() {
  Ordre o{};
  for (int i = 0; i < 18; ++i) o[static_cast<size_t>(i)] = i;
  return o;
}

// A view's column order goes to the list and comes back unchanged, wherever the list
// keeps its hidden smart-sort key.
TEST(VuesListe, OrdreDesColonnesAllerRetour) {
  CEnvironnement vue;
  vue.m_colListePos = {4, 0, 1, 11, 2, 3, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16};
  for (int posCle : {17, 0, 8}) {
    Ordre actuel = Identite();
    // Moves the key from the end to posCle and shifts the columns after it one place right. For 8
    // the order becomes 0 to 7, 17, then 8 to 16; for 17 nothing moves.
    std::rotate(actuel.begin() + std::min(posCle, 17), actuel.begin() + 17, actuel.end());
    ASSERT_EQ(actuel[static_cast<size_t>(posCle)], 17);
    const Ordre applique = CVuesListe::OrdreDeVue(actuel, vue);
    EXPECT_EQ(applique[static_cast<size_t>(posCle)], 17) << "the key keeps its place";
    CEnvironnement relue;
    // -5 is no column number, so a place that OrdreVersVue left unwritten would fail the
    // comparison.
    relue.m_colListePos.fill(-5);
    CVuesListe::OrdreVersVue(applique, relue);
    EXPECT_EQ(relue.m_colListePos, vue.m_colListePos) << posCle;
  }
}

TEST(VuesListe, UnOrdreQuiNEstPasUnePermutationEstIgnore) {
  const Ordre actuel = Identite();
  CEnvironnement vue;
  vue.m_colListePos = {0, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};  // 0 twice, 1 missing
  EXPECT_EQ(CVuesListe::OrdreDeVue(actuel, vue), actuel);
  // From here the values are all distinct, so a check for duplicates alone would not catch them:
  // each must also lie in 0 to 16.
  vue.m_colListePos[1] = 17;  // the key is not a view column
  EXPECT_EQ(CVuesListe::OrdreDeVue(actuel, vue), actuel);
  vue.m_colListePos[1] = -1;
  EXPECT_EQ(CVuesListe::OrdreDeVue(actuel, vue), actuel);
}

// A font whose characters are all 7 pixels wide (letters 1.25 times the reference's),
// with the list's margins: 8 after a cell's text, 12 around a header's, 21 for an image.
CMesuresListe PoliceDeSept() {
  CMesuresListe m;
  // This ratio to the reference letter is the scale applied to stored widths, so 68 becomes 85.
  m.lettre = CMesuresListe::kLettreReference * 1.25;
  m.cellule = [](const std::string& s) { return static_cast<int32_t>(s.size()) * 7 + 8; };
  m.entete = [](const std::string& s) { return static_cast<int32_t>(s.size()) * 7 + 12; };
  m.image = 21;
  return m;
}

TEST(VuesListe, LargeursParDefautALEchelleDeLaPolice) {
  const CMesuresListe m = PoliceDeSept();
  struct Cas {
    int32_t largeur;
    // Holds the header text, sample cell texts, a length in average letters, and whether the cell
    // shows an image.
    CContenuColonne contenu;
    int32_t attendu;
    const char* pourquoi;
  };
  // The expected width is the largest of the scaled width, the content and the header. A column no
  // wider than an image ignores its sample texts: "Id" at 16 gives 26, the header, where at 42 the
  // same content gives 78.
  const Cas cas[] = {
      {0, {"Url", {"https://exemple"}, 0, false}, 0, "a hidden column stays hidden"},
      {-1, {"Site", {}, 20, true}, -1, "-1 keeps meaning: leave the width"},
      {68, {"Fin", {"2023.12.31"}, 0, false}, 85, "scaled: 68 x 1.25; the date (78) fits"},
      {42, {"Id", {"8888888"}, 0, true}, 78, "an id of 7 digits after the status icon: 49 + 8 + 21"},
      {82, {"Site", {}, 20, true}, 169, "20 average letters (175 / 1.25 = 140) after the logo: 140 + 8 + 21"},
      {22, {"A faire", {"888"}, 0, false}, 61, "the header is the widest: 7 x 7 + 12"},
      {45, {"Type", {"TaS", "comm/part"}, 0, false}, 71, "the widest sample: 9 x 7 + 8"},
      {15, {"Prio", {}, 0, true}, 40, "no wider than an image: the icon (16 + 8), but the header whole: 4 x 7 + 12"},
      {15, {"-", {}, 0, true}, 24, "no wider than an image, with a short header: the icon alone, 16 + 8"},
      {16, {"Id", {"8888888"}, 0, true}, 26, "the default layout's status column shows the icon and its header: 2 x 7 + 12"},
      {300, {"Site", {}, 20, true}, 375, "a wide column only scales"},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(CVuesListe::LargeurParDefaut(c.largeur, c.contenu, m), c.attendu) << c.pourquoi;
}

TEST(VuesListe, UnePolicePlusPetiteReduitSansCouperLeContenu) {
  CMesuresListe m = PoliceDeSept();
  m.lettre = CMesuresListe::kLettreReference / 2;
  m.cellule = [](const std::string& s) { return static_cast<int32_t>(s.size()) * 3 + 8; };
  m.entete = [](const std::string& s) { return static_cast<int32_t>(s.size()) * 3 + 12; };
  EXPECT_EQ(CVuesListe::LargeurParDefaut(108, {"Site", {}, 20, true}, m), 85) << "halved to 54, but 20 x 2.8 + 8 + 21";
  // Half of 200 is 100, already more than the 85 the content needs, so the scale alone decides.
  EXPECT_EQ(CVuesListe::LargeurParDefaut(200, {"Site", {}, 20, true}, m), 100);
}

}  // namespace
