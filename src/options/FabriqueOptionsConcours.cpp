/*
 * Creates the models and panels of five option pages about contests, in two steps: the model from
 * the page value, then the panel from an existing model. Both functions return null for a page
 * that is not theirs.
 */
#include "options/FabriquePages.h"
#include "options/OptAlertesDlg.h"
#include "options/OptGo2UrlDlg.h"
#include "options/OptIPDlg.h"
#include "options/OptQSDlg.h"
#include "options/OptRechDlg.h"

std::unique_ptr<COptPage> CreerModeleOptionsConcours(PageOptions page, CConcList* pConcList, CConfig* pConfig) {
  // The caller owns the model through the unique_ptr. A page added here needs its panel in the
  // switch below, or its model would get none.
  switch (page) {
    case PageOptions::Concours: return std::make_unique<COptGo2UrlModele>(pConcList, pConfig);
    case PageOptions::ConcoursSpeciaux: return std::make_unique<COptQSModele>(pConcList, pConfig);
    case PageOptions::Alertes: return std::make_unique<COptAlertesModele>(pConcList, pConfig);
    case PageOptions::Recherche: return std::make_unique<COptRechModele>(pConcList, pConfig);
    case PageOptions::AdresseIP: return std::make_unique<COptIPModele>(pConcList, pConfig);
    default: return nullptr;
  }
}

COptPageDlg* CreerPanneauOptionsConcours(wxWindow* parent, COptPage& modele) {
  // The page reported by the model selects the type for static_cast, which checks nothing at run
  // time. A model reporting the page of another class would be used as the wrong type.
  switch (modele.Page()) {
    case PageOptions::Concours: return new COptGo2UrlDlg(parent, static_cast<COptGo2UrlModele&>(modele));
    case PageOptions::ConcoursSpeciaux: return new COptQSDlg(parent, static_cast<COptQSModele&>(modele));
    case PageOptions::Alertes: return new COptAlertesDlg(parent, static_cast<COptAlertesModele&>(modele));
    case PageOptions::Recherche: return new COptRechDlg(parent, static_cast<COptRechModele&>(modele));
    case PageOptions::AdresseIP: return new COptIPDlg(parent, static_cast<COptIPModele&>(modele));
    default: return nullptr;
  }
}
