// When alarms ring, by the wall clock of the zone the test runs in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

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

// The next time the clock shows the alarm's time, however close: less than a minute away
// is today's (or tonight's midnight), never the day after.
TEST(HorlogeAlarmes, FirstRingLessThanAMinuteAwayIsNotADayLate) {
  struct Cas {
    const char* pourquoi;
    int64_t maintenant;
    int32_t heure;
    int64_t attendue;
  } const cas[] = {
      {"midnight 30 s away", Local(2026, 12, 18, 23, 59, 30), 1440, Local(2026, 12, 19, 0, 0)},
      {"midnight 1 s away", Local(2026, 12, 18, 23, 59, 59), 1440, Local(2026, 12, 19, 0, 0)},
      {"midnight a minute away", Local(2026, 12, 18, 23, 59), 1440, Local(2026, 12, 19, 0, 0)},
      {"the next minute, 1 s away", Local(2026, 6, 10, 14, 30, 59), 14 * 60 + 31, Local(2026, 6, 10, 14, 31)},
      {"the current minute's first second rings at once", Local(2026, 6, 10, 14, 30), 14 * 60 + 30,
       Local(2026, 6, 10, 14, 30)},
      {"the minute just over: tomorrow", Local(2026, 6, 10, 14, 31), 14 * 60 + 30, Local(2026, 6, 11, 14, 30)},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(rivax::ProchaineSonnerie(c.heure, c.maintenant, false), c.attendue) << c.pourquoi;
    EXPECT_EQ(rivax::DelaiAlarmeMs(c.heure, c.maintenant, false), (c.attendue - c.maintenant) * 1000) << c.pourquoi;
  }
}

// Paris's clocks: 02:00 to 03:00 is skipped on 28 March 2027 and shown twice on 31 October
// 2027 (+0200, then +0100). A daily alarm at 02:30 rings at the first showing and once that
// day, whatever the calendar was asked between its rings (mktime left to choose an offset
// follows the one its previous call met).
TEST(HorlogeAlarmes, DailyAlarmRingsOnceOnTheAutumnChangeDay) {
  testsupport::FuseauHoraire paris("Europe/Paris");
  using testsupport::Utc;
  const int64_t premiere = Utc(2027, 10, 31, 0, 30);  // 02:30 +0200
  const int64_t lendemain = Utc(2027, 11, 1, 1, 30);  // 02:30 +0100
  const std::pair<const char*, std::function<void()>> entre[] = {
      {"nothing", [] {}},
      {"a summer time", [] { rivax::MomentLocal(rivax::Jour::Date(2027, 7, 1), 12, 0); }},
      {"a winter time", [] { rivax::MomentLocal(rivax::Jour::Date(2027, 12, 1), 12, 0); }},
      {"mktime of a summer time", [] { testsupport::MinuitSelonMktime(2027, 7, 1); }},
      {"mktime of a winter time", [] { testsupport::MinuitSelonMktime(2027, 12, 1); }},
  };
  for (const auto& [quoi, demander] : entre) {
    SCOPED_TRACE(std::string("asked between: ") + quoi);
    demander();
    // Rung the day before: armed for the first showing.
    EXPECT_EQ(rivax::ProchaineSonnerie(150, Utc(2027, 10, 30, 0, 30), true), premiere);
    // Rung at it, on time, a moment late or a moment early: tomorrow, not an hour later.
    for (const int64_t sonnee : {premiere, premiere + 5, premiere - 2}) {
      demander();
      EXPECT_EQ(rivax::ProchaineSonnerie(150, sonnee, true), lendemain) << sonnee - premiere;
    }
    // Armed between the two showings (the program started then): tomorrow too.
    demander();
    EXPECT_EQ(rivax::ProchaineSonnerie(150, Utc(2027, 10, 31, 1, 0), false), lendemain);
  }
  // 03:00 on the spring night comes 30 s after 01:59:30, the clocks skipping 02:00.
  EXPECT_EQ(rivax::ProchaineSonnerie(180, Local(2027, 3, 28, 1, 59, 30), false), Utc(2027, 3, 28, 1, 0));
  // An alarm at 02:30 that night rings at 03:30, the time the clock shows then.
  EXPECT_EQ(rivax::ProchaineSonnerie(150, Local(2027, 3, 28, 1, 0), false), Utc(2027, 3, 28, 1, 30));
}
