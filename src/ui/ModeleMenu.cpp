/*
 * Makes menu elements, finds commands and submenus in a menu tree, and turns a menu of several
 * columns into a single list. The searches and the id list walk submenus by recursion, except
 * TrouverSousMenu, which stays on one level. MenuSansColonnes splits a menu at its column breaks,
 * joins the columns row by row through Joindre, then lets SansColonneDroite fold right-hand texts
 * into the left ones. EstRaccourciClavier decides which right-hand texts are accelerators and keep
 * their tab.
 */
#include "ui/ModeleMenu.h"

#include <algorithm>
#include <utility>

ElementMenu ElementMenu::Commande(int id, std::string texte, bool actif) {
  ElementMenu e;
  e.id = id;
  e.texte = std::move(texte);
  e.actif = actif;
  return e;
}

ElementMenu ElementMenu::Case(int id, std::string texte, bool coche) {
  // Starts from a command, so TrouverCommande and IdsDuMenu treat a check item like any other
  // command.
  ElementMenu e = Commande(id, std::move(texte));
  e.cochable = true;
  e.coche = coche;
  return e;
}

ElementMenu ElementMenu::Separateur() {
  ElementMenu e;
  e.genre = Genre::Separateur;
  return e;
}

ElementMenu ElementMenu::SousMenu(std::string texte, std::vector<ElementMenu> elements, bool actif) {
  ElementMenu e;
  e.genre = Genre::SousMenu;
  e.texte = std::move(texte);
  e.elements = std::move(elements);
  e.actif = actif;
  return e;
}

namespace {

// Works for a const menu and a changeable one alike.
template <typename Menu>
auto Trouver(Menu& menu, int id) -> decltype(&*menu.begin()) {
  for (auto& e : menu) {
    // The kind is tested with the id because separators and submenus are made without setting one.
    // The walk is depth first and the first match wins.
    if (e.genre == ElementMenu::Genre::Commande && e.id == id) return &e;
    if (e.EstSousMenu()) {
      if (auto* s = Trouver(e.elements, id)) return s;
    }
  }
  return nullptr;
}

void CollecterIds(const ModeleMenu& menu, std::vector<int>& ids) {
  for (const ElementMenu& e : menu) {
    // Ids come out in menu order, a submenu's at the submenu's place, and repeated ids stay.
    if (e.genre == ElementMenu::Genre::Commande) ids.push_back(e.id);
    if (e.EstSousMenu()) CollecterIds(e.elements, ids);
  }
}

std::string SansBlancsADroite(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string SansBlancsAGauche(const std::string& s) {
  const size_t debut = s.find_first_not_of(' ');
  return debut == std::string::npos ? std::string() : s.substr(debut);
}

// A right-hand text that is not an accelerator joins the left text.
std::string SansColonneDroite(const std::string& texte) {
  const size_t tab = texte.find('\t');
  if (tab == std::string::npos) return texte;
  const std::string droite = texte.substr(tab + 1);
  if (EstRaccourciClavier(droite)) return texte;
  // "Volume\t 12 " becomes "Volume  12", while "Copier\tCtrl+C" has already returned unchanged
  // with its tab.
  const std::string gauche = SansBlancsADroite(texte.substr(0, tab));
  const std::string reste = SansBlancsADroite(SansBlancsAGauche(droite));
  if (reste.empty()) return gauche;
  return gauche + "  " + reste;
}

// Two items at the same row of two columns as one item.
void Joindre(ElementMenu& a, const ElementMenu& b, ModeleMenu& sortie) {
  if (a.EstSeparateur() && b.EstSeparateur()) {
    sortie.push_back(a);
    return;
  }
  if (a.genre == ElementMenu::Genre::Commande && b.genre == ElementMenu::Genre::Commande) {
    // The joined item is `a` with a longer text: it keeps a's id and state, and b's id is dropped.
    // The trim removes the joining blank when b has no text.
    a.texte = SansBlancsADroite(SansColonneDroite(a.texte) + " " + SansColonneDroite(b.texte));
    sortie.push_back(a);
    return;
  }
  // Items of different kinds cannot share a row, so both are kept, left one first.
  sortie.push_back(a);
  sortie.push_back(b);
}

}  // namespace

// The pointer leads into `menu` itself, so it is valid only while the vectors holding the element
// are not changed.
const ElementMenu* TrouverCommande(const ModeleMenu& menu, int id) {
  return Trouver(menu, id);
}

ElementMenu* TrouverCommande(ModeleMenu& menu, int id) { return Trouver(menu, id); }

const ElementMenu* TrouverSousMenu(const ModeleMenu& menu, const std::string& texte) {
  for (const ElementMenu& e : menu) {
    // The text must match exactly, including any "&" or tab.
    if (e.EstSousMenu() && e.texte == texte) return &e;
  }
  return nullptr;
}

std::vector<int> IdsDuMenu(const ModeleMenu& menu) {
  std::vector<int> ids;
  CollecterIds(menu, ids);
  return ids;
}

ModeleMenu MenuSansColonnes(const ModeleMenu& menu) {
  // The columns, each starting at an item that breaks the column.
  std::vector<ModeleMenu> colonnes(1);
  for (const ElementMenu& e : menu) {
    // A break on the very first item opens no second column, so no column is empty unless the menu
    // is.
    if (e.nouvelleColonne && !colonnes.back().empty()) colonnes.emplace_back();
    ElementMenu copie = e;
    copie.nouvelleColonne = false;
    // A submenu's own columns are flattened before it is placed among its parent's rows.
    if (copie.EstSousMenu()) copie.elements = MenuSansColonnes(copie.elements);
    colonnes.back().push_back(std::move(copie));
  }

  ModeleMenu lignes = std::move(colonnes[0]);
  // Columns join from left to right, each with the result so far: A, B beside C, D, E gives "A C",
  // "B D", E when all are commands.
  for (size_t c = 1; c < colonnes.size(); ++c) {
    ModeleMenu jointes;
    const ModeleMenu& droite = colonnes[c];
    for (size_t r = 0; r < std::max(lignes.size(), droite.size()); ++r) {
      if (r < lignes.size() && r < droite.size()) {
        Joindre(lignes[r], droite[r], jointes);
      } else {
        jointes.push_back(r < lignes.size() ? lignes[r] : droite[r]);
      }
    }
    lignes = std::move(jointes);
  }
  // Joining already folded the texts of paired commands; this pass reaches the other items, such
  // as those of a single-column menu.
  for (ElementMenu& e : lignes) {
    if (e.genre != ElementMenu::Genre::Separateur) e.texte = SansColonneDroite(e.texte);
  }
  return lignes;
}

bool EstRaccourciClavier(const std::string& texte) {
  std::string reste = texte;
  // Modifiers may come in any order: "Alt+Ctrl+F4" loses "Alt+" in the first pass and "Ctrl+" in
  // the second. Each removal shortens the text, so the loop ends.
  for (;;) {
    bool modificateur = false;
    for (const char* m : {"Ctrl+", "Shift+", "Alt+"}) {
      const std::string prefixe(m);
      // The size must exceed the prefix, so "Ctrl+" alone is not stripped to nothing and ends up
      // refused.
      if (reste.size() > prefixe.size() && reste.compare(0, prefixe.size(), prefixe) == 0) {
        reste = reste.substr(prefixe.size());
        modificateur = true;
      }
    }
    if (!modificateur) break;
  }
  // A lone capital or digit counts even without a modifier; lower case does not.
  if (reste.size() == 1) {
    const char c = reste[0];
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  }
  // F1 to F12 pass; "F13" gives n = 13 and is refused, as is "Fx" at its first non-digit.
  if (reste.size() >= 2 && reste.size() <= 3 && reste[0] == 'F') {
    int n = 0;
    for (size_t i = 1; i < reste.size(); ++i) {
      if (reste[i] < '0' || reste[i] > '9') return false;
      n = n * 10 + (reste[i] - '0');
    }
    return n >= 1 && n <= 12;
  }
  return false;
}
