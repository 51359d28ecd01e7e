/*
 * Makes the model and window of the Sites page alone, testing the page value first so that the
 * cast is reached only for that page.
 */
#include "options/FabriquePages.h"
#include "options/OptSitesDlg.h"

std::unique_ptr<COptPage> CreerModeleOptionsSites(PageOptions page, CConcList* pConcList, CConfig* pConfig) {
  if (page != PageOptions::Sites) return nullptr;
  return std::make_unique<COptSitesModele>(pConcList, pConfig);
}

COptPageDlg* CreerPanneauOptionsSites(wxWindow* parent, COptPage& modele) {
  if (modele.Page() != PageOptions::Sites) return nullptr;
  return new COptSitesDlg(parent, static_cast<COptSitesModele&>(modele));
}
