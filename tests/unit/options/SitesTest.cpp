// The "Sites" page, the site-defaults dialog and the site-notes info line without windows:
// how the page counts and filters sites, how the site defaults are opened, edited and
// stored, and what the notes dialog says about a site.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/Config.h"
#include "database/ConcList.h"
#include "options/DonneesDefautSiteModele.h"
#include "options/OptSitesModele.h"
#include "ui/InfoSiteDlg.h"

namespace {

// The source is the same for every contest made here, so callers vary ident to tell them apart.
CConcours Concours(int32_t ident, const std::string& site) {
  CConcours c;
  c.m_source = 1;
  c.m_ident = ident;
  c.m_site = site;
  return c;
}

// The identity is active in itself, so a line shown as disabled in the tests below owes it to the
// site's own list.
CDonneesLogin Login(int32_t id, const std::string& login) {
  CDonneesLogin l;
  l.m_id = id;
  l.m_login = login;
  l.m_flags = LOGIN_ACTIF;
  return l;
}

void Ajouter(CConcList& base, const std::vector<std::string>& sites) {
  // Numbering goes on from the contests already there: in a base of 14 the next one gets 15. This
  // supposes that none was removed.
  int32_t ident = base.GetNbConcours() + 1;
  // ASSERT works only in functions returning void, which is why this one returns nothing. A
  // failure leaves this helper but does not stop the calling test.
  for (const std::string& s : sites) ASSERT_TRUE(base.AddConcours(Concours(ident++, s), false));
}

// Rows as "site|nb ref|ign.|QS|désact|sign".
std::vector<std::string> Rangees(const COptSitesModele& page) {
  std::vector<std::string> r;
  for (const CLigneSite& l : page.Lignes()) {
    std::string t;
    // The separator precedes every column but the first, even an empty one, so
    // "Jeux.fr|3||||jeuxfr" reads as six columns with three of them empty.
    for (size_t i = 0; i < l.col.size(); ++i) t += (i ? "|" : "") + l.col[i];
    r.push_back(t);
  }
  return r;
}

// A base where every filter has something to hide:
// - "Jeux.fr": three contests, no record (hidden while "récurrents" is on);
// - "Concours Malin": five contests under spellings differing by case, accents or blanks;
// - "Record Site": a record (ignored, one identity disabled) and four contests spelt otherwise;
// - "Sans Concours": a record with a question and no contest;
// - contests without a usable site name, which make no row.
CConcList BaseDesFiltres() {
  CConcList base;
  CDonneesSite record("Record Site");
  record.m_bIgnorer = true;
  // One disabled identity, which the row shows as the count 1 and not as the id 2.
  record.m_loginsDesactives = {2};
  base.SetSite(record);
  CDonneesSite sansConcours("Sans Concours");
  sansConcours.m_bQS = true;
  base.SetSite(sansConcours);
  // Three spellings of "Jeux.fr", five of "Concours Malin", four of "Record Site" and two unusable
  // names make 14 contests. The last two count in the total although they have no row.
  Ajouter(base, {"Jeux.fr", "Concours Malin", "record-site", "jeux.fr", "concours malin", "RECORD SITE",
                 "Concours  Malin ", "Record site", "Jeux.fr", "Conc\xF4urs M\xE2lin", "record site", "", " - ",
                 "CONCOURS MALIN"});
  return base;
}

}  // namespace

TEST(PageSites, FillCountsEachSiteOnceAndFilters) {
  struct Cas {
    const char* quoi;
    // Filters that are on combine: a row must satisfy all of them. "Concours Malin" is frequent
    // but has no record, "Sans Concours" has a record but no contest, so with the first two
    // filters on only "Record Site" remains.
    bool recurrents, configures, avecQS, tjsIgnores;
    std::vector<std::string> rangees;
    std::string resume;
  };
  // The same in every case, since the totals are taken before filtering.
  const std::string total = "4 sites r\xE9" "f\xE9renc\xE9s pour un total de 14 concours";
  const std::string jeux = "Jeux.fr|3||||jeuxfr";
  const std::string malin = "Concours Malin|5||||concoursmalin";
  const std::string record = "Record Site|4|X||1|recordsite";
  const std::string sans = "Sans Concours|0||X||sansconcours";
  // Rows come in name order. The extra line counts the sites that pass its own filter and not the
  // rows shown: "avec QS" among the frequent sites leaves no row, yet the line still says 2.
  const Cas cas[] = {
      // The opening filters: three contests are not enough, a record without contest neither.
      {"r\xE9" "currents", true, false, false, false, {malin, record},
       total + "\n(dont 2 sites consid\xE9r\xE9s comme r\xE9" "currents, i.e. mini 4 occurrences)"},
      {"none", false, false, false, false, {malin, jeux, record, sans}, total},
      {"configur\xE9s", false, true, false, false, {record, sans},
       total + "\n(dont 2 sites avec un param\xE9trage non standard)"},
      // Both on: no count line at all.
      {"r\xE9" "currents and configur\xE9s", true, true, false, false, {record}, total},
      {"avec QS", false, false, true, false, {sans}, total},
      {"tjs ignor\xE9s", false, false, false, true, {record}, total},
      {"avec QS among r\xE9" "currents", true, false, true, false, {},
       total + "\n(dont 2 sites consid\xE9r\xE9s comme r\xE9" "currents, i.e. mini 4 occurrences)"},
  };
  CConcList base = BaseDesFiltres();
  CConfig config;
  // One page serves all the cases, so rows or texts left over from the previous fill would make
  // the next case fail.
  COptSitesModele page(&base, &config);
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    page.RemplirListe(c.recurrents, c.configures, c.avecQS, c.tjsIgnores);
    EXPECT_EQ(Rangees(page), c.rangees);
    EXPECT_EQ(page.Resume(), c.resume);
  }
}

TEST(PageSites, TheFirstSpellingMetNamesASiteWithoutRecord) {
  CConcList base;
  // All four reduce to the signature "etejeux" once case, accents, blanks and hyphens are set
  // aside. The row is named by the first as it was typed, leading blanks included.
  Ajouter(base, {"  \xC9t\xE9 Jeux", "ete jeux", "\xC9T\xC9-JEUX", "EteJeux"});
  CConfig config;
  COptSitesModele page(&base, &config);
  // Four contests are just enough for the first filter, so this also shows that the spellings are
  // added up before the threshold is applied.
  page.RemplirListe(true, false, false, false);
  EXPECT_EQ(Rangees(page), std::vector<std::string>{"  \xC9t\xE9 Jeux|4||||etejeux"});
}

TEST(PageSites, AnEmptyBaseShowsNothing) {
  CConcList base;
  CConfig config;
  COptSitesModele page(&base, &config);
  page.RemplirListe(false, false, false, false);
  EXPECT_TRUE(page.Lignes().empty());
  // The plural form is used for zero too.
  EXPECT_EQ(page.Resume(), "0 sites r\xE9" "f\xE9renc\xE9s pour un total de 0 concours");
}

TEST(PageSites, TheFillLeavesTheBasesSiteWalkWhereItWas) {
  CConcList base = BaseDesFiltres();
  base.AddSite("Autre");
  // This starts a walk whose position is kept in the base itself. The fill has to go through the
  // sites by other means, or the next GetSiteSuivant would no longer give the site after "Autre".
  ASSERT_EQ(base.GetPremierSite(), "Autre");
  CConfig config;
  COptSitesModele page(&base, &config);
  std::vector<std::string> attente;
  // The optional last argument receives a waiting text for each of the two passes, the sites and
  // then the contests.
  page.RemplirListe(false, false, false, false, [&](const std::string& t) { attente.push_back(t); });
  EXPECT_EQ(base.GetSiteSuivant(), "Record Site") << "a walk in progress elsewhere goes on";
  EXPECT_EQ(attente, (std::vector<std::string>{"  Analyse des informations disponibles (sites) ...",
                                               "  Analyse des informations disponibles (concours) ..."}));
}

TEST(PageSites, AnEditRewritesItsRowFromTheStoredRecordAndKeepsTheCount) {
  CConcList base = BaseDesFiltres();
  CConfig config;
  COptSitesModele page(&base, &config);
  page.RemplirListe(false, false, false, false);
  // The rest of the test addresses this row by its index, so it stops here if the order is
  // different.
  ASSERT_EQ(page.Lignes()[1].col[0], "Jeux.fr");

  // Cancelled: the row stays as it was.
  std::vector<std::string> ouverts;
  // Modifier hands the row's site name to the callback, which stands for the dialog and returns
  // whether it was validated. Modifier's own result says that the row exists, so it is true even
  // after a cancel.
  EXPECT_TRUE(page.Modifier(1, [&](const std::string& site) {
    ouverts.push_back(site);
    return false;
  }));
  EXPECT_EQ(Rangees(page)[1], "Jeux.fr|3||||jeuxfr");

  // Validated: the record the dialog stored shows, under its new spelling.
  EXPECT_TRUE(page.Modifier(1, [&](const std::string& site) {
    ouverts.push_back(site);
    // Another spelling with the same signature, "jeuxfr", which is how the row finds the record
    // again after the dialog renamed it.
    CDonneesSite s("JEUX.FR");
    s.m_bQS = true;
    s.m_loginsDesactives = {1, 2, 3};
    base.SetSite(s);
    return true;
  }));
  // Name, question mark and disabled identities come from the record; the 3 contests are kept from
  // the fill and not counted again.
  EXPECT_EQ(Rangees(page)[1], "JEUX.FR|3||X|3|jeuxfr");
  EXPECT_EQ(ouverts, (std::vector<std::string>{"Jeux.fr", "Jeux.fr"}));

  // Validated without a record to show: the row keeps its texts.
  const int ajoutee = page.AjouterLigne("Nouveau");
  EXPECT_TRUE(page.Modifier(ajoutee, [](const std::string&) { return true; }));
  // A row added by hand has an empty count and not 0, because no contest was counted for it.
  EXPECT_EQ(Rangees(page)[static_cast<size_t>(ajoutee)], "Nouveau|||||nouveau");
  EXPECT_FALSE(page.Modifier(99, [](const std::string&) { return true; }));
}

TEST(PageSites, AnAddedSiteTakesItsPlaceInTheListOrder) {
  CConcList base = BaseDesFiltres();
  CConfig config;
  COptSitesModele page(&base, &config);
  page.RemplirListe(false, false, false, false);
  // The list is "Concours Malin", "Jeux.fr", "Record Site", "Sans Concours", so "maison" goes in
  // at index 2. The result is the row's index, which a caller can use to select it.
  EXPECT_EQ(page.AjouterLigne("maison"), 2);  // between "Jeux.fr" and "Record Site", case aside
  EXPECT_EQ(page.AjouterLigne("\xC9t\xE9"), 1);  // accents aside: after "Concours Malin"
  EXPECT_EQ(page.AjouterLigne(" - ! "), -1) << "no name left once normalised";
  // Four rows from the fill and two added: the refused name left no row behind.
  EXPECT_EQ(page.Lignes().size(), 6u);
  EXPECT_EQ(page.Lignes()[1].col[COptSitesModele::kSignature], "ete");
}

TEST(PageSites, OnlyValiderWritesTheImportOption) {
  CConfig config;
  config.m_ignoreAuto = true;
  CConcList base;
  {
    // The inner block destroys this page without calling Ecrire, so the check after it also covers
    // the destructor.
    COptSitesModele page(&base, &config);
    EXPECT_TRUE(page.m_ignoreAuto);
    page.m_ignoreAuto = false;
  }
  EXPECT_TRUE(config.m_ignoreAuto) << "a page never validated writes nothing";
  COptSitesModele page(&base, &config);
  page.m_ignoreAuto = false;
  page.Ecrire();
  EXPECT_FALSE(config.m_ignoreAuto);
}

// ---- site defaults ----------------------------------------------------------------------

namespace {

// Stands in for the message boxes: it keeps the texts that Valider sends through its two callbacks
// and answers each question with reponse. A test can then check which boxes would have opened, and
// with what text.
struct Demandes {
  std::vector<std::string> avertissements, questions;
  bool reponse = true;
  void Valider(CDonneesDefautSiteModele& m) {
    m.Valider([this](const std::string& t) { avertissements.push_back(t); },
              [this](const std::string& t) {
                questions.push_back(t);
                return reponse;
              });
  }
};

}  // namespace

TEST(DefautsSite, OpeningASiteWithoutRecordCreatesItAtOnce) {
  CConcList base;
  CConfig config;
  {
    // The record is created by the constructor itself, not by Valider, so it remains when the
    // block ends without validation.
    CDonneesDefautSiteModele m(base, config, "Nouveau Site");
    EXPECT_EQ(m.Titre(), "Site 'Nouveau Site'");
    EXPECT_EQ(m.m_strNom, "Nouveau Site");
    EXPECT_FALSE(m.m_bQS || m.m_bJournalier || m.m_bIgnorer || m.m_bVerifIP || m.m_bQuickform);
  }  // cancelled
  EXPECT_TRUE(base.ExistsSite("nouveausite"));

  // Another spelling opens the record there is.
  CDonneesDefautSiteModele m(base, config, "NOUVEAU-site");
  // The stored spelling wins over the one used for opening, and the count of 1 shows that no
  // second record was made.
  EXPECT_EQ(m.m_strNom, "Nouveau Site");
  EXPECT_EQ(base.GetNbSites(), 1);
}

TEST(DefautsSite, IdentityLinesToggleAndValiderStoresTheDisabledIds) {
  CConcList base;
  ASSERT_TRUE(base.AddLogin(Login(1, "anne")));
  ASSERT_TRUE(base.AddLogin(Login(3, "un_pseudo_de_plus_de_20")));
  ASSERT_TRUE(base.AddLogin(Login(4, "bob")));
  CDonneesSite s("jeux.fr");
  // 9 has no line in the list, so it disappears when Valider rebuilds the disabled ids from the
  // lines.
  s.m_loginsDesactives = {4, 9};  // 9: an identity removed since
  s.m_bJournalier = true;
  base.SetSite(s);
  CConfig config;
  CDonneesDefautSiteModele m(base, config, "Jeux.fr");
  ASSERT_EQ(m.Lignes().size(), 3u);
  // The name is padded with blanks to 20 characters, then a tab and the state: 4 letters and 16
  // blanks here, 3 and 17 for "bob".
  EXPECT_EQ(m.Lignes()[0].texte, "anne                \tactiv\xE9");
  EXPECT_EQ(m.Lignes()[1].texte, "un_pseudo_de_plus_de_20\tactiv\xE9");
  EXPECT_EQ(m.Lignes()[2].texte, "bob                 \td\xE9sactiv\xE9");
  EXPECT_EQ(m.Lignes()[1].id, 3);
  EXPECT_TRUE(m.m_bJournalier);

  EXPECT_TRUE(m.BasculerLigne(0));
  EXPECT_EQ(m.Lignes()[0].texte, "anne                \td\xE9sactiv\xE9");
  EXPECT_TRUE(m.BasculerLigne(2));
  EXPECT_TRUE(m.BasculerLigne(1));
  EXPECT_TRUE(m.BasculerLigne(1));
  EXPECT_EQ(m.Lignes()[1].texte, "un_pseudo_de_plus_de_20\tactiv\xE9");
  EXPECT_FALSE(m.BasculerLigne(-1)) << "no selection";
  EXPECT_FALSE(m.BasculerLigne(3));
  EXPECT_TRUE(m.BasculerLigne(1));

  m.m_bQS = true;
  m.m_bJournalier = false;
  Demandes d;
  d.Valider(m);
  const CDonneesSite stocke = base.GetSite("jeux.fr");
  EXPECT_EQ(stocke.m_loginsDesactives, (std::vector<int32_t>{1, 3}));
  EXPECT_TRUE(stocke.m_bQS);
  EXPECT_FALSE(stocke.m_bJournalier);
  EXPECT_TRUE(d.avertissements.empty());
  EXPECT_TRUE(d.questions.empty()) << "the name did not change";
}

// A damaged file may carry identity ids near the 32-bit limit: the list walks the
// identities there are, never the id range up to the next free id.
TEST(DefautsSite, IdentitiesNearTheIdLimitOpenAtOnce) {
  CConcList base;
  ASSERT_TRUE(base.AddLogin(Login(2, "anne")));
  ASSERT_TRUE(base.AddLogin(Login(INT32_MAX - 1, "tout au bout")));
  // With this as the next free id, a loop over the id range would make more than two billion steps
  // to find two identities.
  ASSERT_EQ(base.GetIdLoginSuivant(), INT32_MAX);
  CConfig config;
  CDonneesDefautSiteModele m(base, config, "jeux.fr");
  ASSERT_EQ(m.Lignes().size(), 2u);
  EXPECT_EQ(m.Lignes()[1].id, INT32_MAX - 1);
}

TEST(DefautsSite, TypedNamesRenameOnlyAnEquivalentSpelling) {
  struct Cas {
    const char* quoi;
    const char* tape;
    bool reponse;
    const char* nomStocke;
    bool avertit, demande;
    // In the order of the base, so a rename must change the names in place without moving or
    // dropping a contest.
    std::vector<std::string> sitesConcours;  // the base's contests afterwards
  };
  const std::vector<std::string> avant = {"jeux.fr", "JEUX.FR", "Jeux fr", "Autre"};
  // A typed name is trimmed and its signature compared with the record's. If equal, the record
  // takes the new spelling, and a question follows when the text changed: "  JEUX FR " is stored
  // as "JEUX FR". If not, a warning is given and the old name stays. The answer to the question
  // decides about the contests alone, not the record.
  const Cas cas[] = {
      {"case and blanks, contests renamed", "  JEUX FR ", true, "JEUX FR", false, true,
       {"JEUX FR", "JEUX FR", "JEUX FR", "Autre"}},
      {"case only, contests kept", "jeux.FR", false, "jeux.FR", false, true, avant},
      {"the same", "Jeux.fr", true, "Jeux.fr", false, false, avant},
      // Another site's name is refused; the record keeps its name.
      {"another site", "Autre", true, "Jeux.fr", true, false, avant},
      {"emptied", "", true, "Jeux.fr", true, false, avant},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    CConcList base;
    Ajouter(base, avant);
    CDonneesSite s("Jeux.fr");
    base.SetSite(s);
    CConfig config;
    CDonneesDefautSiteModele m(base, config, "jeux.fr");
    m.m_strNom = c.tape;
    // Set in every case to show that a refused name does not hold back the other fields.
    m.m_bIgnorer = true;
    Demandes d;
    d.reponse = c.reponse;
    d.Valider(m);
    EXPECT_EQ(base.GetNomSite("jeuxfr"), c.nomStocke);
    EXPECT_TRUE(base.GetSite("jeuxfr").m_bIgnorer) << "the other settings are stored all the same";
    // A rename must replace the record and not leave the old one beside the new.
    EXPECT_EQ(base.GetNbSites(), 1);
    // The whole list is compared, so a repeated or unexpected message fails as well as a missing
    // one.
    const std::vector<std::string> avertissements =
        c.avertit ? std::vector<std::string>{"Le nom de site que vous avez saisi n'est pas \xE9quivalent au nom "
                                             "original : il ne sera pas pris en compte."}
                  : std::vector<std::string>{};
    EXPECT_EQ(d.avertissements, avertissements);
    const std::vector<std::string> questions =
        c.demande ? std::vector<std::string>{"Voulez-vous \xE9galement renommer tous les concours d\xE9j\xE0 en base "
                                             "pour ce site ?"}
                  : std::vector<std::string>{};
    EXPECT_EQ(d.questions, questions);
    std::vector<std::string> sites;
    for (int32_t i = 0; i < base.GetNbConcours(); ++i) sites.push_back(base.GetConcours(i).m_site);
    EXPECT_EQ(sites, c.sitesConcours);
  }
}

TEST(DefautsSite, BrowserAndNotes) {
  CConfig config;
  config.m_browser = {"(par d\xE9" "faut)", "", "firefox", "chromium", ""};
  CConcList base;
  CDonneesSite s("jeux.fr");
  s.m_navigateur = 2;
  s.m_notes = "r\xE9ponses\r\nle lundi";
  base.SetSite(s);
  {
    CDonneesDefautSiteModele m(base, config, "jeux.fr");
    EXPECT_EQ(m.NomsBrowsers(), (std::vector<std::string>{"(par d\xE9" "faut)", "firefox", "chromium"}));
    EXPECT_EQ(m.m_navigateur, 2);
    EXPECT_TRUE(m.ANotes());
    m.SetNotes(" \r\n ");
    EXPECT_FALSE(m.ANotes()) << "blanks only are no notes";
    // SetNotes changes the model's copy only; the record in the base still has its old text.
    EXPECT_EQ(base.GetSite("jeux.fr").m_notes, "r\xE9ponses\r\nle lundi") << "stored with Valider only";
    m.SetNotes("  nouvelles\r\nnotes ");
    m.m_navigateur = 1;
    Demandes d;
    d.Valider(m);
  }
  // Blanks around the notes are removed, while the line break inside them is kept.
  EXPECT_EQ(base.GetSite("jeux.fr").m_notes, "nouvelles\r\nnotes");
  EXPECT_EQ(base.GetSite("jeux.fr").m_navigateur, 1);

  // A browser index the list lacks shows the first entry; no browser at all keeps the record's.
  s.m_navigateur = 4;
  base.SetSite(s);
  EXPECT_EQ(CDonneesDefautSiteModele(base, config, "jeux.fr").m_navigateur, 0);
  config.m_browser = {};
  CDonneesDefautSiteModele m(base, config, "jeux.fr");
  // -1 means that there is nothing to select. It must not reach the record, or the browser chosen
  // earlier would be lost when the page is validated.
  EXPECT_EQ(m.m_navigateur, -1);
  Demandes d;
  d.Valider(m);
  EXPECT_EQ(base.GetSite("jeux.fr").m_navigateur, 4);
}

// ---- site notes info line -------------------------------------------------------------

TEST(InfosSite, CountsContestsAndPrizesOfTheSiteCaseAside) {
  struct Cas {
    const char* quoi;
    const char* site;
    std::vector<std::string> concours, lots;
    std::string texte;
  };
  // Names are compared directly here, not by signature as on the "Sites" page. Of the four
  // contests in the last case only \xC9T\xC9 equals \xE9t\xE9 once case is set aside, so the count
  // is 1. Zero has its own wording and the plural begins at 2.
  const Cas cas[] = {
      {"none", "Jeux.fr", {"Autre"}, {}, "aucun concours r\xE9" "f\xE9renc\xE9 pour ce site\naucun lot gagn\xE9 sur ce site"},
      {"one each", "Jeux.fr", {"jeux.fr", "Autre"}, {"JEUX.FR"},
       " 1 concours r\xE9" "f\xE9renc\xE9 pour ce site\n 1 lot gagn\xE9 sur ce site"},
      {"plural", "Jeux.fr", {"Jeux.fr", "JEUX.fr"}, {"jeux.fr", "Jeux.Fr", "x"},
       " 2 concours r\xE9" "f\xE9renc\xE9s pour ce site\n 2 lots gagn\xE9s sur ce site"},
      // Only case is set aside, accented capitals included: a blank, an accent or a hyphen
      // makes another name.
      {"other characters", "\xE9t\xE9", {"\xC9T\xC9", "ete", "\xE9t\xE9 ", "\xE9-t\xE9"}, {"et\xE9"},
       " 1 concours r\xE9" "f\xE9renc\xE9 pour ce site\naucun lot gagn\xE9 sur ce site"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    CConcList base;
    Ajouter(base, c.concours);
    for (size_t i = 0; i < c.lots.size(); ++i) {
      CLot lot;
      // Prizes are numbered from 1, so each one added to the base has its own id.
      lot.m_id = static_cast<int32_t>(i + 1);
      lot.m_site = c.lots[i];
      ASSERT_TRUE(base.AddLot(lot, false));
    }
    EXPECT_EQ(InfosSite(&base, c.site), c.texte);
  }
  // Without a base the line is empty, which differs from the "aucun concours" text of a site that
  // has none.
  EXPECT_EQ(InfosSite(nullptr, "Jeux.fr"), "");
}
