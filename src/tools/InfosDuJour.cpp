#include "tools/InfosDuJour.h"

#include <ctime>
#include <memory>
#include <utility>

#include "app/Config.h"
#include "tools/InfoJourConcours.h"
#include "tools/InfoJourConcoursDlg.h"
#include "tools/InfoJourTooltipDlg.h"

std::string TitreInfosDuJour(int64_t maintenant) {
  const std::time_t t = static_cast<std::time_t>(maintenant);
  std::tm tm{};
  char date[32] = "";
  if (localtime_r(&t, &tm)) std::strftime(date, sizeof date, "%d.%m.%Y", &tm);
  return std::string("Infos du jour - ") + date;
}

std::vector<CPropSheetDlg::PageApportee> PagesInfosDuJour(CConcList* pConcList, CConfig* pConfig,
                                                         std::function<int64_t()> maintenant) {
  auto concours = std::make_unique<CInfoJourConcours>(pConcList, pConfig, std::move(maintenant));
  concours->m_bMiseEnForme = pConfig && pConfig->m_affRTF;
  std::vector<CPropSheetDlg::PageApportee> pages;
  pages.push_back({std::move(concours), CreerInfoJourConcoursDlg});
  pages.push_back({std::make_unique<COptPage>("Astuce", nullptr, nullptr), CreerInfoJourTooltipDlg});
  return pages;
}
