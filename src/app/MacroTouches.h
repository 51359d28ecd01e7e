#pragma once
// The macro language of the quick forms, parsed into the actions of platform/EnvoiTouches.h.
//
//   + ^ % #            hold Shift, Ctrl, Alt, the Windows key for the next key
//   ( ... )            a group: the held modifiers stay down for every key inside
//   ~                  Enter
//   {NAME} {NAME n}    a named key (TAB, ENTER, F1, PLUS...), n times (at most kRepetitionsMax)
//   {x}                a single character that is no key name: that character typed as it is
//                      ("{#}" types "#", which has no name of its own)
//   {VKEY n}           the virtual key n
//   {DELAY=n}          wait n ms before every following key
//   {DELAY n}          wait n ms once, before the next key, window activation, e-mail or VKEY
//   {BEEP f d}         a beep
//   {EMAIL address}    a new message in the mail program ("mailto:" + address)
//   {APPACTIVATE t}    bring the window titled t (else the first whose title contains t) forward
//   anything else      that character, typed with whatever keys the keyboard layout needs
//
// Texts are cp1252 bytes. Values of an identity or a contest must never be read as macro
// syntax: RemplirMacro fills a macro with them written literally.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EnvoiTouches.h"

class CConcours;
class CDonneesLogin;

// Longest brace body: a longer one stops the macro (the result is then false).
constexpr std::size_t kCorpsAccoladeMax = 299;
// Longest key body ("TAB 3"): a longer one presses nothing.
constexpr std::size_t kCorpsToucheMax = 99;
// Repeat counts above this are brought down to it.
constexpr int kRepetitionsMax = 200;
// Delays above this (ms) are brought down to it; a negative delay is refused.
constexpr int kDelaiMax = 60000;

// One entry of the key-name table.
struct NomTouche {
  const char* nom;
  uint8_t code;     // virtual-key code, or the character for a character entry
  bool caractere;   // true: `code` is a character typed with the key that produces it
};

// The key-name table, sorted by name; lookup ignores case. nullptr when `nom` is no key name.
const NomTouche* ChercherNomTouche(std::string_view nom);

struct MacroAnalysee {
  std::vector<rivax::ActionTouche> actions;
  bool ok = true;  // false: a brace body was too long and the macro stopped there
};

// Parses a macro text. The actions always end with every held modifier released.
MacroAnalysee AnalyserMacro(std::string_view texte);

// The macro that types `valeur` exactly as it is: every character the language reads as
// syntax (+ ^ % # ~ ( ) { }) is written as its brace form.
std::string LitteralMacro(std::string_view valeur);

// Fills the fields of a macro text (as RemplirTemplate does, plain mode) with the identity
// and the contest, substring fields ([[login.telport:1:3]]) included. Outside braces a
// value is written literally (LitteralMacro), its line breaks as "{ENTER}"; inside
// "{EMAIL ...}" it is percent-encoded UTF-8; inside any other brace command it stops
// before its first "}" (which would end the command) and its line breaks become blanks.
std::string RemplirMacro(const CDonneesLogin* pLogin, const CConcours* pConcours,
                         std::string_view strMacro, int64_t maintenant);

// The text typer's form of a macro: "~" and "^" typed as themselves.
std::string TexteTape(std::string_view texte);

// What a drop of a quick-form macro plays: a click at the pointer, 200 ms, a second
// click, then the macro typed as TaperTexte types it.
MacroAnalysee ActionsDepot(std::string_view macro);

// A short readable form of actions, for tests and the log: "+SHIFT 'a' 'b' -MODS TABx3 WAIT(500)".
std::string DecrireActions(const std::vector<rivax::ActionTouche>& actions);

// The keystroke sender: plays macro texts through rivax::EnvoiTouches().
class CEnvoiTouches {
 public:
  // Plays a macro text; false when a brace body is too long (what came before it is
  // played). The keys are sent from the sender's own thread, so the caller's loop goes on
  // running: `bPompe` (process the caller's keyboard messages after each key) has nothing
  // left to do and is kept for the callers' sake.
  bool Envoyer(std::string_view texte, bool bPompe);
};

// Types a text into the window that has the keyboard focus ("~" and "^" as themselves).
void TaperTexte(std::string_view texte);

// One left click where the pointer is; the coordinates are not used (kept for the callers).
// From a window that may hold the mouse capture, use ui/ClicSouris.h instead.
void CliquerSouris(long x, long y);
