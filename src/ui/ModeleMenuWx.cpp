#include "ui/ModeleMenuWx.h"

#include "ui/DynamicIds.h"
#include "ui/WxText.h"

namespace {

// The toolkit takes an item without text for a stock item and asserts for any other: an empty
// value (an identity with no phone, no row chosen) shows as a blank line.
wxString Libelle(const std::string& texte) { return texte.empty() ? wxString(" ") : ToWx(texte); }

void Remplir(wxMenu& menu, const ModeleMenu& modele) {
  for (const ElementMenu& e : modele) {
    switch (e.genre) {
      case ElementMenu::Genre::Separateur:
        menu.AppendSeparator();
        break;
      case ElementMenu::Genre::SousMenu: {
        auto* sous = new wxMenu;
        Remplir(*sous, e.elements);
        wxMenuItem* item = menu.AppendSubMenu(sous, Libelle(e.texte));
        item->Enable(e.actif);
        break;
      }
      case ElementMenu::Genre::Commande: {
        const int id = WxIdDeCommande(e.id);
        if (id < 0) break;  // a number the toolkit keeps for itself could not be routed back
        wxMenuItem* item = e.cochable ? menu.AppendCheckItem(id, Libelle(e.texte)) : menu.Append(id, Libelle(e.texte));
        item->Enable(e.actif);
        if (e.cochable) item->Check(e.coche);
        break;
      }
    }
  }
}

}  // namespace

std::unique_ptr<wxMenu> CreerMenuWx(const ModeleMenu& modele) {
  auto menu = std::make_unique<wxMenu>();
  Remplir(*menu, MenuSansColonnes(modele));
  return menu;
}
