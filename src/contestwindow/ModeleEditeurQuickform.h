#pragma once
// The quick-form template editor's rules, without a display: inserting a field or a key
// word at the caret, the "autres ..." menu and the e-mail command.
#include <string>
#include <vector>

#include "ui/ModeleMenu.h"

namespace editeurqf {

// Insert buttons 1352 to 1364 and the "autres ..." button.
constexpr int ID_PREMIER_BOUTON = 1352;
constexpr int ID_AUTRES = 1365;
// Items of the "autres ..." menu from here, in menu order.
constexpr int ID_PREMIER_AUTRE = 7000;

struct BoutonInsertion {
  int id;
  const char* libelle;
  const char* texte;
};
// The thirteen insert buttons, 1352 to 1364.
const std::vector<BoutonInsertion>& Boutons();

// The text after an insertion and the selection then shown.
struct Insertion {
  std::string texte;
  long debut = 0;
  long fin = 0;
  bool operator==(const Insertion&) const = default;
};
// Caret at the very end with no selection: appended, caret after it. Otherwise the
// selection [debut, fin) is replaced and the inserted text left selected. With auto-tab
// every insertion other than {TAB} gets a {TAB} after it.
Insertion Inserer(const std::string& texte, long debut, long fin, std::string insere, bool autoTab);

// One item of the "autres ..." menu.
struct Autre {
  int id = 0;              // 0 for a separator
  std::string libelle;
  std::string texte;       // inserted text; empty for the e-mail item
  bool email = false;
};
// The base's extra fields (and a separator) first, then the fixed items.
std::vector<Autre> Autres(const std::vector<std::string>& infosSuppl);
ModeleMenu MenuAutres(const std::vector<Autre>& autres);

// The address used when the e-mail dialog's address is left empty.
extern const char* const kAdresseParDefaut;
// The e-mail command: opens a message, waits, activates its window by the subject,
// moves three fields on. Empty address and subject take their defaults.
std::string CommandeEmail(std::string adresse, std::string objet);

// "Quickform #n", and the name shown when the template has none: "<n>".
std::string TitreEditeur(int numero);
std::string NomInitial(const std::string& nom, int numero);

}  // namespace editeurqf
