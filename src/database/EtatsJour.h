#pragma once
// The state of contests on one day, for a pass over a base: the days are found once, so
// each contest costs the day its end shows as and two comparisons of days instead of a
// lookup and calendar conversions. Gives exactly what CConcList::GetEtatConcours gives,
// which uses it.
#include <cstdint>

#include "platform/Jours.h"

class CConcours;

struct EtatConcours {
  bool fait = false, ignore = false, bientotFini = false, termine = false, journalier = false;
};

class CEtatsJour {
 public:
  // The day of `maintenant`; ending soon means ending within `nbJours` days after it.
  CEtatsJour(int64_t nbJours, int64_t maintenant);
  EtatConcours Etat(const CConcours& c) const;

 private:
  rivax::Jour m_aujourdhui;   // an end shown before this day has ended
  rivax::Jour m_finBientot;  // an end shown before this day ends soon
};
