#pragma once
// The context menu of the answers edit, as data: which items, in which order, with which
// texts and states. The edit control turns it into a real menu.
#include <map>
#include <string>
#include <utility>
#include <vector>

enum {
  ID_REP_TAILLE_DEFAUT = 3995,
  ID_REP_TAILLE_MOINS = 3996,
  ID_REP_TAILLE_PLUS = 3997,
  ID_REP_COPIER = 3998,
  ID_REP_COLLER = 3999,
  ID_REP_PREMIERE = 4000,  // + answer number
};

constexpr int kTailleReponsesDefaut = 12;

struct MenuEditItem {
  bool separateur = false;
  int id = 0;          // command number
  std::string texte;   // cp1252, as shown (before escaping for the toolkit)
  bool grise = false;
  bool operator==(const MenuEditItem&) const = default;
};

// What the menu depends on besides the text.
struct MenuEditEtat {
  bool copier = true;         // show the copy item
  bool coller = true;         // show the paste item
  bool taille = false;        // show the three size items
  bool selection = false;     // part of the text is selected
  bool lectureSeule = false;  // the edit is read-only
  int tailleTexte = kTailleReponsesDefaut;
};

// Builds the menu for the edit's whole text and the numbered answers found in it, and
// fills `reponses` with the answer text behind each answer item (by answer number).
std::vector<MenuEditItem> ConstruireMenuEdit(const std::string& texte,
                                             const std::vector<std::pair<int, std::string>>& numerotees,
                                             const MenuEditEtat& etat, std::map<int, std::string>& reponses);

// Shortens an item text to about 30 characters at a word boundary, marked " (...)".
std::string CouperTexteMenu(const std::string& texte);

// A menu label from data: "&" shows as itself and tabs and line breaks as blanks.
std::string LibelleMenu(const std::string& texte);
