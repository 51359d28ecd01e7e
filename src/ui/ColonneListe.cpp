#include "ui/ColonneListe.h"

#include <algorithm>

long AjouterColonne(wxListCtrl* liste, const wxString& titre, wxListColumnFormat format, int largeur) {
  // The header draws its title between margins of about a character and a half each side.
  const int marges = 3 * liste->GetCharWidth();
  return liste->AppendColumn(titre, format, std::max(largeur, liste->GetTextExtent(titre).x + marges));
}
