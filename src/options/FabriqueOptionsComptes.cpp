#include "options/FabriquePages.h"

// No page of this group is built yet: their tabs stay empty.
std::unique_ptr<COptPage> CreerModeleOptionsComptes(PageOptions, CConcList*, CConfig*) { return nullptr; }

COptPageDlg* CreerPanneauOptionsComptes(wxWindow*, COptPage&) { return nullptr; }
