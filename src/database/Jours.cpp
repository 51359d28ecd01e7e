/*
 * Zeroes the local clock fields of a time and converts it back.
 */
#include "database/Jours.h"

#include <ctime>

namespace rivax {

int64_t MinuitLocal(int64_t t) {
  const time_t tt = static_cast<time_t>(t);
  std::tm tm{};
  if (localtime_r(&tt, &tm) == nullptr) return t;
  tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
  // Lets mktime work out whether daylight saving holds at midnight, which can differ from `t`.
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm));
}

}  // namespace rivax
