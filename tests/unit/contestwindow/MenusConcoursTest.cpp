/*
 * Checks the contest window's menus and the messages it sends back as its result. Menus are built
 * as plain ModeleMenu values from flags or login data, so whole menus can be compared and
 * TrouverCommande can pick out one command by id. For the return, EtatsRetour reads the login rows
 * and reports how many are still free, and MessagesRetour turns the filled RetourConcours into
 * ordered text lines that carry the contest key.
 */
#include <gtest/gtest.h>

#include "app/MessagesFenetres.h"
#include "contestwindow/IdsFenetreConcours.h"
#include "contestwindow/MenusConcours.h"

namespace {

// Writes separators as "-" so that one comparison covers the texts, their order and their
// grouping.
std::vector<std::string> Textes(const ModeleMenu& m) {
  std::vector<std::string> v;
  for (const ElementMenu& e : m) v.push_back(e.EstSeparateur() ? "-" : e.texte);
  return v;
}

TEST(MenusConcours, GeneralMenuFollowsTheFlags) {
  EtatMenusConcours simple;
  EXPECT_EQ(Textes(MenuGeneral(simple)),
            (std::vector<std::string>{"Afficher les r\xE9ponses", "Afficher les lots", "-", "Activer 'journalier'",
                                      "Activer 'question subsidiaire'", "Activer 'prioritaire'", "-",
                                      "Marquer tous les libres -> a jou\xE9", "Marquer tous les libres -> ignor\xE9",
                                      "-", "Marquer tous les a jou\xE9 -> libre",
                                      "Marquer tous les ignor\xE9s -> libre"}));

  // Filled by position, so reordering the members of EtatMenusConcours would change what is
  // tested.
  EtatMenusConcours qs{true, true, true, true, true, 2};
  const ModeleMenu m = MenuGeneral(qs);
  // A command left out of the menu gives a null pointer, as the last check shows, so each lookup
  // dereferenced here relies on the item being present.
  EXPECT_EQ(TrouverCommande(m, idconc::kBasculerQS)->texte, "D\xE9sactiver 'question subsidiaire'");
  EXPECT_EQ(TrouverCommande(m, idconc::kVerrouQS)->texte, "D\xE9verrouiller les QS");
  EXPECT_FALSE(TrouverCommande(m, idconc::kLibresJoue)->actif);  // QS on and mode not 1
  EXPECT_EQ(TrouverCommande(m, idconc::kLibresIgnore)->texte, "Marquer tous les libres -> ignor\xE9 (ajd)");
  EXPECT_NE(TrouverCommande(m, idconc::kLibresDesactive), nullptr);
  EXPECT_NE(TrouverCommande(m, idconc::kDesactivesLibres), nullptr);
  EXPECT_EQ(TrouverCommande(m, idconc::kModeQS)->texte, "D\xE9sactiver la saisie semi-auto");
  qs.nModeQS = 1;
  EXPECT_TRUE(TrouverCommande(MenuGeneral(qs), idconc::kLibresJoue)->actif);
  qs.bOptionLockQS = false;
  EXPECT_EQ(TrouverCommande(MenuGeneral(qs), idconc::kVerrouQS), nullptr);
}

TEST(MenusConcours, VerdictMenuOffersTodayOnlyForDailyContests) {
  EXPECT_EQ(IdsDuMenu(MenuVerdict(false)), (std::vector<int>{idconc::kFermer, idconc::kFait, idconc::kIgnore}));
  const ModeleMenu j = MenuVerdict(true);
  EXPECT_EQ(IdsDuMenu(j), (std::vector<int>{idconc::kFermer, idconc::kFaitAujourdhui, idconc::kFait, idconc::kIgnore}));
  EXPECT_TRUE(j[0].parDefaut);
}

TEST(MenusConcours, LoginMenuShowsValuesEscapedAndCopiesThemRaw) {
  InfosLogin l{};
  // The menu text doubles the & because a single one would mark a shortcut letter; the copied
  // value keeps it as typed.
  l[0] = "Tom & Jerry";
  l[1] = "Dupont";
  l[2] = "Jean";
  l[5] = "Lyon\tCentre";
  l[10] = "Dupont Jean\r\n1 rue\r\n69000 Lyon";
  const ModeleMenu m = MenuLogin(l);
  EXPECT_EQ(m[0].texte, "Tom && Jerry");
  EXPECT_TRUE(m[0].parDefaut);
  // The tab check covers the items from the first new column on, and "Lyon\tCentre" puts a tab in
  // the data for it to catch.
  const auto colonne = std::find_if(m.begin(), m.end(), [](const ElementMenu& e) { return e.nouvelleColonne; });
  ASSERT_NE(colonne, m.end());
  for (auto it = colonne; it != m.end(); ++it) {
    EXPECT_EQ(it->texte.find('\t'), std::string::npos) << it->texte;  // a tab would split the item
  }
  EXPECT_EQ(ValeurMenuLogin(l, idconc::kLoginNomPrenom), "Dupont Jean");
  EXPECT_EQ(ValeurMenuLogin(l, idconc::kLoginBloc), l[10]);
  EXPECT_EQ(ValeurMenuLogin(l, idconc::kLoginNom), "Tom & Jerry");
  // With no login shown yet the first item is still a real item.
  EXPECT_EQ(MenuLogin(InfosLogin{})[0].texte, " ");
}

TEST(RetourConcours, WholeReturnWithAndWithoutLogins) {
  CModeleLogins m;
  m.SetQS(true);
  m.AjouterLogin(7, -1, "zoe", false);
  m.AjouterLogin(3, 1250, "bob", false);
  m.ChangerEtat(m.RangDe(7));  // free -> played, answer still empty: state 0

  RetourConcours vide;
  int libres = 0;
  vide.cle = 268435467;
  // A second argument of 0 yields no states although the model holds two rows, and sets libres to
  // -1. DemanderFait reads that as no login at all, unlike 0, which means none left free.
  vide.etats = EtatsRetour(m, 0, libres);
  EXPECT_EQ(libres, -1);
  EXPECT_EQ(CopyDataMessage::MessagesRetour(vide),
            (std::vector<std::string>{"04|   268435467|", "00|   268435467|"}));

  RetourConcours r;
  r.cle = 268435467;
  r.etats = EtatsRetour(m, 2, libres);
  EXPECT_EQ(libres, 0);
  r.notesSite = "notes\r\nrevues";
  r.verdict = MWC_FAIT;
  r.drapeaux.qs = true;
  // Keys are padded with blanks to 12 characters, login ids with zeros to 8 and states with zeros
  // to 12. The 03 lines follow the rows' name order, so bob (3) precedes zoe (7), who was added
  // first.
  EXPECT_EQ(CopyDataMessage::MessagesRetour(r),
            (std::vector<std::string>{"04|   268435467|", "03|   268435467|00000003|000000001250",
                                      "03|   268435467|00000007|000000000000", "05|   268435467|notes\r\nrevues",
                                      "01|   268435467|Q"}));
}

TEST(RetourConcours, CloseAsksOnlyWhenAllPlayedAfterAnOpeningOfANonDailyContest) {
  // The one case here that asks: no free login left, page opened, not daily. Each case below
  // changes a single argument.
  EXPECT_TRUE(DemanderFait(0, false, false));
  EXPECT_FALSE(DemanderFait(-1, false, false));  // no login at all
  EXPECT_FALSE(DemanderFait(1, false, false));
  EXPECT_FALSE(DemanderFait(0, true, false));  // page not opened by the launch
  EXPECT_FALSE(DemanderFait(0, false, true));  // daily
}

}  // namespace
