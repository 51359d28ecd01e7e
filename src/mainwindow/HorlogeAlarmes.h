#pragma once
// When the user's alarms ring: at a time of day in minutes after local midnight, by the
// wall clock, so that a daily alarm keeps its hour across a change of summer time.
#include <cstdint>

namespace rivax {

// The time (seconds since 1970) an alarm set for `heureMinutes` next rings, seen at
// `maintenant`: the first moment after now at which the clock shows that time, however
// close. An alarm for the current minute rings at once (returns `maintenant`); one for
// an earlier minute rings tomorrow. A time the clock shows twice (when it goes back) is
// its first showing, so a daily alarm rings once that day. With `apresSonnerie` (the
// alarm has just rung) the current minute is over for it: the answer is always in the
// next 23 to 25 hours, at the same wall-clock time.
int64_t ProchaineSonnerie(int32_t heureMinutes, int64_t maintenant, bool apresSonnerie);

// Milliseconds from `maintenant` to that time.
int64_t DelaiAlarmeMs(int32_t heureMinutes, int64_t maintenant, bool apresSonnerie);

}  // namespace rivax
