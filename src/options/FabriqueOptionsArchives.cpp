#include "options/FabriquePages.h"

// No page of this group is built yet: their tabs stay empty.
std::unique_ptr<COptPage> CreerModeleOptionsArchives(PageOptions, CConcList*, CConfig*) { return nullptr; }

COptPageDlg* CreerPanneauOptionsArchives(wxWindow*, COptPage&) { return nullptr; }
