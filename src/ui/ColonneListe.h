#pragma once
// Report-list columns whose width is never less than their title needs: the widths the
// lists are laid out with suit short titles in a small font, and a wider theme font would
// cut them off. A column given no width stays hidden.
#include <wx/listctrl.h>

long AjouterColonne(wxListCtrl* liste, const wxString& titre, wxListColumnFormat format, int largeur);
