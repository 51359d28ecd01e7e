#include "platform/Jours.h"

#include <ctime>

namespace rivax {
namespace {

int64_t Minuit(std::tm tm) {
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
  std::tm tm{};
  tm.tm_year = annee - 1900;
  tm.tm_mon = mois - 1;
  tm.tm_mday = jour;
  tm.tm_hour = heure;
  tm.tm_min = minute;
  tm.tm_sec = seconde;
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm));
}

int64_t DebutJourUTC(int annee, int mois, int jour) {
  std::tm tm{};
  tm.tm_year = annee - 1900;
  tm.tm_mon = mois - 1;
  tm.tm_mday = jour;
  return static_cast<int64_t>(timegm(&tm));
}

}  // namespace rivax
