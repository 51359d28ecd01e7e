#include "platform/Jours.h"

#include <ctime>

namespace rivax {
namespace {

// A calendar moment for mktime, daylight saving left to the system.
std::tm Moment(int annee, int mois, int jour, int heure, int minute, int seconde) {
  std::tm tm{};
  tm.tm_year = annee - 1900;
  tm.tm_mon = mois - 1;
  tm.tm_mday = jour;
  tm.tm_hour = heure;
  tm.tm_min = minute;
  tm.tm_sec = seconde;
  tm.tm_isdst = -1;
  return tm;
}

// Local midnight of a calendar date. mktime gives it, but with no TZ in the environment
// the C library looks at the zone file again on every call, which a pass over a large
// base pays 100,000 times; so the midnight is found from the day's noon offset through
// localtime_r, and mktime decides only where that guess is wrong (a change of offset
// between midnight and noon, or a day that has no midnight).
int64_t Minuit(std::tm tm) {
  std::tm midi = Moment(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, 12, 0, 0);
  const time_t tMidi = timegm(&midi);  // also puts the date in its normal form
  std::tm local{};
  if (tMidi != static_cast<time_t>(-1) && localtime_r(&tMidi, &local)) {
    const time_t essai = tMidi - 12 * 3600 - local.tm_gmtoff;
    const time_t veille = essai - 1;
    std::tm verif{}, avant{};
    // The guess is 00:00 of that date, and the second before it is still the day before
    // (not a midnight that comes twice when the clocks go back at 01:00).
    if (localtime_r(&essai, &verif) && verif.tm_year == midi.tm_year && verif.tm_mon == midi.tm_mon &&
        verif.tm_mday == midi.tm_mday && verif.tm_hour == 0 && verif.tm_min == 0 && verif.tm_sec == 0 &&
        localtime_r(&veille, &avant) && avant.tm_mday != verif.tm_mday)
      return static_cast<int64_t>(essai);
  }
  tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm));
}


}  // namespace

int64_t MinuitLocal(int64_t t) {
  const time_t tt = static_cast<time_t>(t);
  std::tm tm{};
  if (localtime_r(&tt, &tm) == nullptr) return t;
  return Minuit(tm);
}

int64_t JourFinLocal(int64_t t) {
  const time_t tt = static_cast<time_t>(t);
  std::tm tm{};
  if (gmtime_r(&tt, &tm) == nullptr) return t;
  return Minuit(tm);
}

int64_t HeureLocale(int annee, int mois, int jour, int heure, int minute, int seconde) {
  std::tm tm = Moment(annee, mois, jour, heure, minute, seconde);
  return static_cast<int64_t>(std::mktime(&tm));
}

bool HeureLocaleExacte(int annee, int mois, int jour, int heure, int minute, int seconde, int64_t& t) {
  std::tm tm = Moment(annee, mois, jour, heure, minute, seconde);
  const time_t local = std::mktime(&tm);
  if (local == static_cast<time_t>(-1) || tm.tm_year != annee - 1900 || tm.tm_mon != mois - 1 || tm.tm_mday != jour)
    return false;
  t = static_cast<int64_t>(local);
  return true;
}

int64_t DebutJourUTC(int annee, int mois, int jour) {
  std::tm tm{};
  tm.tm_year = annee - 1900;
  tm.tm_mon = mois - 1;
  tm.tm_mday = jour;
  return static_cast<int64_t>(timegm(&tm));
}

bool DebutJourUTCExact(int annee, int mois, int jour, int64_t& t) {
  std::tm tm{};
  tm.tm_year = annee - 1900;
  tm.tm_mon = mois - 1;
  tm.tm_mday = jour;
  const time_t utc = timegm(&tm);  // puts the date in its normal form
  if (utc == static_cast<time_t>(-1) || tm.tm_year != annee - 1900 || tm.tm_mon != mois - 1 || tm.tm_mday != jour)
    return false;
  t = static_cast<int64_t>(utc);
  return true;
}

int64_t DansLeJourAffiche(int64_t t, int annee, int mois, int jour) {
  const int64_t debut = DebutJourUTC(annee, mois, jour);
  if (t < debut) return debut;
  if (t > debut + 86399) return debut + 86399;
  return t;
}

int64_t DebutJourUTCDuJourLocal(int64_t t) {
  const time_t tt = static_cast<time_t>(t);
  std::tm tm{};
  if (localtime_r(&tt, &tm) == nullptr) return t;
  return DebutJourUTC(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

}  // namespace rivax
