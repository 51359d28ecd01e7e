#include "mainwindow/HorlogeAlarmes.h"

#include <ctime>

namespace rivax {

namespace {
// Local time of `jour`'s date plus `joursEnPlus` days at hh:mm:00, by the wall clock.
int64_t HeureLocale(int64_t jour, int joursEnPlus, int32_t heureMinutes) {
  const time_t t = static_cast<time_t>(jour);
  std::tm tm{};
  localtime_r(&t, &tm);
  tm.tm_mday += joursEnPlus;
  tm.tm_hour = heureMinutes / 60;
  tm.tm_min = heureMinutes % 60;
  tm.tm_sec = 0;
  tm.tm_isdst = -1;
  return static_cast<int64_t>(mktime(&tm));
}
}  // namespace

int64_t ProchaineSonnerie(int32_t heureMinutes, int64_t maintenant, bool apresSonnerie) {
  if (heureMinutes < 0) heureMinutes = 0;
  heureMinutes %= 1440;
  const int64_t aujourdhui = HeureLocale(maintenant, 0, heureMinutes);
  if (!apresSonnerie) {
    if (aujourdhui <= maintenant && maintenant < aujourdhui + 60) return maintenant;
    if (aujourdhui > maintenant) return aujourdhui;
  } else if (aujourdhui > maintenant + 60) {
    // Rung early by a few moments: still today's time would ring it twice.
    return aujourdhui;
  }
  for (int j = 1; j <= 2; ++j) {
    const int64_t t = HeureLocale(maintenant, j, heureMinutes);
    if (t > maintenant + 60) return t;
  }
  return maintenant + 86400;
}

int64_t DelaiAlarmeMs(int32_t heureMinutes, int64_t maintenant, bool apresSonnerie) {
  return (ProchaineSonnerie(heureMinutes, maintenant, apresSonnerie) - maintenant) * 1000;
}

}  // namespace rivax
