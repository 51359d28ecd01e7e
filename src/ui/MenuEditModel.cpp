/*
 * Builds the answers edit's context menu as plain data and prepares the texts it shows.
 * ConstruireMenuEdit makes the answer items first, filling `reponses` alongside, then puts the
 * fixed items in front of them, so the answers end the menu. CouperTexteMenu shortens answer texts
 * only; LibelleMenu is a separate step for the toolkit's label syntax.
 */
#include "ui/MenuEditModel.h"

#include <cstdio>

#include "ui/DynamicIds.h"

std::vector<MenuEditItem> ConstruireMenuEdit(const std::string& texte,
                                             const std::vector<std::pair<int, std::string>>& numerotees,
                                             const MenuEditEtat& etat, std::map<int, std::string>& reponses) {
  reponses.clear();
  std::vector<MenuEditItem> items;
  const int maxNumero = TailleIdsDynamiques(ID_REP_PREMIERE);
  for (const auto& [numero, reponse] : numerotees) {
    // A number outside 1..maxNumero-1 gets neither an item nor an entry in `reponses`.
    if (numero <= 0 || numero >= maxNumero) continue;
    char prefixe[24];
    // The prefix counts towards the cut: " 7.  " takes 5 of the 30 characters.
    std::snprintf(prefixe, sizeof prefixe, "%2d.  ", numero);
    items.push_back(MenuEditItem{false, ID_REP_PREMIERE + numero, CouperTexteMenu(prefixe + reponse), false});
    reponses[numero] = reponse;
  }
  // Tests the list received, not `items`: when every number was rejected above, the whole text is
  // not offered instead.
  if (numerotees.empty() && !texte.empty() && texte != "-") {
    items.push_back(MenuEditItem{false, ID_REP_PREMIERE + 1, CouperTexteMenu(texte), false});
    reponses[1] = texte;
  }
  if (!etat.copier && !etat.coller && !etat.taille) return items;

  std::vector<MenuEditItem> tete;
  // The fixed items are built in place: no temporary item whose text is moved afterwards.
  auto ajouter = [&tete](int id, const char* libelle, bool grise) {
    MenuEditItem& item = tete.emplace_back();
    item.id = id;
    item.texte = libelle;
    item.grise = grise;
  };
  if (etat.copier) ajouter(ID_REP_COPIER, etat.selection ? "Copier" : "Copier tout", false);
  if (etat.coller) ajouter(ID_REP_COLLER, "Coller", etat.lectureSeule);
  if (etat.taille) {
    tete.push_back(MenuEditItem{true, 0, {}, false});
    // The literal is split because "\xE9d" would be read as one longer hex escape. Size 10 can
    // still be reduced and 30 still enlarged; 9 and 31 grey their item.
    ajouter(ID_REP_TAILLE_MOINS, "R\xE9" "duire la taille du texte", etat.tailleTexte < 10);
    ajouter(ID_REP_TAILLE_PLUS, "Augmenter la taille du texte", etat.tailleTexte > 30);
    ajouter(ID_REP_TAILLE_DEFAUT, "Revenir \xE0 la taille par d\xE9" "faut", etat.tailleTexte == kTailleReponsesDefaut);
  }
  if (!items.empty()) tete.push_back(MenuEditItem{true, 0, {}, false});
  tete.insert(tete.end(), items.begin(), items.end());
  return tete;
}

std::string CouperTexteMenu(const std::string& texte) {
  if (texte.size() <= 30) return texte;
  // Searching from index 30 lets the word that crosses it finish; without a separator, 29
  // characters are kept before the mark.
  const size_t separateur = texte.find_first_of("\t\n ,;.", 30);
  std::string court(texte, 0, separateur == std::string::npos ? 29 : separateur);
  court += " (...)";
  return court;
}

std::string LibelleMenu(const std::string& texte) {
  std::string libelle;
  libelle.reserve(texte.size());
  for (char c : texte) {
    if (c == '&') {
      libelle += "&&";
    } else if (c == '\t' || c == '\r' || c == '\n') {
      libelle += ' ';
    } else {
      libelle += c;
    }
  }
  return libelle;
}
