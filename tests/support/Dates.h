#pragma once
// Moments for date tests, which run under TZ=Europe/Paris unless a test says otherwise.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <ostream>
#include <string>

#include "platform/Jours.h"

namespace rivax {
// A day in a failed check reads as its date.
inline void PrintTo(Jour j, std::ostream* os) { *os << j.Texte(); }
}  // namespace rivax

namespace testsupport {

// The length of a UTC day, for tests that step through stored times day by day.
constexpr int64_t kJourSecondes = 24 * 3600;

// Seconds since 1970 of a local time of the test's time zone.
inline int64_t Local(int annee, int mois, int jour, int heure = 0, int minute = 0, int seconde = 0) {
  return rivax::HeureLocale(annee, mois, jour, heure, minute, seconde);
}

// Seconds since 1970 of a UTC time.
inline int64_t Utc(int annee, int mois, int jour, int heure = 0, int minute = 0, int seconde = 0) {
  return rivax::DebutJourUTC(annee, mois, jour) + heure * 3600 + minute * 60 + seconde;
}

// The day the contest list shows for a moment: its UTC date, as "2026.12.20".
inline std::string JourAffiche(int64_t t) {
  const time_t tt = static_cast<time_t>(t);
  std::tm tm{};
  if (!gmtime_r(&tt, &tm)) return {};
  char texte[40];
  std::snprintf(texte, sizeof texte, "%04d.%02d.%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return texte;
}

// Local midnight of a calendar date as mktime gives it: the reference the days module is
// held to.
inline int64_t MinuitSelonMktime(int annee, int mois, int jour) {
  std::tm t{};
  t.tm_year = annee - 1900;
  t.tm_mon = mois - 1;
  t.tm_mday = jour;
  t.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&t));
}

// Runs the test body in another time zone, then gives the process its own back (an unset
// TZ stays unset, an empty one stays empty).
class FuseauHoraire {
 public:
  explicit FuseauHoraire(const char* tz) {
    if (const char* ancien = std::getenv("TZ")) m_ancien = ancien, m_avait = true;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~FuseauHoraire() {
    if (m_avait) setenv("TZ", m_ancien.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  FuseauHoraire(const FuseauHoraire&) = delete;
  FuseauHoraire& operator=(const FuseauHoraire&) = delete;

 private:
  std::string m_ancien;
  bool m_avait = false;
};

}  // namespace testsupport
