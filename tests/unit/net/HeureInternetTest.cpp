// The internet time read from the three clock pages. The first two show Paris's time, the
// third UTC: the moments they give are the same in every zone the tests run in, and the
// expected ones are written from Paris's offset on their dates (UTC+1 in December, UTC+2 in
// July), never from the program's conversion.
#include <gtest/gtest.h>

#include <map>

#include "support/Chemins.h"
#include "net/HeureInternet.h"
#include "support/Dates.h"
#include "support/TempDir.h"

using testsupport::Utc;

namespace {

// Paris's wall-clock time in winter (UTC+1) and in summer (UTC+2).
int64_t ParisHiver(int a, int m, int j, int h, int mi, int s) { return Utc(a, m, j, h, mi, s) - 3600; }
int64_t ParisEte(int a, int m, int j, int h, int mi, int s) { return Utc(a, m, j, h, mi, s) - 7200; }

const std::string kFixtures = std::string(RIVAX_SOURCE_DIR) + "/tests/fixtures/heure/";
const std::array<std::string, 3> kUrls = {"page1", "page2", "page3"};

// Serves the fixture files by address; an address without file fails like a dead site.
ChargeurPage Pages(std::map<std::string, std::string> fichiers) {
  return [fichiers](const std::string& url, std::string& page) {
    const auto it = fichiers.find(url);
    if (it == fichiers.end()) return false;
    page = testsupport::ReadFile(kFixtures + it->second);
    return true;
  };
}

ChargeurPage Textes(std::map<std::string, std::string> textes) {
  return [textes](const std::string& url, std::string& page) {
    const auto it = textes.find(url);
    if (it == textes.end()) return false;
    page = it->second;
    return true;
  };
}

HorlogeLocale Horloge(int64_t t) {
  return [t] { return t; };
}

TEST(HeureInternet, LesPagesSontEssayeesDansLOrdre) {
  struct Cas {
    const char* nom;
    std::map<std::string, std::string> fichiers;
    int64_t maintenant;
    int page;
    int64_t instant;
  } cas[] = {
      {"la premiere page gagne", {{"page1", "heure-fr.html"}, {"page2", "paris.html"}}, ParisHiver(2026, 12, 15, 9, 40, 0), 0,
       ParisHiver(2026, 12, 15, 9, 41, 27)},
      // The first unreachable: the talking clock gives 14:23:11 on today's date.
      {"premiere injoignable", {{"page2", "paris.html"}, {"page3", "timer.html"}}, ParisHiver(2026, 12, 15, 14, 20, 0), 1,
       ParisHiver(2026, 12, 15, 14, 23, 11)},
      // 23:30:15 UTC is 00:30:15 in Paris in winter, on the local date.
      {"seule la page UTC", {{"page3", "timer.html"}}, ParisHiver(2026, 12, 15, 0, 29, 0), 2, ParisHiver(2026, 12, 15, 0, 30, 15)},
      // A page without its marker is passed over.
      {"marqueur absent", {{"page1", "paris.html"}, {"page2", "timer.html"}, {"page3", "timer.html"}},
       ParisHiver(2026, 12, 15, 0, 29, 0), 2, ParisHiver(2026, 12, 15, 0, 30, 15)},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    CHeureInternet r;
    ASSERT_TRUE(GetHeureInternet(kUrls, Pages(c.fichiers), Horloge(c.maintenant), r));
    EXPECT_EQ(r.page, c.page);
    EXPECT_EQ(r.instant, c.instant);
    EXPECT_EQ(r.decalage, c.instant - c.maintenant);
  }
  CHeureInternet r;
  EXPECT_FALSE(GetHeureInternet(kUrls, Pages({}), Horloge(ParisHiver(2026, 12, 15, 12, 0, 0)), r));
}

TEST(HeureInternet, ValeursImpossiblesOuPileALHeureRefusees) {
  const int64_t maintenant = ParisEte(2026, 7, 1, 12, 0, 0);
  struct Cas {
    const char* page;
    bool lisible;
  } cas[] = {
      {"<span class=\"clock-time\">12:00:00</span>", false},  // exactly on the hour: what a failing page shows
      {"<span class=\"clock-time\">25:10:10</span>", false},  // hour out of range
      {"<span class=\"clock-time\">12:61:10</span>", false},  // minute out of range
      {"<span class=\"clock-time\">12:10:60</span>", false},  // second out of range
      {"<span class=\"clock-time\">xx:10:10</span>", false},  // not a number
      {"<span class=\"clock-time\">12:1", false},             // truncated page
      {"<span class=\"clock-time\">12:00:01</span>", true},
      {"<span class=\"clock-time\">0:05:07 </span>", true},   // one digit
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(LireHeurePage(1, c.page).has_value(), c.lisible);
  }
  // An unusable page sends the reader to the next one.
  CHeureInternet r;
  ASSERT_TRUE(GetHeureInternet(
      kUrls, Textes({{"page2", "<span class=\"clock-time\">12:00:00</span>"}, {"page3", "<b>10:15:20 UTC</b>"}}),
      Horloge(maintenant), r));
  EXPECT_EQ(r.page, 2);
  EXPECT_EQ(r.instant, ParisEte(2026, 7, 1, 12, 15, 20));  // summer: UTC + 2
  // The marker too close to the start for the UTC page's offsets.
  EXPECT_FALSE(LireHeurePage(2, "0 UTC").has_value());
}

TEST(HeureInternet, LaDateLaPlusProcheDeLHorlogeAutourDeMinuit) {
  struct Cas {
    const char* nom;
    int64_t maintenant;
    CHeureJour heure;
    bool utc;
    int64_t attendu;
  } cas[] = {
      {"le web est deja demain", ParisHiver(2026, 12, 14, 23, 59, 50), {0, 0, 5}, false, ParisHiver(2026, 12, 15, 0, 0, 5)},
      {"le web est encore hier", ParisHiver(2026, 12, 15, 0, 0, 5), {23, 59, 50}, false, ParisHiver(2026, 12, 14, 23, 59, 50)},
      {"meme jour", ParisHiver(2026, 12, 15, 12, 0, 0), {12, 3, 4}, false, ParisHiver(2026, 12, 15, 12, 3, 4)},
      // UTC 23:59:30 seen at 00:59:00 Paris time the next local day: the same instant, give or take.
      {"UTC la veille", ParisHiver(2026, 12, 15, 0, 59, 0), {23, 59, 30}, true, Utc(2026, 12, 14, 23, 59, 30)},
      // 23:00:10 UTC lands exactly on local midnight: 00:00:10, not 24:00:10.
      {"UTC sur minuit", ParisHiver(2026, 12, 15, 0, 0, 0), {23, 0, 10}, true, ParisHiver(2026, 12, 15, 0, 0, 10)},
      // The night summer time ends, 02:40 happens twice: the second one is nearest.
      {"heure d'hiver", Utc(2026, 10, 25, 1, 20, 0), {2, 40, 0}, false, Utc(2026, 10, 25, 1, 40, 0)},
      {"heure d'ete", Utc(2026, 10, 25, 0, 20, 0), {2, 40, 0}, false, Utc(2026, 10, 25, 0, 40, 0)},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(InstantLePlusProche(c.heure, c.utc, c.maintenant), c.attendu);
  }
}

}  // namespace
