#include "database/EtatsJour.h"

#include "database/Concours.h"
#include "platform/Jours.h"

namespace {
constexpr int64_t kJour = 86400;
}  // namespace

// A contest's end day is the UTC date of its end time, taken as that date's local midnight,
// and compared with local midnights. Local midnights follow the order of their dates, so
// "end day before the local day D" is "end time before 0:00 UTC of D", and "end day at most
// the local day of X" is "end time before 0:00 UTC of the day after X's local date".
CEtatsJour::CEtatsJour(int64_t nbJours, int64_t maintenant) {
  const int64_t aujourdhui = rivax::MinuitLocal(maintenant);
  m_finTermine = rivax::DebutJourUTCDuJourLocal(aujourdhui);
  m_finBientot = rivax::DebutJourUTCDuJourLocal(aujourdhui + nbJours * kJour) + kJour;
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
