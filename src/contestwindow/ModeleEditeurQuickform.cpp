/*
 * Builds the texts and menus of the template editor as plain values, leaving the display to the
 * window. Boutons and Autres supply the texts to insert, and Inserer places one in the edited text
 * and gives back the selection to show. MenuAutres turns the list from Autres into menu rows with
 * the same ids, so a chosen id leads back to its entry. The e-mail entry carries a flag instead of
 * a text, and CommandeEmail composes its command from an address and a subject.
 */
#include "contestwindow/ModeleEditeurQuickform.h"

#include <algorithm>

#include "ui/MenuEditModel.h"

namespace editeurqf {

const char* const kAdresseParDefaut = "destinataire@exemple.fr";

const std::vector<BoutonInsertion>& Boutons() {
  static const std::vector<BoutonInsertion> k = {
      {1352, "nom", "[[login.nom]]"},
      {1353, "pr\xE9nom", "[[login.prenom]]"},
      {1354, "adresse", "[[login.adresse]]"},
      {1355, "cp", "[[login.cp]]"},
      {1356, "ville", "[[login.ville]]"},
      {1357, "email", "[[login.email]]"},
      {1358, "t\xE9l fixe", "[[login.telfixe]]"},
      {1359, "t\xE9l port.", "[[login.telport]]"},
      {1360, "datnaiss", "[[login.datenaiss]]"},
      {1361, "\xE2ge", "[[login.age]]"},
      {1362, "<enter>", "{ENTER}"},
      {1363, "<tab>", "{TAB}"},
      {1364, "<bcksp>", "{BKSP}"},
  };
  return k;
}

// Positions are byte offsets. They are put in order and clamped first, so a reversed or outdated
// selection cannot make replace throw. With "abc", selection 1 to 2, "X" and auto-tab, the result
// is "aX{TAB}c" with 1 to 7 selected.
Insertion Inserer(const std::string& texte, long debut, long fin, std::string insere, bool autoTab) {
  if (autoTab && insere != "{TAB}") insere += "{TAB}";
  const long n = static_cast<long>(texte.size());
  if (debut > fin) std::swap(debut, fin);
  debut = std::clamp(debut, 0L, n);
  fin = std::clamp(fin, 0L, n);
  if (debut == n && fin == n) {
    const std::string r = texte + insere;
    return {r, static_cast<long>(r.size()), static_cast<long>(r.size())};
  }
  std::string r = texte;
  r.replace(static_cast<size_t>(debut), static_cast<size_t>(fin - debut), insere);
  return {r, debut, debut + static_cast<long>(insere.size())};
}

// Separators keep id 0 and use up no number: with two extra fields these take 7000 and 7001, and
// "jour de naissance" gets 7002. The ids therefore shift with the extra fields, and a choice must
// be looked up in the list its menu was built from.
std::vector<Autre> Autres(const std::vector<std::string>& infosSuppl) {
  std::vector<Autre> a;
  int id = ID_PREMIER_AUTRE;
  auto item = [&](std::string libelle, std::string texte) { a.push_back({id++, std::move(libelle), std::move(texte)}); };
  auto separateur = [&] { a.push_back({}); };
  for (const std::string& nom : infosSuppl) item(nom, "[[login." + nom + "]]");
  if (!infosSuppl.empty()) separateur();
  item("jour de naissance", "[[login.datenaiss:1:2]]");
  item("mois de naissance", "[[login.datenaiss:4:2]]");
  // The literal is cut after \xE9 because the following "e" would otherwise be read as another
  // hexadecimal digit.
  item("ann\xE9" "e de naissance", "[[login.datenaiss:7:4]]");
  separateur();
  item("<tab>", "{TAB}");
  item("<entr\xE9" "e>", "{ENTER}");
  item("<suppr>", "{DEL}");
  item("<backspace>", "{BKSP}");
  item("<majuscule>", "{CAPSLOCK}");
  separateur();
  item("<fl\xE8" "che haut>", "{UP}");
  item("<fl\xE8" "che bas>", "{DOWN}");
  item("<fl\xE8" "che gauche>", "{LEFT}");
  item("<fl\xE8" "che droite>", "{RIGHT}");
  item("<d\xE9" "but ligne>", "{HOME}");
  item("<fin ligne>", "{END}");
  item("<page haut>", "{PGUP}");
  item("<page bas>", "{PGDN}");
  separateur();
  item("<parenth\xE8se droite>", "{RIGHTPAREN}");
  item("<parenth\xE8se gauche>", "{LEFTPAREN}");
  item("<accolade droite>", "{RIGHTBRACE}");
  item("<accolade gauche>", "{LEFTBRACE}");
  separateur();
  item("envoi d'email", "");
  // Relies on the e-mail item being the last one pushed.
  a.back().email = true;
  return a;
}

ModeleMenu MenuAutres(const std::vector<Autre>& autres) {
  ModeleMenu m;
  for (const Autre& a : autres)
    m.push_back(a.id == 0 ? ElementMenu::Separateur() : ElementMenu::Commande(a.id, LibelleMenu(a.libelle)));
  return m;
}

std::string CommandeEmail(std::string adresse, std::string objet) {
  if (adresse.empty()) adresse = kAdresseParDefaut;
  if (objet.empty()) objet = "objet";
  // The subject serves twice, in the message and to find its window, so the default must be set
  // before this point.
  return "{EMAIL " + adresse + "?subject=" + objet + "}{DELAY 200}{APPACTIVATE " + objet +
         "}{DELAY 200}{TAB}{TAB}{TAB}";
}

std::string TitreEditeur(int numero) { return "Quickform #" + std::to_string(numero); }

std::string NomInitial(const std::string& nom, int numero) {
  return nom.empty() ? "<" + std::to_string(numero) + ">" : nom;
}

}  // namespace editeurqf
