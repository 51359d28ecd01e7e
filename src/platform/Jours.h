#pragma once
// Calendar days. The program mixes two readings of a day on purpose: "today" is the local
// calendar date, while a contest's end day is the UTC calendar date of its end time; both
// are compared as local midnights. Every such computation goes through here.
#include <cstdint>

namespace rivax {

// Local midnight of the local calendar day of `t` (seconds since 1970).
int64_t MinuitLocal(int64_t t);

// Local midnight of the UTC calendar date of `t`.
int64_t JourFinLocal(int64_t t);

// Local time of a calendar moment; days beyond a month's end roll over into the next
// month. -1 when the system cannot represent it.
int64_t HeureLocale(int annee, int mois, int jour, int heure = 0, int minute = 0, int seconde = 0);

// Local time of a calendar moment read from outside, whose date must exist as given: false,
// and `t` untouched, for a date the calendar lacks (31 February) or a moment the system
// cannot represent. The clock time may move with a change of offset; the date may not.
bool HeureLocaleExacte(int annee, int mois, int jour, int heure, int minute, int seconde, int64_t& t);

// 0:00 UTC of a calendar date.
int64_t DebutJourUTC(int annee, int mois, int jour);

// 0:00 UTC of a calendar date read from outside, which must exist as given: false, and `t`
// untouched, for a date the calendar lacks (31 February).
bool DebutJourUTCExact(int annee, int mois, int jour, int64_t& t);

// A moment given to a day read from outside (a file's date, a listing's): `t`, the moment
// the reader makes of that day in local time, moved the least needed to fall within the
// UTC calendar date annee-mois-jour, the day the list shows. Where the zone's offset
// already puts `t` on that date (as in Paris for the readers' moments), `t` is unchanged.
int64_t DansLeJourAffiche(int64_t t, int annee, int mois, int jour);

// 0:00 UTC of the local calendar date of `t`. An end day (JourFinLocal) falls before the
// local day of `t` exactly when the end time is before this moment.
int64_t DebutJourUTCDuJourLocal(int64_t t);

}  // namespace rivax
