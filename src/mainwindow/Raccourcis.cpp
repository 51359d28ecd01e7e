/*
 * Turns the facts of a key press into an action without touching any window, and holds the small
 * rules those actions rely on. ToucheFenetre and ToucheListe each return a DecisionTouche, whose
 * default value means that the key is not theirs; both recognise character keys through Porte, so
 * the layout is handled in one place. The remaining functions are independent and keep no state:
 * text size, type-ahead search, function-key table and title test.
 */
#include "mainwindow/Raccourcis.h"

#include <algorithm>

#include <wx/defs.h>

#include "mainwindow/CommandesDynamiques.h"
#include "mainwindow/MenusContextuels.h"
#include "mainwindow/RivaxIds.h"

namespace {

bool PaveNumerique(int code) {
  return (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD_DIVIDE) || code == WXK_ADD || code == WXK_SUBTRACT ||
         code == WXK_MULTIPLY || code == WXK_DIVIDE || code == WXK_DECIMAL || code == WXK_SEPARATOR;
}

// ASCII capitals only; accented and Cyrillic letters come back unchanged.
char32_t Minuscule(char32_t c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

// The key of the main rows that types `c` (a lower-case letter, a digit or a sign) on
// one of its two levels. When the layout gives the key no ASCII character (none known,
// or a Cyrillic one), the key code stands in (upper-case letters and digits, as the
// toolkit gives them).
bool Porte(const ToucheClavier& t, char32_t c) {
  // Keypad keys are refused even when they type the wanted character, so Ctrl + keypad 2 is not
  // Ctrl + 2. EstPlus and EstMoins therefore test the keypad codes before calling here.
  if (PaveNumerique(t.code)) return false;
  if (Minuscule(t.caractere) == c || Minuscule(t.base) == c || Minuscule(t.majuscule) == c) return true;
  auto ascii = [](char32_t x) { return x > 0 && x < 128; };
  // One ASCII level is enough to rule the key code out: a key coded 'A' that types 'q' answers to
  // 'q' alone. With Cyrillic on both levels, code 'M' answers to c = 'm', both sides being
  // compared as capitals.
  if (!ascii(t.base) && !ascii(t.majuscule)) {
    const int code = t.code >= 'a' && t.code <= 'z' ? t.code - 'a' + 'A' : t.code;
    const char32_t attendu = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
    return code == static_cast<int>(attendu);
  }
  return false;
}

bool EstPlus(const ToucheClavier& t) {
  if (t.code == WXK_NUMPAD_ADD || t.code == WXK_ADD) return true;
  return Porte(t, U'+');
}

bool EstMoins(const ToucheClavier& t) {
  if (t.code == WXK_NUMPAD_SUBTRACT || t.code == WXK_SUBTRACT) return true;
  return Porte(t, U'-');
}

}  // namespace

DecisionTouche ToucheFenetre(const ToucheClavier& t, bool demarre) {
  if (!demarre) return {};
  // Ctrl with a function key belongs to the list (quickbar slots).
  if (!t.ctrl) {
    switch (t.code) {
      case WXK_F2: return {ActionClavier::TriIntelligent};
      case WXK_F3: return {ActionClavier::BasculerRecherche};
      case WXK_F4: return {ActionClavier::Quickform};
      case WXK_F5: case WXK_F6: case WXK_F7: case WXK_F8:
        // F5 gives 5, the key's own number, whereas the quickbar slots in ToucheListe count from
        // 0.
        return {ActionClavier::ToucheF, t.code - WXK_F1 + 1};
      default: return {};
    }
  }
  if (t.code == WXK_CONTROL) return {};
  // On a US layout the '=' key has '+' as its shifted character, so Ctrl and that key enlarge the
  // text without Shift. A key carrying both signs counts as plus.
  if (EstPlus(t)) return {ActionClavier::TexteReponsesPlus};
  if (EstMoins(t)) return {ActionClavier::TexteReponsesMoins};
  return {};
}

DecisionTouche ToucheListe(const ToucheClavier& t, bool listeNonVide) {
  // Must come before the general Ctrl table, which ignores Shift and Alt: Ctrl + Shift + D still
  // gives Detruire.
  if (t.ctrl && t.shift && t.alt && Porte(t, U'm')) return {ActionClavier::Fusion};
  if (t.ctrl && t.shift && t.code >= WXK_F1 && t.code <= WXK_F8)
    return {ActionClavier::QuickbarPrendre, t.code - WXK_F1};
  if (t.ctrl) {
    struct Raccourci {
      char32_t touche;
      ActionClavier action;
    };
    static constexpr Raccourci kRaccourcis[] = {
        {U'2', ActionClavier::CopierConcours},     {U'd', ActionClavier::Detruire},
        {U'f', ActionClavier::MarquerFait},        {U'h', ActionClavier::CodeSource},
        {U'i', ActionClavier::MarquerIgnore},      {U'p', ActionClavier::MarquerPrioritaire},
        {U's', ActionClavier::BasculerSpecial},    {U'u', ActionClavier::RemettreAFaire},
    };
    for (const Raccourci& r : kRaccourcis)
      if (Porte(t, r.touche)) return {r.action};
    if (Porte(t, U'e')) {
      if (!listeNonVide) return {};
      // Shift is tested first, so Ctrl + Shift + Alt + E exports XML.
      if (t.shift) return {ActionClavier::ExporterXML};
      if (t.alt) return {ActionClavier::ExporterExcel};
      return {ActionClavier::CopierForum};
    }
    // Every Ctrl combination ends here at the latest and never reaches the type-ahead.
    return {};
  }
  // Type-ahead on what the key types: a letter or a digit.
  char32_t c = t.caractere;
  if (c == 0 && t.code > 0 && t.code < 128) c = static_cast<char32_t>(t.code);
  if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return {ActionClavier::Recherche, 0, static_cast<char>(c)};
  return {};
}

int32_t TailleReponsesApres(int32_t taille, int32_t pas) {
  // A step past a bound stops on it: 29 + 3 gives 30, and 12 - 3 stays 12.
  return std::clamp(taille + pas, kTailleReponsesMin, kTailleReponsesMax);
}

int32_t LigneRecherchee(int32_t nbLignes, int32_t premiereSelection, char c,
                        const std::function<std::string(int32_t)>& premiereColonne) {
  auto minuscule = [](unsigned char x) { return x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x; };
  // Starting after the selection lets the same letter pressed again move to the next match; with
  // the last row selected the loop does not run and the result is -1.
  const int32_t debut = premiereSelection < 0 ? 0 : premiereSelection + 1;
  for (int32_t ligne = debut; ligne < nbLignes; ++ligne) {
    const std::string texte = premiereColonne(ligne);
    if (!texte.empty() && minuscule(static_cast<unsigned char>(texte[0])) == minuscule(static_cast<unsigned char>(c)))
      return ligne;
  }
  return -1;
}

ActionToucheFonction ActionDeToucheF(int32_t index) {
  using G = ActionToucheFonction::Genre;
  // The case numbers are the stored values: renumbering them would change what a user's saved keys
  // run. Any other index, -1 included, gives Genre::Aucune.
  switch (index) {
    case 0: return {G::Commande, IDM_BLOC_NOTES};
    case 1: return {G::Commande, IDM_SMILEYS};
    case 2: return {G::Commande, IDM_BULLETIN_DU_JOUR};
    case 3: return {G::Commande, IDM_CHRONOMETRE};
    case 4: return {G::Commande, IDM_COPIE_ECRAN};
    case 5: return {G::Commande, IDM_FORUM};
    case 6: return {G::BoutonLots, IDC_LOTS};
    case 7: return {G::Commande, IDM_BASCULER_LANCEMENT};
    case 8: return {G::Options, 0};
    case 9: return {G::Commande, IDM_PENSE_BETE};
    default: return {};
  }
}

bool EstTitreQuickform(const std::string& titre) {
  static constexpr char kTitre[] = "quickform";
  // Guards the nine reads below; longer titles pass on their first nine characters alone.
  if (titre.size() < 9) return false;
  for (size_t i = 0; i < 9; ++i) {
    const unsigned char x = static_cast<unsigned char>(titre[i]);
    if ((x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x) != static_cast<unsigned char>(kTitre[i])) return false;
  }
  return true;
}
