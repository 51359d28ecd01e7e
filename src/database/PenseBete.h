#pragma once
// Dated notes ("pense-bête"): at most one text per day, the day being the note's
// time rounded down to a whole multiple of 86,400 seconds (its UTC day).
#include <cstdint>
#include <map>
#include <string>

constexpr int64_t SECONDES_PAR_JOUR = 86400;

// Day -> text, texts without leading or trailing blanks.
using CPenseBetes = std::map<int64_t, std::string>;

// The start of the UTC day of a time.
constexpr int64_t JourPenseBete(int64_t date) {
  int64_t jours = date / SECONDES_PAR_JOUR;
  if (date % SECONDES_PAR_JOUR < 0) --jours;
  return jours * SECONDES_PAR_JOUR;
}
