#pragma once
// Times for the list tests, which run in Europe/Paris.
#include "support/Dates.h"

namespace testliste {
using testsupport::Local;
using testsupport::Utc;
}  // namespace testliste
