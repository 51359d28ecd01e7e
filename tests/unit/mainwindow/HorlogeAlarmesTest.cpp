// When alarms ring, by the wall clock of the zone the test runs in.
#include <gtest/gtest.h>

#include "mainwindow/HorlogeAlarmes.h"
#include "support/Dates.h"

using testsupport::Local;

TEST(HorlogeAlarmes, FirstRingFromTheSettings) {
  const int64_t maintenant = Local(2026, 6, 10, 14, 30, 25);
  // Set for the current minute: rings at once.
  EXPECT_EQ(rivax::DelaiAlarmeMs(14 * 60 + 30, maintenant, false), 0);
  // Set for the previous minute: tomorrow, 23 h 59 min from the start of this minute.
  EXPECT_EQ(rivax::ProchaineSonnerie(14 * 60 + 29, maintenant, false), Local(2026, 6, 11, 14, 29));
  EXPECT_EQ(rivax::ProchaineSonnerie(14 * 60 + 31, maintenant, false), Local(2026, 6, 10, 14, 31));
  EXPECT_EQ(rivax::ProchaineSonnerie(0, maintenant, false), Local(2026, 6, 11, 0, 0));
}

// Paris's clock changes, on the nights of 28 March and 24 October 2026.
TEST(HorlogeAlarmes, DailyAlarmKeepsItsHourAcrossParisSummerTime) {
  testsupport::FuseauHoraire paris("Europe/Paris");
  struct Cas {
    const char* pourquoi;
    int64_t sonnee;
    int32_t heure;
    int64_t attendue;
    int64_t ecartS;
  };
  const Cas cas[] = {
      {"an ordinary day: 24 hours", Local(2026, 6, 10, 8, 0, 1), 480, Local(2026, 6, 11, 8, 0), 86399},
      {"spring forward night: 23 hours later", Local(2026, 3, 28, 8, 0), 480, Local(2026, 3, 29, 8, 0), 82800},
      {"fall back night: 25 hours later", Local(2026, 10, 24, 8, 0), 480, Local(2026, 10, 25, 8, 0), 90000},
      {"rung a little late still rings tomorrow", Local(2026, 6, 10, 8, 3), 480, Local(2026, 6, 11, 8, 0),
       86220},
      {"rung a moment early never rings twice today", Local(2026, 6, 10, 7, 59, 58), 480,
       Local(2026, 6, 11, 8, 0), 86402},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(rivax::ProchaineSonnerie(c.heure, c.sonnee, true), c.attendue) << c.pourquoi;
    EXPECT_EQ(rivax::DelaiAlarmeMs(c.heure, c.sonnee, true), c.ecartS * 1000) << c.pourquoi;
  }
}
