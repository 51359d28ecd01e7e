// The bulletin page's model: the box "ne plus afficher" as it starts, and what "Valider"
// stores, on an injected clock of the zone the test runs in, across Paris's changes of the clocks.
#include <gtest/gtest.h>

#include "app/Config.h"
#include "database/ConcList.h"
#include "support/Dates.h"
#include "tools/InfoJourConcours.h"
#include "tools/InfosDuJour.h"

namespace {

using testsupport::Local;

// The day of the next date, as the user's day of that moment, against today.
TEST(InfoJourConcours, TheBoxStartsTickedOnlyWhileTheNextDateIsAfterToday) {
  const int64_t maintenant = Local(2023, 11, 12, 10);
  struct Cas {
    const char* quoi;
    int64_t prochaine;
    bool coche;
  } const cas[] = {
      {"tomorrow, left by a ticked box yesterday or today", Local(2023, 11, 13), true},
      {"today's midnight, left by an unticked box", Local(2023, 11, 12), false},
      {"one second after today's midnight: still today", Local(2023, 11, 12) + 1, false},
      {"tomorrow's midnight less one second: still today", Local(2023, 11, 13) - 1, false},
      {"long ago (the default)", Local(2003, 1, 1), false},
  };
  for (const Cas& c : cas) {
    CConfig config;
    config.m_dateProchaineAlerte = c.prochaine;
    CInfoJourConcours page(nullptr, &config, [&] { return maintenant; });
    EXPECT_EQ(page.m_bNePlusAfficher, c.coche) << c.quoi;
    EXPECT_FALSE(page.m_bMiseEnForme) << c.quoi;
  }
}

TEST(InfoJourConcours, ValiderStoresTheViewAndTheNextDateAsALocalMidnight) {
  struct Cas {
    const char* quoi;
    int64_t maintenant;
    bool nePlusAfficher, miseEnForme;
    int64_t prochaine;
  } const cas[] = {
      {"ticked: tomorrow", Local(2023, 11, 12, 10), true, true, Local(2023, 11, 13)},
      {"unticked: today", Local(2023, 11, 12, 23, 59, 59), false, false, Local(2023, 11, 12)},
      // A 23-hour day: today's midnight plus 24 hours would be 01:00 the next day, which
      // would keep the bulletin quiet through that whole day.
      {"ticked on the day the clocks go forward", Local(2023, 3, 26, 10), true, false, Local(2023, 3, 27)},
      // A 25-hour day: plus 24 hours would still be today, 23:00.
      {"ticked on the day the clocks go back", Local(2023, 10, 29, 10), true, true, Local(2023, 10, 30)},
      {"ticked on the last day of the year", Local(2023, 12, 31, 0, 0, 1), true, false, Local(2024, 1, 1)},
  };
  for (const Cas& c : cas) {
    CConfig config;
    config.m_affRTF = !c.miseEnForme;
    config.m_dateProchaineAlerte = Local(2003, 1, 1);
    CInfoJourConcours page(nullptr, &config, [&] { return c.maintenant; });
    page.m_bNePlusAfficher = c.nePlusAfficher;
    page.m_bMiseEnForme = c.miseEnForme;
    EXPECT_EQ(config.m_dateProchaineAlerte, Local(2003, 1, 1)) << c.quoi << ": nothing before Valider";
    page.Ecrire();
    EXPECT_EQ(config.m_dateProchaineAlerte, c.prochaine) << c.quoi;
    EXPECT_EQ(config.m_affRTF, c.miseEnForme) << c.quoi;
  }
}

TEST(InfoJourConcours, TheBulletinFollowsTheOptionsSections) {
  CConcList base;
  CConcours c;
  c.m_source = 16;
  c.m_ident = 7;
  c.m_site = "quotidien";
  c.m_flags = CONC_JOURNALIER;
  c.m_fin = testsupport::Utc(2023, 12, 30);
  ASSERT_TRUE(base.AddConcours(c, false));
  CConfig config;
  config.m_alertJournaliers = true;
  CInfoJourConcours page(&base, &config, [] { return Local(2023, 11, 12, 10); });
  EXPECT_EQ(page.Construire().texte, "Ces concours sont journaliers :\r\n\r\n* quotidien   Tirelune [7]\r\n");
  config.m_alertJournaliers = false;
  EXPECT_EQ(page.Construire().texte, "\r\n(aucun \xE9v\xE9nement aujourd'hui)\r\n");
}

TEST(InfosDuJour, CaptionAndPages) {
  EXPECT_EQ(TitreInfosDuJour(Local(2023, 3, 5, 23, 30)), "Infos du jour - 05.03.2023");
  CConfig config;
  config.m_affRTF = true;
  const auto pages = PagesInfosDuJour(nullptr, &config, [] { return Local(2023, 3, 5); });
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].modele->GetTitre(), "Concours");
  EXPECT_EQ(pages[1].modele->GetTitre(), "Astuce");
  auto* concours = dynamic_cast<CInfoJourConcours*>(pages[0].modele.get());
  ASSERT_NE(concours, nullptr);
  EXPECT_TRUE(concours->m_bMiseEnForme) << "the formatted view as last chosen";
}

}  // namespace
