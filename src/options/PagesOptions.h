#pragma once
// The pages of the options sheet, in tab order: the index is the one the callers pass to
// open the sheet at a page, and the title is the tab's caption.
#include <string>
#include <vector>

enum class PageOptions {
  General = 0,
  CompteTirelune = 1,
  Logins = 2,
  Concours = 3,
  ConcoursSpeciaux = 4,
  Alertes = 5,
  Recherche = 6,
  AdresseIP = 7,
  Outils = 8,  // also holds the quickbar's options
  Sites = 9,
  Internet = 10,
  Cookies = 11,
  Archives = 12,
  Raccourcis = 13,
  AideMemoire = 14,
  // Not a page of the options sheet: one its caller brings (the daily bulletin's pages).
  Apportee = -1,
};

constexpr int kNbPagesOptions = 15;

// The tab caption of each page, by index (cp1252).
const std::vector<std::string>& TitresPagesOptions();

// The order in which the sheet's "Valider" writes the pages back: General first, since
// the IP page's options depend on the title-bar IP option it has just written.
const std::vector<PageOptions>& OrdreEcriturePagesOptions();
