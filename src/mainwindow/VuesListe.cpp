/*
 * Manages the tabs of the contest list and converts their saved settings into values the list can
 * use. The views and their count belong to the caller and are changed in place, the count being
 * refreshed after each addition or removal. The static functions keep no state: they check or
 * scale widths, filter and column order, falling back to a usable value when the saved one does
 * not fit.
 */
#include "mainwindow/VuesListe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "mainwindow/ImagesListe.h"

// Keeps references to both arguments, which must outlive this object. It brings the vector to
// between one and kMaxVues views, dropping the extra ones at the end, so there is a view to show
// even with an empty configuration.
CVuesListe::CVuesListe(std::vector<CEnvironnement>& vues, int32_t& nbVues) : m_vues(vues), m_nbVues(nbVues) {
  if (m_vues.empty()) m_vues.push_back(NouvelleVue(1));
  if (m_vues.size() > static_cast<size_t>(kMaxVues)) m_vues.resize(kMaxVues);
  m_nbVues = NbVues();
}

void CVuesListe::SetCourante(int32_t n) {
  if (n >= 0 && n < NbVues()) m_courante = n;
}

CEnvironnement CVuesListe::NouvelleVue(int32_t numero) {
  CEnvironnement e;
  char buf[32];
  std::snprintf(buf, sizeof buf, "vue %d", numero);
  e.m_nomtab = buf;
  e.m_colTri = 4;
  e.m_filtre = 2;
  e.m_colListe = CEnvironnement::DefaultLargeurs();
  e.m_colListePos = CEnvironnement::DefaultOrdre();
  return e;
}

bool CVuesListe::Ajouter() {
  if (!PeutAjouter()) return false;
  m_vues.push_back(NouvelleVue(NbVues() + 1));
  m_nbVues = NbVues();
  return true;
}

// Removes the last view, whichever is current. The result tells whether the current view changed,
// not whether one was removed: with three views and index 2 current, index 1 becomes current and
// it returns true; with index 0 current it returns false.
bool CVuesListe::Supprimer() {
  if (!PeutSupprimer()) return false;
  const bool etaitCourante = m_courante == NbVues() - 1;
  m_vues.pop_back();
  m_nbVues = NbVues();
  if (etaitCourante) m_courante = NbVues() - 1;
  return etaitCourante;
}

bool CVuesListe::Renommer(int32_t i, const std::string& nom) {
  if (i < 0 || i >= NbVues() || nom.empty()) return false;
  m_vues[static_cast<size_t>(i)].m_nomtab = nom.substr(0, kLongueurNom);
  return true;
}

std::string CVuesListe::TexteRenommer(int32_t i) const {
  if (i < 0 || i >= NbVues()) return {};
  return "Renommer la vue '" + m_vues[static_cast<size_t>(i)].m_nomtab + "'";
}

const std::array<int32_t, CEnvironnement::kNbColonnes>& CVuesListe::LargeursParDefaut() {
  static const std::array<int32_t, CEnvironnement::kNbColonnes> largeurs = {108, 16, 0, 0, 68, 0, 45, 0, 0,
                                                                           0,   0,  25, 16, 0, 0, 16, 0};
  return largeurs;
}

void CVuesListe::ConfigParDefaut(CEnvironnement& vue) {
  vue.m_colListe = LargeursParDefaut();
  vue.m_colListePos = CEnvironnement::DefaultOrdre();
}

int32_t CVuesListe::LargeurParDefaut(int32_t largeur, const CContenuColonne& contenu, const CMesuresListe& mesures) {
  if (largeur <= 0) return largeur;
  const auto texte = [&](const std::string& s) { return mesures.cellule ? mesures.cellule(s) : 0; };
  const int32_t image = contenu.image ? mesures.image : 0;
  int32_t besoin = 0;
  // A column no wider than an icon is measured for the icon alone, without its letters or
  // examples.
  if (contenu.image && largeur <= TAILLE_IMAGE_LISTE) {
    besoin = texte({}) + TAILLE_IMAGE_LISTE;
  } else {
    besoin = texte({}) + static_cast<int32_t>(std::ceil(contenu.lettres * mesures.lettre));
    for (const std::string& e : contenu.exemples) besoin = std::max(besoin, texte(e));
    besoin += image;
  }
  // The header's title is never cut, an icon column's included.
  if (mesures.entete) besoin = std::max(besoin, mesures.entete(contenu.entete));
  const auto echelle = static_cast<int32_t>(std::lround(largeur * mesures.lettre / CMesuresListe::kLettreReference));
  return std::max(echelle, besoin);
}

// For a window of 800, a width of 900 gives 30, -5 gives -1 and 120 stays 120.
int32_t CVuesListe::LargeurAAppliquer(int32_t largeurVue, int32_t largeurFenetre) {
  if (largeurVue > largeurFenetre) return 30;
  return largeurVue < 0 ? -1 : largeurVue;
}

int32_t CVuesListe::FiltreAAppliquer(int32_t filtreVue, int32_t nbEntreesFiltre) {
  // The last two entries of the filter list are not restored from a view: with 10 entries, 8 and 9
  // fall back to 1 while 7 is kept.
  if (filtreVue >= nbEntreesFiltre - 2 || filtreVue < 0) return 1;
  return filtreVue;
}

// Puts the view's columns around the smart-sort key, which keeps its current position. With three
// columns and key K, the order 0 K 1 2 and a view of 2 0 1 give 2 K 0 1. A column out of range or
// listed twice leaves the current order unchanged.
CVuesListe::OrdreListe CVuesListe::OrdreDeVue(const OrdreListe& ordreActuel, const CEnvironnement& vue) {
  constexpr int32_t kCle = CEnvironnement::kNbColonnes;  // the smart-sort key
  std::array<bool, CEnvironnement::kNbColonnes> vu{};
  for (const int32_t c : vue.m_colListePos) {
    if (c < 0 || c >= CEnvironnement::kNbColonnes || vu[static_cast<size_t>(c)]) return ordreActuel;
    vu[static_cast<size_t>(c)] = true;
  }
  // The key has to be there exactly once for `k` to step through the view's columns in line with
  // the remaining positions.
  if (std::count(ordreActuel.begin(), ordreActuel.end(), kCle) != 1) return ordreActuel;
  OrdreListe ordre{};
  size_t k = 0;
  for (size_t p = 0; p < ordre.size(); ++p) ordre[p] = ordreActuel[p] == kCle ? kCle : vue.m_colListePos[k++];
  return ordre;
}

// The reverse of OrdreDeVue: the key is left out, so 2 K 0 1 is saved as 2 0 1.
void CVuesListe::OrdreVersVue(const OrdreListe& ordre, CEnvironnement& vue) {
  size_t k = 0;
  for (const int32_t c : ordre)
    if (c >= 0 && c < CEnvironnement::kNbColonnes && k < vue.m_colListePos.size()) vue.m_colListePos[k++] = c;
}
