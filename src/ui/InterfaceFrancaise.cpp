#include "ui/InterfaceFrancaise.h"

#include <clocale>
#include <string>

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/window.h>

#include "ui/WxText.h"

namespace rivax {

bool InstallerInterfaceFrancaise() {
  // Kept for the whole run: the locale object owns the loaded catalogues.
  static wxLocale* locale = nullptr;
  static bool francaise = false;
  if (!locale) {
    const char* avant = std::setlocale(LC_ALL, nullptr);
    const std::string precedente = avant ? avant : "C";
    // The toolkit reports a locale it cannot set in a box of its own: a system without
    // a French locale is no fault of the user, the texts are French anyway.
    wxLogNull silence;
    locale = new wxLocale();
    francaise = locale->Init(wxLANGUAGE_FRENCH, wxLOCALE_LOAD_DEFAULT);
    // Without French the user's own locale stays rather than the bare "C" left behind.
    if (!francaise) std::setlocale(LC_ALL, precedente.c_str());
  }
  // Numbers in files, logs and texts keep their decimal point.
  std::setlocale(LC_NUMERIC, "C");
  return francaise;
}

namespace {

const struct {
  int id;
  const char* libelle;  // cp1252
} kLibelles[] = {
    {wxID_OK, "OK"},          {wxID_CANCEL, "&Annuler"},   {wxID_YES, "&Oui"},  {wxID_NO, "&Non"},
    {wxID_CLOSE, "&Fermer"},  {wxID_APPLY, "A&ppliquer"}, {wxID_HELP, "&Aide"},
};

}  // namespace

wxString LibelleBoutonFrancais(int id) {
  for (const auto& l : kLibelles)
    if (l.id == id) return ToWx(l.libelle);
  return {};
}

void LibellesBoutonsFrancais(wxWindow* dialogue) {
  if (!dialogue) return;
  for (const auto& l : kLibelles)
    if (auto* bouton = dynamic_cast<wxButton*>(dialogue->FindWindow(l.id))) bouton->SetLabel(ToWx(l.libelle));
}

}  // namespace rivax
