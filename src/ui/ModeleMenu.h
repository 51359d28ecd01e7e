#pragma once
// A context menu as data, built when the menu opens: a headless test reads it as a table
// and the window turns it into a real menu (ModeleMenuWx.h).
//
// Texts are cp1252 in the toolkit's label form: "&&" shows one "&" and a tab starts the
// right-hand column (an accelerator such as "Ctrl+P"). Texts taken from data go through
// LibelleMenu (ui/MenuEditModel.h) so they can do neither.
#include <string>
#include <vector>

struct ElementMenu {
  enum class Genre { Commande, Separateur, SousMenu };

  Genre genre = Genre::Commande;
  int id = 0;  // command number, before the toolkit's mapping (ui/DynamicIds.h)
  std::string texte;
  bool actif = true;
  bool cochable = false;  // shows a check box, ticked or not
  bool coche = false;
  bool parDefaut = false;        // the default item (the one a plain double click would run)
  bool nouvelleColonne = false;  // starts a new column of the menu
  std::vector<ElementMenu> elements;  // items of a sub-popup

  static ElementMenu Commande(int id, std::string texte, bool actif = true);
  static ElementMenu Case(int id, std::string texte, bool coche);
  static ElementMenu Separateur();
  static ElementMenu SousMenu(std::string texte, std::vector<ElementMenu> elements, bool actif = true);

  bool EstSeparateur() const { return genre == Genre::Separateur; }
  bool EstSousMenu() const { return genre == Genre::SousMenu; }

  bool operator==(const ElementMenu&) const = default;
};

using ModeleMenu = std::vector<ElementMenu>;

// The first command item with this id, looked for in sub-popups too; null when none.
const ElementMenu* TrouverCommande(const ModeleMenu& menu, int id);
ElementMenu* TrouverCommande(ModeleMenu& menu, int id);
// The first sub-popup with this text at the top level; null when none.
const ElementMenu* TrouverSousMenu(const ModeleMenu& menu, const std::string& texte);

// Every command id of the menu and its sub-popups, in order.
std::vector<int> IdsDuMenu(const ModeleMenu& menu);

// The menu as a toolkit without menu columns or free right-hand texts shows it:
// - a menu with a column break gets one column, each row joining the items of both
//   columns that stand at the same place ("Ville :" and "Lyon" give "Ville : Lyon");
// - a right-hand column that is not an accelerator ("login\t  a joué    ") is joined to
//   the left text with blanks, since the toolkit would drop it.
// Sub-popups are treated the same way.
ModeleMenu MenuSansColonnes(const ModeleMenu& menu);

// True for an accelerator text the toolkit understands: modifiers ("Ctrl+", "Shift+",
// "Alt+") then one letter, digit or function key F1 to F12.
bool EstRaccourciClavier(const std::string& texte);
