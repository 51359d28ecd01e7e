/*
 * Creates the models and panels of the two account pages; any other page gives null, which the
 * caller must expect.
 */
#include "options/FabriquePages.h"
#include "options/OptLoginDlg.h"
#include "options/OptLoginTireluneDlg.h"

std::unique_ptr<COptPage> CreerModeleOptionsComptes(PageOptions page, CConcList* pConcList, CConfig* pConfig) {
  switch (page) {
    case PageOptions::CompteTirelune: return std::make_unique<COptLoginTireluneModele>(pConcList, pConfig);
    case PageOptions::Logins: return std::make_unique<COptLoginModele>(pConcList, pConfig);
    default: return nullptr;
  }
}

COptPageDlg* CreerPanneauOptionsComptes(wxWindow* parent, COptPage& modele) {
  // The casts are unchecked: each model must report the page it was created for above, so both
  // switches have to change together.
  switch (modele.Page()) {
    case PageOptions::CompteTirelune:
      return new COptLoginTireluneDlg(parent, static_cast<COptLoginTireluneModele&>(modele));
    case PageOptions::Logins: return new COptLoginDlg(parent, static_cast<COptLoginModele&>(modele));
    default: return nullptr;
  }
}
