#pragma once
// The daily bulletin "Infos du jour": the options sheet over its two pages, "Concours" and
// "Astuce". "Valider" stores the view choice and the next start-up date; "Annuler" nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "options/PropSheetDlg.h"

// "Infos du jour - " and the local date of `maintenant` as dd.mm.yyyy.
std::string TitreInfosDuJour(int64_t maintenant);

// The two pages; "Concours" starts in the formatted view when the options say so.
// `maintenant` gives the current time (seconds); the system clock when empty.
std::vector<CPropSheetDlg::PageApportee> PagesInfosDuJour(CConcList* pConcList, CConfig* pConfig,
                                                         std::function<int64_t()> maintenant = {});
