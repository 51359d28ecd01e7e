#include "database/EtatsJour.h"

#include <algorithm>

#include "database/Concours.h"
#include "platform/Jours.h"

// A contest's end day is the day its end shows as, compared with the user's today: "ended"
// is "shown before today", "ending soon" is "shown before the day after the last day
// counted".
CEtatsJour::CEtatsJour(int64_t nbJours, int64_t maintenant) {
  // Far beyond any date a base holds, and no arithmetic overflows.
  constexpr int64_t kJoursMax = int64_t{1} << 32;
  m_aujourdhui = rivax::JourLocal(maintenant);
  m_finBientot = m_aujourdhui + std::clamp(nbJours, -kJoursMax, kJoursMax) + 1;
}

EtatConcours CEtatsJour::Etat(const CConcours& c) const {
  EtatConcours e;
  e.fait = (c.m_flags & CONC_FAIT) != 0;
  e.ignore = (c.m_flags & CONC_IGNORE) != 0;
  e.journalier = (c.m_flags & CONC_JOURNALIER) != 0;
  const rivax::Jour fin = rivax::JourAffiche(c.m_fin);
  e.termine = fin < m_aujourdhui;
  e.bientotFini = fin < m_finBientot;
  return e;
}
