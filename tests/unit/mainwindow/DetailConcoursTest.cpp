// The detail panel's model: show then save leaves a contest unchanged, dates are calendar
// days in every time zone, the forum placeholder never replaces the answers, the report
// link, a new contest, the exclusive boxes, the site spelling and the marks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "ConcoursEgaux.h"
#include "TempsTest.h"
#include "database/ConcList.h"
#include "database/DonneesLogin.h"
#include "mainwindow/DetailConcours.h"

using testliste::Utc;

namespace {

const std::string kRacine = "https://www.tirelune.fr";

using testsupport::FuseauHoraire;

CConcours Complet() {
  CConcours c;
  c.m_source = 16;
  c.m_ident = 4521;
  c.m_site = "Caf\xE9 & Co";
  c.m_url = "https://cafe.example/jeu?x=1";
  c.m_urlLead = "https://lead.example/";
  c.m_regl = "https://cafe.example/reglement.pdf";
  c.m_type = 2;
  c.m_support = 3;
  c.m_debut = Utc(2026, 3, 29, 12, 34);  // not at 00:00:01: kept as it is
  c.m_fin = Utc(2026, 10, 25, 0, 0) + 1;
  c.m_lots = "un v\xE9lo\r\nun casque";
  c.m_reponses = "r\xE9ponse A\r\nr\xE9ponse B";
  c.m_principe = "remplir le formulaire";
  c.m_comm = "vu sur le forum";
  c.m_periodique = "";
  c.m_flags = CONC_FAIT | CONC_JOURNALIER | CONC_QS | CONC_PRIO | CONC_SPECIAL | CONC_DLP_APPROX | CONC_AUTOMATISE;
  c.m_etatsLogins = {{1, 0}, {2, -2}, {3, 17}};
  c.m_nbLoginsMarques = 3;
  c.m_rating = 4;
  return c;
}

using testsupport::AttendreEgaux;

}  // namespace

TEST(DetailConcours, ShowThenSaveLeavesEveryFieldUnchanged) {
  for (const char* tz : {"Europe/Paris", "Pacific/Auckland", "America/Los_Angeles"}) {
    FuseauHoraire fuseau(tz);
    std::vector<CConcours> cas;
    cas.push_back(Complet());
    CConcours autre = Complet();
    autre.m_type = 9;      // a code outside the combo's list
    autre.m_support = -1;
    autre.m_flags = CONC_IGNORE | CONC_NOUVEAU | CONC_PERIODIQUE;
    autre.m_periodique = "7|7|1|0";
    autre.m_debut = Utc(1999, 12, 31, 23, 59);
    cas.push_back(autre);
    CConcours forum = Complet();
    forum.m_reponses = "voir tirelune.fr/forum\r\nhttps://www.tirelune.fr/forum/t123\r\nfin";
    cas.push_back(forum);
    for (const CConcours& c : cas) {
      CDetailConcours d;
      d.Afficher(c, kRacine);
      CConcours sauve = c;
      EXPECT_FALSE(d.Appliquer(sauve, Utc(2026, 6, 10)));
      SCOPED_TRACE(tz);
      AttendreEgaux(sauve, c);
    }
  }
}

TEST(DetailConcours, DatesAreCalendarDaysInEveryTimeZone) {
  // The panel shows the UTC date of the stored time; a date picked is that date at
  // 00:00:01 UTC, wherever the user is.
  for (const char* tz : {"Europe/Paris", "Pacific/Auckland", "America/Los_Angeles"}) {
    FuseauHoraire fuseau(tz);
    SCOPED_TRACE(tz);
    CConcours c = Complet();
    c.m_debut = Utc(2026, 6, 1) + 1;
    c.m_fin = Utc(2026, 6, 30) + 1;
    CDetailConcours d;
    d.Afficher(c, kRacine);
    EXPECT_EQ(d.m_dateDebut, (CDateJour{2026, 6, 1}));
    EXPECT_EQ(d.m_dateFin, (CDateJour{2026, 6, 30}));
    d.m_dateFin = {2026, 7, 14};
    d.m_dateDebut = {2026, 1, 1};
    CConcours sauve = c;
    d.Appliquer(sauve, Utc(2026, 6, 10));
    EXPECT_EQ(sauve.m_debut, Utc(2026, 1, 1) + 1);
    EXPECT_EQ(sauve.m_fin, Utc(2026, 7, 14) + 1);
  }
}

// "Tomorrow" is the day after the user's today, as the list shows it; where now a day later
// already shows so (Paris in the afternoon), the end is that moment, as it always was.
TEST(DetailConcours, EndBeforeStartBecomesTomorrow) {
  struct Cas {
    const char* tz;
    int64_t maintenant;
    CDateJour demain;
    bool unJourPlusTard;  // the end is now plus 24 hours
  };
  const Cas cas[] = {
      {"Europe/Paris", Utc(2026, 6, 10, 15, 30), {2026, 6, 11}, true},
      {"Pacific/Kiritimati", Utc(2026, 6, 10, 15, 30), {2026, 6, 12}, false},  // 05:30 on the 11th
      {"Pacific/Pago_Pago", Utc(2026, 6, 11, 2), {2026, 6, 11}, false},       // 15:00 on the 10th
  };
  for (const Cas& k : cas) {
    FuseauHoraire fuseau(k.tz);
    CConcours c = Complet();
    CDetailConcours d;
    d.Afficher(c, kRacine);
    d.m_dateDebut = {2026, 7, 2};
    d.m_dateFin = {2026, 7, 1};
    EXPECT_TRUE(d.Appliquer(c, k.maintenant));
    EXPECT_EQ(DateUTC(c.m_fin), k.demain) << k.tz;
    if (k.unJourPlusTard) {
      EXPECT_EQ(c.m_fin, k.maintenant + 24 * 3600) << k.tz;
    }
    EXPECT_EQ(c.m_debut, Utc(2026, 7, 2) + 1);
  }
}

// An end picked on the start's day is no error, whatever their times of day: a start kept
// at the hour an import gave it, after the end's 00:00:01 of the same day.
TEST(DetailConcours, EndOnTheStartsDayStays) {
  for (const char* tz : {"Europe/Paris", "Pacific/Kiritimati", "Pacific/Pago_Pago"}) {
    FuseauHoraire fuseau(tz);
    CConcours c = Complet();  // starts 2026-03-29 at 12:34 UTC
    CDetailConcours d;
    d.Afficher(c, kRacine);
    d.m_dateFin = {2026, 3, 29};
    EXPECT_FALSE(d.Appliquer(c, Utc(2026, 3, 20))) << tz;
    EXPECT_EQ(c.m_debut, Utc(2026, 3, 29, 12, 34)) << tz;
    EXPECT_EQ(c.m_fin, Utc(2026, 3, 29) + 1) << tz;
  }
}

TEST(DetailConcours, SavedFieldsAndFlagsComeFromThePanel) {
  CConcours c = Complet();
  c.m_flags |= 0x40;
  CDetailConcours d;
  d.Afficher(c, kRacine);
  d.m_strSite = "Autre";
  d.m_nType = 4;
  d.m_nSupport = 0;
  d.m_strReponses = "nouvelle";
  d.m_bFait = 0;
  d.m_bIgnore = 1;
  d.m_bPrio = 0;
  CConcours sauve = c;
  d.Appliquer(sauve, 0);
  EXPECT_EQ(sauve.m_site, "Autre");
  EXPECT_EQ(sauve.m_type, 4);
  EXPECT_EQ(sauve.m_support, 0);
  EXPECT_EQ(sauve.m_reponses, "nouvelle");
  // Bit 0x40 is dropped by a save; the ten boxes give the flags.
  EXPECT_EQ(sauve.m_flags, CONC_IGNORE | CONC_JOURNALIER | CONC_QS | CONC_SPECIAL | CONC_DLP_APPROX | CONC_AUTOMATISE);
  EXPECT_EQ(sauve.m_rating, 4);
  EXPECT_EQ(sauve.m_nbLoginsMarques, 3);
}

TEST(DetailConcours, ForumPlaceholderNeverReplacesTheAnswers) {
  CConcours c = Complet();
  c.m_reponses = "R\xE9ponses sur tirelune.fr/forum :\r\nhttps://www.tirelune.fr/forum/sujet-42 merci\r\nsuite";
  CDetailConcours d;
  d.Afficher(c, kRacine);
  EXPECT_TRUE(d.m_bForum);
  EXPECT_TRUE(d.m_bForumVisible);
  EXPECT_EQ(d.m_urlForum, "https://www.tirelune.fr/forum/sujet-42 merci");
  EXPECT_EQ(d.m_strReponses, "(cliquer sur le lien ci-dessous)");
  CConcours sauve = c;
  d.m_strComm = "chang\xE9";
  d.Appliquer(sauve, 0);
  EXPECT_EQ(sauve.m_reponses, c.m_reponses);
  EXPECT_EQ(sauve.m_comm, "chang\xE9");
  // Answers typed over the placeholder are saved.
  d.m_strReponses = "A";
  d.Appliquer(sauve, 0);
  EXPECT_EQ(sauve.m_reponses, "A");

  // The principle is searched when the answers do not hold the address.
  CConcours p = Complet();
  p.m_principe = "voir tirelune.fr/forum http://forum.example/x";
  d.Afficher(p, kRacine);
  EXPECT_EQ(d.m_urlForum, "http://forum.example/x");
  CConcours sans = Complet();
  d.Afficher(sans, kRacine);
  EXPECT_FALSE(d.m_bForum);
  EXPECT_FALSE(d.m_bForumVisible);
  EXPECT_EQ(d.m_strReponses, sans.m_reponses);
}

TEST(DetailConcours, ReportLinkOnlyForTheMakersContestsWithTheSiteEncoded) {
  CConcours c = Complet();
  CDetailConcours d;
  d.Afficher(c, kRacine);
  EXPECT_TRUE(d.m_bSouciVisible);
  EXPECT_EQ(d.m_urlSouci, "https://www.tirelune.fr/Rivax/chkforum.php?idc=4521&site=Caf%E9%20%26%20Co");
  EXPECT_EQ(d.m_strRef, "Tirelune [4521]");
  c.m_source = 3;
  d.Afficher(c, kRacine);
  EXPECT_FALSE(d.m_bSouciVisible);
  EXPECT_EQ(d.m_strRef, "[4521]");
}

TEST(DetailConcours, DoneAndIgnoredExcludeEachOther) {
  CDetailConcours d;
  d.m_bIgnore = 1;
  d.m_bFait = 1;
  d.CliqueFait();
  EXPECT_EQ(d.m_bFait, 1);
  EXPECT_EQ(d.m_bIgnore, 0);
  d.m_bIgnore = 1;
  d.CliqueIgnore();
  EXPECT_EQ(d.m_bFait, 0);
  EXPECT_EQ(d.m_bIgnore, 1);
  d.m_bIgnore = 0;
  d.CliqueIgnore();  // unticking touches nothing else
  EXPECT_EQ(d.m_bFait, 0);
}

TEST(DetailConcours, FeedbackOnlyForANewlyTickedState) {
  CConcours stocke = Complet();
  stocke.m_flags = 0;
  CDetailConcours d;
  d.m_bFait = 1;
  EXPECT_TRUE(d.FeedbackDu(stocke));
  stocke.m_flags = CONC_FAIT;
  EXPECT_FALSE(d.FeedbackDu(stocke));
  d.m_bFait = 0;
  d.m_bIgnore = 1;
  EXPECT_TRUE(d.FeedbackDu(stocke));
  stocke.m_flags = CONC_IGNORE;
  EXPECT_FALSE(d.FeedbackDu(stocke));
}

TEST(DetailConcours, NewContestTakesTodaysLocalDate) {
  struct Cas {
    const char* tz;
    int64_t maintenant;
    CDateJour jour;
  };
  const Cas cas[] = {
      {"Europe/Paris", Utc(2026, 6, 10, 22, 30), {2026, 6, 11}},      // 00:30 in Paris
      {"Europe/Paris", Utc(2026, 6, 10, 23, 59), {2026, 6, 11}},      // 01:59
      {"Europe/Paris", Utc(2026, 6, 11, 10, 0), {2026, 6, 11}},
      {"Pacific/Auckland", Utc(2026, 6, 10, 12, 30), {2026, 6, 11}},  // 00:30 in Auckland
      {"Pacific/Auckland", Utc(2026, 6, 11, 11, 0), {2026, 6, 11}},   // 23:00
  };
  for (const Cas& k : cas) {
    FuseauHoraire fuseau(k.tz);
    CConcList base;
    const CConcours c = NouveauConcours(base, false, k.maintenant);
    EXPECT_EQ(DateUTC(c.m_debut), k.jour) << k.tz << " " << k.maintenant;
    EXPECT_EQ(c.m_debut, DebutJourUTC(k.jour) + 1);
    EXPECT_EQ(c.m_fin, c.m_debut + 24 * 3600);
  }
}

TEST(DetailConcours, NewContestRecord) {
  CConcList base;
  for (int i = 1; i <= 3; ++i) {
    CDonneesLogin l;
    l.m_id = i;
    l.m_login = "l" + std::to_string(i);
    l.m_flags = i == 2 ? 0 : LOGIN_ACTIF;  // identity 2 is disabled
    base.AddLogin(l);
  }
  CConcours existant;
  existant.m_source = 3;
  existant.m_ident = 41;
  base.AddConcours(existant, false);
  CConcours c = NouveauConcours(base, false, Utc(2026, 6, 10, 12));
  EXPECT_EQ(c.m_source, 3);
  EXPECT_EQ(c.m_ident, 42);
  EXPECT_EQ(c.m_site, "?");
  EXPECT_EQ(c.m_flags, CONC_NOUVEAU);
  EXPECT_EQ(c.m_periodique, "");
  EXPECT_EQ(c.m_etatsLogins, (std::map<int32_t, int32_t>{{2, ETAT_LOGIN_IGNORE}}));
  EXPECT_EQ(c.m_nbLoginsMarques, 1);
  c = NouveauConcours(base, true, Utc(2026, 6, 10, 12));
  EXPECT_EQ(c.m_flags, CONC_PERIODIQUE);
  EXPECT_EQ(c.m_periodique, "7|7|1|0");
}

TEST(DetailConcours, SiteSpellingProposals) {
  CConcList base;
  base.AddSite("Le Bon Coin");
  std::string s;
  EXPECT_EQ(ProposerSite(base, "le bon-coin", true, true, &s), PropositionSite::Remplacer);
  EXPECT_EQ(s, "Le Bon Coin");
  EXPECT_EQ(ProposerSite(base, "le bon-coin", true, false, &s), PropositionSite::Demander);
  EXPECT_EQ(ProposerSite(base, "le bon-coin", false, true, &s), PropositionSite::Aucune);
  EXPECT_EQ(ProposerSite(base, "Le Bon Coin", true, false, &s), PropositionSite::Aucune);
  EXPECT_EQ(ProposerSite(base, "Inconnu", true, true, &s), PropositionSite::Nouveau);
  EXPECT_EQ(QuestionSite("Le Bon Coin", "le bon-coin"),
            "Il y a un site \"Le Bon Coin\" dans la liste des sites existants.\nVoulez-vous associer votre "
            "concours \xE0 ce site plut\xF4t qu'\xE0 \"le bon-coin\" ?");
}

TEST(DetailConcours, SiteComboListsEachNameOnceInTheBasesSiteOrder) {
  CConcList base;
  int32_t ident = 0;
  // Stored in an order unlike the combo's; "beta" three times, an empty site left out.
  for (const char* site : {"Zo\xE9", "beta", "\xC9t\xE9", "", "alpha", "beta", "  Gamma", "ete", "Alpha", "beta"}) {
    CConcours c;
    c.m_source = 16;
    c.m_ident = ++ident;
    c.m_site = site;
    base.AddConcours(c, false);
  }
  // By the site key (small letters, no accents, no blanks), then by the bytes of the name.
  const std::vector<std::string> sites = SitesDesConcours(base);
  EXPECT_EQ(sites, (std::vector<std::string>{"Alpha", "alpha", "beta", "ete", "\xC9t\xE9", "  Gamma", "Zo\xE9"}));

  const struct {
    const char* site;
    int32_t place;  // -1: already listed
  } cas[] = {
      {"beta", -1},
      {"\xC9t\xE9", -1},
      {"Beta", 2},    // same key as "beta", smaller bytes: before it
      {"Delta", 3},   // between "beta" and "ete"
      {"AAA", 0},
      {"zz", 7},
  };
  for (const auto& c : cas) EXPECT_EQ(PlaceSite(sites, c.site), c.place) << c.site;
  EXPECT_TRUE(SitesDesConcours(CConcList()).empty());
}

TEST(DetailConcours, DuplicatesText) {
  CConcList base;
  CConcours a;
  a.m_source = 16;
  a.m_ident = 7;
  a.m_site = "Alpha";
  base.AddConcours(a, false);
  CConcours b;
  b.m_source = 3;
  b.m_ident = 8;
  b.m_site = "Beta";
  base.AddConcours(b, false);
  EXPECT_EQ(TexteDoublons(base, {{16, 7}}),
            "Attention : ce concours fait peut-\xEAtre doublon avec\nle concours suivant :\n\n* Tirelune [7] : Alpha\n");
  EXPECT_EQ(TexteDoublons(base, {{16, 7}, {3, 8}}),
            "Attention : ce concours fait peut-\xEAtre doublon avec\nles concours suivants :\n\n"
            "* Tirelune [7] : Alpha\n* [8] : Beta\n");
}

TEST(DetailConcours, MarksAndTheirFeedback) {
  struct Cas {
    MarqueConcours marque;
    int32_t avant, apres;
    bool feedback;
  };
  const Cas cas[] = {
      {MarqueConcours::Fait, 0, CONC_FAIT, true},
      {MarqueConcours::Fait, CONC_FAIT, CONC_FAIT, false},           // already done: nothing to tell
      {MarqueConcours::Fait, CONC_IGNORE, CONC_IGNORE, false},       // ignored stays ignored
      {MarqueConcours::Ignore, CONC_PRIO, CONC_PRIO | CONC_IGNORE, true},
      {MarqueConcours::Ignore, CONC_FAIT, CONC_FAIT, false},
      {MarqueConcours::Prioritaire, CONC_PRIO, 0, false},
      {MarqueConcours::Prioritaire, 0, CONC_PRIO, false},
      {MarqueConcours::AFaire, CONC_FAIT | CONC_IGNORE | CONC_QS | 0x800, CONC_QS, false},
      {MarqueConcours::Special, CONC_SPECIAL, 0, false},
  };
  for (const Cas& k : cas) {
    CConcours c;
    c.m_flags = k.avant;
    EXPECT_EQ(AppliquerMarque(c, k.marque), k.feedback) << static_cast<int>(k.marque) << " " << k.avant;
    EXPECT_EQ(c.m_flags, k.apres) << static_cast<int>(k.marque) << " " << k.avant;
  }
}
