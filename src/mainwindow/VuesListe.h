#pragma once
// The views of the contest list: named layouts (column widths and order, display filter,
// sort) kept in the options as CConfig::m_environnements / m_nbdisplayents, one of them
// current. This class holds the rules on the records; the list control applies a view to
// itself and reads its state back (CListeConcours::ParametrerListe, SauverParametresListe).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/Environnement.h"

// The list's font as the default column widths need it.
struct CMesuresListe {
  // The default widths were laid out in pixels for a Windows dialog font (MS Sans Serif 8
  // at 96 dpi), whose letters are about 5.6 pixels wide on average.
  static constexpr double kLettreReference = 5.6;

  double lettre = kLettreReference;  // average letter width of the rows' font
  // Pixels a cell needs to show a text (cp1252) whole, its margins included; with the
  // empty text, the margins alone.
  std::function<int32_t(const std::string&)> cellule;
  std::function<int32_t(const std::string&)> entete;  // the same for a header text
  int32_t image = 0;  // pixels a cell's image takes before its text
};

// What a column must show whole at a default width wider than an image: its header, its
// cells' widest usual texts and room for a number of average letters, after the image
// when its cells carry one. At an image's width or less the column shows its image only.
struct CContenuColonne {
  const char* entete = "";
  std::vector<std::string> exemples;
  int32_t lettres = 0;
  bool image = false;
};

class CVuesListe {
 public:
  static constexpr int32_t kMaxVues = 10;
  static constexpr size_t kLongueurNom = 19;

  // Works on the options' sequence and count, which it keeps equal; an empty sequence
  // gets one new view. The current view is the first.
  CVuesListe(std::vector<CEnvironnement>& vues, int32_t& nbVues);

  int32_t NbVues() const { return static_cast<int32_t>(m_vues.size()); }
  int32_t Courante() const { return m_courante; }
  CEnvironnement& VueCourante() { return m_vues[static_cast<size_t>(m_courante)]; }
  const CEnvironnement& Vue(int32_t i) const { return m_vues[static_cast<size_t>(i)]; }

  // A switch happens only towards another existing view.
  bool PeutChangerVers(int32_t n) const { return n != m_courante && n >= 0 && n < NbVues(); }
  void SetCourante(int32_t n);

  // Tab menu: add (at most ten views), delete the last one (never the only one), rename.
  bool PeutAjouter() const { return NbVues() < kMaxVues; }
  bool PeutSupprimer() const { return NbVues() > 1; }
  // Appends a new view named "vue %d" with the new count; the current view stays.
  bool Ajouter();
  // Removes the last view. True when it was the current one: the new last view is then
  // current and must be applied (the removed one is not stored).
  bool Supprimer();
  // The name becomes the text's first 19 characters; an empty text changes nothing.
  bool Renommer(int32_t i, const std::string& nom);
  // "Renommer la vue '%s'" for view i.
  std::string TexteRenommer(int32_t i) const;

  // A new view as the tab menu adds it.
  static CEnvironnement NouvelleVue(int32_t numero);
  // The header menu's default layout: the default widths and order of the columns.
  static void ConfigParDefaut(CEnvironnement& vue);
  static const std::array<int32_t, CEnvironnement::kNbColonnes>& LargeursParDefaut();
  // A default width (a column's initial width or the default layout's) for the list's
  // font: scaled by the ratio of its letters to the ones the width was made for, and
  // widened to what the column shows. 0 (hidden) and -1 (left as it is) stay.
  static int32_t LargeurParDefaut(int32_t largeur, const CContenuColonne& contenu, const CMesuresListe& mesures);

  // The width a view gives a column in a window `largeurFenetre` wide: -1 leaves the
  // column as it is; a width beyond the window becomes 30.
  static int32_t LargeurAAppliquer(int32_t largeurVue, int32_t largeurFenetre);
  // The filter entry a view opens with: the identity and text-search entries (the last
  // two of the combo) and anything past them open "to do" (1).
  static int32_t FiltreAAppliquer(int32_t filtreVue, int32_t nbEntreesFiltre);

  // Column order of the list (18 columns, the hidden smart-sort key 17 included) and the
  // order a view keeps (columns 0 to 16). A view's order takes the list's positions
  // other than the key's, which keeps its place; an order that is not a permutation of
  // 0 to 16 leaves the list's order as it is.
  using OrdreListe = std::array<int32_t, CEnvironnement::kNbColonnes + 1>;
  static OrdreListe OrdreDeVue(const OrdreListe& ordreActuel, const CEnvironnement& vue);
  static void OrdreVersVue(const OrdreListe& ordre, CEnvironnement& vue);

 private:
  std::vector<CEnvironnement>& m_vues;
  int32_t& m_nbVues;
  int32_t m_courante = 0;
};
