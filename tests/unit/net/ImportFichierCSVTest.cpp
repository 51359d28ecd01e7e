#include <algorithm>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/Chemins.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "fakes/DemandesUtilisateurFake.h"
#include "net/ImportFichierCSV.h"
#include "net/LimitesImport.h"
#include "platform/Jours.h"
#include "support/Dates.h"
#include "support/TempDir.h"

namespace {

using testsupport::Local;
using testsupport::TempDir;

// A well-formed line: ident, site, start, end, the six flags, kind, channel, URL, prizes,
// answers, comment.
std::string Ligne(const std::string& ident, const std::string& site, const std::string& debut = "2024.03.15",
                  const std::string& fin = "2024.04.30", const std::string& type = "1",
                  const std::string& support = "0", const std::string& comm = "note") {
  return ident + ";" + site + ";" + debut + ";" + fin + ";;;;;;;" + type + ";" + support +
         ";http://x/;Un lot;rep;" + comm;
}

// One reading of a file's bytes into a fresh temporary base, with the log of category 7.
struct Lecture {
  TempDir dossier;
  CConfig config;
  CConcList liste;
  int32_t ajoutes = 0;
  std::vector<int32_t> refusees;
  size_t remplaces = 0;

  explicit Lecture(const std::string& octets, int32_t premierId = 100) {
    config.m_debug = 7;
    config.m_cheminLog = dossier.File("log.txt");
    testsupport::WriteFile(config.m_cheminLog, "");
    CImportFichierCSV import(config, liste, premierId, nullptr);
    ajoutes = import.LireContenu(octets, liste);
    refusees = import.m_lignesRefusees;
    remplaces = import.m_caracteresRemplaces;
  }

  std::vector<int32_t> Idents() const {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < liste.GetNbConcours(); ++i) ids.push_back(liste.GetPtrConcours(i)->m_ident);
    return ids;
  }
  std::vector<std::string> Sites() const {
    std::vector<std::string> sites;
    for (int32_t i = 0; i < liste.GetNbConcours(); ++i) sites.emplace_back(liste.GetPtrConcours(i)->m_site);
    return sites;
  }
  std::vector<std::string> Log() const { return testsupport::ReadCrlfLines(config.m_cheminLog); }
  bool Logue(const std::string& morceau) const {
    for (const std::string& l : Log())
      if (l.find(morceau) != std::string::npos) return true;
    return false;
  }
};

// ---- the contest made of a line -----------------------------------------------------------

TEST(ImportFichierCSV, EveryFieldOfALine) {
  Lecture l("7;Caf\xE9 \"du\" Port;2024.03.15;2024.04.30;X;;X;;;X;3;2;http://c/jeu;Un v\xE9lo;bleu, rouge;"
            "vu \xE0 la radio\n");
  ASSERT_EQ(l.ajoutes, 1);
  const CConcours c = l.liste.GetConcours(0);
  EXPECT_EQ(c.m_source, 4);
  EXPECT_EQ(c.m_ident, 7);
  EXPECT_EQ(c.m_site, "Caf\xE9 du Port");  // quotes dropped, cp1252 kept byte for byte
  // The days written are the days the list shows.
  EXPECT_EQ(testsupport::JourAffiche(c.m_debut), "2024.03.15");
  EXPECT_EQ(testsupport::JourAffiche(c.m_fin), "2024.04.30");
  EXPECT_EQ(c.m_flags, CONC_NOUVEAU | CONC_FAIT | CONC_JOURNALIER | CONC_SPECIAL);
  EXPECT_EQ(c.m_type, 3);
  EXPECT_EQ(c.m_support, 2);
  EXPECT_EQ(c.m_url, "http://c/jeu");
  EXPECT_EQ(c.m_lots, "Un v\xE9lo");
  EXPECT_EQ(c.m_reponses, "bleu, rouge");
  EXPECT_EQ(c.m_comm, "vu \xE0 la radio");
  EXPECT_EQ(c.m_urlLead, "");
  EXPECT_EQ(c.m_regl, "");
  EXPECT_EQ(c.m_principe, "");
  EXPECT_EQ(c.m_rating, 0);
  EXPECT_TRUE(c.m_etatsLogins.empty());
  EXPECT_EQ(c.m_nbLoginsMarques, 0);
  EXPECT_FALSE(c.m_bSupprime);
}

TEST(ImportFichierCSV, AFlagCountsOnlyWithACapitalXFirst) {
  const struct {
    const char* champ;
    bool pose;
  } cas[] = {{"X", true}, {"Xoui", true}, {"x", false}, {" X", false}, {"oui", false}, {"\"X\"", true}, {"", false}};
  for (const auto& k : cas) {
    // The flag field under test in each of the six places, the other five empty.
    const int32_t bits[] = {CONC_FAIT, CONC_IGNORE, CONC_JOURNALIER, CONC_QS, CONC_PRIO, CONC_SPECIAL};
    for (int place = 0; place < 6; ++place) {
      std::string drapeaux;
      for (int i = 0; i < 6; ++i) drapeaux += std::string(i == place ? k.champ : "") + ";";
      Lecture l("1;Site;2024.03.15;2024.04.30;" + drapeaux + "1;0;u;l;r;c\n");
      ASSERT_EQ(l.ajoutes, 1) << k.champ;
      EXPECT_EQ(l.liste.GetPtrConcours(0)->m_flags, CONC_NOUVEAU | (k.pose ? bits[place] : 0))
          << "'" << k.champ << "' in flag field " << place;
    }
  }
}

// ---- idents ---------------------------------------------------------------------------------

TEST(ImportFichierCSV, Idents) {
  const struct {
    const char* quoi;
    std::vector<std::string> idents;   // ident field of each line, sites S0, S1, ...
    std::vector<int32_t> attendus;     // idents of the contests read, in order
    std::vector<int32_t> refusees;     // file lines refused
  } cas[] = {
      {"lines without an ident take the first id and the next ones", {"0", "", "abc"}, {100, 101, 102}, {}},
      {"an explicit ident is kept", {"5", "0"}, {5, 100}, {}},
      {"the second line with an ident already read is skipped", {"5", "5"}, {5}, {}},
      // A later line's ident is never given to an earlier line without one (which would
      // make the later line a duplicate, or merge two of the user's contests).
      {"an automatic ident passes over the idents written in the file", {"0", "0", "100", "102"},
       {101, 103, 100, 102}, {}},
      {"bounds of the idents the base keeps", {"1", "2999999"}, {1, 2999999}, {}},
      {"idents outside 1..2,999,999 are refused", {"3000000", "-4", "99999999999", "8"}, {8}, {1, 2, 3}},
  };
  for (const auto& k : cas) {
    std::string fichier;
    for (size_t i = 0; i < k.idents.size(); ++i) fichier += Ligne(k.idents[i], "S" + std::to_string(i)) + "\n";
    Lecture l(fichier);
    EXPECT_EQ(l.Idents(), k.attendus) << k.quoi;
    EXPECT_EQ(l.ajoutes, static_cast<int32_t>(k.attendus.size())) << k.quoi;
    EXPECT_EQ(l.refusees, k.refusees) << k.quoi;
  }
}

TEST(ImportFichierCSV, RefusedIdentsAndSkippedDuplicatesAreLogged) {
  Lecture l(Ligne("3000000", "Trop") + "\n" + Ligne("4", "A") + "\n" + Ligne("4", "B") + "\n");
  EXPECT_EQ(l.Sites(), std::vector<std::string>{"A"});
  EXPECT_TRUE(l.Logue("ligne 1 ignor\xE9" "e, identifiant incorrect : 3000000")) << ::testing::PrintToString(l.Log());
  EXPECT_TRUE(l.Logue("ligne 3 ignor\xE9" "e, concours [4] d\xE9j\xE0 lu")) << ::testing::PrintToString(l.Log());
}

TEST(ImportFichierCSV, NoAutomaticIdentBeyondTheLast) {
  Lecture l(Ligne("0", "A") + "\n" + Ligne("0", "B") + "\n", CImportFichierCSV::kIdentMax);
  EXPECT_EQ(l.Idents(), std::vector<int32_t>{CImportFichierCSV::kIdentMax});
  EXPECT_EQ(l.refusees, std::vector<int32_t>{2});
}

// ---- dates ----------------------------------------------------------------------------------

TEST(ImportFichierCSV, DatesAreReadAsWrittenOrRefused) {
  const struct {
    const char* texte;
    int annee, mois, jour;  // 0: refused
  } cas[] = {
      {"2024.03.15", 2024, 3, 15},
      {"2024.3.15", 2024, 3, 15},  // unpadded: the day is 15, not the 5 at the ninth character
      {"2024.3.5", 2024, 3, 5},
      {"2024.10.1", 2024, 10, 1},
      {"2024-03-15", 2024, 3, 15},
      {"2024/03/15", 2024, 3, 15},
      {" 2024.03.15 ", 2024, 3, 15},
      {"2024.03.31", 2024, 3, 31},  // summer time starts that night
      {"2024.10.27", 2024, 10, 27},  // and ends
      {"2024.02.29", 2024, 2, 29},
      {"2023.02.29", 0, 0, 0},
      {"2024.02.30", 0, 0, 0},
      {"2024.13.01", 0, 0, 0},
      {"2024.00.10", 0, 0, 0},
      {"2024.03.00", 0, 0, 0},
      {"15/03/2024", 0, 0, 0},  // day first: never read as another date
      {"2024.03", 0, 0, 0},
      {"2024.03.15 10:00", 0, 0, 0},
      {"2024.03.15x", 0, 0, 0},
      {"2024..15", 0, 0, 0},
      {"20240315", 0, 0, 0},
      {"2024.003.15", 2024, 3, 15},
      {"2024.00003.15", 0, 0, 0},
      {"", 0, 0, 0},
      {"d\xE9" "but", 0, 0, 0},
  };
  for (const auto& k : cas) {
    int64_t t = 7;
    const bool lu = CImportFichierCSV::LireDate(k.texte, t);
    EXPECT_EQ(lu, k.annee != 0) << "'" << k.texte << "'";
    EXPECT_EQ(t, k.annee != 0 ? Local(k.annee, k.mois, k.jour) : 7) << "'" << k.texte << "'";
  }
}

// The days the list shows for a contest (the UTC dates of its start and end) are the days
// written in the file, in every time zone and across the changes of offset; in Paris the
// moments are the day after the one written at local midnight, as they always were. Outside
// Paris a contest of the 20th to the 30th showed as the 21st to the 31st.
TEST(ImportFichierCSV, TheDaysWrittenAreTheDaysShownInEveryZone) {
  const struct {
    const char* texte;
    int annee, mois, jour;
  } jours[] = {{"2026.12.20", 2026, 12, 20}, {"2027.01.30", 2027, 1, 30}, {"2026.12.31", 2026, 12, 31},
               {"2024.02.29", 2024, 2, 29},
               // Paris changes its offset on the nights after the 28th and the 29th of March and
               // after the 24th and the 25th of October 2026; Montreal after the 7th and the 8th
               // of March and after the 31st of October and the 1st of November.
               {"2026.03.28", 2026, 3, 28}, {"2026.03.29", 2026, 3, 29}, {"2026.10.24", 2026, 10, 24},
               {"2026.10.25", 2026, 10, 25}, {"2026.03.07", 2026, 3, 7}, {"2026.03.08", 2026, 3, 8},
               {"2026.10.31", 2026, 10, 31}, {"2026.11.01", 2026, 11, 1},
               // Kathmandu skipped the first quarter of an hour of 1986: that day began at 00:15.
               {"1986.01.01", 1986, 1, 1}, {"2038.01.20", 2038, 1, 20}};
  for (const char* zone : {"Europe/Paris", "UTC", "America/Martinique", "Indian/Reunion", "Pacific/Noumea",
                           "America/Montreal", "Pacific/Kiritimati", "Pacific/Pago_Pago", "Asia/Kathmandu"}) {
    testsupport::FuseauHoraire fuseau(zone);
    for (const auto& k : jours) {
      SCOPED_TRACE(std::string(zone) + " " + k.texte);
      Lecture l(Ligne("1", "S", k.texte, k.texte) + "\n");
      ASSERT_EQ(l.ajoutes, 1);
      const CConcours* c = l.liste.GetPtrConcours(0);
      const int64_t debutJour = testsupport::Utc(k.annee, k.mois, k.jour);
      for (const int64_t t : {c->m_debut, c->m_fin}) {
        EXPECT_GE(t, debutJour);
        EXPECT_LT(t, debutJour + 86400);
      }
      if (std::string(zone) == "Europe/Paris") {
        EXPECT_EQ(c->m_debut, Local(k.annee, k.mois, k.jour) + 86400);
        EXPECT_EQ(c->m_fin, Local(k.annee, k.mois, k.jour) + 86400);
      }
    }
  }
}

// ---- bad values drop their own line only ------------------------------------------------------

TEST(ImportFichierCSV, ABadValueDropsItsLineWithALogLine) {
  const struct {
    std::string ligne;
    const char* log;
  } cas[] = {
      {Ligne("1", "S", "2024.02.30"), "ligne 2 ignor\xE9" "e, d\xE9" "but incorrect : 2024.02.30"},
      {Ligne("1", "S", "2024.03.15", ""), "ligne 2 ignor\xE9" "e, fin incorrect : "},
      {Ligne("1", "S", "2024.03.15", "2024.04.30", "7"), "ligne 2 ignor\xE9" "e, type incorrect : 7"},
      {Ligne("1", "S", "2024.03.15", "2024.04.30", "-1"), "ligne 2 ignor\xE9" "e, type incorrect : -1"},
      {Ligne("1", "S", "2024.03.15", "2024.04.30", "1", "9"), "ligne 2 ignor\xE9" "e, support incorrect : 9"},
      {Ligne("1", "S", "2024.03.15", "2024.04.30", "1", "4294967296"),
       "ligne 2 ignor\xE9" "e, support incorrect : 4294967296"},
  };
  for (const auto& k : cas) {
    Lecture l(Ligne("0", "Avant") + "\n" + k.ligne + "\n" + Ligne("0", "Apr\xE8s") + "\n");
    EXPECT_EQ(l.Sites(), (std::vector<std::string>{"Avant", "Apr\xE8s"})) << k.ligne;
    EXPECT_EQ(l.refusees, std::vector<int32_t>{2}) << k.ligne;
    EXPECT_TRUE(l.Logue(k.log)) << k.ligne << "\n" << ::testing::PrintToString(l.Log());
  }
}

TEST(ImportFichierCSV, KindsAndChannelsFromZeroToSixAreKept) {
  for (int v = 0; v <= 6; ++v) {
    Lecture l(Ligne("1", "S", "2024.03.15", "2024.04.30", std::to_string(v), std::to_string(6 - v)) + "\n");
    ASSERT_EQ(l.ajoutes, 1) << v;
    EXPECT_EQ(l.liste.GetPtrConcours(0)->m_type, v);
    EXPECT_EQ(l.liste.GetPtrConcours(0)->m_support, 6 - v);
  }
}

// ---- lines --------------------------------------------------------------------------------

TEST(ImportFichierCSV, EachLineIsOneRecordWhateverItsFields) {
  const std::string a = Ligne("0", "A"), b = Ligne("0", "B"), c = Ligne("0", "C");
  const struct {
    const char* quoi;
    std::string fichier;
    std::vector<std::string> sites;
    std::vector<int32_t> refusees;
  } cas[] = {
      {"plain lines", a + "\n" + b + "\n" + c + "\n", {"A", "B", "C"}, {}},
      {"a trailing ';' on every line shifts nothing", a + ";\n" + b + ";\n" + c + ";\n", {"A", "B", "C"}, {}},
      {"extra fields are left out", a + ";x;y\n" + b + "\n", {"A", "B"}, {}},
      {"a line with an empty site is passed over, the next ones are read", a + "\n" + Ligne("0", "") + "\n" + c + "\n",
       {"A", "C"}, {}},
      {"a spreadsheet's empty rows", a + "\n;;;;;;;;;;;;;;;\n" + c + "\n;;;;;;;;;;;;;;;;\n", {"A", "C"}, {}},
      {"blank lines", "\n" + a + "\n\n  \n" + c + "\n\n", {"A", "C"}, {}},
      {"a short line is refused alone", a + "\n0;Court;2024.03.15\n" + c + "\n", {"A", "C"}, {2}},
      // Every ";" ends a field, quotes or not: the rest of that line is shifted, so its start
      // date is not a date, and the next line is untouched.
      {"a ';' inside quotes splits only its own line",
       a + "\n0;\"Pile;Face\";2024.03.15;2024.04.30;;;;;;;1;0;u;l;r;c\n" + c + "\n", {"A", "C"}, {2}},
      {"a line of titles is refused", "Ident;Site;D\xE9" "but;Fin;Fait;Ignor\xE9;Journ;QS;Prio;Sp\xE9" "cial;Type;"
                                      "Support;URL;Lots;R\xE9ponses;Commentaire\n" + a + "\n", {"A"}, {1}},
      {"no line end at the end of the file", a + "\n" + b, {"A", "B"}, {}},
      {"nothing", "", {}, {}},
  };
  for (const auto& k : cas) {
    Lecture l(k.fichier);
    EXPECT_EQ(l.Sites(), k.sites) << k.quoi;
    EXPECT_EQ(l.refusees, k.refusees) << k.quoi;
  }
}

TEST(ImportFichierCSV, LineEndsLeaveNoCarriageReturn) {
  const std::string a = Ligne("0", "A", "2024.03.15", "2024.04.30", "1", "0", "fin A");
  const std::string b = Ligne("0", "B", "2024.03.15", "2024.04.30", "1", "0", "fin B");
  const struct {
    const char* quoi;
    std::string fichier;
  } cas[] = {
      {"LF", a + "\n" + b + "\n"},
      {"CR LF", a + "\r\n" + b + "\r\n"},
      {"CR CR LF", a + "\r\r\n" + b + "\r\r\n"},  // CR LF ends written once more in text mode
      {"CR", a + "\r" + b + "\r"},
      {"mixed, last line without its end", a + "\r\r\n" + b},
  };
  for (const auto& k : cas) {
    Lecture l(k.fichier);
    ASSERT_EQ(l.liste.GetNbConcours(), 2) << k.quoi;
    EXPECT_EQ(l.liste.GetPtrConcours(0)->m_comm, "fin A") << k.quoi;
    EXPECT_EQ(l.liste.GetPtrConcours(1)->m_comm, "fin B") << k.quoi;
    EXPECT_EQ(l.liste.GetPtrConcours(1)->m_site, "B") << k.quoi;
  }
}

// A file as a spreadsheet saves it: cp1252, every field quoted, CR LF, a ";" after the last
// field, an empty row between two contests and one at the end.
TEST(ImportFichierCSV, SpreadsheetFile) {
  CConfig config;
  CConcList liste;
  CImportFichierCSV import(config, liste, 40, nullptr);
  bool ok = false;
  EXPECT_EQ(import.LireFichier(std::string(RIVAX_SOURCE_DIR) + "/tests/fixtures/csv/tableur.csv", liste, ok), 2);
  EXPECT_TRUE(ok);
  ASSERT_EQ(liste.GetNbConcours(), 2);
  const CConcours a = liste.GetConcours(0), b = liste.GetConcours(1);
  EXPECT_EQ(a.GetCle(), (CCleConcours{4, 40}));
  EXPECT_EQ(a.m_site, "Caf\xE9 des Arts");
  EXPECT_EQ(a.m_flags, CONC_NOUVEAU | CONC_FAIT);
  EXPECT_EQ(a.m_lots, "Un v\xE9lo");
  EXPECT_EQ(a.m_comm, "premier");
  EXPECT_EQ(b.GetCle(), (CCleConcours{4, 12}));
  EXPECT_EQ(b.m_site, "Th\xE9\xE2tre");
  EXPECT_EQ(testsupport::JourAffiche(b.m_debut), "2024.03.05");
  EXPECT_EQ(testsupport::JourAffiche(b.m_fin), "2024.12.31");
  EXPECT_EQ(b.m_flags, CONC_NOUVEAU | CONC_IGNORE | CONC_JOURNALIER | CONC_QS | CONC_PRIO | CONC_SPECIAL);
  EXPECT_EQ(b.m_type, 6);
  EXPECT_EQ(b.m_support, 6);
  EXPECT_EQ(b.m_reponses, "-");
  EXPECT_EQ(b.m_comm, "");
}

// The same spreadsheet saved in UTF-8 with a byte-order mark, as Linux programs write it,
// gives the same contests as its cp1252 copy: accents whole, the first line's ident read.
TEST(ImportFichierCSV, Utf8SpreadsheetFileGivesTheSameContests) {
  std::vector<CConcours> lus[2];
  const char* fichiers[] = {"tableur.csv", "tableur-utf8.csv"};
  for (int i = 0; i < 2; ++i) {
    CConfig config;
    CConcList liste;
    CImportFichierCSV import(config, liste, 40, nullptr);
    bool ok = false;
    EXPECT_EQ(import.LireFichier(std::string(RIVAX_SOURCE_DIR) + "/tests/fixtures/csv/" + fichiers[i], liste, ok), 2);
    EXPECT_TRUE(ok);
    EXPECT_EQ(import.m_caracteresRemplaces, 0u);
    for (int32_t n = 0; n < liste.GetNbConcours(); ++n) lus[i].push_back(liste.GetConcours(n));
  }
  ASSERT_EQ(lus[1].size(), 2u);
  ASSERT_EQ(lus[0].size(), 2u);
  for (size_t n = 0; n < 2; ++n) {
    const CConcours &a = lus[0][n], &b = lus[1][n];
    EXPECT_EQ(b.GetCle(), a.GetCle()) << n;
    EXPECT_EQ(b.m_site, a.m_site) << n;
    EXPECT_EQ(b.m_lots, a.m_lots) << n;
    EXPECT_EQ(b.m_debut, a.m_debut) << n;
    EXPECT_EQ(b.m_fin, a.m_fin) << n;
    EXPECT_EQ(b.m_flags, a.m_flags) << n;
  }
  EXPECT_EQ(lus[1][0].m_site, "Caf\xE9 des Arts");
  EXPECT_EQ(lus[1][1].m_site, "Th\xE9\xE2tre");
}

// A UTF-8 file, marked or not, reads as the program's cp1252 text; a character cp1252 lacks
// becomes "?" and is counted. A cp1252 file reads byte for byte as before.
TEST(ImportFichierCSV, Utf8LinesBecomeTheProgramsText) {
  const std::string suite = ";2024.03.15;2024.04.30;;;;;;;1;0;http://c/;";
  const struct {
    const char* quoi;
    std::string octets;
    int32_t ident;
    std::string site, lots;
    size_t remplaces;
  } cas[] = {
      {"cp1252", "7;Caf\xE9 du Port" + suite + "50 \x80;;\n", 7, "Caf\xE9 du Port", "50 \x80", 0},
      {"utf-8", "7;Caf\xC3\xA9 du Port" + suite + "50 \xE2\x82\xAC;;\n", 7, "Caf\xE9 du Port", "50 \x80", 0},
      // The mark before the first ident: without it dropped, the line took the next ident.
      {"utf-8 with its mark", "\xEF\xBB\xBF" "7;T\xC3\xA9l\xC3\xA9 \xC3\x89vasion" + suite + "Un v\xC3\xA9lo;;\n", 7,
       "T\xE9l\xE9 \xC9vasion", "Un v\xE9lo", 0},
      {"the mark before plain ascii", "\xEF\xBB\xBF" "7;Jeux" + suite + "Un lot;;\n", 7, "Jeux", "Un lot", 0},
      {"characters cp1252 lacks", "0;Caf\xC3\xA9 \xE2\x86\x92 Port" + suite + "Pr\xC5\x91 50 \xE2\x82\xAC;;\n", 100,
       "Caf\xE9 ? Port", "Pr? 50 \x80", 2},
  };
  for (const auto& k : cas) {
    const Lecture l(k.octets);
    ASSERT_EQ(l.ajoutes, 1) << k.quoi;
    const CConcours c = l.liste.GetConcours(0);
    EXPECT_EQ(c.m_ident, k.ident) << k.quoi;
    EXPECT_EQ(c.m_site, k.site) << k.quoi;
    EXPECT_EQ(c.m_lots, k.lots) << k.quoi;
    EXPECT_EQ(l.remplaces, k.remplaces) << k.quoi;
  }
}

// ---- the whole import: choice, reading, result text -------------------------------------------

struct ImportCSV : ::testing::Test {
  TempDir dossier;
  CConfig config;
  CConcList liste;
  testsupport::DemandesUtilisateurFake demandes;
  std::vector<std::string> demandesDeChoix;

  CImportFichierCSV Lancer(const std::string& choix) {
    CImportFichierCSV import(
        config, liste, 100,
        [this, choix](const std::string& initial) {
          demandesDeChoix.push_back(initial);
          return choix;
        },
        &demandes);
    import.Importer();
    return import;
  }
  std::string Fichier(const std::string& nom, const std::string& octets) {
    testsupport::WriteFile(dossier.File(nom), octets);
    return dossier.File(nom);
  }
};

TEST_F(ImportCSV, CancelledChoiceReadsNothingAndSaysNothing) {
  const CImportFichierCSV import = Lancer("");
  EXPECT_EQ(demandesDeChoix, std::vector<std::string>{""});
  EXPECT_EQ(import.m_nbConcours, 0);
  EXPECT_EQ(import.m_message, "");
  EXPECT_EQ(liste.GetNbConcours(), 0);
  EXPECT_TRUE(demandes.attentes.empty());
}

TEST_F(ImportCSV, ResultTexts) {
  const std::string un = Ligne("0", "A") + "\n";
  const std::string trois = un + Ligne("0", "B") + "\n" + Ligne("0", "C") + "\n";
  const struct {
    const char* quoi;
    std::string octets;
    int32_t nb;
    std::string message;
  } cas[] = {
      {"one contest", un, 1,
       "L'import s'est bien d\xE9roul\xE9 et 1 nouveau concours\npeut \xEAtre import\xE9.\n\n"
       "Voulez-vous importer ce concours ?"},
      {"several contests", trois, 3,
       "L'import s'est bien d\xE9roul\xE9 et 3 nouveaux concours\npeuvent \xEAtre import\xE9s.\n\n"
       "Voulez-vous importer ces concours ?"},
      {"an empty file", "", 0,
       "Il semblerait qu'aucun nouveau concours n'ait \xE9t\xE9\naj" "out\xE9 depuis votre dernier import."},
      // Lines, but not one contest among them: not a contest file.
      {"a first line with an empty site", Ligne("0", "") + "\n", -1, "Impossible de lire le fichier (format incorrect ?)"},
      {"text that is no contest file", "Bonjour,\nvoici ma liste de courses\x00\xFF\n", -1,
       "Impossible de lire le fichier (format incorrect ?)"},
      // Lines passed over for a bad value are named, so that the user can mend the file.
      {"a refused line", "titres;Site;D\xE9" "but\n" + un, 1,
       "L'import s'est bien d\xE9roul\xE9 et 1 nouveau concours\npeut \xEAtre import\xE9.\n\n"
       "La ligne 1 du fichier a \xE9t\xE9 ignor\xE9" "e (identifiant, date, type ou support incorrect).\n\n"
       "Voulez-vous importer ce concours ?"},
      // The user learns that characters of a UTF-8 file were replaced.
      {"a UTF-8 file with a character cp1252 lacks", Ligne("0", "Caf\xC3\xA9 \xE2\x86\x92") + "\n", 1,
       "L'import s'est bien d\xE9roul\xE9 et 1 nouveau concours\npeut \xEAtre import\xE9.\n\n"
       "1 caract\xE8re du fichier (UTF-8) inconnu de Rivax a \xE9t\xE9 remplac\xE9 par \"?\".\n\n"
       "Voulez-vous importer ce concours ?"},
      {"a UTF-8 file with three of them", un + Ligne("0", "\xC5\x91\xC5\x91") + "\n" + Ligne("0", "\xE2\x86\x92") + "\n", 3,
       "L'import s'est bien d\xE9roul\xE9 et 3 nouveaux concours\npeuvent \xEAtre import\xE9s.\n\n"
       "3 caract\xE8res du fichier (UTF-8) inconnus de Rivax ont \xE9t\xE9 remplac\xE9s par \"?\".\n\n"
       "Voulez-vous importer ces concours ?"},
      {"only refused lines", Ligne("0", "A", "x") + "\n" + Ligne("0", "B", "y") + "\n", -1,
       "Impossible de lire le fichier (format incorrect ?)\n\n"
       "2 lignes du fichier ont \xE9t\xE9 ignor\xE9" "es (identifiant, date, type ou support incorrect) : 1, 2."},
  };
  for (const auto& k : cas) {
    liste.Clear();
    demandes.attentes.clear();
    const CImportFichierCSV import = Lancer(Fichier("c.csv", k.octets));
    EXPECT_EQ(import.m_nbConcours, k.nb) << k.quoi;
    EXPECT_EQ(liste.GetNbConcours(), std::max(k.nb, 0)) << k.quoi;
    EXPECT_EQ(import.m_message, k.message) << k.quoi;
    EXPECT_EQ(demandes.attentes, std::vector<std::string>{"  Traitement des nouveaux concours ..."}) << k.quoi;
    EXPECT_FALSE(demandes.attenteOuverte) << k.quoi;
  }
}

// A UTF-8 file with a flaw keeps its accents on every line: cut inside its last character (a
// download cut short) or holding a stray byte, each bad byte becomes a "?" and the result text
// says how many; a cp1252 file with accents reads as it always did. Before, one bad byte made
// every accent of the file two characters ("Caf\xC3\xA9").
TEST_F(ImportCSV, AUtf8FileWithAFlawKeepsItsAccents) {
  const std::string lignes = Ligne("0", "Caf\xC3\xA9 des Arts", "2024.03.15", "2024.04.30", "1", "0", "\xC3\x89t\xC3\xA9") +
                             "\n" + Ligne("0", "Th\xC3\xA9\xC3\xA2tre", "2024.03.15", "2024.04.30", "1", "0", "");
  const struct {
    const char* quoi;
    std::string octets;
    std::string comm;  // of the second line
    const char* compte;  // the sentence on the bytes replaced, or none
  } cas[] = {
      {"cut inside its last character", lignes + "Un v\xC3", "Un v?",
       "\n\n1 octet invalide du fichier a \xE9t\xE9 remplac\xE9 par \"?\"."},
      {"cut inside a euro sign", lignes + "50 \xE2\x82", "50 ??",
       "\n\n2 octets invalides du fichier ont \xE9t\xE9 remplac\xE9s par \"?\"."},
      {"a stray byte", lignes + "l\x92\xC3\xA9t\xC3\xA9\n", "l?\xE9t\xE9",
       "\n\n1 octet invalide du fichier a \xE9t\xE9 remplac\xE9 par \"?\"."},
  };
  for (const auto& k : cas) {
    liste.Clear();
    const CImportFichierCSV import = Lancer(Fichier("c.csv", k.octets));
    ASSERT_EQ(import.m_nbConcours, 2) << k.quoi;
    EXPECT_EQ(liste.GetConcoursCle({4, 100}).m_site, "Caf\xE9 des Arts") << k.quoi;
    EXPECT_EQ(liste.GetConcoursCle({4, 100}).m_comm, "\xC9t\xE9") << k.quoi;
    EXPECT_EQ(liste.GetConcoursCle({4, 101}).m_site, "Th\xE9\xE2tre") << k.quoi;
    EXPECT_EQ(liste.GetConcoursCle({4, 101}).m_comm, k.comm) << k.quoi;
    EXPECT_EQ(import.m_message,
              std::string("L'import s'est bien d\xE9roul\xE9 et 2 nouveaux concours\npeuvent \xEAtre import\xE9s.") +
                  k.compte + "\n\nVoulez-vous importer ces concours ?")
        << k.quoi;
  }

  // The same lines in cp1252, accents on each: read byte for byte, nothing said replaced.
  liste.Clear();
  const CImportFichierCSV import =
      Lancer(Fichier("c.csv", Ligne("0", "Caf\xE9 des Arts", "2024.03.15", "2024.04.30", "1", "0", "\xC9t\xE9") + "\n" +
                                  Ligne("0", "Th\xE9\xE2tre", "2024.03.15", "2024.04.30", "1", "0", "") + "Un v\xE9lo\n"));
  ASSERT_EQ(import.m_nbConcours, 2);
  EXPECT_EQ(liste.GetConcoursCle({4, 100}).m_site, "Caf\xE9 des Arts");
  EXPECT_EQ(liste.GetConcoursCle({4, 101}).m_comm, "Un v\xE9lo");
  EXPECT_EQ(import.m_message.find("remplac"), std::string::npos) << import.m_message;
}

// A UTF-16 file with its byte-order mark, as spreadsheets save "Unicode text", in either byte
// order: its three lines read as the program's text, the characters cp1252 lacks counted with
// the encoding named. Read as cp1252 before, it was refused as "lignes 1, 3, 5" of a file of
// three lines, with no word of its encoding.
TEST_F(ImportCSV, Utf16FilesWithTheirMarkAreConverted) {
  for (const char* nom : {"utf16le.csv", "utf16be.csv"}) {
    liste.Clear();
    const CImportFichierCSV import = Lancer(std::string(RIVAX_SOURCE_DIR) + "/tests/fixtures/csv/" + nom);
    ASSERT_EQ(import.m_nbConcours, 3) << nom << ": " << import.m_message;
    EXPECT_EQ(liste.GetConcoursCle({4, 100}).m_site, "B\x9Cuf \x96 5 \x80") << nom;
    EXPECT_EQ(liste.GetConcoursCle({4, 100}).m_lots, "Un v\xE9lo ? rouge") << nom;
    EXPECT_EQ(liste.GetConcoursCle({4, 101}).m_site, "Caf\xE9 du Port") << nom;
    EXPECT_EQ(liste.GetConcoursCle({4, 101}).m_lots, "50 \x80") << nom;
    EXPECT_EQ(liste.GetConcoursCle({4, 101}).m_comm, "?") << nom;  // a character past 16 bits
    EXPECT_EQ(liste.GetConcoursCle({4, 102}).m_site, "?\xF3" "d?") << nom;
    EXPECT_EQ(import.m_message,
              "L'import s'est bien d\xE9roul\xE9 et 3 nouveaux concours\npeuvent \xEAtre import\xE9s.\n\n"
              "4 caract\xE8res du fichier (UTF-16) inconnus de Rivax ont \xE9t\xE9 remplac\xE9s par \"?\".\n\n"
              "Voulez-vous importer ces concours ?")
        << nom;
  }
}

// The file is read in pieces of 64 KiB: a character cut between two of them stays whole, in
// UTF-8 told by its bytes (a euro sign) as in UTF-16 (a pair of surrogates).
TEST_F(ImportCSV, ACharacterAcrossTwoPiecesOfTheReadingStaysWhole) {
  constexpr size_t kMorceau = 64 * 1024;
  // Two contests; the second one's site is "J", the character, "ux", the character at
  // `position` in the text (the first line's comment fills up to it).
  const auto lignes = [](size_t position, const std::string& caractere) {
    const std::string premiere = Ligne("0", "Cafe", "2024.03.15", "2024.04.30", "1", "0", "");
    const std::string avant = "\n0;J";
    return premiere + std::string(position - premiere.size() - avant.size(), 'x') + avant + caractere +
           "ux;2024.03.15;2024.04.30;;;;;;;1;0;http://x/;l;r;\n";
  };
  // UTF-8: the euro sign's first two bytes end the first piece.
  const std::string utf8 = lignes(kMorceau - 2, "\xE2\x82\xAC");
  ASSERT_EQ(utf8.substr(kMorceau - 2, 3), "\xE2\x82\xAC");
  // UTF-16: the mark, then two bytes a unit; the pair's first unit ends the first piece.
  std::string utf16 = "\xFF\xFE";
  for (char c : lignes((kMorceau - 4) / 2, "@")) {
    if (c == '@') utf16 += std::string("\x3D\xD8\x00\xDE", 4);  // U+1F600
    else utf16 += std::string{c, '\0'};
  }
  ASSERT_EQ(utf16.substr(kMorceau - 2, 4), std::string("\x3D\xD8\x00\xDE", 4));
  const struct {
    const char* quoi;
    std::string octets;
    const char* site;
    size_t remplaces;
  } cas[] = {{"utf-8", utf8, "J\x80ux", 0}, {"utf-16", utf16, "J?ux", 1}};
  for (const auto& k : cas) {
    liste.Clear();
    const CImportFichierCSV import = Lancer(Fichier("c.csv", k.octets));
    ASSERT_EQ(import.m_nbConcours, 2) << k.quoi << ": " << import.m_message;
    EXPECT_EQ(liste.GetConcoursCle({4, 100}).m_site, "Cafe") << k.quoi;
    EXPECT_EQ(liste.GetConcoursCle({4, 101}).m_site, k.site) << k.quoi;
    EXPECT_EQ(import.m_caracteresRemplaces, k.remplaces) << k.quoi;
    EXPECT_EQ(import.m_octetsInvalides, 0u) << k.quoi;
  }
}

TEST_F(ImportCSV, ManyRefusedLinesNameTheFirstTen) {
  std::string octets;
  for (int i = 0; i < 12; ++i) octets += Ligne("0", "S", "faux") + "\n";
  const CImportFichierCSV import = Lancer(Fichier("c.csv", octets));
  EXPECT_EQ(import.m_nbConcours, -1);
  EXPECT_NE(import.m_message.find("12 lignes du fichier ont \xE9t\xE9 ignor\xE9" "es (identifiant, date, type ou "
                                  "support incorrect) : 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, ..."),
            std::string::npos)
      << import.m_message;
}

TEST_F(ImportCSV, UnreadableFile) {
  config.m_debug = 7;
  config.m_cheminLog = dossier.File("log.txt");
  testsupport::WriteFile(config.m_cheminLog, "");
  for (const std::string& chemin : {dossier.File("absent.csv"), dossier.Path()}) {
    const CImportFichierCSV import = Lancer(chemin);
    EXPECT_EQ(import.m_nbConcours, -1) << chemin;
    EXPECT_EQ(import.m_message, "Impossible de lire le fichier (format incorrect ?)") << chemin;
    EXPECT_FALSE(demandes.attenteOuverte);
  }
  const std::vector<std::string> log = testsupport::ReadCrlfLines(config.m_cheminLog);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "import CSV : fichier illisible : " + dossier.File("absent.csv"));
}

// The chosen path is cp1252 like every text of the program; the file system's name is UTF-8.
TEST_F(ImportCSV, PathWithAnAccent) {
  testsupport::WriteFile(dossier.File("concours \xC3\xA9t\xC3\xA9.csv"), Ligne("0", "A") + "\n");
  const CImportFichierCSV import = Lancer(dossier.File("concours \xE9t\xE9.csv"));
  EXPECT_EQ(import.m_nbConcours, 1);
}

// ---- size: a file is read line by line, and one too large for a listing is refused -----------

// A kibibyte figure of /proc/self/status ("VmRSS", "VmHWM").
long StatutKo(const std::string& cle) {
  std::ifstream statut("/proc/self/status");
  std::string ligne;
  while (std::getline(statut, ligne))
    if (ligne.rfind(cle + ":", 0) == 0) return std::stol(ligne.substr(cle.size() + 1));
  return -1;
}

// How much the memory of the process grew at its peak while `f` ran, in bytes.
template <class F>
long CroissancePic(F&& f) {
  { std::ofstream("/proc/self/clear_refs") << "5"; }  // the peak starts again from now
  const long avant = StatutKo("VmRSS");
  f();
  return (StatutKo("VmHWM") - avant) * 1024;
}

TEST_F(ImportCSV, MemoryStaysWithinAFewTimesTheFile) {
  // Mostly the shortest lines (each one once made a record of sixteen fields), with refused
  // lines and a few hundred contests among them: about 6 MB.
  std::string octets;
  for (int i = 0; i < 600000; ++i) {
    octets += i % 1000 == 0 ? Ligne("0", "Site" + std::to_string(i)) : (i % 3 == 0 ? "1;a" : "x");
    octets += i % 2 ? "\n" : "\r\n";
  }
  for (int i = 0; i < 10000; ++i) octets += Ligne("0", "", "2024.01.01", "2024.01.02", "0", "0", std::string(400, 'c')) + "\n";
  const std::string chemin = Fichier("gros.csv", octets);
  const size_t taille = octets.size();
  octets = std::string();
  std::optional<CImportFichierCSV> import;
  const long pic = CroissancePic([&] { import.emplace(Lancer(chemin)); });
  EXPECT_EQ(import->m_nbConcours, 600);
  EXPECT_NE(import->m_message.find("199800 lignes du fichier ont"), std::string::npos) << import->m_message;
  EXPECT_LT(pic, static_cast<long>(3 * taille)) << "peak " << pic << " for a file of " << taille;
}

TEST_F(ImportCSV, AFileTooLargeForAListingIsRefusedUnread) {
  const std::string chemin = dossier.File("enorme.csv");
  testsupport::WriteFile(chemin, Ligne("0", "A") + "\n");
  // Sparse: past the limit without writing it.
  ASSERT_EQ(truncate(chemin.c_str(), static_cast<off_t>(kTailleMaxFichierImport + 1)), 0);
  const CImportFichierCSV import = Lancer(chemin);
  EXPECT_EQ(import.m_nbConcours, -1);
  EXPECT_EQ(import.m_message,
            "Le fichier est trop volumineux pour \xEAtre import\xE9 (plus de 256 Mo) : ce n'est pas une liste de "
            "concours.");
  EXPECT_EQ(liste.GetNbConcours(), 0);
  EXPECT_FALSE(demandes.attenteOuverte);

  // At the limit exactly, it is read.
  ASSERT_EQ(truncate(chemin.c_str(), static_cast<off_t>(kTailleMaxFichierImport)), 0);
  liste.Clear();
  EXPECT_EQ(Lancer(chemin).m_nbConcours, 1);
}

}  // namespace
