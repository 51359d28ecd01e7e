/*
 * Supplies the options sheet with what the daily bulletin needs: a dated title, and two page
 * models each paired with the function that makes its window.
 */
#include "tools/InfosDuJour.h"

#include <ctime>
#include <memory>
#include <utility>

#include "app/Config.h"
#include "platform/Jours.h"
#include "tools/InfoJourConcours.h"
#include "tools/InfoJourConcoursDlg.h"
#include "tools/InfoJourTooltipDlg.h"

std::string TitreInfosDuJour(int64_t maintenant) {
  return "Infos du jour - " + rivax::JourLocal(maintenant).TexteJourMoisAnnee(".");
}

std::vector<CPropSheetDlg::PageApportee> PagesInfosDuJour(CConcList* pConcList, CConfig* pConfig,
                                                         std::function<int64_t()> maintenant) {
  auto concours = std::make_unique<CInfoJourConcours>(pConcList, pConfig, std::move(maintenant));
  // Set before the move below, which leaves `concours` null. With a null `pConfig` the page starts
  // in the plain view.
  concours->m_bMiseEnForme = pConfig && pConfig->m_affRTF;
  std::vector<CPropSheetDlg::PageApportee> pages;
  pages.push_back({std::move(concours), CreerInfoJourConcoursDlg});
  pages.push_back({std::make_unique<COptPage>("Astuce", nullptr, nullptr), CreerInfoJourTooltipDlg});
  return pages;
}
