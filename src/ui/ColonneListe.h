#pragma once
// Report-list columns whose width is never less than their title needs: the widths the
// lists are laid out with suit short titles in a small font, and a wider theme font would
// cut them off. A column given no width stays hidden.
#include <cstddef>
#include <functional>
#include <string>

#include <wx/listctrl.h>

long AjouterColonne(wxListCtrl* liste, const wxString& titre, wxListColumnFormat format, int largeur);

// The width a column needs to show the widest of `nb` texts (cp1252) whole, with the cell's
// margins; 0 when there is none. Only the longest texts are measured: a base may hold
// thousands of sites.
int LargeurDesTextes(const wxListCtrl* liste, size_t nb, const std::function<const std::string&(size_t)>& texte);
