#pragma once
// The day reminders' rules: the day's title, the counts of contests ending on or before the
// selected day, and the days of a month that hold a note (shown bold).
#include <cstdint>
#include <string>

#include "platform/Jours.h"

class CConcList;

struct ComptesPenseBete {
  int32_t leJour = 0;  // not done, ending on the selected day
  int32_t avant = 0;   // not done, ending from today up to the selected day
  bool operator==(const ComptesPenseBete&) const = default;
};

// "dimanche 12.11.1972 :" for the day `jour`.
std::string TitrePenseBete(rivax::Jour jour);

// Counts over every contest neither done nor ignored, by the day its end shows as, from
// today (the user's day at `maintenant`) to the selected day `jour`.
ComptesPenseBete CompterPenseBete(const CConcList& base, rivax::Jour jour, int64_t maintenant);
// The counts' two lines, or empty when both are 0.
std::string TexteComptesPenseBete(const ComptesPenseBete& c);

// Bit k-1 set when the k-th day of that month holds a note (month 1..12).
uint32_t JoursAvecNote(const CConcList& base, int annee, int mois);

// The month grid the reminders' calendar shows: six weeks from the Monday on or before the
// first of the month, so parts of the neighbouring months show too, with each week's
// number (ISO 8601: the week holding the year's first Thursday is week 1).
struct JourGrille {
  int annee = 0, mois = 0, jour = 0;
  bool operator==(const JourGrille&) const = default;
};
struct GrilleMois {
  static constexpr int kSemaines = 6;
  JourGrille jours[kSemaines * 7];
  int semaines[kSemaines] = {};
};
GrilleMois GrilleDuMois(int annee, int mois);

// The French name of a month (1..12), as the calendar's heading shows it.
std::string NomMois(int mois);
