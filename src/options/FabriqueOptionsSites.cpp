#include "options/FabriquePages.h"

// No page of this group is built yet: their tabs stay empty.
std::unique_ptr<COptPage> CreerModeleOptionsSites(PageOptions, CConcList*, CConfig*) { return nullptr; }

COptPageDlg* CreerPanneauOptionsSites(wxWindow*, COptPage&) { return nullptr; }
