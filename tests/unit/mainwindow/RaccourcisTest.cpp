/*
 * Table-driven checks of the functions that turn a key press, a size step, a typed character, a
 * function key index or a window title into a decision. Key presses are built as plain values by
 * three small helpers, so no window or event is needed, and a keyboard layout is imitated by
 * choosing which characters a key gives. The window and the list decide through separate functions
 * whose tables complete each other: Ctrl+Shift+F2 must give nothing in the first and a quickbar
 * slot in the second. Expected decisions are compared as whole values, with {} standing for no
 * action.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/defs.h>

#include "mainwindow/CommandesDynamiques.h"
#include "mainwindow/MenusContextuels.h"
#include "mainwindow/Raccourcis.h"
#include "mainwindow/RivaxIds.h"

namespace {

using A = ActionClavier;

// Key facts as the toolkit and the layout give them.
ToucheClavier Touche(int code, char32_t caractere, char32_t base, char32_t majuscule, bool ctrl = false,
                     bool shift = false, bool alt = false) {
  // Fields are filled by position, so this order must follow the declaration of ToucheClavier: key
  // code, character typed with the current modifiers, character without Shift, character with
  // Shift, then the three modifiers.
  return ToucheClavier{code, caractere, base, majuscule, ctrl, shift, alt};
}
// Zero for all three characters says that the key types nothing, which leaves the decision to the
// key code and the modifiers.
ToucheClavier Fonction(int code, bool ctrl = false, bool shift = false) {
  return Touche(code, 0, 0, 0, ctrl, shift);
}
// The typed character follows Shift while the other two stay those of the key: Ctrl('=', '=', '+',
// true) gives '+' as typed, '=' as base and '+' as shifted.
ToucheClavier Ctrl(int code, char32_t base, char32_t majuscule, bool shift = false, bool alt = false) {
  return Touche(code, shift ? majuscule : base, base, majuscule, true, shift, alt);
}

// demarre becomes the second argument of ToucheFenetre; false stands for the time before the
// start-up tasks, when even F2 must be let through.
struct CasFenetre {
  const char* nom;
  ToucheClavier touche;
  bool demarre;
  DecisionTouche attendu;
};

// ToucheF carries the number printed on the key, so F5 gives 5 and F8 gives 8. On the main block,
// plus is accepted from the base or the shifted character, whereas the numeric pad rows have 0 for
// both and must be recognised without them.
const CasFenetre kFenetre[] = {
    {"F2 before the start-up tasks passes", Fonction(WXK_F2), false, {}},
    {"F5 before the start-up tasks passes", Fonction(WXK_F5), false, {}},
    {"F2 smart sort", Fonction(WXK_F2), true, {A::TriIntelligent}},
    {"F3 search", Fonction(WXK_F3), true, {A::BasculerRecherche}},
    {"Shift+F3 search too", Fonction(WXK_F3, false, true), true, {A::BasculerRecherche}},
    {"F4 quick form", Fonction(WXK_F4), true, {A::Quickform}},
    {"F5", Fonction(WXK_F5), true, {A::ToucheF, 5}},
    {"F8", Fonction(WXK_F8), true, {A::ToucheF, 8}},
    {"F1 is not the window's", Fonction(WXK_F1), true, {}},
    {"F9 is not the window's", Fonction(WXK_F9), true, {}},
    // Ctrl+Shift+F2 must reach the list (quickbar slot), not sort.
    {"Ctrl+Shift+F2 left to the list", Fonction(WXK_F2, true, true), true, {}},
    {"Ctrl numpad plus", Touche(WXK_NUMPAD_ADD, '+', 0, 0, true), true, {A::TexteReponsesPlus}},
    {"Ctrl numpad minus", Touche(WXK_NUMPAD_SUBTRACT, '-', 0, 0, true), true, {A::TexteReponsesMoins}},
    {"Ctrl numpad plus before start-up", Touche(WXK_NUMPAD_ADD, '+', 0, 0, true), false, {}},
    {"numpad plus without Ctrl", Touche(WXK_NUMPAD_ADD, '+', 0, 0), true, {}},
    // US: '+' is shifted '=', so the '=' key is the plus key, with or without Shift.
    {"US Ctrl and the = key", Ctrl('=', '=', '+'), true, {A::TexteReponsesPlus}},
    {"US Ctrl+Shift and the = key", Ctrl('=', '=', '+', true), true, {A::TexteReponsesPlus}},
    {"US Ctrl and the - key", Ctrl('-', '-', '_'), true, {A::TexteReponsesMoins}},
    {"US Ctrl and the 6 key is not minus", Ctrl('6', '6', '^'), true, {}},
    // AZERTY: '-' on the 6 key, '+' shifted '=' (the key left of backspace).
    {"AZERTY Ctrl and the 6 key", Ctrl('-', '-', '6'), true, {A::TexteReponsesMoins}},
    {"AZERTY Ctrl+Shift and the 6 key", Ctrl('-', '-', '6', true), true, {A::TexteReponsesMoins}},
    {"AZERTY Ctrl and the = key", Ctrl('=', '=', '+'), true, {A::TexteReponsesPlus}},
    {"AZERTY Ctrl and the ) key", Ctrl(')', ')', 0xB0), true, {}},
    // German: '+' is a key of its own.
    {"German Ctrl and the + key", Ctrl('+', '+', '*'), true, {A::TexteReponsesPlus}},
    // A Windows key code reading took Insert (0x2D) for '-' and the numeric-pad 6 for the digit.
    {"Ctrl+Insert", Fonction(WXK_INSERT, true), true, {}},
    {"Ctrl numpad Insert", Fonction(WXK_NUMPAD_INSERT, true), true, {}},
    {"Ctrl numpad 6", Touche(WXK_NUMPAD6, '6', 0, 0, true), true, {}},
    {"Ctrl alone", Fonction(WXK_CONTROL, true), true, {}},
    {"Ctrl+C stays the edits'", Ctrl('C', 'c', 'C'), true, {}},
};

TEST(Raccourcis, WindowKeys) {
  // EXPECT does not stop the test, so one wrong row is reported by its name and the rest are still
  // tried.
  for (const CasFenetre& c : kFenetre) EXPECT_EQ(ToucheFenetre(c.touche, c.demarre), c.attendu) << c.nom;
}

// nonVide becomes the second argument of ToucheListe. Ctrl+E is tried with both values: a forum
// copy when true, nothing when false.
struct CasListe {
  const char* nom;
  ToucheClavier touche;
  bool nonVide;
  DecisionTouche attendu;
};

// A quickbar slot is the function key number minus one, so F1 gives 0 and F8 gives 7, the last
// slot. Ctrl+2 is accepted when '2' is either the base or the shifted character, which covers both
// layouts. Type-ahead goes by the character actually typed and hands it over as a capital: 'b' and
// 'B' both give 'B'.
const CasListe kListe[] = {
    {"Ctrl+Shift+Alt+M merge", Ctrl('M', 'm', 'M', true, true), true, {A::Fusion}},
    {"Ctrl+M alone does nothing", Ctrl('M', 'm', 'M'), true, {}},
    {"Ctrl+Shift+F1 slot 0", Fonction(WXK_F1, true, true), true, {A::QuickbarPrendre, 0}},
    {"Ctrl+Shift+F2 slot 1", Fonction(WXK_F2, true, true), true, {A::QuickbarPrendre, 1}},
    {"Ctrl+Shift+F8 slot 7", Fonction(WXK_F8, true, true), true, {A::QuickbarPrendre, 7}},
    {"Ctrl+Shift+F9 no slot", Fonction(WXK_F9, true, true), true, {}},
    {"Ctrl+F2 without Shift", Fonction(WXK_F2, true), true, {}},
    {"US Ctrl+2 copy", Ctrl('2', '2', '@'), true, {A::CopierConcours}},
    // AZERTY: the 2 key types 'é', '2' shifted.
    {"AZERTY Ctrl+2 copy", Ctrl(0xE9, 0xE9, '2'), true, {A::CopierConcours}},
    {"Ctrl numpad 2 is not the digit key", Touche(WXK_NUMPAD2, '2', 0, 0, true), true, {}},
    {"Ctrl+D delete", Ctrl('D', 'd', 'D'), true, {A::Detruire}},
    {"Ctrl+Shift+D delete too", Ctrl('D', 'd', 'D', true), true, {A::Detruire}},
    {"Ctrl+F done", Ctrl('F', 'f', 'F'), true, {A::MarquerFait}},
    {"Ctrl+H page source", Ctrl('H', 'h', 'H'), true, {A::CodeSource}},
    {"Ctrl+I ignored", Ctrl('I', 'i', 'I'), true, {A::MarquerIgnore}},
    {"Ctrl+P priority", Ctrl('P', 'p', 'P'), true, {A::MarquerPrioritaire}},
    {"Ctrl+S special", Ctrl('S', 's', 'S'), true, {A::BasculerSpecial}},
    {"Ctrl+U to do", Ctrl('U', 'u', 'U'), true, {A::RemettreAFaire}},
    {"Ctrl+G nothing", Ctrl('G', 'g', 'G'), true, {}},
    {"Ctrl+E forum copy", Ctrl('E', 'e', 'E'), true, {A::CopierForum}},
    {"Ctrl+Shift+E XML", Ctrl('E', 'e', 'E', true), true, {A::ExporterXML}},
    {"Ctrl+Alt+E CSV", Ctrl('E', 'e', 'E', false, true), true, {A::ExporterExcel}},
    {"Ctrl+Shift+Alt+E XML first", Ctrl('E', 'e', 'E', true, true), true, {A::ExporterXML}},
    {"Ctrl+E on an empty list", Ctrl('E', 'e', 'E'), false, {}},
    // A Cyrillic layout: the letters are not ASCII, the key code stands in.
    {"Cyrillic Ctrl+D", Ctrl('D', 0x6C7, 0x6E7), true, {A::Detruire}},
    {"type-ahead b", Touche('B', 'b', 'b', 'B'), true, {A::Recherche, 0, 'B'}},
    {"type-ahead B", Touche('B', 'B', 'b', 'B', false, true), true, {A::Recherche, 0, 'B'}},
    {"type-ahead digit", Touche('7', '7', '7', '&'), true, {A::Recherche, 0, '7'}},
    {"AZERTY Shift and the 1 key types 1", Touche('&', '1', '&', '1', false, true), true, {A::Recherche, 0, '1'}},
    {"AZERTY 1 key types &: no search", Touche('&', '&', '&', '1'), true, {}},
    {"accented letter: no search", Touche(0xE9, 0xE9, 0xE9, '2'), true, {}},
    {"space: no search", Touche(WXK_SPACE, ' ', ' ', ' '), true, {}},
    {"arrow: no search", Fonction(WXK_DOWN), true, {}},
    {"Ctrl+B: no search", Ctrl('B', 'b', 'B'), true, {}},
};

TEST(Raccourcis, ListKeys) {
  for (const CasListe& c : kListe) EXPECT_EQ(ToucheListe(c.touche, c.nonVide), c.attendu) << c.nom;
}

TEST(Raccourcis, AnswersSizeStepsWithinBounds) {
  struct Cas {
    int32_t taille, pas, attendu;
  };
  // The result is held between 12 and 30 whatever the starting size: 13 - 3 = 10 comes back as 12,
  // and 40 - 3 = 37 comes back as 30.
  const Cas cas[] = {
      {24, 3, 27}, {27, 3, 30}, {30, 3, 30},  // up to the ceiling, then stays
      {12, -3, 12}, {15, -3, 12}, {13, -3, 12},
      {0, 3, 12},    // no size stored yet: the smallest
      {0, -3, 12},
      {40, -3, 30},  // a size out of bounds in the settings comes back in
  };
  for (const Cas& c : cas)
    EXPECT_EQ(TailleReponsesApres(c.taille, c.pas), c.attendu) << c.taille << " " << c.pas;
}

TEST(Raccourcis, TypeAheadFindsTheNextRowBelowTheSelection) {
  // The positions matter to the cases below: rows 1, 3 and 4 start with a b of either case, row 5
  // is empty, row 6 starts with an accented byte and row 7 with a digit.
  const std::vector<std::string> sites = {"alpha", "Bravo", "charlie", "bingo", "Beta", "", "\xE9t\xE9", "7 jours"};
  // at() throws for a row outside the vector, so a search that asks for row -1 or goes past the
  // last one fails the test instead of reading stray memory.
  auto texte = [&](int32_t l) { return sites.at(static_cast<size_t>(l)); };
  const int32_t n = static_cast<int32_t>(sites.size());
  struct Cas {
    int32_t selection;
    char c;
    int32_t attendu;
  };
  // The search starts one row below the selection: from row 1, "charlie" is passed over and
  // "bingo" gives 3. With -1 that same step starts at row 0.
  const Cas cas[] = {
      {-1, 'B', 1},  // nothing selected: from row 0
      {-1, 'A', 0},  // row 0 itself counts when nothing is selected
      {0, 'A', -1},  // the selected row itself is not a candidate, and no wrap
      {3, 'B', 4},   // below row 3 whatever the case
      {1, 'B', 3},
      {4, 'B', -1},  // none below: nothing
      {0, 'C', 2},
      {-1, 'E', -1}, // an accented initial is not its plain letter; an empty site matches nothing
      {0, '7', 7},
      {7, '7', -1},  // the last row selected
  };
  for (const Cas& c : cas)
    EXPECT_EQ(LigneRecherchee(n, c.selection, c.c, texte), c.attendu) << c.selection << " " << c.c;
  // With a row count of 0 the answer must be -1 although texte(0) would give "alpha", so the count
  // passed in is what bounds the search.
  EXPECT_EQ(LigneRecherchee(0, -1, 'A', texte), -1);
}

TEST(Raccourcis, FunctionKeyActions) {
  using G = ActionToucheFonction::Genre;
  struct Cas {
    int32_t index;
    ActionToucheFonction attendu;
  };
  // Valid indexes run from 0 to 9, and those on either side give the default value. Indexes 6 and
  // 8 have a Genre of their own, so the identifier alone does not tell a caller what to do.
  const Cas cas[] = {
      {0, {G::Commande, IDM_BLOC_NOTES}},       {1, {G::Commande, IDM_SMILEYS}},
      {2, {G::Commande, IDM_BULLETIN_DU_JOUR}}, {3, {G::Commande, IDM_CHRONOMETRE}},
      {4, {G::Commande, IDM_COPIE_ECRAN}},      {5, {G::Commande, IDM_FORUM}},
      {6, {G::BoutonLots, IDC_LOTS}},           {7, {G::Commande, IDM_BASCULER_LANCEMENT}},
      {8, {G::Options, 0}},                     {9, {G::Commande, IDM_PENSE_BETE}},
      {-1, {}}, {10, {}}, {-2, {}}, {1000, {}},
  };
  for (const Cas& c : cas) EXPECT_EQ(ActionDeToucheF(c.index), c.attendu) << c.index;
}

// Case is ignored and what follows the ninth character does not count, so "quickformulaire"
// passes. "Quickfor" has eight characters, and the leading blank of " Quickform" is not skipped,
// which shifts the word by one.
TEST(Raccourcis, QuickFormTitleIsReadOnItsFirstNineCharacters) {
  EXPECT_TRUE(EstTitreQuickform("Quickform"));
  EXPECT_TRUE(EstTitreQuickform("QUICKFORM"));
  EXPECT_TRUE(EstTitreQuickform("Quickform - alice"));
  EXPECT_TRUE(EstTitreQuickform("quickformulaire"));
  EXPECT_FALSE(EstTitreQuickform("Quickfor"));
  EXPECT_FALSE(EstTitreQuickform(" Quickform"));
  EXPECT_FALSE(EstTitreQuickform("Rivax"));
  EXPECT_FALSE(EstTitreQuickform(""));
}

}  // namespace
