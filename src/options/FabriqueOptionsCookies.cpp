#include "options/FabriquePages.h"

// No page of this group is built yet: their tabs stay empty.
std::unique_ptr<COptPage> CreerModeleOptionsCookies(PageOptions, CConcList*, CConfig*) { return nullptr; }

COptPageDlg* CreerPanneauOptionsCookies(wxWindow*, COptPage&) { return nullptr; }
