/*
 * Holds the fixed label lists as local statics, each built on the first call to its function and
 * then returned by reference, so a caller can keep the reference without copying. The order is
 * part of the data: a label's position stands for a type, state or category number.
 */
#include "tools/LibellesLots.h"

namespace rivax::lots {

const std::vector<std::string>& LibellesTypes() {
  // Types count from 1: "concours courrier", at position 1, is type 2.
  static const std::vector<std::string> v = {"concours Internet", "concours courrier", "concours t\xE9l\xE9phonique"};
  return v;
}

const std::vector<std::string>& LibellesEtats() {
  static const std::vector<std::string> v = {"en attente", "re\xE7u",  "conserv\xE9",
                                             "vendu",      "donn\xE9", "on n'y croit plus"};
  return v;
}

const std::vector<std::string>& LibellesCategories() {
  // The header's constants depend on this order: "(lots divers)" sits at 13 and the dashes at 14,
  // so the expenses take 15 to 17. Adding a prize category shifts both constants.
  static const std::vector<std::string> v = {"Alimentation",
                                             "Argent / bons d'achat",
                                             "Cin\xE9ma / th\xE9\xE2tre / spectacle",
                                             "Mat\xE9riel hifi / vid\xE9o / informatique",
                                             "DVD, VHS, jeux",
                                             "Jouets",
                                             "Livres / BD",
                                             "Musique (CD)",
                                             "Soins / beaut\xE9",
                                             "Bijoux, montres",
                                             "V\xEAtements & accessoires",
                                             "Maison / bricolage / cuisine",
                                             "Voyages & week-end",
                                             "(lots divers)",
                                             std::string(52, '-'),
                                             "Frais courrier",
                                             "Frais t\xE9l\xE9phone",
                                             "(frais divers)"};
  return v;
}

}  // namespace rivax::lots
