/*
 * Makes the model, then the window, of the General, Outils and Internet pages, the second function
 * finding the window's class from the model's own page value.
 */
#include "options/FabriquePages.h"
#include "options/OptInternetDlg.h"
#include "options/OptListeDlg.h"
#include "options/OptToolsDlg.h"

std::unique_ptr<COptPage> CreerModeleOptionsGenerales(PageOptions page, CConcList* pConcList, CConfig* pConfig) {
  switch (page) {
    case PageOptions::General: return std::make_unique<COptListeModele>(pConcList, pConfig);
    case PageOptions::Outils: return std::make_unique<COptToolsModele>(pConcList, pConfig);
    case PageOptions::Internet: return std::make_unique<COptInternetModele>(pConcList, pConfig);
    default: return nullptr;
  }
}

COptPageDlg* CreerPanneauOptionsGenerales(wxWindow* parent, COptPage& modele) {
  switch (modele.Page()) {
    // The model comes back in a unique_ptr but the window as a bare pointer, because wxWidgets has
    // the parent window delete its children.
    case PageOptions::General: return new COptListeDlg(parent, static_cast<COptListeModele&>(modele));
    case PageOptions::Outils: return new COptToolsDlg(parent, static_cast<COptToolsModele&>(modele));
    case PageOptions::Internet: return new COptInternetDlg(parent, static_cast<COptInternetModele&>(modele));
    default: return nullptr;
  }
}
