#include "tools/InfoJourConcours.h"

#include <ctime>
#include <utility>

#include "app/Config.h"
#include "database/ConcList.h"
#include "platform/Jours.h"

CInfoJourConcours::CInfoJourConcours(CConcList* pConcList, CConfig* pConfig, std::function<int64_t()> maintenant)
    : COptPage("Concours", pConcList, pConfig), m_maintenant(std::move(maintenant)) {
  m_bNePlusAfficher = pConfig && pConfig->m_dateProchaineAlerte > rivax::MinuitLocal(Maintenant());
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
  const int64_t aujourdhui = rivax::MinuitLocal(Maintenant());
  // Tomorrow's midnight, not today's plus 24 hours: a day lasts 23 or 25 hours when the
  // clocks change, and the start-up compares against the real midnight.
  m_pConfig->m_dateProchaineAlerte = m_bNePlusAfficher ? rivax::MinuitLocal(aujourdhui + 36 * 3600) : aujourdhui;
}
