#pragma once
// Calendar days of the base operations: today as the local date at 0:00.
#include <cstdint>

namespace rivax {

// Local midnight of the local calendar day of `t` (seconds since 1970).
int64_t MinuitLocal(int64_t t);

}  // namespace rivax
