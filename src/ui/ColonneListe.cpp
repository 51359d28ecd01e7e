#include "ui/ColonneListe.h"

#include <algorithm>

long AjouterColonne(wxListCtrl* liste, const wxString& titre, wxListColumnFormat format, int largeur) {
  // A column of no width is one the list keeps hidden.
  if (largeur <= 0) return liste->AppendColumn(titre, format, 0);
  // The header draws its title between margins of about a character and a half each side.
  const int marges = 3 * liste->GetCharWidth();
  return liste->AppendColumn(titre, format, std::max(largeur, liste->GetTextExtent(titre).x + marges));
}
