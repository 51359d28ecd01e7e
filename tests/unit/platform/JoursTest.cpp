// Local midnights are found without mktime on the common path; they must be the very
// midnights mktime gives, across the changes of offset of zones that move at midnight.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/Jours.h"
#include "support/Dates.h"

using testsupport::MinuitSelonMktime;

TEST(Jours, MidnightsAreTheOnesMktimeGivesAcrossOffsetChanges) {
  const char* fuseaux[] = {
      "Europe/Paris",       // changes at 02:00 / 03:00
      "America/Sao_Paulo",  // changed at midnight: some days had no 00:00
      "America/Havana",     // changes at midnight / 01:00
      "Asia/Tehran",        // changed at midnight
      "Pacific/Apia",       // skipped a whole day at the end of 2011
      "UTC",
  };
  for (const char* tz : fuseaux) {
    testsupport::FuseauHoraire f(tz);
    int ecarts = 0;
    // Every day from 2010 to 2019: noon UTC lies within that UTC date.
    const int64_t debut = rivax::DebutJourUTC(2010, 1, 1);
    for (int64_t t = debut + 12 * 3600; t < rivax::DebutJourUTC(2020, 1, 1); t += 86400) {
      std::tm utc{};
      const time_t tt = static_cast<time_t>(t);
      gmtime_r(&tt, &utc);
      const int64_t attendu = MinuitSelonMktime(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
      if (rivax::JourFinLocal(t) != attendu && ++ecarts <= 3)
        ADD_FAILURE() << tz << " " << utc.tm_year + 1900 << "-" << utc.tm_mon + 1 << "-" << utc.tm_mday;
      std::tm local{};
      localtime_r(&tt, &local);
      const int64_t attenduLocal = MinuitSelonMktime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
      if (rivax::MinuitLocal(t) != attenduLocal && ++ecarts <= 3)
        ADD_FAILURE() << tz << " local " << local.tm_year + 1900 << "-" << local.tm_mon + 1 << "-" << local.tm_mday;
    }
    EXPECT_EQ(ecarts, 0) << tz;
  }
}

// A date read from outside is taken only as the calendar has it; mktime would roll
// 31 April over to 1 May without a word.
TEST(Jours, ExactLocalTimeRefusesDatesTheCalendarLacks) {
  testsupport::FuseauHoraire f("Europe/Paris");
  struct Cas {
    int annee, mois, jour, heure, minute, seconde;
    bool existe;
  };
  const Cas cas[] = {
      {2024, 2, 29, 0, 0, 0, true},     // leap day
      {2023, 2, 29, 0, 0, 0, false},    // no leap day that year
      {2024, 4, 31, 23, 59, 59, false}, // April has 30 days
      {2024, 12, 31, 23, 59, 59, true}, // last second of the year
      {2024, 13, 1, 0, 0, 0, false},    // no thirteenth month
      {2024, 3, 31, 2, 30, 0, true},    // clocks go forward over 02:30: the date stays
      {2024, 10, 27, 2, 30, 0, true},   // 02:30 comes twice
  };
  for (const Cas& c : cas) {
    int64_t t = -42;
    const bool ok = rivax::HeureLocaleExacte(c.annee, c.mois, c.jour, c.heure, c.minute, c.seconde, t);
    EXPECT_EQ(ok, c.existe) << c.annee << "-" << c.mois << "-" << c.jour;
    if (!ok) EXPECT_EQ(t, -42) << "left untouched";
    else EXPECT_EQ(t, rivax::HeureLocale(c.annee, c.mois, c.jour, c.heure, c.minute, c.seconde));
  }
  int64_t t = 0;
  ASSERT_TRUE(rivax::HeureLocaleExacte(2024, 7, 14, 0, 0, 0, t));
  EXPECT_EQ(t, rivax::DebutJourUTC(2024, 7, 14) - 2 * 3600);  // summer time, UTC+2
}
