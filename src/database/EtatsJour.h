#pragma once
// The state of contests on one day, for a pass over a base: the day limits are found once,
// so each contest costs two comparisons of its end time instead of a lookup and calendar
// conversions. Gives exactly what CConcList::GetEtatConcours gives, which uses it.
#include <cstdint>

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
  int64_t m_finTermine;  // an end time before this is on an ended day
  int64_t m_finBientot;  // an end time before this is on a day ending soon
};
