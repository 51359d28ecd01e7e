#include "ui/ColonneListe.h"

#include <algorithm>

#include "ui/WxText.h"

long AjouterColonne(wxListCtrl* liste, const wxString& titre, wxListColumnFormat format, int largeur) {
  // A column of no width is one the list keeps hidden.
  if (largeur <= 0) return liste->AppendColumn(titre, format, 0);
  // The header draws its title between margins of about a character and a half each side.
  const int marges = 3 * liste->GetCharWidth();
  return liste->AppendColumn(titre, format, std::max(largeur, liste->GetTextExtent(titre).x + marges));
}

int LargeurDesTextes(const wxListCtrl* liste, size_t nb, const std::function<const std::string&(size_t)>& texte) {
  size_t plusLong = 0;
  for (size_t i = 0; i < nb; ++i) plusLong = std::max(plusLong, texte(i).size());
  if (plusLong == 0) return 0;
  int largeur = 0;
  for (size_t i = 0; i < nb; ++i) {
    const std::string& t = texte(i);
    if (t.size() * 4 >= plusLong * 3) largeur = std::max(largeur, liste->GetTextExtent(ToWx(t)).x);
  }
  // The cell draws its text between margins, as the header does.
  return largeur + 3 * liste->GetCharWidth();
}
