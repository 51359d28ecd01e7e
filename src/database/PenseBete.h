#pragma once
// Dated notes ("pense-bête"): at most one text per day, the day being the note's
// time rounded down to a whole multiple of 86,400 seconds (its UTC day).
#include <cstdint>
#include <map>
#include <string>

constexpr int64_t SECONDES_PAR_JOUR = 86400;

// Day -> text, texts without leading or trailing blanks.
using CPenseBetes = std::map<int64_t, std::string>;

// The calendar a note may sit in: from 1 January of year 1 to 31 December 9999, UTC.
constexpr int64_t PREMIER_JOUR_PENSE_BETE = -62135596800;
constexpr int64_t DERNIER_JOUR_PENSE_BETE = 253402214400;

// True when the time falls on a day of that calendar.
constexpr bool JourPenseBeteValide(int64_t date) {
  return date >= PREMIER_JOUR_PENSE_BETE && date < DERNIER_JOUR_PENSE_BETE + SECONDES_PAR_JOUR;
}

// The start of the UTC day of a time; a time outside the calendar gives its nearest end,
// so the arithmetic never leaves 64 bits.
constexpr int64_t JourPenseBete(int64_t date) {
  if (date < PREMIER_JOUR_PENSE_BETE) return PREMIER_JOUR_PENSE_BETE;
  if (date > DERNIER_JOUR_PENSE_BETE) return DERNIER_JOUR_PENSE_BETE;
  int64_t jours = date / SECONDES_PAR_JOUR;
  if (date % SECONDES_PAR_JOUR < 0) --jours;
  return jours * SECONDES_PAR_JOUR;
}
