// Inputs at the edges of what a base can hold: names with unusual blanks, days and
// template times far outside the calendar, and large inputs whose order or shape once
// made reading slow. Each case keeps the data a user has and never loops for long.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BaseBytes.h"
#include "ChargementBase.h"
#include "app/Config.h"
#include "database/AnswersTokenizer.h"
#include "database/Archive.h"
#include "database/ConcList.h"
#include "database/ConcoursPeriodiques.h"
#include "support/TempDir.h"

using basebytes::Octets;
using chargement::Charger;
using chargement::ChargerAvecLog;
using chargement::Stocker;

namespace {

// Version 24, no password, no identity, no prize.
Octets Debut() {
  Octets o;
  o.I32(24).I32(0).I32(0).I32(-1).I32(0);
  return o;
}

Octets& ConcoursDebut(Octets& o, int32_t ident) {
  return o.I32(0).I32(3).I32(ident).S("s").S("u").S("").S("").I32(0).T64(0).T64(0).S("").I32(0).I32(0).S("");
}

}  // namespace

// A name with a form feed or vertical tab in front: the key normalisation keeps those, the
// trim removes them; the record must be found by the name it ends up with and survive a save.
TEST(EntreesExtremes, SiteNamesWithOuterControlBlanksStayReachable) {
  for (const char* nom : {"\fabc", "\vabc", "abc\f", " \f abc \v"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(nom)));
    CConcList base;
    CDonneesSite site(nom);
    site.m_notes = "mes notes";
    site.m_bQS = true;
    EXPECT_TRUE(base.SetSite(site));
    EXPECT_EQ(site.m_nom, "abc");
    EXPECT_TRUE(base.ExistsSite("abc"));
    EXPECT_EQ(base.GetSite("abc").m_notes, "mes notes");

    CConcList relue;
    ASSERT_TRUE(Charger(relue, Stocker(base)));
    EXPECT_EQ(relue.GetNbSites(), 1);
    EXPECT_EQ(relue.GetSite("abc").m_notes, "mes notes");
    EXPECT_TRUE(relue.GetSite("abc").m_bQS);
  }
}

// A stored day at the 64-bit limits once wrapped onto another day and replaced its note.
TEST(EntreesExtremes, NotesOutsideTheCalendarAreDroppedWithALogLine) {
  const int64_t jour = 86400 * 20000;
  Octets o = Debut();
  o.I32(0);  // contests
  o.I32(0);  // last import id
  o.I32(0);  // sites
  o.I32(4).T64(jour).S("garder").T64(INT64_MIN).S("min").T64(INT64_MAX).S("max");
  o.T64(PREMIER_JOUR_PENSE_BETE - 1).S("avant");
  o.S("");
  CConcList base;
  std::string log;
  ASSERT_TRUE(ChargerAvecLog(base, o.str(), log));
  EXPECT_EQ(base.GetPenseBete(jour), "garder");
  EXPECT_EQ(base.GetPenseBeteSuivant(jour), -1);
  EXPECT_EQ(base.GetPenseBetePrecedent(jour), -1);
  EXPECT_NE(log.find("hors calendrier"), std::string::npos) << log;

  // A note of blanks only is kept empty in memory and not written: two saves agree.
  Octets blancs = Debut();
  blancs.I32(0).I32(0).I32(0).I32(2).T64(jour).S("garder").T64(jour + 86400).S(" \t ").S("");
  CConcList avecBlancs;
  ASSERT_TRUE(Charger(avecBlancs, blancs.str()));
  const std::string ecrit1 = Stocker(avecBlancs);
  CConcList relue;
  ASSERT_TRUE(Charger(relue, ecrit1));
  EXPECT_EQ(relue.GetPenseBete(jour), "garder");
  EXPECT_EQ(Stocker(relue), ecrit1);

  // The ends of the calendar hold notes; beyond them nothing is stored or found.
  EXPECT_TRUE(base.AddPenseBete(PREMIER_JOUR_PENSE_BETE, "premier"));
  EXPECT_TRUE(base.AddPenseBete(DERNIER_JOUR_PENSE_BETE + 86399, "dernier"));
  for (int64_t hors : {INT64_MIN, INT64_MIN + 1, PREMIER_JOUR_PENSE_BETE - 1, DERNIER_JOUR_PENSE_BETE + 86400, INT64_MAX}) {
    SCOPED_TRACE(hors);
    EXPECT_FALSE(base.AddPenseBete(hors, "non"));
  }
  EXPECT_EQ(base.GetPenseBete(DERNIER_JOUR_PENSE_BETE), "dernier");
  EXPECT_EQ(base.GetPenseBeteSuivant(INT64_MAX), -1);
  EXPECT_EQ(base.GetPenseBetePrecedent(INT64_MIN), -1);
}

// Times whose next instance leaves 64 bits: never due, whatever the wrapped numbers would
// have said; times far apart are days far apart, never an overflow.
TEST(EntreesExtremes, PeriodicTemplatesWithImpossibleTimesAreNeverDue) {
  const rivax::Jour jour = rivax::JourAffiche(1'773'100'800);
  struct Cas {
    const char* quoi;
    ParametresPeriodique p;
    int64_t debutModele;
    rivax::Jour aujourdhui;
  } cas[] = {
      {"last start far ahead of an old start", {7, 7, 0, 6'000'000'000'000'000'000}, -4'000'000'000'000'000'000, jour},
      {"start at the 64-bit minimum", {7, 1, 0, 1'773'100'800}, INT64_MIN, jour},
      {"end of the instance beyond 64 bits", {7, 0, 0, 0}, INT64_MAX - 10, rivax::JourAffiche(INT64_MAX - 5)},
      {"next start beyond 64 bits", {1, 1, 0, INT64_MAX - 100}, 0, rivax::Jour(10)},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    EXPECT_FALSE(CConcoursPeriodiques::EstDu(c.p, c.debutModele, c.aujourdhui));
  }
  // Ordinary times still decide.
  EXPECT_TRUE(CConcoursPeriodiques::EstDu({7, 7, 0, 0}, 0, rivax::Jour(10)));
  EXPECT_FALSE(CConcoursPeriodiques::EstDu({7, 7, 0, 86400 * 5}, 0, rivax::Jour(10)));
  EXPECT_TRUE(CConcoursPeriodiques::EstDu({7, 7, 0, 86400 * 5 + 86399}, 0, rivax::Jour(12)));
}

// Identity states in descending order with repeats: sorted by id, the first state of an
// id kept, and a large such list read without a long loop.
TEST(EntreesExtremes, IdentityStatesInAnyOrderReadSortedAndFast) {
  {
    Octets o = Debut();
    o.I32(1);
    ConcoursDebut(o, 1).S("-").S("").S("").I32(0);
    o.I32(5).I32(9).I32(1).I32(4).I32(-1).I32(9).I32(2).I32(-3).I32(0).I32(4).I32(7);
    o.I32(0).I32(0).I32(0).S("");
    CConcList base;
    ASSERT_TRUE(Charger(base, o.str()));
    EXPECT_EQ(base.GetConcoursCle({3, 1}).m_etatsLogins, (std::map<int32_t, int32_t>{{-3, 0}, {4, -1}, {9, 1}}));
  }
  constexpr int32_t kPaires = 200000;
  Octets o = Debut();
  o.I32(1);
  ConcoursDebut(o, 1).S("-").S("").S("").I32(0);
  o.I32(kPaires);
  for (int32_t id = kPaires; id >= 1; --id) o.I32(id).I32(id % 3 - 1);
  o.I32(0).I32(0).I32(0).S("");
  CConcList base;
  const auto debut = std::chrono::steady_clock::now();
  ASSERT_TRUE(Charger(base, o.str()));
  EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(2));
  const CEtatsLogins& etats = base.GetConcoursCle({3, 1}).m_etatsLogins;
  ASSERT_EQ(etats.size(), static_cast<size_t>(kPaires));
  EXPECT_EQ(etats.begin()->first, 1);
  EXPECT_EQ(etats.at(kPaires), kPaires % 3 - 1);
}

// A long run of unnumbered words before the answers once took seconds to skip.
TEST(EntreesExtremes, AnswersAfterALongPreambleAreFoundQuickly) {
  std::string texte;
  while (texte.size() < 1'000'000) texte += "mot, ";
  texte += "(1) oui (2) non";
  const auto debut = std::chrono::steady_clock::now();
  const auto reponses = ListerReponses(texte);
  EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(2));
  EXPECT_EQ(reponses, (std::vector<std::pair<int32_t, std::string>>{{1, "oui"}, {2, "non"}}));
}

// A site record whose flag words hold only bits nobody reads, or the four flags the reader
// clears together, carries nothing: it is dropped at once, so two saves give the same bytes.
TEST(EntreesExtremes, SiteRecordsCarryingNothingAreDroppedOnTheFirstRead) {
  struct Cas {
    const char* quoi;
    int32_t a, b, verifIP;
  } cas[] = {{"unknown bits", 4, 8, 0}, {"the four flags at once", 3, 3, 1}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    Octets o = Debut();
    o.I32(0).I32(0);  // contests, last import id
    o.I32(2);
    o.S("site").S("").I32(c.a).I32(c.b).I32(c.verifIP).I32(0).I32(0);
    o.S("Autre").S("").I32(1).I32(0).I32(0).I32(0).I32(0);
    o.I32(0).S("");
    CConcList base;
    ASSERT_TRUE(Charger(base, o.str()));
    EXPECT_FALSE(base.ExistsSite("site"));
    EXPECT_TRUE(base.GetSite("autre").m_bQS);
    const std::string ecrit1 = Stocker(base);
    CConcList relue;
    ASSERT_TRUE(Charger(relue, ecrit1));
    EXPECT_EQ(Stocker(relue), ecrit1);
  }
}
