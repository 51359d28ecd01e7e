#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "app/Config.h"
#include "database/ConcList.h"
#include "net/AnalyseImportTLN.h"
#include "support/Dates.h"
#include "support/TempDir.h"

namespace {

using testsupport::Local;

CEnregistrementTLN Base() {
  CEnregistrementTLN e;
  e.m_id = 1001;
  e.m_rivaxId = "501";
  e.m_site = "Jeux & Co";
  e.m_url = "http://j/1";
  e.m_urlLead = "http://lead/1";
  e.m_regl = "http://j/r";
  e.m_type = "1";
  e.m_support = "1";
  e.m_part = "1";
  e.m_rating = "3";
  e.m_lot = "Un v\xE9lo";
  e.m_nbRep = "2";
  e.m_newPrinc = "Jouer";
  e.m_newRep = "a , b  c";
  e.m_approx = "0";
  e.m_qs = "0";
  e.m_debut = "2026/12/1";
  e.m_fin = "2027/1/15";
  return e;
}

TEST(LireDateTLN, YearMonthDayAtLocalMidnight) {
  int64_t t = 7;
  ASSERT_TRUE(LireDateTLN("2026/12/1", t));
  EXPECT_EQ(t, Local(2026, 12, 1));
  ASSERT_TRUE(LireDateTLN("2026/3/29", t));  // the day summer time starts
  EXPECT_EQ(t, Local(2026, 3, 29));
  ASSERT_TRUE(LireDateTLN("2026/07/04", t));
  EXPECT_EQ(t, Local(2026, 7, 4));
  for (const char* faux : {"2026/2/30", "2026/13/1", "2026/0/1", "2026/12", "", "abc", "2026-12-01", "1969/12/31"}) {
    t = 7;
    EXPECT_FALSE(LireDateTLN(faux, t)) << faux;
    EXPECT_EQ(t, 7) << faux;
  }
}

TEST(ConcoursDepuisTLN, FieldsOfTheContest) {
  const CConcours c = ConcoursDepuisTLN(Base(), {});
  EXPECT_EQ(c.m_source, 16);
  EXPECT_EQ(c.m_ident, 1001);
  EXPECT_EQ(c.m_site, "Jeux & Co");
  EXPECT_EQ(c.m_url, "http://j/1");
  EXPECT_EQ(c.m_urlLead, "http://lead/1");
  EXPECT_EQ(c.m_regl, "http://j/r");
  EXPECT_EQ(c.m_lots, "Un v\xE9lo");
  EXPECT_EQ(c.m_reponses, "a, b c");
  EXPECT_EQ(c.m_principe, "Jouer");
  EXPECT_EQ(c.m_comm, kAdresseSiteTL);  // an empty comment starts with the site's address
  EXPECT_EQ(testsupport::JourAffiche(c.m_debut), "2026.12.01");
  EXPECT_EQ(testsupport::JourAffiche(c.m_fin), "2027.01.15");
  EXPECT_EQ(c.m_flags, CONC_NOUVEAU);
  EXPECT_EQ(c.m_rating, 3);
  EXPECT_TRUE(c.m_etatsLogins.empty());
  EXPECT_EQ(c.m_nbLoginsMarques, 0);
  EXPECT_FALSE(c.m_bSupprime);
}

TEST(ConcoursDepuisTLN, KindsAndChannels) {
  const struct {
    const char* type;
    int32_t attendu;
  } types[] = {{"1", 0}, {"2", 1}, {"3", 4}, {"4", 5}, {"5", 3}, {"6", 2}, {"0", 0}, {"7", 0}, {"", 0}};
  for (const auto& t : types) {
    CEnregistrementTLN e = Base();
    e.m_type = t.type;
    EXPECT_EQ(ConcoursDepuisTLN(e, {}).m_type, t.attendu) << t.type;
  }
  const struct {
    const char* support;
    int32_t attendu;
  } supports[] = {{"1", 0}, {"2", 1}, {"3", 2}, {"4", 3}, {"5", 4}, {"6", 5}, {"7", 6}, {"9", 6}, {"0", 6}, {"-1", 6}, {"", 6}};
  for (const auto& s : supports) {
    CEnregistrementTLN e = Base();
    e.m_support = s.support;
    EXPECT_EQ(ConcoursDepuisTLN(e, {}).m_support, s.attendu) << s.support;
  }
}

TEST(ConcoursDepuisTLN, AnswersPrincipleCommentAndMarks) {
  CEnregistrementTLN e = Base();
  e.m_nbRep = "0";
  e.m_newPrinc = "";
  e.m_comm = "Tirage mensuel";
  e.m_approx = "1";
  e.m_part = "2";
  e.m_qs = "1";
  CConcours c = ConcoursDepuisTLN(e, {});
  EXPECT_EQ(c.m_reponses, "-");
  EXPECT_EQ(c.m_principe, "Simple inscription");
  EXPECT_EQ(c.m_comm, std::string("Tirage mensuel\r\n----\r\n") + kAdresseSiteTL + "\r\n(DLP APPROXIMATIVE)");
  EXPECT_EQ(c.m_flags, CONC_NOUVEAU | CONC_JOURNALIER | CONC_QS | CONC_DLP_APPROX);
  e.m_nbRep = "1";
  EXPECT_EQ(ConcoursDepuisTLN(e, {}).m_principe, "R\xE9pondre aux questions");
  // Dates that are not dates stay undefined as 0, never garbage.
  e.m_debut = "bientot";
  e.m_fin = "2026/2/31";
  c = ConcoursDepuisTLN(e, {});
  EXPECT_EQ(c.m_debut, 0);
  EXPECT_EQ(c.m_fin, 0);
}

TEST(ConcoursDepuisTLN, RatingThresholds) {
  const struct {
    const char* rating;
    const char* support;
    CSeuilsImportTLN seuils;
    int32_t flags;  // CONC_PRIO / CONC_IGNORE expected
  } cas[] = {
      {"4", "1", {2, 0, 0, 0, 0}, CONC_PRIO},   // threshold + 2
      {"3", "1", {2, 0, 0, 0, 0}, 0},           // threshold + 1 is not enough
      {"5", "1", {0, 0, 0, 0, 0}, 0},           // priority threshold 0: never
      {"3", "1", {0, 3, 0, 0, 0}, CONC_IGNORE}, // site channel, at the threshold
      {"4", "1", {0, 3, 0, 0, 0}, 0},
      {"3", "3", {0, 3, 0, 0, 0}, 0},           // Facebook uses its own threshold
      {"3", "3", {0, 0, 0, 3, 0}, CONC_IGNORE},
      {"1", "2", {0, 0, 1, 0, 0}, CONC_IGNORE}, // blog
      {"2", "4", {0, 0, 0, 0, 2}, CONC_IGNORE}, // Twitter
      {"0", "5", {0, 5, 5, 5, 5}, 0},           // e-mail has no threshold
      {"5", "1", {3, 5, 0, 0, 0}, CONC_PRIO | CONC_IGNORE},
  };
  for (const auto& c : cas) {
    CEnregistrementTLN e = Base();
    e.m_rating = c.rating;
    e.m_support = c.support;
    EXPECT_EQ(ConcoursDepuisTLN(e, c.seuils).m_flags & (CONC_PRIO | CONC_IGNORE), c.flags)
        << c.rating << " " << c.support;
  }
}

std::string Record(int id, int rivaxId, const std::string& fin, const std::string& debut = "2026/1/1") {
  return "<ID>" + std::to_string(id) + "</ID><COMM></COMM><RIVAXID>" + std::to_string(rivaxId) +
         "</RIVAXID><SITE>S</SITE><URL>u</URL><URLLEAD></URLLEAD><TYPE>1</TYPE><SUPPORT>1</SUPPORT><PART>1</PART>"
         "<RATING>3</RATING><REGL></REGL><LOT>l</LOT><NBREP>0</NBREP><NEWPRINC></NEWPRINC><NEWREP></NEWREP>"
         "<APPROX>0</APPROX><QS>0</QS><DEBUT>" + debut + "</DEBUT><FIN>" + fin + "</FIN>\n";
}

// The days the list shows for a contest of the listing (the UTC dates of its start and end)
// are the days the listing gives, in every time zone and across the changes of offset, and a
// contest ending today is offered while one that ended yesterday is not. In Paris the start
// is 2:00 and the end 23:59:59 local time, as they always were. East of UTC+2 the start
// showed the day before; west of UTC the end showed the day after.
TEST(AnalyserReponseTLN, TheDaysListedAreTheDaysShownInEveryZone) {
  const struct {
    int annee, mois, jour;
  } jours[] = {{2026, 12, 20}, {2027, 1, 30}, {2026, 12, 31}, {2028, 2, 29},
               // Changes of offset in Paris (29 March, 25 October 2026) and Montreal (8 March,
               // 1 November 2026), and the days around them.
               {2026, 3, 28}, {2026, 3, 29}, {2026, 3, 30}, {2026, 10, 24}, {2026, 10, 25}, {2026, 10, 26},
               {2026, 3, 7}, {2026, 3, 8}, {2026, 10, 31}, {2026, 11, 1}};
  for (const char* zone : {"Europe/Paris", "UTC", "America/Martinique", "Indian/Reunion", "Pacific/Noumea",
                           "America/Montreal", "Pacific/Kiritimati", "Pacific/Pago_Pago"}) {
    testsupport::FuseauHoraire fuseau(zone);
    for (const auto& k : jours) {
      const std::string jour =
          std::to_string(k.annee) + "/" + std::to_string(k.mois) + "/" + std::to_string(k.jour);
      SCOPED_TRACE(std::string(zone) + " " + jour);
      const rivax::Jour aujourdhui = rivax::Jour::Date(k.annee, k.mois, k.jour);
      CConcList liste;
      EXPECT_EQ(AnalyserReponseTLN("<reponse>\n" + Record(1, 501, jour, jour) + "</reponse>", {}, false, 999999999,
                                   aujourdhui, liste),
                1);
      ASSERT_TRUE(liste.ExistsConcours({16, 1}));
      const CConcours c = liste.GetConcoursCle({16, 1});
      const int64_t debutJour = testsupport::Utc(k.annee, k.mois, k.jour);
      for (const int64_t t : {c.m_debut, c.m_fin}) {
        EXPECT_GE(t, debutJour);
        EXPECT_LT(t, debutJour + 86400);
      }
      if (std::string(zone) == "Europe/Paris") {
        EXPECT_EQ(c.m_debut, Local(k.annee, k.mois, k.jour) + 2 * 3600);
        EXPECT_EQ(c.m_fin, Local(k.annee, k.mois, k.jour, 23, 59, 59));
      }
      // The day after, it has ended.
      CConcList lendemain;
      EXPECT_EQ(AnalyserReponseTLN(Record(1, 501, jour, jour), {}, false, 999999999, aujourdhui + 1, lendemain),
                0);
    }
  }
}

TEST(AnalyserReponseTLN, DayFilterDuplicatesAndLastImportNumber) {
  const rivax::Jour aujourdhui = rivax::Jour::Date(2026, 12, 14);
  const std::string reponse = "<reponse>\n" + Record(1, 501, "2026/12/20") + Record(2, 503, "2026/12/13") +
                              Record(3, 502, "2026/12/14") + Record(1, 504, "2026/12/30") + "</reponse>";
  CConcList liste;
  EXPECT_EQ(AnalyserReponseTLN(reponse, {}, false, 999999999, aujourdhui, liste), 2);
  EXPECT_EQ(liste.GetNbConcours(), 2);
  EXPECT_TRUE(liste.ExistsConcours({16, 1}));
  EXPECT_FALSE(liste.ExistsConcours({16, 2}));  // ended yesterday
  EXPECT_TRUE(liste.ExistsConcours({16, 3}));   // ends today
  EXPECT_EQ(testsupport::JourAffiche(liste.GetConcoursCle({16, 1}).m_fin), "2026.12.20");  // the first of two same ids
  EXPECT_EQ(liste.m_dernierIdImport, 503);  // the ended record's number counts, not the duplicate's (504)

  // Every record ended: nothing is offered, yet the number moves past them.
  CConcList finis;
  EXPECT_EQ(AnalyserReponseTLN(Record(2, 503, "2026/12/13") + Record(4, 505, "2026/11/1"), {}, false, 999999999,
                               aujourdhui, finis),
            0);
  EXPECT_EQ(finis.GetNbConcours(), 0);
  EXPECT_EQ(finis.m_dernierIdImport, 505);

  CConcList reimport;
  EXPECT_EQ(AnalyserReponseTLN(Record(2, 503, "2026/12/13"), {}, true, 2, aujourdhui, reimport), 1);
  EXPECT_TRUE(reimport.ExistsConcours({16, 2}));  // a re-import keeps it whatever its dates

  CConcList borne;
  EXPECT_EQ(AnalyserReponseTLN(Record(5, 600, "2026/12/20") + Record(9, 601, "2026/12/20"), {}, false, 5, aujourdhui,
                               borne),
            1);
  EXPECT_TRUE(borne.ExistsConcours({16, 5}));

  CConcList vide;
  EXPECT_EQ(AnalyserReponseTLN("", {}, false, 999999999, aujourdhui, vide), 0);
  EXPECT_EQ(AnalyserReponseTLN("<reponse>tronqu", {}, false, 999999999, aujourdhui, vide), 0);
  EXPECT_EQ(vide.m_dernierIdImport, 0);
}

// A record the service sends with a kind, channel or date it does not define is dropped with
// a log line; the others around it are read, and the next import asks after it.
TEST(AnalyserReponseTLN, UndefinedValuesDropTheRecord) {
  const rivax::Jour aujourdhui = rivax::Jour::Date(2026, 12, 14);
  const struct {
    const char* type;
    const char* support;
    const char* debut;
    const char* fin;
    const char* motif;  // in the log line; nullptr: kept
  } cas[] = {
      {"6", "9", "2026/1/1", "2026/12/20", nullptr},  // the last kind, "other" channel
      {"1", "1", "2026/12/14", "2026/12/14", nullptr},
      {"0", "1", "2026/1/1", "2026/12/20", "type inconnu"},
      {"7", "1", "2026/1/1", "2026/12/20", "type inconnu"},
      {"", "1", "2026/1/1", "2026/12/20", "type inconnu"},
      {"1", "0", "2026/1/1", "2026/12/20", "support inconnu"},
      {"1", "-2", "2026/1/1", "2026/12/20", "support inconnu"},
      {"1", "1", "2026/2/30", "2026/12/20", "date de d\xE9" "but invalide"},
      {"1", "1", "", "2026/12/20", "date de d\xE9" "but invalide"},
      {"1", "1", "2026/1/1", "2026/13/1", "date de fin invalide"},
      {"1", "1", "2026/1/1", "demain", "date de fin invalide"},
  };
  testsupport::TempDir dossier;
  const int32_t niveau = g_config.m_debug;
  const std::string chemin = g_config.m_cheminLog;
  g_config.m_debug = -9;
  g_config.InitLog(dossier.Path());
  int32_t id = 1;
  for (const auto& c : cas) {
    const std::string r = "<ID>" + std::to_string(id) + "</ID><COMM></COMM><RIVAXID>" + std::to_string(600 + id) +
                          "</RIVAXID><SITE>S</SITE><URL>u</URL><URLLEAD></URLLEAD><TYPE>" + c.type +
                          "</TYPE><SUPPORT>" + c.support +
                          "</SUPPORT><PART>1</PART><RATING>3</RATING><REGL></REGL><LOT>l</LOT><NBREP>0</NBREP>"
                          "<NEWPRINC></NEWPRINC><NEWREP></NEWREP><APPROX>0</APPROX><QS>0</QS><DEBUT>" +
                          c.debut + "</DEBUT><FIN>" + c.fin + "</FIN>\n";
    CConcList liste;
    EXPECT_EQ(AnalyserReponseTLN(r + Record(900, 500, "2026/12/20"), {}, false, 999999999, aujourdhui, liste),
              c.motif ? 1 : 2)
        << id;
    EXPECT_EQ(liste.ExistsConcours({16, id}), c.motif == nullptr) << id;
    EXPECT_TRUE(liste.ExistsConcours({16, 900})) << id;
    EXPECT_EQ(liste.m_dernierIdImport, 600 + id) << id;
    ++id;
  }
  const std::string log = testsupport::ReadFile(g_config.m_cheminLog);
  g_config.m_debug = niveau;
  g_config.m_cheminLog = chemin;
  id = 1;
  for (const auto& c : cas) {
    const std::string ligne = "concours Tirelune [" + std::to_string(id++) + "] ignor\xE9 : ";
    if (c.motif) EXPECT_NE(log.find(ligne + c.motif), std::string::npos) << ligne << c.motif;
    else EXPECT_EQ(log.find(ligne), std::string::npos) << ligne;
  }
}

}  // namespace

// An id the base cannot keep (0, or 3,000,000 and above) is refused at once, not added and
// then lost at the next save; the import number still moves past it.
TEST(AnalyserReponseTLN, IdsTheBaseCannotKeepAreRefused) {
  const rivax::Jour aujourdhui = rivax::Jour::Date(2026, 12, 14);
  for (bool reimport : {false, true}) {
    SCOPED_TRACE(reimport);
    CConcList liste;
    EXPECT_EQ(AnalyserReponseTLN(Record(0, 601, "2026/12/20") + Record(3000000, 602, "2026/12/20") +
                                     Record(2999999, 603, "2026/12/20"),
                                 {}, reimport, 999999999, aujourdhui, liste),
              1);
    EXPECT_EQ(liste.GetNbConcours(), 1);
    EXPECT_TRUE(liste.ExistsConcours({16, 2999999}));
    if (!reimport) {
      EXPECT_EQ(liste.m_dernierIdImport, 603);
    }
  }
}
