// The "Tirelune" and "Logins" pages without windows: identities added, edited and deleted
// in the base at once, the extra fields, the number of identities shown at once, the
// account page's values and its test result.
#include <gtest/gtest.h>

#include "app/Config.h"
#include "database/ConcList.h"
#include "net/ReponsesTL.h"
#include "options/InfosSupplLogin.h"
#include "options/OptLoginModele.h"
#include "options/OptLoginTireluneModele.h"
#include "support/TempDir.h"

namespace {

// Builds a record in memory only; it reaches a base when a test passes it to AddLogin. All of them
// share the same m_nom, so tests tell identities apart by id and login. The default flags hold
// LOGIN_ACTIF alone, an enabled identity with no other box ticked.
CDonneesLogin Identite(int32_t id, const char* login, int32_t flags = LOGIN_ACTIF,
                       std::map<std::string, std::string> infos = {}) {
  CDonneesLogin l;
  l.m_id = id;
  l.m_login = login;
  l.m_nom = "Nom";
  l.m_flags = flags;
  l.m_infosSuppl = std::move(infos);
  return l;
}

// Fills just the two texts. Every other field keeps the default of CSaisieLogin, so a test that
// needs a town or a box sets it on the returned copy.
CSaisieLogin Saisie(const char* login, const char* nom) {
  CSaisieLogin s;
  s.m_login = login;
  s.m_nom = nom;
  return s;
}

// ---- identities ----------------------------------------------------------------------

TEST(PageLogins, DeleteNeedsMoreThanOneIdentity) {
  CConfig config;
  CConcList base;
  ASSERT_TRUE(base.AddLogin(Identite(1, "anne")));
  // The page works on the base it is given: Ajouter and Supprimer change it at once, without
  // Ecrire, and the answer of PeutSupprimer moves with each call.
  COptLoginModele page(&base, &config);
  EXPECT_FALSE(page.PeutSupprimer());
  EXPECT_FALSE(page.Supprimer(1)) << "the last identity stays";
  EXPECT_TRUE(base.ExistsLogin(1));

  const int32_t id = page.Ajouter(Saisie("bruno", "Martin"), {});
  EXPECT_EQ(id, 2);
  EXPECT_TRUE(page.PeutSupprimer());
  EXPECT_TRUE(page.Supprimer(1));
  EXPECT_FALSE(base.ExistsLogin(1));
  // Down to one again. The identity now protected is number 2, so the rule rests on the count and
  // not on a particular id.
  EXPECT_FALSE(page.PeutSupprimer());
  EXPECT_FALSE(page.Supprimer(2));
  EXPECT_EQ(base.GetNbLogins(), 1);
}

TEST(PageLogins, NewIdentityTakesTheNextIdEvenAfterADeletion) {
  CConfig config;
  CConcList base;
  ASSERT_TRUE(base.AddLogin(Identite(1, "anne")));
  ASSERT_TRUE(base.AddLogin(Identite(2, "bruno")));
  COptLoginModele page(&base, &config);
  // The highest id goes before the addition. Taking the highest remaining id plus one would give 2
  // again, while the test wants 3.
  ASSERT_TRUE(page.Supprimer(2));
  CSaisieLogin s = Saisie("carole", "Durand");
  s.m_ville = "Nancy";
  s.m_bAutomatise = true;
  const int32_t id = page.Ajouter(s, {{"taille", "38"}});
  EXPECT_EQ(id, 3) << "an id is never reused";
  const CDonneesLogin l = base.GetLogin(3);
  EXPECT_EQ(l.m_login, "carole");
  EXPECT_EQ(l.m_ville, "Nancy");
  // The entry never touches m_bDesactive, so LOGIN_ACTIF is set; the ticked m_bAutomatise adds its
  // own bit beside it.
  EXPECT_EQ(l.m_flags, LOGIN_ACTIF | LOGIN_AUTOMATISE);
  EXPECT_EQ(l.m_infosSuppl.at("taille"), "38");
}

TEST(PageLogins, FlagsComeFromTheFourBoxesOnly) {
  // One row holds the four boxes, the flags they must give and the four texts the list then shows
  // for them.
  struct Cas {
    bool desactive, automatise, fb, tw;
    int32_t flags;
    std::array<const char*, 4> colonnes;  // "désact.", "autom.", "facebook", "Twitter"
  };
  // The first box works backwards: ticking it removes LOGIN_ACTIF, so alone it gives 0. The other
  // three add their bit when ticked. The facebook and Twitter columns answer "oui" while their bit
  // is absent and "non" once it is set.
  const Cas cas[] = {
      {false, false, false, false, LOGIN_ACTIF, {"", "", "oui", "oui"}},
      {true, false, false, false, 0, {"X", "", "oui", "oui"}},
      // Totally disabled: the other boxes keep what they held.
      {true, true, true, true, LOGIN_AUTOMATISE | LOGIN_DESACTIVE_FB | LOGIN_DESACTIVE_TW, {"X", "X", "non", "non"}},
      {false, true, false, true, LOGIN_ACTIF | LOGIN_AUTOMATISE | LOGIN_DESACTIVE_TW, {"", "X", "oui", "non"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.flags);
    CConfig config;
    CConcList base;
    // Bits the boxes do not show are dropped by an edit.
    ASSERT_TRUE(base.AddLogin(Identite(1, "anne", 0x70 | LOGIN_DESACTIVE_FB, {{"taille", "38"}})));
    COptLoginModele page(&base, &config);
    // Starting from the stored identity keeps its login and name through Modifier, which takes a
    // whole entry. The stored flags lack LOGIN_ACTIF, which De turns into a ticked m_bDesactive.
    CSaisieLogin s = CSaisieLogin::De(base.GetLogin(1));
    EXPECT_TRUE(s.m_bDesactive);
    EXPECT_TRUE(s.m_bDesactiveFB);
    s.m_bDesactive = c.desactive;
    s.m_bAutomatise = c.automatise;
    s.m_bDesactiveFB = c.fb;
    s.m_bDesactiveTW = c.tw;
    // The map given replaces the identity's extra fields and is not merged into them: "taille" is
    // gone afterwards and only "pointure" remains.
    ASSERT_TRUE(page.Modifier(1, s, {{"pointure", "40"}}));
    const CDonneesLogin l = base.GetLogin(1);
    EXPECT_EQ(l.m_flags, c.flags);
    EXPECT_EQ(l.m_infosSuppl, (std::map<std::string, std::string>{{"pointure", "40"}}));
    const CLigneLogin ligne = LigneLogin(l);
    EXPECT_EQ(ligne.id, 1);
    EXPECT_EQ(ligne.textes[0], "anne");
    // Text 0 is the login, so column i of the table is found at i + 1.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(ligne.textes[i + 1], c.colonnes[i]) << i;
  }
}

TEST(PageLogins, EditingAMissingIdentityFailsAndChangesNothing) {
  CConfig config;
  CConcList base;
  ASSERT_TRUE(base.AddLogin(Identite(1, "anne")));
  COptLoginModele page(&base, &config);
  // An unknown id must not turn into an addition, hence the check of both the count and id 7
  // afterwards.
  EXPECT_FALSE(page.Modifier(7, Saisie("x", "y"), {}));
  EXPECT_EQ(base.GetNbLogins(), 1);
  EXPECT_FALSE(base.ExistsLogin(7));
}

TEST(PageLogins, RowsSortedOnTheLoginWhateverItsCase) {
  CConfig config;
  CConcList base;
  ASSERT_TRUE(base.AddLogin(Identite(1, "zo\xE9")));
  ASSERT_TRUE(base.AddLogin(Identite(2, "Bruno")));
  ASSERT_TRUE(base.AddLogin(Identite(3, "anne")));
  ASSERT_TRUE(base.AddLogin(Identite(4, "Anne")));
  COptLoginModele page(&base, &config);
  std::vector<int32_t> ids;
  // A plain byte order would put the capitals first and give 4, 2, 3, 1. Here "anne" and "Anne"
  // count as equal and stay in the order 3, 4, ahead of "Bruno".
  for (const CLigneLogin& l : page.Lignes()) ids.push_back(l.id);
  EXPECT_EQ(ids, (std::vector<int32_t>{3, 4, 2, 1}));
}

TEST(PageLogins, TheNumberShownAtOnceIsBoundToTheIdentities) {
  CConfig config;
  config.m_nblogmax = 99;  // what the reader makes of a stored value below 4
  CConcList base;
  // Three identities with the same login: the bound used below is their number, not the number of
  // different logins.
  for (int32_t id = 1; id <= 3; ++id) ASSERT_TRUE(base.AddLogin(Identite(id, "x")));
  COptLoginModele page(&base, &config);
  EXPECT_EQ(page.m_nblogmax, 99);
  // Pairs of typed value and bounded result for three identities: 0 rises to 1, values from 1 to 3
  // stay, and 4 or more comes down to 3.
  const std::pair<int64_t, int32_t> cas[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {2147483647, 3}};
  for (const auto& [saisi, borne] : cas) EXPECT_EQ(page.BornerNbLogmax(saisi), borne) << saisi;

  page.Ecrire();
  EXPECT_EQ(config.m_nblogmax, 99) << "an untouched page writes back what it copied";
  // BornerNbLogmax only returns a number, as the 99 written just above shows after six calls. The
  // caller has to store the result in the page before Ecrire.
  page.m_nblogmax = page.BornerNbLogmax(0);
  page.Ecrire();
  EXPECT_EQ(config.m_nblogmax, 1);
}

// Without identities there is nothing to bound to: the page holds every identity, whatever
// was saved or typed, and the first identity added is then shown.
TEST(PageLogins, ABaseWithoutIdentitiesHoldsEveryIdentity) {
  CConfig config;
  config.m_nblogmax = 0;
  CConcList base;
  COptLoginModele page(&base, &config);
  // The stored 0 is already replaced when the page is built, whereas the 99 of the previous test
  // was copied unchanged because that base had identities.
  EXPECT_EQ(page.m_nblogmax, COptLoginModele::kTousLesLogins);
  for (const int64_t saisi : {int64_t{0}, int64_t{1}, int64_t{3}, int64_t{2147483647}})
    EXPECT_EQ(page.BornerNbLogmax(saisi), COptLoginModele::kTousLesLogins) << saisi;
  page.Ecrire();
  EXPECT_EQ(config.m_nblogmax, COptLoginModele::kTousLesLogins);
  ASSERT_TRUE(base.AddLogin(Identite(1, "anne")));
  // The identity went in through the base and not through page.Ajouter, so this call is what
  // brings the page's number from kTousLesLogins to 1. It comes after AddLogin.
  page.ApresAjout(0);
  EXPECT_EQ(page.m_nblogmax, 1);
}

// ---- extra fields --------------------------------------------------------------------

TEST(InfosSuppl, NamesAddedOnceAndRemoved) {
  CConcList base;
  EXPECT_TRUE(AjouterNomInfoSuppl(base, "taille"));
  EXPECT_FALSE(AjouterNomInfoSuppl(base, "taille")) << "an existing name changes nothing";
  EXPECT_TRUE(AjouterNomInfoSuppl(base, "Taille")) << "the comparison counts the letter case";
  EXPECT_TRUE(AjouterNomInfoSuppl(base, "pointure"));
  // The list keeps the order of addition and is not sorted; a removal closes the gap without
  // moving the other names.
  EXPECT_EQ(base.m_infosSuppl, (std::vector<std::string>{"taille", "Taille", "pointure"}));
  EXPECT_TRUE(SupprimerNomInfoSuppl(base, "Taille"));
  EXPECT_FALSE(SupprimerNomInfoSuppl(base, "absent"));
  EXPECT_EQ(base.m_infosSuppl, (std::vector<std::string>{"taille", "pointure"}));
}

TEST(InfosSuppl, ARemovedNameLeavesEveryIdentity) {
  CConfig config;
  CConcList base;
  // Two members share this name: the base's is the list of known field names, an identity's is a
  // map from name to value.
  base.m_infosSuppl = {"taille", "pointure", "club"};
  ASSERT_TRUE(base.AddLogin(Identite(1, "anne", LOGIN_ACTIF, {{"taille", "38"}, {"pointure", "39"}})));
  ASSERT_TRUE(base.AddLogin(Identite(2, "bruno", LOGIN_ACTIF, {{"pointure", "44"}, {"club", "ASN"}})));
  ASSERT_TRUE(base.AddLogin(Identite(5, "carole", LOGIN_ACTIF, {{"taille", "40"}})));
  COptLoginModele page(&base, &config);
  // Removal takes two steps in this order: the name leaves the base's list, then
  // NettoyerInfosSuppl drops the values that identities still hold under it.
  ASSERT_TRUE(SupprimerNomInfoSuppl(base, "pointure"));
  page.NettoyerInfosSuppl();
  EXPECT_EQ(base.GetLogin(1).m_infosSuppl, (std::map<std::string, std::string>{{"taille", "38"}}));
  EXPECT_EQ(base.GetLogin(2).m_infosSuppl, (std::map<std::string, std::string>{{"club", "ASN"}}));
  EXPECT_EQ(base.GetLogin(5).m_infosSuppl, (std::map<std::string, std::string>{{"taille", "40"}}));
  EXPECT_EQ(base.GetLogin(1).m_login, "anne") << "the rest of the identity stays";
}

TEST(InfosSuppl, OneIdentitysLinesAndWhatValiderKeeps) {
  const std::map<std::string, std::string> valeurs = {{"taille", "38"}, {"ancien", "gard\xE9"}};
  // The lines merge the identity's values with the base's names: two values and three names,
  // "taille" being in both, make four lines.
  CInfosSupplInstanc m(valeurs, {"taille", "pointure", "club"});
  // Its own values, then the base's names it lacks, in sorted order.
  ASSERT_EQ(m.Lignes().size(), 4u);
  // A line is the name, a tab, then the value; a field without a value still ends with its tab.
  EXPECT_EQ(m.TexteLigne(0), "ancien\tgard\xE9");
  EXPECT_EQ(m.TexteLigne(1), "club\t");
  EXPECT_EQ(m.TexteLigne(2), "pointure\t");
  EXPECT_EQ(m.TexteLigne(3), "taille\t38");

  // ChangerValeur returns the index of the line it changed.
  EXPECT_EQ(m.ChangerValeur(1, "ASN"), 1u);
  EXPECT_EQ(m.ChangerValeur(3, ""), 3u);  // cleared
  // The map starts with an unrelated entry to show that Ecrire replaces the whole content.
  // "pointure", never filled in, is not written either.
  std::map<std::string, std::string> ecrit = {{"autre", "x"}};
  m.Ecrire(ecrit);
  EXPECT_EQ(ecrit, (std::map<std::string, std::string>{{"ancien", "gard\xE9"}, {"club", "ASN"}}))
      << "an emptied value removes its field; a name no longer in the base keeps its value";
}

// ---- "Tirelune" ------------------------------------------------------------------------

TEST(PageTirelune, ValuesGoBackAsShown) {
  CConfig config;
  config.m_loginTL = "anne";
  config.m_pwdTL = "secret";
  config.m_ratingprioTL = 2;
  config.m_ratingignosite = 1;
  config.m_ratingignoblog = 0;
  config.m_ratingignofb = 5;
  config.m_ratingignotw = 3;
  CConcList base;
  // The values are copied here; later edits stay in the page until Ecrire.
  COptLoginTireluneModele page(&base, &config);
  EXPECT_EQ(page.m_loginTL, "anne");
  EXPECT_EQ(page.m_ratingignofb, 5);
  EXPECT_EQ(page.m_resultat, "");
  page.m_loginTL = " bruno ";
  page.m_ratingprioTL = 0;
  page.m_ratingignotw = 5;
  page.Ecrire();
  EXPECT_EQ(config.m_loginTL, " bruno ") << "only a test trims";
  EXPECT_EQ(config.m_pwdTL, "secret");
  EXPECT_EQ(config.m_ratingprioTL, 0);
  EXPECT_EQ(config.m_ratingignosite, 1);
  EXPECT_EQ(config.m_ratingignofb, 5);
  EXPECT_EQ(config.m_ratingignotw, 5);
}

TEST(PageTirelune, ReimportResetsTheBaseAtOnce) {
  CConfig config;
  CConcList base;
  base.m_dernierIdImport = 4321;
  COptLoginTireluneModele page(&base, &config);
  // No Ecrire follows: the reset goes straight into the base.
  page.Reimporter();
  EXPECT_EQ(base.m_dernierIdImport, 0);
}

TEST(PageTirelune, TestResultTextsAndLogLines) {
  testsupport::TempDir dossier;
  CConfig config;
  config.m_debug = -9;
  // The log file lies in the temporary folder, which is declared before the configuration and so
  // outlives it. Each case below reads that file back through m_cheminLog.
  config.InitLog(dossier.Path());
  ASSERT_FALSE(config.m_cheminLog.empty());
  struct Cas {
    bool faite;
    int32_t statut;
    const char* texte;
    const char* log;
  };
  const Cas cas[] = {
      {true, 2, "\r\nlogin valide", "statut 2"},
      {true, 1, "activez l'import\r\nRivax dans votre\r\nprofil Tirelune", "statut 1"},
      {true, 0, "\r\nlogin invalide", "compte refus\xE9 ou r\xE9ponse illisible"},
      // A status the page does not know leaves the previous text.
      {true, 7, "\r\nlogin invalide", "statut 7"},
      // The service out of reach is said so, as the import says it, never an invalid login.
      {false, 2, "Impossible de contacter le serveur Tirelune (ou le temps de r\xE9ponse est trop long).",
       "le service n'a pas r\xE9pondu"},
  };
  // One page serves all the rows, so their order matters: status 7 expects the text left by status
  // 0 just before it. The last row carries status 2, yet the failed call decides the text.
  COptLoginTireluneModele page(nullptr, &config);
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.statut);
    CReponseLoginTLN r;
    r.statut = c.statut;
    page.ResultatTest(c.faite, r);
    EXPECT_EQ(page.m_resultat, c.texte);
    // The whole file is searched, and each row looks for a text that no other row uses.
    EXPECT_NE(testsupport::ReadFile(config.m_cheminLog).find(c.log), std::string::npos);
  }
}

TEST(PageTirelune, ATestTrimsThePseudoAndPassword) {
  CConfig config;
  config.m_loginTL = " \tanne  ";
  config.m_pwdTL = "  p& w ";
  COptLoginTireluneModele page(nullptr, &config);
  // Spaces and tabs are cut at both ends in the page's own fields: "  p& w " becomes "p& w". The
  // configuration keeps its version because Ecrire is not called.
  page.PreparerTest();
  EXPECT_EQ(page.m_loginTL, "anne");
  EXPECT_EQ(page.m_pwdTL, "p& w") << "blanks inside stay";
  EXPECT_EQ(config.m_loginTL, " \tanne  ") << "a test stores nothing";
}

}  // namespace
