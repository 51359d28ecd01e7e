#pragma once
// Moments for date tests, which run under TZ=Europe/Paris unless a test says otherwise.
#include <cstdint>

#include "platform/Jours.h"

namespace testsupport {

// Seconds since 1970 of a local time of the test's time zone.
inline int64_t Local(int annee, int mois, int jour, int heure = 0, int minute = 0, int seconde = 0) {
  return rivax::HeureLocale(annee, mois, jour, heure, minute, seconde);
}

// Seconds since 1970 of a UTC time.
inline int64_t Utc(int annee, int mois, int jour, int heure = 0, int minute = 0, int seconde = 0) {
  return rivax::DebutJourUTC(annee, mois, jour) + heure * 3600 + minute * 60 + seconde;
}

}  // namespace testsupport
