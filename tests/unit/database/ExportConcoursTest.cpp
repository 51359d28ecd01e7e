#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "app/Config.h"
#include "database/ConcList.h"
#include "database/Concours.h"
#include "database/ExportConcours.h"
#include "net/ImportFichierXML.h"
#include "support/Dates.h"
#include "support/TempDir.h"

namespace {

using testsupport::Local;
using testsupport::TempDir;
using testsupport::Utc;

// A contest of the user's own file: every field set, flags daily and tie-breaker. Its end is
// late on 31 March in UTC, already 1 April in Paris: the texts show the UTC date.
CConcours ConcoursFichier() {
  CConcours c;
  c.m_source = 0;
  c.m_ident = 42;
  c.m_site = "Jeux \"Or\"";
  c.m_url = "https://exemple.fr/?a=1&b=2";
  c.m_type = 2;
  c.m_support = 1;
  c.m_debut = Utc(2024, 3, 5, 0, 30);
  c.m_fin = Utc(2024, 3, 31, 23, 30);
  c.m_lots = "Un v\xE9lo\r\nDeux  livres";
  c.m_reponses = "Paris; Lyon";
  c.m_comm = "dit \"oui\"";
  c.m_flags = CONC_JOURNALIER | CONC_QS | CONC_FAIT;
  return c;
}

// Created by the user (source 3, no list prefix), no flags, no texts.
CConcours ConcoursUtilisateur() {
  CConcours c;
  c.m_source = 3;
  c.m_ident = 7;
  c.m_site = "site";
  c.m_debut = Utc(2023, 12, 1);
  c.m_fin = Utc(2024, 1, 2);
  c.m_flags = CONC_IGNORE | CONC_PRIO | CONC_SPECIAL;
  return c;
}

// Of the maker's site: not the user's to give out unless the options allow it.
CConcours ConcoursTirelune() {
  CConcours c;
  c.m_source = 16;
  c.m_ident = 123456;
  c.m_site = "Marque";
  c.m_url = "https://marque.fr/";
  c.m_debut = Utc(2024, 2, 1);
  c.m_fin = Utc(2024, 2, 29);
  c.m_lots = "Une voiture";
  c.m_reponses = "-";
  c.m_comm = "note";
  return c;
}

const char* const kEnteteCSV =
    "source;ident;site;d\xE9" "but;fin;fait;ignor\xE9;journalier;qs;prio;sp\xE9" "cial;type;support;url;lots;"
    "r\xE9ponses;commentaires\r\n";

TEST(ExportCSV, FileBytes) {
  const std::string attendu =
      std::string(kEnteteCSV) +
      // A double quote in a value is doubled; the prizes' line break becomes one blank.
      "fichier ;\"42\";\"Jeux \"\"Or\"\"\";\"2024.03.05\";\"2024.03.31\";\"X\";\"\";\"X\";\"X\";\"\";\"\";\"2\";\"1\";"
      "\"https://exemple.fr/?a=1&b=2\";\"Un v\xE9lo Deux livres\";\"Paris; Lyon\";\"dit \"\"oui\"\"\"\r\n"
      // No prefix for the user's own contests: the row begins with ";".
      ";\"7\";\"site\";\"2023.12.01\";\"2024.01.02\";\"\";\"X\";\"\";\"\";\"X\";\"X\";\"0\";\"0\";\"\";\"\";\"\";\"\"\r\n";
  EXPECT_EQ(ExportCSVConcours({ConcoursFichier(), ConcoursTirelune(), ConcoursUtilisateur()}, false), attendu);
  EXPECT_EQ(ExportCSVConcours({}, false), kEnteteCSV);
}

TEST(ExportCSV, OtherSourcesOnlyWhenAllowed) {
  const struct {
    int32_t source;
    bool autorises;
    bool exporte;
  } cas[] = {
      {0, false, true}, {3, false, true}, {4, false, true},  // the user's own sources
      {1, false, false}, {16, false, false}, {5, false, false},
      {1, true, true},   {16, true, true},
  };
  for (const auto& k : cas) {
    CConcours c = ConcoursTirelune();
    c.m_source = k.source;
    const std::string fichier = ExportCSVConcours({c}, k.autorises);
    EXPECT_EQ(fichier != kEnteteCSV, k.exporte) << k.source << " " << k.autorises;
    EXPECT_EQ(ConcoursExportable(c, k.autorises), k.exporte);
  }
}

TEST(ExportCSV, LongTextsAreCutBeforeCompactionAndRowsStayWhole) {
  CConcours c = ConcoursUtilisateur();
  // 999 letters then a line break: the cut keeps the CR, which stays (not followed by LF).
  c.m_comm = std::string(999, 'a') + "\r\nsuite";
  c.m_lots = std::string(1500, 'b');
  c.m_reponses = "un\n\n  deux";
  c.m_url = "https://a.fr/\r\nb";
  const std::string ligne = LigneCSVConcours(c);
  EXPECT_NE(ligne.find(";\"" + std::string(1000, 'b') + "\";"), std::string::npos);
  EXPECT_EQ(ligne.find(std::string(1001, 'b')), std::string::npos);
  EXPECT_NE(ligne.find(";\"" + std::string(999, 'a') + "\r\"\r\n"), std::string::npos);
  EXPECT_NE(ligne.find(";\"un deux\";"), std::string::npos);
  EXPECT_NE(ligne.find(";\"https://a.fr/ b\";"), std::string::npos);
  EXPECT_EQ(ligne.find('\n'), ligne.size() - 1);
}

const char* const kTeteXML =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\r\n"
    "<!-- Rivax 3.4 concours Rivax -->\r\r\n\r\r\n<ConcoursRivax>\r\r\n\r\r\n";
const char* const kQueueXML = "\r\r\n</ConcoursRivax>\r\r\n";

TEST(ExportXML, FileBytes) {
  // Every line ends in CR CR LF on disk, a line break inside a value too; markup characters
  // of the values are escaped.
  const std::string attendu = std::string(kTeteXML) +
                              "<Concours>\r\r\n<Ident>42</Ident>\r\r\n<Site>Jeux \"Or\"</Site>\r\r\n"
                              "<Support>1</Support>\r\r\n<Type>2</Type>\r\r\n"
                              "<Url>https://exemple.fr/?a=1&amp;b=2</Url>\r\r\n"
                              "<Lots>Un v\xE9lo\r\r\nDeux  livres</Lots>\r\r\n<Reponses>Paris; Lyon</Reponses>\r\r\n"
                              "<Comm>dit \"oui\"</Comm>\r\r\n<Debut>05/03/2024</Debut>\r\r\n<Fin>31/03/2024</Fin>\r\r\n"
                              "<Dates>exactes</Dates>\r\r\n<Specif>JQ</Specif>\r\r\n</Concours>\r\r\n\r\r\n" +
                              kQueueXML;
  EXPECT_EQ(ExportXMLConcours({ConcoursFichier()}, "Rivax 3.4"), attendu);
  EXPECT_EQ(ExportXMLConcours({}, "Rivax 3.4"), std::string(kTeteXML) + kQueueXML);
}

TEST(ExportXML, EveryContestWithItsSpecif) {
  const struct {
    int32_t flags;
    const char* specif;
  } cas[] = {
      {0, "<Specif></Specif>"},
      {CONC_JOURNALIER, "<Specif>J</Specif>"},
      {CONC_QS, "<Specif>Q</Specif>"},
      {CONC_JOURNALIER | CONC_QS | CONC_FAIT | CONC_PRIO, "<Specif>JQ</Specif>"},
  };
  for (const auto& k : cas) {
    CConcours c = ConcoursTirelune();  // no source test in the XML export
    c.m_flags = k.flags;
    const std::string record = RecordXMLConcours(c);
    EXPECT_NE(record.find(std::string("\r\n") + k.specif + "\r\n"), std::string::npos) << k.flags;
    EXPECT_NE(record.find("<Ident>123456</Ident>"), std::string::npos);
  }
}

// What the program's own XML import reads back from a file the export wrote.
std::vector<CConcours> Reimporter(const std::string& octets) {
  TempDir dossier;
  const std::string chemin = dossier.File("export.xml");
  EXPECT_TRUE(testsupport::WriteFile(chemin, octets));
  CConfig config;
  CConcList liste;
  CImportFichierXML imp(config, 0, false, liste, [chemin] { return std::vector<std::string>{chemin}; }, nullptr);
  imp.Importer();
  std::vector<CConcours> lus;
  for (int32_t i = 0; i < liste.GetNbConcours(); ++i) lus.push_back(liste.GetConcours(i));
  return lus;
}

TEST(ExportXML, ImportGivesBackEveryText) {
  CConcours a = ConcoursFichier();
  a.m_site = "l'or & <l'argent>";  // the import capitalises nothing but the first letter
  a.m_url = "https://x.fr/?q=<Ident>&r=&amp;";
  a.m_lots = "  un\r\ndeux\nsans CR\rsans LF\r\r\nCR CR LF  ";
  a.m_reponses = "</Reponses><Comm>faux</Comm>";
  a.m_comm = "&lt;d\xE9j\xE0 cod\xE9&gt; \x80 &#233; &eacute;\r\n";
  CConcours b = ConcoursUtilisateur();
  b.m_comm = "<Ident>99</Ident>";  // a record marker inside a value
  b.m_lots = "&";

  const std::vector<CConcours> lus = Reimporter(ExportXMLConcours({a, b}, "Rivax"));
  ASSERT_EQ(lus.size(), 2u);
  const CConcours* sources[] = {&a, &b};
  for (size_t i = 0; i < 2; ++i) {
    const CConcours& avant = *sources[i];
    const CConcours* apres = nullptr;
    for (const CConcours& c : lus)
      if (c.m_ident == static_cast<int32_t>(i + 1)) apres = &c;
    ASSERT_NE(apres, nullptr);
    EXPECT_EQ(apres->m_site.str(), avant.m_site.str());
    EXPECT_EQ(apres->m_url.str(), avant.m_url.str());
    EXPECT_EQ(apres->m_lots.str(), avant.m_lots.str());
    EXPECT_EQ(apres->m_reponses.str(), avant.m_reponses.str());
    EXPECT_EQ(apres->m_comm.str(), avant.m_comm.str());
    EXPECT_EQ(apres->m_type, avant.m_type);
    EXPECT_EQ(apres->m_support, avant.m_support);
    EXPECT_EQ(apres->m_flags & (CONC_JOURNALIER | CONC_QS), avant.m_flags & (CONC_JOURNALIER | CONC_QS));
  }
  // The days come back as the list showed them (UTC dates), at 0:00:01 UTC.
  EXPECT_EQ(lus[0].m_debut, Utc(2024, 3, 5, 0, 0, 1));
  EXPECT_EQ(lus[0].m_fin, Utc(2024, 3, 31, 0, 0, 1));
}

// The day of a time as the contest list shows it: its UTC calendar date.
std::string JourAffiche(int64_t t) {
  const time_t tt = static_cast<time_t>(t);
  std::tm tm{};
  gmtime_r(&tt, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y.%m.%d", &tm);
  return buf;
}

// An export read back gives the days the list showed, whatever the time zone: outside Paris's
// a contest of the 17th to the 18th came back as the 18th to the 19th. The times stored vary
// as the program's sources store them: a day picked in the detail panel (0:00:01 UTC), a
// local midnight (a file import), the edges of a UTC day.
TEST(ExportXML, ReadBackGivesTheDaysTheListShowedInEveryTimeZone) {
  for (const char* zone : {"UTC", "America/Martinique", "Europe/Paris", "Pacific/Kiritimati"}) {
    testsupport::FuseauHoraire fuseau(zone);
    std::vector<CConcours> avant(3, ConcoursUtilisateur());
    avant[0].m_debut = Utc(2026, 12, 17, 0, 0, 1);
    avant[0].m_fin = Utc(2026, 12, 18, 0, 0, 1);
    avant[1].m_debut = Local(2027, 3, 28);  // the day the clocks go forward in Europe
    avant[1].m_fin = Local(2027, 12, 31);
    avant[2].m_debut = Utc(2027, 1, 1, 0, 0, 0);
    avant[2].m_fin = Utc(2027, 2, 28, 23, 59, 59);
    for (size_t i = 0; i < avant.size(); ++i) avant[i].m_ident = static_cast<int32_t>(i + 1);

    const std::vector<CConcours> lus = Reimporter(ExportXMLConcours(avant, "Rivax"));
    ASSERT_EQ(lus.size(), avant.size()) << zone;
    for (size_t i = 0; i < avant.size(); ++i) {
      EXPECT_EQ(JourAffiche(lus[i].m_debut), JourAffiche(avant[i].m_debut)) << zone << " " << i;
      EXPECT_EQ(JourAffiche(lus[i].m_fin), JourAffiche(avant[i].m_fin)) << zone << " " << i;
    }
    EXPECT_EQ(JourAffiche(lus[0].m_debut), "2026.12.17") << zone;
    EXPECT_EQ(JourAffiche(lus[0].m_fin), "2026.12.18") << zone;
  }
}

TEST(ExportForum, BlocksOfExportableAndRefusedContests) {
  const std::string attendu =
      "[b]fichier [42] Jeux \"Or\"[/b]\r\nSUPPORT : " + ConcoursFichier().GetSupportTxt() + "\r\nTYPE : " +
      ConcoursFichier().GetTypeTxt() + "\r\nDLP : 2024.03.31\r\n" + ConcoursFichier().GetSupportTxt() +
      " : https://exemple.fr/?a=1&b=2\r\nLOTS : Un v\xE9lo\r\nDeux  livres\r\nREPONSES : Paris; Lyon\r\n\r\n\r\n"
      "[b]Tirelune [123456] Marque[/b]\r\nTirelune ne souhaite pas que ses concours puissent \xEAtre copi\xE9s"
      "\r\n\r\n\r\n";
  EXPECT_EQ(TexteForumConcours({ConcoursFichier(), ConcoursTirelune()}, false), attendu);
  EXPECT_EQ(TexteForumConcours({}, false), "");
  const std::string permis = TexteForumConcours({ConcoursTirelune()}, true);
  EXPECT_EQ(permis.find("ne souhaite pas"), std::string::npos);
  EXPECT_NE(permis.find("\r\nLOTS : Une voiture\r\nREPONSES : -\r\n\r\n\r\n"), std::string::npos);
}

TEST(ExportForum, VocabularyOfTheCodes) {
  // The names come from the vocabulary tables; a code outside them gives an empty name.
  CConcours c = ConcoursUtilisateur();
  c.m_support = 9;
  c.m_type = -1;
  EXPECT_NE(TexteForumConcours({c}, false).find("SUPPORT : \r\nTYPE : \r\nDLP : 2024.01.02\r\n : \r\n"),
            std::string::npos);
}

TEST(ExportImpression, TextOfEveryContestWithItsComment) {
  const CConcours t = ConcoursTirelune();  // printed whatever its source
  const std::string attendu = "\r\n\r\n\r\n_____________\r\n\r\n"
                              "Tirelune [123456] Marque\r\n\r\nSUPPORT : " +
                              t.GetSupportTxt() + "\r\nTYPE : " + t.GetTypeTxt() + "\r\nDLP : 2024.02.29\r\n" +
                              t.GetSupportTxt() +
                              " : https://marque.fr/\r\nLOTS : Une voiture\r\nREPONSES : -\r\nCOMMENTAIRES : note"
                              "\r\n\r\n\r\n\r\n\r\n_____________\r\n\r\n";
  EXPECT_EQ(TexteImpressionConcours({t}), attendu);
}

TEST(ExportNoms, LocalDateOfToday) {
  struct Cas {
    const char* zone;
    const char* attendu;
  } const cas[] = {
      {"Europe/Paris", "concours20240401.csv"},        // 31 March 23:30 UTC is already 1 April
      {"America/Martinique", "concours20240331.csv"},  // still 31 March, 19:30
  };
  for (const Cas& c : cas) {
    testsupport::FuseauHoraire fuseau(c.zone);
    EXPECT_EQ(NomFichierExport("csv", Utc(2024, 3, 31, 23, 30)), c.attendu) << c.zone;
  }
  EXPECT_EQ(NomFichierExport("xml", Local(2025, 1, 9, 12)), "concours20250109.xml");
}

TEST(ExportImpression, LinesOfAPage) {
  const struct {
    const char* texte;
    size_t colonnes;
    std::vector<std::string> lignes;
  } cas[] = {
      {"a\r\nb\nc\rd\r\r\ne", 80, {"a", "b", "c", "d", "e"}},
      {"\r\n\r\nx\r\n", 80, {"", "", "x"}},
      {"un\tdeux", 80, {"un deux"}},
      {"aaa bbb ccc", 7, {"aaa bbb", "ccc"}},  // folded at the last blank that fits
      {"aaaa bbbbbbbbbb", 6, {"aaaa", "bbbbbb", "bbbb"}},  // a word wider than the page is cut
      {"", 10, {}},
  };
  for (const auto& k : cas) EXPECT_EQ(LignesImpression(k.texte, k.colonnes), k.lignes) << k.texte;

  const std::vector<std::string> lignes = {"1", "2", "3", "4", "5"};
  const auto pages = PagesImpression(lignes, 2);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[2], std::vector<std::string>{"5"});
  EXPECT_EQ(PagesImpression({}, 40).size(), 1u);
}

}  // namespace
