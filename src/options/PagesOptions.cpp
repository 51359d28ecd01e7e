#include "options/PagesOptions.h"

const std::vector<std::string>& TitresPagesOptions() {
  static const std::vector<std::string> titres = {
      "G\xE9n\xE9ral", "Tirelune", "Logins",     "Concours", "Conc. sp\xE9" "ciaux",
      "Alertes",       "Recherche", "Adresse IP", "Outils",   "Sites",
      "Internet",      "Cookies",   "Archives",   "Raccourcis", "Aide-m\xE9moire",
  };
  return titres;
}
