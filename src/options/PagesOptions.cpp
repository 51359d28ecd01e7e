/*
 * Two fixed tables, built on first call and returned by reference: captions indexed by PageOptions
 * value, and the order in which CPropSheetDlg::OnOK calls Ecrire.
 */
#include "options/PagesOptions.h"

const std::vector<std::string>& TitresPagesOptions() {
  // One caption per page, in enum order.
  static const std::vector<std::string> titres = {
      "G\xE9n\xE9ral", "Tirelune", "Logins",     "Concours", "Conc. sp\xE9" "ciaux",
      "Alertes",       "Recherche", "Adresse IP", "Outils",   "Sites",
      "Internet",      "Cookies",   "Archives",   "Raccourcis", "Aide-m\xE9moire",
  };
  return titres;
}

const std::vector<PageOptions>& OrdreEcriturePagesOptions() {
  // A page absent from this list never has its Ecrire called by the options sheet.
  static const std::vector<PageOptions> ordre = {
      PageOptions::General,  PageOptions::Recherche, PageOptions::Concours,     PageOptions::Outils,
      PageOptions::Cookies,  PageOptions::ConcoursSpeciaux, PageOptions::Alertes, PageOptions::AdresseIP,
      PageOptions::Logins,   PageOptions::Sites,     PageOptions::CompteTirelune, PageOptions::Internet,
      PageOptions::Raccourcis, PageOptions::AideMemoire,
  };  // the Archives page writes nothing
  return ordre;
}
