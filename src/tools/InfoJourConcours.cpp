/*
 * Carries the bulletin page's choices to and from the configuration, with one replaceable clock
 * deciding what "today" is when the page opens, builds the bulletin and stores its settings.
 */
#include "tools/InfoJourConcours.h"

#include <ctime>
#include <utility>

#include "app/Config.h"
#include "database/ConcList.h"
#include "platform/Jours.h"

CInfoJourConcours::CInfoJourConcours(CConcList* pConcList, CConfig* pConfig, std::function<int64_t()> maintenant)
    : COptPage("Concours", pConcList, pConfig), m_maintenant(std::move(maintenant)) {
  // Compares days, not times: a stored date of tomorrow ticks the box, one of today leaves it
  // clear.
  m_bNePlusAfficher =
      pConfig && rivax::JourLocal(pConfig->m_dateProchaineAlerte) > rivax::JourLocal(Maintenant());
}

int64_t CInfoJourConcours::Maintenant() const {
  return m_maintenant ? m_maintenant() : static_cast<int64_t>(std::time(nullptr));
}

BulletinJour CInfoJourConcours::Construire() const {
  if (!m_pConcList || !m_pConfig) return {};
  BulletinOptions options;
  options.dernierJour = m_pConfig->m_alertDernierJour;
  options.journaliers = m_pConfig->m_alertJournaliers;
  options.penseBete = m_pConfig->m_alertPenseBete;
  options.offsetDLP = m_pConfig->m_offsetDLP;
  return ConstruireBulletin(*m_pConcList, options, Maintenant());
}

void CInfoJourConcours::Ecrire() {
  if (!m_pConfig) return;
  m_pConfig->m_affRTF = m_bMiseEnForme;
  // The first moment of tomorrow, or of today: the start-up compares its day with today.
  const rivax::Jour aujourdhui = rivax::JourLocal(Maintenant());
  // Stored as a day's start, so reopening the page the same day finds the box as it was left.
  m_pConfig->m_dateProchaineAlerte = rivax::DebutJour(m_bNePlusAfficher ? aujourdhui + 1 : aujourdhui);
}
