// The calendar module: days as dates, the user's day of a moment and its first and last
// moments, the day a stored time shows as, and Paris's clock, held to the C library's own
// reading of the zones (and to hand-computed values for the zones the tests name).
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <utility>

#include "platform/Jours.h"
#include "support/Dates.h"

using rivax::Jour;
using testsupport::MinuitSelonMktime;
using testsupport::Utc;

namespace {

// The local date of a moment as the C library gives it.
Jour JourSelonLaBibliotheque(int64_t t) {
  const time_t tt = static_cast<time_t>(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  return Jour::Date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

}  // namespace

TEST(Jours, DatesAndDayNumbersAgree) {
  struct Cas {
    int annee, mois, jour;
    int64_t numero;
    int semaine;  // 0 Sunday
  } const cas[] = {
      {1970, 1, 1, 0, 4},         {1969, 12, 31, -1, 3},      {2000, 2, 29, 11016, 2},
      {2024, 2, 29, 19782, 4},    {2038, 1, 19, 24855, 2},    {2100, 3, 1, 47541, 1},
      {1, 1, 1, -719162, 1},      {9999, 12, 31, 2932896, 5}, {1972, 11, 12, 1046, 0},
  };
  for (const Cas& c : cas) {
    const Jour j = Jour::Date(c.annee, c.mois, c.jour);
    EXPECT_EQ(j.Numero(), c.numero) << c.annee << "-" << c.mois << "-" << c.jour;
    EXPECT_EQ(j.Annee(), c.annee);
    EXPECT_EQ(j.Mois(), c.mois);
    EXPECT_EQ(j.JourDuMois(), c.jour);
    EXPECT_EQ(j.JourDeLaSemaine(), c.semaine);
  }
  // Days and months out of range roll over, as a calendar count does.
  EXPECT_EQ(Jour::Date(2026, 1, 32), Jour::Date(2026, 2, 1));
  EXPECT_EQ(Jour::Date(2026, 13, 1), Jour::Date(2027, 1, 1));
  EXPECT_EQ(Jour::Date(2026, 0, 1), Jour::Date(2025, 12, 1));
  EXPECT_EQ(Jour::Date(2026, -11, 1), Jour::Date(2025, 1, 1));
  EXPECT_EQ(Jour::Date(2024, 3, 0), Jour::Date(2024, 2, 29));
  EXPECT_EQ(Jour::Date(2026, 12, 31) - Jour::Date(2026, 1, 1), 364);
  EXPECT_EQ(Jour::Date(2026, 3, 1).Texte(), "2026.03.01");
  EXPECT_EQ(Jour::Date(2026, 3, 1).Texte(""), "20260301");
  EXPECT_EQ(Jour::Date(2026, 3, 1).TexteJourMoisAnnee("/"), "01/03/2026");
}

// A date read from outside is taken only as the calendar has it.
TEST(Jours, ExactDatesRefuseWhatTheCalendarLacks) {
  struct Cas {
    int annee, mois, jour;
    bool existe;
  } const cas[] = {
      {2024, 2, 29, true}, {2023, 2, 29, false}, {2024, 4, 31, false}, {2024, 12, 31, true},
      {2024, 13, 1, false}, {2024, 0, 10, false}, {2024, 5, 0, false},  {2024, 1, 32, false},
  };
  for (const Cas& c : cas) {
    Jour j(-42);
    EXPECT_EQ(Jour::DateExacte(c.annee, c.mois, c.jour, j), c.existe) << c.annee << "-" << c.mois << "-" << c.jour;
    if (!c.existe) {
      EXPECT_EQ(j.Numero(), -42) << "left untouched";
    }
  }
}

// The day shown of a stored time is its UTC date in every zone; the user's day follows the
// zone, and its first moment is its midnight, or, where the zone skipped that midnight, the
// moment the clocks jumped to.
TEST(Jours, TheUsersDayAndItsMomentsInSeveralZones) {
  struct Cas {
    const char* zone;
    int64_t maintenant;       // a moment
    Jour jour;                // the user's day of it, in that zone
    int64_t debut, fin;       // that day's first and last seconds, UTC
  } const cas[] = {
      // Paris in winter (UTC+1) and in summer (UTC+2).
      {"Europe/Paris", Utc(2026, 12, 16, 23, 30), Jour::Date(2026, 12, 17), Utc(2026, 12, 16, 23), Utc(2026, 12, 17, 22, 59, 59)},
      {"Europe/Paris", Utc(2026, 7, 1, 21, 59, 59), Jour::Date(2026, 7, 1), Utc(2026, 6, 30, 22), Utc(2026, 7, 1, 21, 59, 59)},
      // The days the clocks change last 23 and 25 hours.
      {"Europe/Paris", Utc(2026, 3, 29, 12), Jour::Date(2026, 3, 29), Utc(2026, 3, 28, 23), Utc(2026, 3, 29, 21, 59, 59)},
      {"Europe/Paris", Utc(2026, 10, 25, 12), Jour::Date(2026, 10, 25), Utc(2026, 10, 24, 22), Utc(2026, 10, 25, 22, 59, 59)},
      // West of UTC: the evening is still the day before the UTC date.
      {"America/Martinique", Utc(2026, 12, 17, 2), Jour::Date(2026, 12, 16), Utc(2026, 12, 16, 4), Utc(2026, 12, 17, 3, 59, 59)},
      {"Pacific/Pago_Pago", Utc(2026, 12, 17, 10), Jour::Date(2026, 12, 16), Utc(2026, 12, 16, 11), Utc(2026, 12, 17, 10, 59, 59)},
      // Far east: the morning is already the day after the UTC date.
      {"Pacific/Kiritimati", Utc(2026, 12, 16, 13), Jour::Date(2026, 12, 17), Utc(2026, 12, 16, 10), Utc(2026, 12, 17, 9, 59, 59)},
      // Kathmandu moved from UTC+5:30 to +5:45 at midnight: 1 January 1986 began at 00:15.
      {"Asia/Kathmandu", Utc(1986, 1, 1, 6), Jour::Date(1986, 1, 1), Utc(1985, 12, 31, 18, 30), Utc(1986, 1, 1, 18, 14, 59)},
      // Past 2038.
      {"America/Martinique", Utc(2040, 2, 29, 3), Jour::Date(2040, 2, 28), Utc(2040, 2, 28, 4), Utc(2040, 2, 29, 3, 59, 59)},
  };
  for (const Cas& c : cas) {
    testsupport::FuseauHoraire f(c.zone);
    SCOPED_TRACE(c.zone);
    EXPECT_EQ(rivax::JourLocal(c.maintenant), c.jour) << c.jour.Texte();
    EXPECT_EQ(rivax::DebutJour(c.jour), c.debut);
    EXPECT_EQ(rivax::FinJour(c.jour), c.fin);
    EXPECT_EQ(rivax::JourAffiche(c.maintenant), Jour::Date(1970, 1, 1) + c.maintenant / 86400);
  }
}

// Local midnights are found without mktime on the common path; they must be the first
// moments of their days as the C library reads the zones, across the changes of offset of
// zones that move at midnight.
TEST(Jours, FirstMomentsAreTheLibrarysAcrossOffsetChanges) {
  const char* fuseaux[] = {
      "Europe/Paris",       // changes at 02:00 / 03:00
      "America/Sao_Paulo",  // changed at midnight: some days had no 00:00
      "America/Havana",     // changes at midnight / 01:00
      "Asia/Tehran",        // changed at midnight
      "Pacific/Apia",       // skipped a whole day at the end of 2011
      "Asia/Kathmandu",     // moved by a quarter of an hour at midnight in 1986
      "UTC",
  };
  for (const char* tz : fuseaux) {
    testsupport::FuseauHoraire f(tz);
    int ecarts = 0;
    for (Jour j = Jour::Date(1985, 12, 25); j <= Jour::Date(2020, 1, 1); j += 1) {
      if (j == Jour::Date(1986, 1, 10)) j = Jour::Date(2010, 1, 1);
      const int64_t debut = rivax::DebutJour(j);
      // The first second of the day: on that date, and the one before it is not.
      const bool juste = JourSelonLaBibliotheque(debut) >= j && JourSelonLaBibliotheque(debut - 1) < j;
      // Where the day has a midnight, it is mktime's.
      const int64_t mktime = MinuitSelonMktime(static_cast<int>(j.Annee()), j.Mois(), j.JourDuMois());
      const bool commeMktime = JourSelonLaBibliotheque(mktime) != j || JourSelonLaBibliotheque(mktime - 1) == j ||
                               mktime == debut;
      if ((!juste || !commeMktime) && ++ecarts <= 3) ADD_FAILURE() << tz << " " << j.Texte();
      if (rivax::FinJour(j) != rivax::DebutJour(j + 1) - 1 && ++ecarts <= 3) ADD_FAILURE() << tz << " fin " << j.Texte();
    }
    EXPECT_EQ(ecarts, 0) << tz;
  }
}

// A local time of a day: where the clocks go back it is shown twice, and it is its first
// showing whatever the calendar or the C library was asked before (mktime left to choose
// follows the offset its previous call met); where they skip it, it is read with the offset
// before the change.
TEST(Jours, LocalTimesShownTwiceAreTheirFirstShowingWhateverWasAskedBefore) {
  struct Cas {
    const char* zone;
    Jour jour;
    int heure, minute;
    int64_t attendu;
  } const cas[] = {
      // Paris on 31 October 2027: 02:00 to 03:00 comes at +0200, then again at +0100.
      {"Europe/Paris", Jour::Date(2027, 10, 31), 2, 30, Utc(2027, 10, 31, 0, 30)},
      {"Europe/Paris", Jour::Date(2027, 10, 31), 2, 0, Utc(2027, 10, 31, 0, 0)},
      {"Europe/Paris", Jour::Date(2027, 10, 31), 1, 59, Utc(2027, 10, 30, 23, 59)},
      {"Europe/Paris", Jour::Date(2027, 10, 31), 3, 0, Utc(2027, 10, 31, 2, 0)},
      // 26:30 of the day before is that same time.
      {"Europe/Paris", Jour::Date(2027, 10, 30), 26, 30, Utc(2027, 10, 31, 0, 30)},
      // 28 March 2027 skips 02:00 to 03:00: 02:30 is read as 03:30.
      {"Europe/Paris", Jour::Date(2027, 3, 28), 2, 30, Utc(2027, 3, 28, 1, 30)},
      // The southern autumn, and a zone that goes back by half an hour.
      {"Australia/Sydney", Jour::Date(2027, 4, 4), 2, 30, Utc(2027, 4, 3, 15, 30)},
      {"Australia/Lord_Howe", Jour::Date(2027, 4, 4), 1, 45, Utc(2027, 4, 3, 14, 45)},
      // Zones without summer time, on both sides of UTC.
      {"America/Martinique", Jour::Date(2027, 10, 31), 2, 30, Utc(2027, 10, 31, 6, 30)},
      {"Pacific/Pago_Pago", Jour::Date(2027, 10, 31), 2, 30, Utc(2027, 10, 31, 13, 30)},
      {"Pacific/Kiritimati", Jour::Date(2027, 10, 31), 2, 30, Utc(2027, 10, 30, 12, 30)},
  };
  // What may have been asked just before, each in the zone of the case.
  const std::pair<const char*, std::function<void()>> avant[] = {
      {"nothing", [] {}},
      {"a summer time", [] { rivax::MomentLocal(Jour::Date(2027, 7, 1), 12, 0); }},
      {"a winter time", [] { rivax::MomentLocal(Jour::Date(2027, 12, 1), 12, 0); }},
      {"mktime of a summer time", [] { MinuitSelonMktime(2027, 7, 1); }},
      {"mktime of a winter time", [] { MinuitSelonMktime(2027, 12, 1); }},
  };
  for (const Cas& c : cas) {
    testsupport::FuseauHoraire f(c.zone);
    for (const auto& [quoi, demander] : avant) {
      SCOPED_TRACE(std::string(c.zone) + " " + c.jour.Texte() + " " + std::to_string(c.heure) + ":" +
                   std::to_string(c.minute) + ", after " + quoi);
      demander();
      EXPECT_EQ(rivax::MomentLocal(c.jour, c.heure, c.minute), c.attendu);
      demander();
      EXPECT_EQ(rivax::HeureLocale(static_cast<int>(c.jour.Annee()), c.jour.Mois(), c.jour.JourDuMois(), c.heure,
                                   c.minute),
                c.attendu);
    }
  }
}

TEST(Jours, MomentsShownAsADay) {
  const Jour j = Jour::Date(2026, 12, 20);
  EXPECT_EQ(rivax::DebutAffiche(j), Utc(2026, 12, 20));
  EXPECT_EQ(rivax::FinAffiche(j), Utc(2026, 12, 20, 23, 59, 59));
  EXPECT_EQ(rivax::DansLeJourAffiche(Utc(2026, 12, 19, 23), j), Utc(2026, 12, 20));
  EXPECT_EQ(rivax::DansLeJourAffiche(Utc(2026, 12, 20, 8), j), Utc(2026, 12, 20, 8));
  EXPECT_EQ(rivax::DansLeJourAffiche(Utc(2026, 12, 21, 3), j), Utc(2026, 12, 20, 23, 59, 59));
  int64_t r = 7;
  ASSERT_TRUE(rivax::DecalerJoursAffiches(Utc(2026, 3, 28, 10), 2, r));
  EXPECT_EQ(r, Utc(2026, 3, 30, 10));
  EXPECT_FALSE(rivax::DecalerJoursAffiches(INT64_MAX - 10, 1, r));
  EXPECT_EQ(r, Utc(2026, 3, 30, 10)) << "left untouched";
  EXPECT_EQ(rivax::JourAffiche(-1), Jour::Date(1969, 12, 31));
}

// "Now" made into a moment the list shows as the user's day: unchanged where it already
// shows so, else moved to the nearest second of that day.
TEST(Jours, MomentShownAsTheUsersDay) {
  struct Cas {
    const char* zone;
    int64_t maintenant;
    int64_t n;
    int64_t attendu;
  } const cas[] = {
      {"Europe/Paris", Utc(2026, 12, 17, 10), 0, Utc(2026, 12, 17, 10)},
      {"Europe/Paris", Utc(2026, 12, 16, 23, 30), 0, Utc(2026, 12, 17)},        // 00:30 in Paris
      {"Europe/Paris", Utc(2026, 7, 16, 22, 30), 0, Utc(2026, 7, 17)},          // 00:30 in summer
      {"Pacific/Kiritimati", Utc(2026, 12, 16, 20), 0, Utc(2026, 12, 17)},      // 10:00 on the 17th
      {"Pacific/Pago_Pago", Utc(2026, 12, 18, 1), 0, Utc(2026, 12, 17, 23, 59, 59)},  // 14:00 on the 17th
      {"Pacific/Pago_Pago", Utc(2026, 12, 18, 1), 1, Utc(2026, 12, 18, 23, 59, 59)},  // tomorrow
      {"America/Martinique", Utc(2026, 12, 17, 12), 1, Utc(2026, 12, 18, 12)},
  };
  for (const Cas& c : cas) {
    testsupport::FuseauHoraire f(c.zone);
    EXPECT_EQ(rivax::MomentAffiche(c.maintenant, c.n), c.attendu) << c.zone;
  }
}

// A dated note's key stays what bases hold: the UTC day of its day's first local moment.
TEST(Jours, NoteKeysAreTheStoredOnes) {
  struct Cas {
    const char* zone;
    Jour jour;
    int64_t cle;
  } const cas[] = {
      {"Europe/Paris", Jour::Date(2026, 12, 20), Utc(2026, 12, 19)},  // midnight is 23:00 UTC the day before
      {"UTC", Jour::Date(2026, 12, 20), Utc(2026, 12, 20)},
      {"America/Martinique", Jour::Date(2026, 12, 20), Utc(2026, 12, 20)},
      {"Pacific/Kiritimati", Jour::Date(2026, 12, 20), Utc(2026, 12, 19)},
  };
  for (const Cas& c : cas) {
    testsupport::FuseauHoraire f(c.zone);
    EXPECT_EQ(rivax::CleNote(c.jour), c.cle) << c.zone;
  }
  EXPECT_TRUE(rivax::CleNoteValide(rivax::kPremiereCleNote));
  EXPECT_FALSE(rivax::CleNoteValide(rivax::kPremiereCleNote - 1));
  EXPECT_TRUE(rivax::CleNoteValide(rivax::kDerniereCleNote + 86399));
  EXPECT_FALSE(rivax::CleNoteValide(rivax::kDerniereCleNote + 86400));
}

// Paris's clocks, read from any zone: the expected moments are written in UTC from the
// offsets of Paris on those dates (UTC+1 in winter, UTC+2 in summer).
TEST(Jours, ParisClockFromAnyZone) {
  struct Cas {
    int heure, minute, seconde;
    int64_t maintenant, attendu;
  } const cas[] = {
      {12, 3, 4, Utc(2026, 12, 17, 11), Utc(2026, 12, 17, 11, 3, 4)},
      {12, 3, 4, Utc(2026, 7, 1, 10), Utc(2026, 7, 1, 10, 3, 4)},
      {0, 0, 5, Utc(2026, 12, 14, 22, 59, 50), Utc(2026, 12, 14, 23, 0, 5)},        // Paris is already tomorrow
      {23, 59, 50, Utc(2026, 12, 14, 23, 0, 5), Utc(2026, 12, 14, 22, 59, 50)},      // still yesterday
      {2, 40, 0, Utc(2026, 10, 25, 1, 20), Utc(2026, 10, 25, 1, 40)},                // 02:40 twice: the nearer
      {2, 40, 0, Utc(2026, 10, 25, 0, 20), Utc(2026, 10, 25, 0, 40)},
      {3, 10, 0, Utc(2026, 3, 29, 1, 5), Utc(2026, 3, 29, 1, 10)},                   // just after the jump
  };
  for (const char* zone : {"Europe/Paris", "America/Martinique", "UTC", "Pacific/Kiritimati"}) {
    testsupport::FuseauHoraire f(zone);
    for (const Cas& c : cas)
      EXPECT_EQ(rivax::InstantHeureDeParis(c.heure, c.minute, c.seconde, c.maintenant), c.attendu)
          << zone << " " << c.heure << ":" << c.minute;
  }
}
