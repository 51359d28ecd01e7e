/*
 * Turns quick-form templates into button texts, menus and filled-in macros. A macro, either a
 * template's own or the one from MacroInfos, goes through Expanser, which puts in the login's
 * values; ConstruireMenuValeurs can then cut the filled text at {ENTER} into a menu of values to
 * copy. Templates live in the caller's vector, addressed by the page's first index plus the button
 * number. An empty name marks an undefined template throughout.
 */
#include "contestwindow/ModeleQuickform.h"

#include "app/Template.h"
#include "app/TextUtils.h"
#include "ui/MenuEditModel.h"

namespace quickform {

namespace {

// Strips spaces only; tabs and line breaks stay. A text made of spaces alone gives an empty one.
std::string SansBlancsAutour(const std::string& s) {
  const size_t debut = s.find_first_not_of(' ');
  if (debut == std::string::npos) return {};
  return s.substr(debut, s.find_last_not_of(' ') + 1 - debut);
}

}  // namespace

// *sep* is set between two {ENTER} so that it forms a piece of its own, which
// ConstruireMenuValeurs recognises by exact comparison and turns into a separator.
std::string MacroInfos(const std::vector<std::string>& infosSuppl) {
  std::string m =
      "[[login.nom]]{ENTER}[[login.prenom]]{ENTER}[[login.adresse]]{ENTER}[[login.cp]]{ENTER}"
      "[[login.ville]]{ENTER}*sep*{ENTER}[[login.email]]{ENTER}[[login.datenaiss]]{ENTER}"
      "[[login.telfixe]]{ENTER}[[login.telport]]";
  if (!infosSuppl.empty()) {
    m += "{ENTER}*sep*";
    for (const std::string& nom : infosSuppl) m += "{ENTER}[[login." + nom + "]]";
  }
  return m;
}

// Null when the list has no such slot. The pointer refers into the vector, so it must not be kept
// once the vector is resized.
const QuickformTemplate* Template(const std::vector<QuickformTemplate>& t, int page, int i) {
  const int n = page + i;
  if (n < 0 || static_cast<size_t>(n) >= t.size()) return nullptr;
  return &t[static_cast<size_t>(n)];
}

QuickformTemplate* Template(std::vector<QuickformTemplate>& t, int page, int i) {
  // Removing const is valid here because the vector received is itself not const.
  return const_cast<QuickformTemplate*>(Template(static_cast<const std::vector<QuickformTemplate>&>(t), page, i));
}

// `page` counts slots, not pages: it moves on by kNbBoutons and returns to 0 past the configured
// series or the fixed maximum. With a single series, page 0 leads back to 0.
int PageSuivante(int page, int qfnbseries) {
  page += kNbBoutons;
  if (page >= qfnbseries * kNbBoutons || page > kSeriesMax * kNbBoutons - 1) return 0;
  return page;
}

std::string Expanser(const std::string& macro, const CDonneesLogin* login, const CConcours* concours,
                     int64_t maintenant) {
  if (macro.empty() || !login) return {};
  std::string r = RemplirTemplate(login, concours, macro, false, maintenant);
  // These replacements come after the filling, so they also apply to what the login's values
  // brought in. %0D%0A is a URL-encoded line break and becomes the {ENTER} key word.
  ReplaceAll(r, "\v", " ");
  ReplaceAll(r, "%0D%0A", "{ENTER}");
  return r;
}

MenuValeurs ConstruireMenuValeurs(const std::string& remplie) {
  std::string t = remplie;
  // {TAB} and {BKSP} leave a space so that the texts around them stay apart; the movement keys
  // below vanish without a trace.
  for (const char* k : {"{TAB}", "{BKSP}"}) ReplaceAll(t, k, " ");
  for (const char* k : {"{CAPSLOCK}", "{UP}", "{DOWN}", "{LEFT}", "{RIGHT}", "{HOME}", "{END}", "{PGUP}", "{PGDN}"})
    ReplaceAll(t, k, "");
  // Escaped characters are restored before the split, so labels and copied values show them as
  // typed: "{LEFTPAREN}a{RIGHTPAREN}" becomes "(a)".
  static const std::pair<const char*, const char*> kCaracteres[] = {
      {"{LEFTPAREN}", "("}, {"{LEFTBRACE}", "{"}, {"{RIGHTPAREN}", ")"},
      {"{RIGHTBRACE}", "}"}, {"{TILDE}", "~"},     {"{CARET}", "^"}};
  for (const auto& [k, c] : kCaracteres) ReplaceAll(t, k, c);
  t = SansBlancsAutour(t);

  MenuValeurs r;
  if (t.empty()) return r;
  std::vector<std::string> pieces;
  // "A{ENTER}{ENTER}B" yields "A", an empty piece and "B". The empty piece gets no row below, but
  // it still counts in the number of pieces.
  for (size_t debut = 0;;) {
    const size_t fin = t.find("{ENTER}", debut);
    pieces.push_back(SansBlancsAutour(t.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut)));
    if (fin == std::string::npos) break;
    // Skips the seven characters of "{ENTER}".
    debut = fin + 7;
  }
  int id = ID_PREMIERE_VALEUR;
  bool valeur = false;
  for (const std::string& p : pieces) {
    if (p == "*sep*") {
      r.menu.push_back(ElementMenu::Separateur());
    } else if (!p.empty()) {
      r.menu.push_back(ElementMenu::Commande(id, LibelleMenu(p)));
      // The id advances for values alone, so separators leave no gaps. The map keeps the plain
      // text, since the label passes through LibelleMenu and may not be fit for copying.
      r.valeurs[id++] = p;
      valeur = true;
    }
  }
  // Nothing to copy: no menu of separators alone.
  if (!valeur) return {};
  // With several pieces, "..." copies the whole text at once. Only the separator mark is removed,
  // not its line: "A{ENTER}*sep*{ENTER}B" is copied as A, a blank line, then B.
  if (pieces.size() > 1) {
    std::string tout = t;
    ReplaceAll(tout, "*sep*", "");
    ReplaceAll(tout, "{ENTER}", "\r\n");
    r.menu.push_back(ElementMenu::Separateur());
    r.menu.push_back(ElementMenu::Commande(ID_TOUT, "..."));
    r.valeurs[ID_TOUT] = tout;
  }
  return r;
}

std::string TexteBouton(const QuickformTemplate* t) {
  if (!t || t->m_nom.empty()) return "<vide>";
  return t->m_nom;
}

// A null template and an unnamed one both show "<vide>", but the unnamed one can still be defined,
// while null means there is no slot to write to. Deleting and moving require a name.
ModeleMenu MenuBouton(const QuickformTemplate* t, int i) {
  using E = ElementMenu;
  const bool vide = !t || t->m_nom.empty();
  ModeleMenu m;
  E titre = E::Commande(ID_MACRO + i, LibelleMenu(TexteBouton(t)));
  titre.parDefaut = true;
  m.push_back(titre);
  m.push_back(E::Separateur());
  m.push_back(E::Commande(ID_DEFINIR + i, vide ? "D\xE9" "finir ce raccourci" : "Modifier ce raccourci", t != nullptr));
  m.push_back(E::Commande(ID_SUPPRIMER + i, "Supprimer ce raccourci", !vide));
  m.push_back(E::Commande(ID_GAUCHE + i, "D\xE9placer le raccourci \xE0 gauche", !vide && i > 0));
  m.push_back(E::Commande(ID_DROITE + i, "D\xE9placer le raccourci \xE0 droite", !vide && i < kNbBoutons - 1));
  return m;
}

std::string QuestionSuppression(const QuickformTemplate& t) {
  return "Etes-vous s\xFBr de vouloir supprimer ce raccourci \"" + t.m_nom + "\" ?";
}

// Both positions must lie within the page, so a template never crosses to another page; the second
// check covers a list shorter than the page.
bool Deplacer(std::vector<QuickformTemplate>& t, int page, int i, int sens) {
  const int j = i + sens;
  if (i < 0 || i >= kNbBoutons || j < 0 || j >= kNbBoutons) return false;
  const size_t a = static_cast<size_t>(page + i), b = static_cast<size_t>(page + j);
  if (a >= t.size() || b >= t.size()) return false;
  std::swap(t[a], t[b]);
  return true;
}

// Gives an unnamed template a visible name such as "<3>"; with an empty name, TexteBouton and
// MenuBouton would treat it as undefined.
std::string NomApresEdition(const std::string& nom, int numero) {
  return nom.empty() ? "<" + std::to_string(numero) + ">" : nom;
}

}  // namespace quickform
