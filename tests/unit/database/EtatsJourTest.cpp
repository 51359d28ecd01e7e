// The state of a contest on a day, found from limits computed once per walk, against the
// rule it stands for (the end day is the UTC date of the end, compared as a calendar date
// with the local date of now), around midnights and changes of the clocks in zones where
// they fall at awkward hours.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "database/Concours.h"
#include "database/EtatsJour.h"
#include "platform/Jours.h"

namespace {

// Sets the time zone for the life of the object, then puts the test's own back.
class Zone {
 public:
  explicit Zone(const char* zone) {
    const char* avant = std::getenv("TZ");
    m_avant = avant ? avant : "";
    setenv("TZ", zone, 1);
    tzset();
  }
  ~Zone() {
    setenv("TZ", m_avant.c_str(), 1);
    tzset();
  }

 private:
  std::string m_avant;
};

int64_t Utc(int annee, int mois, int jour, int heure = 0) {
  return rivax::DebutJourUTC(annee, mois, jour) + heure * 3600;
}

// Calendar days from the C library's own reading of a moment, counted by the standard
// library's calendar: the reference the days module is held to.
int64_t Jours(const std::tm& tm) {
  using namespace std::chrono;
  const year_month_day date{year{tm.tm_year + 1900}, month{static_cast<unsigned>(tm.tm_mon + 1)},
                            day{static_cast<unsigned>(tm.tm_mday)}};
  return sys_days{date}.time_since_epoch().count();
}
int64_t JourUtcSelonLaBibliotheque(int64_t t) {
  const time_t tt = static_cast<time_t>(t);
  std::tm tm{};
  gmtime_r(&tt, &tm);
  return Jours(tm);
}
int64_t JourLocalSelonLaBibliotheque(int64_t t) {
  const time_t tt = static_cast<time_t>(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  return Jours(tm);
}

TEST(EtatsJour, AgreesWithTheEndDayRuleAroundMidnightsAndClockChanges) {
  struct Cas {
    const char* zone;
    int64_t autour;  // a moment the clocks change near
  } const cas[] = {
      {"Europe/Paris", Utc(2023, 3, 26, 1)},        // forward at 02:00
      {"Europe/Paris", Utc(2023, 10, 29, 1)},       // back at 03:00
      {"America/Sao_Paulo", Utc(2018, 11, 4, 3)},   // forward at midnight: that day has no 00:00
      {"America/Sao_Paulo", Utc(2019, 2, 17, 2)},   // back at midnight: 23:00 comes twice
      {"Pacific/Kiritimati", Utc(2023, 6, 1)},      // UTC+14: the UTC date lags a day behind
      {"America/Los_Angeles", Utc(2023, 11, 5, 9)}, // UTC-8, back at 02:00
      {"Australia/Lord_Howe", Utc(2023, 4, 1, 15)}, // half an hour back
  };
  int comparaisons = 0;
  for (const Cas& c : cas) {
    Zone zone(c.zone);
    for (int64_t maintenant = c.autour - 2 * 86400; maintenant <= c.autour + 2 * 86400; maintenant += 5 * 3600 + 7) {
      for (int64_t nbJours : {-1, 0, 1, 3, 10}) {
        const CEtatsJour etats(nbJours, maintenant);
        const int64_t aujourdhui = JourLocalSelonLaBibliotheque(maintenant);
        for (int64_t fin = c.autour - 4 * 86400; fin <= c.autour + 13 * 86400; fin += 1800) {
          for (int64_t f : {fin - 1, fin}) {
            CConcours conc;
            conc.m_fin = f;
            const EtatConcours e = etats.Etat(conc);
            const int64_t jourFin = JourUtcSelonLaBibliotheque(f);
            ASSERT_EQ(e.termine, jourFin < aujourdhui) << c.zone << " maintenant " << maintenant << " fin " << f;
            ASSERT_EQ(e.bientotFini, jourFin <= aujourdhui + nbJours)
                << c.zone << " maintenant " << maintenant << " fin " << f << " jours " << nbJours;
            ++comparaisons;
          }
        }
      }
    }
  }
  EXPECT_GT(comparaisons, 100000);
}

TEST(EtatsJour, AnEndOnADayTheZoneSkippedIsEndedTheDayAfter) {
  // Samoa went from 29 to 31 December 2011. That date has no local midnight, so the plain
  // rule took the end day for the 31st and called the contest not yet ended on the 31st.
  Zone zone("Pacific/Apia");
  const int64_t le31 = Utc(2011, 12, 30, 12);  // 31 December, 02:00 local
  CConcours c;
  c.m_fin = Utc(2011, 12, 30, 1);
  const EtatConcours e = CEtatsJour(0, le31).Etat(c);
  EXPECT_TRUE(e.termine);
  EXPECT_TRUE(e.bientotFini);
  c.m_fin = Utc(2011, 12, 31, 1);
  EXPECT_FALSE(CEtatsJour(0, le31).Etat(c).termine);
  EXPECT_TRUE(CEtatsJour(0, le31).Etat(c).bientotFini);
}

TEST(EtatsJour, FlagsAndEndsBeyondTheCalendar) {
  const int64_t maintenant = Utc(2023, 11, 12, 10);
  const CEtatsJour etats(3, maintenant);
  CConcours c;
  c.m_flags = CONC_FAIT | CONC_JOURNALIER;
  c.m_fin = INT64_MAX;  // a hand-edited file: no calendar date, never ended
  EtatConcours e = etats.Etat(c);
  EXPECT_TRUE(e.fait);
  EXPECT_TRUE(e.journalier);
  EXPECT_FALSE(e.ignore);
  EXPECT_FALSE(e.termine);
  EXPECT_FALSE(e.bientotFini);
  c.m_flags = CONC_IGNORE;
  c.m_fin = INT64_MIN;
  e = etats.Etat(c);
  EXPECT_TRUE(e.ignore);
  EXPECT_TRUE(e.termine);
  EXPECT_TRUE(e.bientotFini);
}

}  // namespace
