/*
 * Creates the model and the panel of the archives page, and returns null for every other page.
 */
#include "options/FabriquePages.h"
#include "options/OptArchivDlg.h"

std::unique_ptr<COptPage> CreerModeleOptionsArchives(PageOptions page, CConcList* pConcList, CConfig* pConfig) {
  if (page != PageOptions::Archives) return nullptr;
  return std::make_unique<COptArchivModele>(pConcList, pConfig);
}

COptPageDlg* CreerPanneauOptionsArchives(wxWindow* parent, COptPage& modele) {
  if (modele.Page() != PageOptions::Archives) return nullptr;
  // The test above justifies the cast: a model whose Page() is Archives must be a
  // COptArchivModele.
  return new COptArchivDlg(parent, static_cast<COptArchivModele&>(modele));
}
