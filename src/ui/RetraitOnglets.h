#pragma once
// Removing a notebook's pages. Once a screen reader (any AT-SPI listener) has looked at the
// tabs, GTK 3's accessibility layer reads each removed page's tab after the page has left
// the notebook, and prints "gtk_notebook_get_tab_label: assertion 'list != NULL' failed"
// for it: fifteen lines each time the options sheet closes. The pages go the same way here,
// without that one complaint of the toolkit about itself.
#include <cstddef>

class wxNotebook;

namespace rivax {

// Deletes page `page` of `onglets` with its window.
void SupprimerPageOnglet(wxNotebook* onglets, size_t page);
// Deletes every page of `onglets` with their windows (a notebook about to be destroyed).
void SupprimerPagesOnglets(wxNotebook* onglets);

}  // namespace rivax
