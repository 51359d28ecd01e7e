/*
 * Turns the prizes of a base into the values of the charts. One pass over the prizes fills fixed
 * tables by category, type and month and notes the years; the series are then cut from these
 * tables over the range of months or years in use. Expenses leave the pass early and touch only
 * the monthly expenses. Bars are scaled by 1000 and go through Barre(), while the pies keep plain
 * counts.
 */
#include "tools/SeriesLots.h"

#include <algorithm>
#include <array>

#include "database/ConcList.h"
#include "platform/Jours.h"
#include "tools/StatsLots.h"

namespace rivax::lots {

namespace {

constexpr int kPremiereAnnee = 2000;
// Also the width of the 2002 to 2035 range accepted for the yearly chart, so a year minus the
// first one is a valid index.
constexpr int kNbAnnees = 34;
constexpr int kNbCategoriesLots = 14;  // the categories before the separator and the expenses


int64_t Borne(int64_t v) { return std::clamp<int64_t>(v, INT32_MIN, INT32_MAX); }

// A bar never vanishes: 0 becomes the smallest bar.
int64_t Barre(int64_t v) {
  // One prize is worth 1000 in the count charts, so the 1 that replaces 0 stays far below it.
  // Negative values keep their sign.
  v = Borne(v);
  return v == 0 ? 1 : v;
}

std::string LibelleMois(int mois) {
  // Month 27 gives 2000 + 27 / 12 = 2002 and 27 % 12 + 1 = 4, so April 2002.
  const int annee = kPremiereAnnee + mois / 12;
  return std::string(NomMois(mois % 12 + 1)) + " " + std::to_string(annee);
}

}  // namespace

SeriesLots CalculerSeries(const CConcList& base, const std::vector<std::string>& libellesCategories,
                          const std::vector<std::string>& libellesTypes) {
  SeriesLots s;
  std::array<int64_t, kNbCategoriesLots> parCategorie{};
  std::array<int64_t, 3> parType{};
  std::array<int64_t, NB_MOIS_GRAPHES> nbMois{}, valeurMois{}, depenseMois{};
  std::array<int64_t, kNbAnnees> nbAnnees{};
  std::vector<int> anneesLots;
  // Minimum above every index and maximum below: a maximum still at -1 means that nothing was
  // found.
  int moisMin = NB_MOIS_GRAPHES, moisMax = -1;
  int depMin = NB_MOIS_GRAPHES, depMax = -1;

  for (int32_t i = 0; i < base.GetNbLots(); ++i) {
    const CLot lot = base.GetLot(i);
    // The month of the day the prize shows as.
    const rivax::Jour d = rivax::JourAffiche(lot.m_date);
    const int64_t annee = d.Annee();
    // March 2003 gives 3 * 12 + 2 = 38; December 1999 gives -1 and falls outside the tables.
    const int64_t mois64 = (annee - kPremiereAnnee) * 12 + (d.Mois() - 1);
    const bool dansTables = mois64 >= 0 && mois64 < NB_MOIS_GRAPHES;
    const int mois = dansTables ? static_cast<int>(mois64) : -1;
    const int64_t valeur = LireMontant(lot.m_valeur);
    if (EstDepense(lot)) {
      if (!dansTables) continue;
      // Subtracting turns a negative amount into a positive expense: -15 adds 15.
      depenseMois[mois] -= valeur;
      depMin = std::min(depMin, mois);
      depMax = std::max(depMax, mois);
      continue;
    }
    const int32_t cat = base.GetIndexCategorie(lot.m_categorie);
    // A prize whose category is not among these is left out of this pie but still counts in the
    // other series.
    if (cat >= 0 && cat < kNbCategoriesLots) ++parCategorie[cat];
    // A type outside 1 to 3 is counted as type 1, so the type pie holds every prize.
    const int type = lot.m_typeConc >= 1 && lot.m_typeConc <= 3 ? lot.m_typeConc : 1;
    ++parType[type - 1];
    if (annee >= 2002 && annee <= 2035) anneesLots.push_back(static_cast<int>(annee));
    // A prize of 2034 stops here: month 408 is past the tables, but its year and type are already
    // counted.
    if (!dansTables) continue;
    ++nbMois[mois];
    valeurMois[mois] += valeur;
    moisMin = std::min(moisMin, mois);
    moisMax = std::max(moisMax, mois);
  }

  for (int c = 0; c < kNbCategoriesLots; ++c) {
    const std::string libelle = static_cast<size_t>(c) < libellesCategories.size() ? libellesCategories[c] : "";
    s.categories.push_back({base.GetCategorie(c), libelle, parCategorie[c]});
  }
  for (int t = 0; t < 3; ++t) {
    const std::string libelle = static_cast<size_t>(t) < libellesTypes.size() ? libellesTypes[t] : "";
    s.types.push_back({libelle, libelle, parType[t]});
  }

  // With expenses but no prize, the months come from the expenses.
  if (moisMax < 0) {
    // Without expenses either, the maximum stays at -1 and no month is produced.
    moisMin = depMin;
    moisMax = depMax;
  }
  if (moisMax >= 0) {
    // At least six months, never past the end of the tables.
    moisMax = std::min(std::max(moisMax, moisMin + 5), NB_MOIS_GRAPHES - 1);
    // A single prize in month 27 shows months 27 to 32; one in month 398 shows only 398 and 399.
    s.moisDebut = moisMin;
    for (int m = moisMin; m <= moisMax; ++m) {
      const std::string libelle = LibelleMois(m);
      const int64_t depense = depenseMois[m];
      // A month whose expenses add up to 0 does not count as having any.
      if (depense != 0) s.aucuneDepense = false;
      s.mois.push_back({libelle, libelle, Barre(1000 * nbMois[m])});
      s.valeurs.push_back({libelle, libelle, Barre(1000 * valeurMois[m])});
      s.depenses.push_back({libelle, libelle, Barre(1000 * depense)});
      // A value of 20 against expenses of 35 gives -15000.
      s.bilan.push_back({libelle, libelle, Barre(1000 * (valeurMois[m] - depense))});
    }
  }
  // Expenses outside the shown range still tell that some were entered.
  if (depMax >= 0)
    for (int m = depMin; m <= depMax && s.aucuneDepense; ++m)
      if (depenseMois[m] != 0) s.aucuneDepense = false;

  if (!anneesLots.empty()) {
    const int premiere = *std::min_element(anneesLots.begin(), anneesLots.end());
    const int derniere = std::min(*std::max_element(anneesLots.begin(), anneesLots.end()), premiere + kNbAnnees - 1);
    for (int a : anneesLots)
      if (a <= premiere + kNbAnnees - 1) ++nbAnnees[a - premiere];
    // Years without a prize between the first and the last keep their place, with the smallest
    // bar.
    for (int a = premiere; a <= derniere; ++a) {
      const std::string libelle = std::to_string(a);
      s.annees.push_back({libelle, libelle, Barre(1000 * nbAnnees[a - premiere])});
    }
  }
  return s;
}

int PageSuivante(int page, int nbPages, int pas) {
  if (nbPages <= 0) return 0;
  // The remainder can be negative in C++, hence the added nbPages: from page 0 of 5 with a step of
  // -1, (-1 + 5) % 5 gives 4.
  return ((page + pas) % nbPages + nbPages) % nbPages;
}

}  // namespace rivax::lots
