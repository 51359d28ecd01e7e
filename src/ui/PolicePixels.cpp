#include "ui/PolicePixels.h"

#include <wx/dcscreen.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace rivax {

namespace {

using Cle = std::tuple<wxString, int, int, int, int, int>;  // face, family, style, weight, height, width

}  // namespace

wxFont PolicePixels(wxFont police, int hauteur, int largeur) {
  if (!police.IsOk() || hauteur <= 0 || largeur < 0) return police;
  static std::map<Cle, int> trouvees;
  const Cle cle{police.GetFaceName(), police.GetFamily(), police.GetStyle(), police.GetNumericWeight(),
                hauteur, largeur};
  if (const auto it = trouvees.find(cle); it != trouvees.end()) {
    police.SetPointSize(it->second);
    return police;
  }

  wxScreenDC dc;
  int hauteurVue = 0, largeurVue = 0;
  const auto mesurer = [&](int taille) {
    police.SetPointSize(taille);
    dc.SetFont(police);
    hauteurVue = dc.GetCharHeight();
    largeurVue = largeur ? dc.GetCharWidth() : 0;
    return hauteurVue <= hauteur && (largeur == 0 || largeurVue <= largeur);
  };

  // Characters grow about in proportion to the size: one measure at the font's own size
  // tells where the answer lies, then single steps find its edge.
  const int depart = std::max(1, police.GetPointSize());
  const bool departBon = mesurer(depart);
  double estimation = depart;
  if (hauteurVue > 0) estimation = estimation * hauteur / hauteurVue;
  if (largeur && largeurVue > 0) estimation = std::min(estimation, double(depart) * largeur / largeurVue);
  int taille = std::max(1, static_cast<int>(std::floor(estimation)));

  // The largest good size: `bonne` is good (0: none known), `mauvaise` is not (0: none known).
  int bonne = departBon ? depart : 0;
  int mauvaise = departBon ? 0 : depart;
  for (int essais = 0; essais < 64; ++essais) {
    if (bonne && mauvaise == bonne + 1) break;
    if (taille <= bonne || (mauvaise && taille >= mauvaise)) taille = bonne ? bonne + 1 : mauvaise - 1;
    if (taille < 1) break;
    if (mesurer(taille)) {
      bonne = taille;
      taille = taille + 1;
    } else {
      mauvaise = taille;
      taille = taille - 1;
    }
  }
  // No size at all is small enough: the smallest size.
  const int trouvee = std::max(1, bonne);
  trouvees.emplace(cle, trouvee);
  police.SetPointSize(trouvee);
  return police;
}

}  // namespace rivax
