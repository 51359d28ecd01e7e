#pragma once
// Simulated keyboard and mouse for the quick forms: a list of actions (parsed from a macro
// text in app/MacroTouches.h) is played into whatever window has the keyboard focus.
//
// The X11 sender plays on a worker thread of its own with its own display connection, so
// the GUI thread never waits for a macro and a long delay inside one blocks nothing.
// Characters are typed by keysym on the keyboard layout that is active when they are
// typed; a character the layout lacks borrows a spare keycode for the moment. Modifiers
// the macro holds are released whatever way the playing ends (end, error, stop).
//
// Mouse capture: an injected click cannot reach another window while this program holds
// a pointer grab of its own (a wx window that called CaptureMouse, e.g. a button being
// dragged): the server gives the click to the grabbing client. The sender ungrabs the
// pointer on its own connection, which cannot release another connection's grab, so the
// GUI thread must release its wx capture (wxWindow::GetCapture()->ReleaseMouse()) and
// synchronise its connection before asking for a click: ui/ClicSouris.h does both.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rivax {

// Modifier keys a macro can hold down ("+", "^", "%", "#").
enum class Modificateur : uint8_t { Shift, Ctrl, Alt, Win };

// One step of a macro.
struct ActionTouche {
  enum class Type : uint8_t {
    Caractere,       // types `caractere` (a cp1252 byte) `repetitions` times
    Touche,          // presses the virtual key `code` `repetitions` times
    Modificateur,    // presses `modificateur` and holds it until the next Relacher
    Relacher,        // releases every modifier held by the macro
    Attente,         // waits `attenteMs`
    ActiverFenetre,  // brings the top-level window titled `texte` (cp1252) to the front
    Email,           // opens "mailto:" + `texte` (cp1252) with the desktop's mail program
    Bip,             // a beep of `frequence` Hz for `attenteMs`
    Clic,            // one left click where the pointer is
  };

  Type type = Type::Attente;
  unsigned char caractere = 0;
  uint8_t code = 0;  // virtual-key code, in the macro language's numbering (0x0D Enter, 0x09 Tab...)
  rivax::Modificateur modificateur = rivax::Modificateur::Shift;
  int repetitions = 1;
  // Caractere and Touche: a wait before each press (the per-key delay);
  // Attente: the wait; Bip: the duration.
  int attenteMs = 0;
  int frequence = 0;
  std::string texte;

  static ActionTouche Car(unsigned char c, int n = 1, int attente = 0);
  static ActionTouche Vk(uint8_t code, int n = 1, int attente = 0);
  static ActionTouche Mod(rivax::Modificateur m);
  static ActionTouche Relache();
  static ActionTouche Pause(int ms);
  static ActionTouche Activer(std::string titre);
  static ActionTouche Mail(std::string adresse);
  static ActionTouche Beep(int frequence, int duree);
  static ActionTouche Clique();

  friend bool operator==(const ActionTouche&, const ActionTouche&) = default;
};

// How a list of actions ended; true only when every action was played.
struct FinJeu {
  enum class Raison : uint8_t {
    Jouee,       // every action was played
    Arretee,     // stopped by Arreter or by the user's Escape key
    FocusPerdu,  // the clicked window lost the keyboard: the keys left were not sent
    Impossible,  // no display, no XTest
  };
  Raison raison = Raison::Jouee;

  FinJeu(Raison r = Raison::Jouee) : raison(r) {}  // NOLINT: a reason is an end
  operator bool() const { return raison == Raison::Jouee; }  // NOLINT: callers ask "played?"
};

// Plays lists of actions. A list given while another plays waits its turn.
//
// Keys follow a click: once a list has clicked a window, every key it sends after is
// sent only while the keyboard focus is still in that window (or in the window a later
// window activation brought forward). When the focus has gone elsewhere (the clicked page
// was closed, the user went on in another window) the list stops there, with every key up,
// and ends FocusPerdu. The user's Escape key, pressed anywhere while a list plays, stops it.
class IEnvoiTouches {
 public:
  virtual ~IEnvoiTouches() = default;

  // Queues `actions` and returns at once. `fin`, when given, is called once the list is
  // over, on the sender's thread (or within Arreter for a list dropped before it began).
  virtual void Jouer(std::vector<ActionTouche> actions, std::function<void(FinJeu)> fin = {}) = 0;

  // Stops the list being played within a few milliseconds (a wait is cut short) and drops
  // the queued ones; every key the sender holds is released.
  virtual void Arreter() = 0;

  // Waits until nothing is queued or playing, at most `ms`; true when idle.
  virtual bool AttendreFin(int ms) = 0;
};

// The X11 sender on `display` (nullptr: $DISPLAY). The display is opened by the worker
// thread when the first list comes.
std::unique_ptr<IEnvoiTouches> CreerEnvoiTouchesX11(const char* display = nullptr);

// Makes Xlib safe for the sender's thread beside the toolkit's (XInitThreads); to be
// called first thing in main, before any other X call.
void PreparerXlibMultiThread();

// The sender the program uses (the X11 one, made at first use); tests replace it with a
// recording fake.
IEnvoiTouches& EnvoiTouches();
void SetEnvoiTouches(IEnvoiTouches* envoi);  // nullptr restores the real one

}  // namespace rivax
