#pragma once
// The main window's keys: what a key press means, decided from the facts of the event
// (key code, the character typed, the characters the key carries, the modifiers held),
// so that the rules are tested without a display. RivaxDlgClavier.cpp reads the facts
// from the toolkit and runs the action.
//
// Plus and minus are matched by what the key means on the user's layout, not by its
// place: the numeric-pad keys, the characters '+' and '-', and the key that carries one
// of them on its plain or shifted level (US '=' key, AZERTY 6 key).
#include <cstdint>
#include <functional>
#include <string>

// What the event tells of a key press. Key codes are the toolkit's (WXK_...).
struct ToucheClavier {
  int code = 0;           // key code of the key-down event
  char32_t caractere = 0; // what the key types with the modifiers held, 0 none
  char32_t base = 0;      // the key's character without Shift on the active layout, 0 none
  char32_t majuscule = 0; // the key's character with Shift on the active layout, 0 none
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};

enum class ActionClavier {
  Aucune,
  // Anywhere in the window, once the start-up tasks have run.
  TriIntelligent,     // F2
  BasculerRecherche,  // F3
  Quickform,          // F4
  ToucheF,            // F5 to F8: numero = 5 to 8
  TexteReponsesPlus,  // Ctrl + plus
  TexteReponsesMoins, // Ctrl + minus
  // In the contest list.
  Fusion,             // Ctrl + Shift + Alt + M
  QuickbarPrendre,    // Ctrl + Shift + F1 to F8: numero = slot 0 to 7
  CopierConcours,     // Ctrl + 2
  Detruire,           // Ctrl + D
  ExporterXML,        // Ctrl + Shift + E
  ExporterExcel,      // Ctrl + Alt + E
  CopierForum,        // Ctrl + E
  MarquerFait,        // Ctrl + F
  CodeSource,         // Ctrl + H
  MarquerIgnore,      // Ctrl + I
  MarquerPrioritaire, // Ctrl + P
  BasculerSpecial,    // Ctrl + S
  RemettreAFaire,     // Ctrl + U
  Recherche,          // type-ahead: caractere = the letter or digit, upper case
};

struct DecisionTouche {
  ActionClavier action = ActionClavier::Aucune;
  int numero = 0;
  char caractere = 0;
  bool operator==(const DecisionTouche&) const = default;
};

// The window's own keys; Aucune before the start-up tasks have run and for every other key.
DecisionTouche ToucheFenetre(const ToucheClavier& t, bool demarre);

// The keys of the contest list (it has the focus); `listeNonVide` allows Ctrl + E.
DecisionTouche ToucheListe(const ToucheClavier& t, bool listeNonVide);

// The answers text size after a step of `pas` (+3 or -3), bounded to 12 .. 30.
int32_t TailleReponsesApres(int32_t taille, int32_t pas);
constexpr int32_t kPasTailleReponses = 3;
constexpr int32_t kTailleReponsesMin = 12;
constexpr int32_t kTailleReponsesMax = 30;

// Type-ahead: from the row after `premiereSelection` (row 0 when it is negative), the
// first row whose first-column text begins with `c`, case aside; -1 when none (no wrap).
int32_t LigneRecherchee(int32_t nbLignes, int32_t premiereSelection, char c,
                        const std::function<std::string(int32_t)>& premiereColonne);

// What a function key runs, from the index stored for it (-1 none).
struct ActionToucheFonction {
  enum class Genre { Aucune, Commande, BoutonLots, Options };
  Genre genre = Genre::Aucune;
  int commande = 0;  // the menu command number, for Commande
  bool operator==(const ActionToucheFonction&) const = default;
};
ActionToucheFonction ActionDeToucheF(int32_t index);

// The quick form is open when a top-level window's title, cut after 9 characters, reads
// "Quickform" (case aside).
bool EstTitreQuickform(const std::string& titre);
