#pragma once
// Dated notes ("pense-bête"): at most one text per day, stored under the key the calendar
// module makes of the day (rivax::CleNote).
#include <cstdint>
#include <map>
#include <string>

#include "platform/Jours.h"

// Key -> text, texts without leading or trailing blanks.
using CPenseBetes = std::map<int64_t, std::string>;

// The calendar a note may sit in: from 1 January of year 1 to 31 December 9999, UTC.
constexpr int64_t PREMIER_JOUR_PENSE_BETE = rivax::kPremiereCleNote;
constexpr int64_t DERNIER_JOUR_PENSE_BETE = rivax::kDerniereCleNote;
