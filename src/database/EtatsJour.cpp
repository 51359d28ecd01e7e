#include "database/EtatsJour.h"

#include <algorithm>

#include "database/Concours.h"
#include "platform/Jours.h"

// A contest's end day is the day its end shows as, compared with the user's today. Days
// shown run from 0:00 to 23:59:59 UTC, so "ended" is "end time before the first moment
// shown as today", and "ending soon" is "end time before the first moment shown as the day
// after the last day counted".
CEtatsJour::CEtatsJour(int64_t nbJours, int64_t maintenant) {
  // Far beyond any date a base holds, and no arithmetic overflows.
  constexpr int64_t kJoursMax = int64_t{1} << 32;
  const rivax::Jour aujourdhui = rivax::JourLocal(maintenant);
  m_finTermine = rivax::DebutAffiche(aujourdhui);
  m_finBientot = rivax::DebutAffiche(aujourdhui + std::clamp(nbJours, -kJoursMax, kJoursMax) + 1);
}

EtatConcours CEtatsJour::Etat(const CConcours& c) const {
  EtatConcours e;
  e.fait = (c.m_flags & CONC_FAIT) != 0;
  e.ignore = (c.m_flags & CONC_IGNORE) != 0;
  e.journalier = (c.m_flags & CONC_JOURNALIER) != 0;
  e.termine = c.m_fin < m_finTermine;
  e.bientotFini = c.m_fin < m_finBientot;
  return e;
}
