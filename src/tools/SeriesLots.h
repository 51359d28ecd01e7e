#pragma once
// The values of the seven prize charts, without any widget: two pies (categories, contest
// types) and five bar charts over months or years. Values are computed in 64 bits and kept
// signed (a month may cost more than it won), clamped to the 32-bit range.
#include <cstdint>
#include <string>
#include <vector>

class CConcList;

namespace rivax::lots {

// Months since January 2000 held by the monthly tables (January 2000 to April 2033).
constexpr int NB_MOIS_GRAPHES = 400;

struct GroupeGraphe {
  std::string nom;
  std::string libelle;
  int64_t valeur = 0;
};

struct SeriesLots {
  std::vector<GroupeGraphe> categories;  // pie, counts
  std::vector<GroupeGraphe> types;       // pie, counts
  std::vector<GroupeGraphe> mois;        // 1000 x prizes of the month
  std::vector<GroupeGraphe> annees;      // 1000 x prizes of the year
  std::vector<GroupeGraphe> valeurs;     // 1000 x value of the month
  std::vector<GroupeGraphe> depenses;    // 1000 x expenses of the month, positive
  std::vector<GroupeGraphe> bilan;       // 1000 x (value - expenses) of the month
  bool aucuneDepense = true;
  int moisDebut = -1;  // first month of the range (months since January 2000), -1 when none
};

// `libellesCategories`: the category combo's labels (index = category index);
// `libellesTypes`: the type combo's three labels.
SeriesLots CalculerSeries(const CConcList& base, const std::vector<std::string>& libellesCategories,
                          const std::vector<std::string>& libellesTypes);

// Next page of a side of `nbPages` pages, `pas` 1 or -1, wrapping at both ends.
int PageSuivante(int page, int nbPages, int pas);

}  // namespace rivax::lots
