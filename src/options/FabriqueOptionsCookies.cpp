/*
 * Makes the model, then the window, of the Cookies, Raccourcis and AideMemoire pages. Both
 * functions switch on the page value, so a page handled in one needs its case in the other.
 */
#include "options/FabriquePages.h"
#include "options/OptCookiesDlg.h"
#include "options/OptLegendeDlg.h"
#include "options/OptRaccourcisDlg.h"

std::unique_ptr<COptPage> CreerModeleOptionsCookies(PageOptions page, CConcList* pConcList, CConfig* pConfig) {
  switch (page) {
    case PageOptions::Cookies: return std::make_unique<COptCookiesModele>(pConcList, pConfig);
    case PageOptions::Raccourcis: return std::make_unique<COptRaccourcisModele>(pConcList, pConfig);
    case PageOptions::AideMemoire: return std::make_unique<COptLegendeModele>(pConfig);
    default: return nullptr;
  }
}

COptPageDlg* CreerPanneauOptionsCookies(wxWindow* parent, COptPage& modele) {
  switch (modele.Page()) {
    // The cast is not checked at run time: it relies on Page() giving the value under which the
    // model above was made.
    case PageOptions::Cookies: return new COptCookiesDlg(parent, static_cast<COptCookiesModele&>(modele));
    case PageOptions::Raccourcis: return new COptRaccourcisDlg(parent, static_cast<COptRaccourcisModele&>(modele));
    case PageOptions::AideMemoire: return new COptLegendeDlg(parent, static_cast<COptLegendeModele&>(modele));
    default: return nullptr;
  }
}
