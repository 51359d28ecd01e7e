#include "options/FabriquePages.h"

// No page of this group is built yet: their tabs stay empty.
std::unique_ptr<COptPage> CreerModeleOptionsConcours(PageOptions, CConcList*, CConfig*) { return nullptr; }

COptPageDlg* CreerPanneauOptionsConcours(wxWindow*, COptPage&) { return nullptr; }
