#pragma once
// Times for the list tests, which run in Europe/Paris.
#include <cstdint>
#include <ctime>

namespace testliste {

// Local time of the test time zone.
inline int64_t Local(int a, int m, int j, int h = 0, int mi = 0) {
  std::tm tm{};
  tm.tm_year = a - 1900;
  tm.tm_mon = m - 1;
  tm.tm_mday = j;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm));
}

// A UTC time.
inline int64_t Utc(int a, int m, int j, int h = 0, int mi = 0) {
  std::tm tm{};
  tm.tm_year = a - 1900;
  tm.tm_mon = m - 1;
  tm.tm_mday = j;
  tm.tm_hour = h;
  tm.tm_min = mi;
  return static_cast<int64_t>(timegm(&tm));
}

}  // namespace testliste
