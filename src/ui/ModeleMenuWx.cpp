#include "ui/ModeleMenuWx.h"

#include "ui/DynamicIds.h"
#include "ui/WxText.h"

namespace {

void Remplir(wxMenu& menu, const ModeleMenu& modele) {
  for (const ElementMenu& e : modele) {
    switch (e.genre) {
      case ElementMenu::Genre::Separateur:
        menu.AppendSeparator();
        break;
      case ElementMenu::Genre::SousMenu: {
        auto* sous = new wxMenu;
        Remplir(*sous, e.elements);
        wxMenuItem* item = menu.AppendSubMenu(sous, ToWx(e.texte));
        item->Enable(e.actif);
        break;
      }
      case ElementMenu::Genre::Commande: {
        const int id = WxIdDeCommande(e.id);
        if (id < 0) break;  // a number the toolkit keeps for itself could not be routed back
        wxMenuItem* item = e.cochable ? menu.AppendCheckItem(id, ToWx(e.texte)) : menu.Append(id, ToWx(e.texte));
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
