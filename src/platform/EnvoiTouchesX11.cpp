// The X11 keystroke sender: XTest events from a worker thread with its own display
// connection, characters found by keysym in the active layout (XKB), a spare keycode
// borrowed for a character the layout lacks, windows found through the EWMH list.
// The typographic and technical keysyms of cp1252's extra characters.
#define XK_PUBLISHING
#define XK_TECHNICAL
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/Cp1252.h"
#include "platform/EnvoiTouches.h"
#include "platform/ProcessLauncher.h"
#include "platform/Son.h"

namespace rivax {

namespace {

// After a click: how long the clicked window may take to get the keyboard, and the time
// given to the clicked program to handle its clicks before the first key is sent.
constexpr int kAttenteFocusMs = 1000;
constexpr int kDelaiApresClic = 200;
// How often a wait looks at the Escape key.
constexpr int kPasEchapMs = 20;

// Keysyms of the cp1252 characters 0x80-0x9F that X names outside the Unicode range.
KeySym KeysymAncien(char32_t cp) {
  switch (cp) {
    case 0x20AC: return XK_EuroSign;
    case 0x201A: return XK_singlelowquotemark;
    case 0x0192: return XK_function;
    case 0x201E: return XK_doublelowquotemark;
    case 0x2026: return XK_ellipsis;
    case 0x2020: return XK_dagger;
    case 0x2021: return XK_doubledagger;
    case 0x2030: return XK_permille;
    case 0x0160: return XK_Scaron;
    case 0x0152: return XK_OE;
    case 0x017D: return XK_Zcaron;
    case 0x2018: return XK_leftsinglequotemark;
    case 0x2019: return XK_rightsinglequotemark;
    case 0x201C: return XK_leftdoublequotemark;
    case 0x201D: return XK_rightdoublequotemark;
    case 0x2022: return XK_enfilledcircbullet;
    case 0x2013: return XK_endash;
    case 0x2014: return XK_emdash;
    case 0x2122: return XK_trademark;
    case 0x0161: return XK_scaron;
    case 0x0153: return XK_oe;
    case 0x017E: return XK_zcaron;
    case 0x0178: return XK_Ydiaeresis;
    default: return NoSymbol;
  }
}

// The keysym of a virtual-key code of the macro language; NoSymbol when it has none.
KeySym KeysymVirtuel(uint8_t vk) {
  if (vk >= 0x30 && vk <= 0x39) return XK_0 + (vk - 0x30);
  if (vk >= 0x41 && vk <= 0x5A) return XK_a + (vk - 0x41);
  if (vk >= 0x60 && vk <= 0x69) return XK_KP_0 + (vk - 0x60);
  if (vk >= 0x70 && vk <= 0x87) return XK_F1 + (vk - 0x70);
  switch (vk) {
    case 0x03: return XK_Break;
    case 0x08: return XK_BackSpace;
    case 0x09: return XK_Tab;
    case 0x0C: return XK_Clear;
    case 0x0D: return XK_Return;
    case 0x10: return XK_Shift_L;
    case 0x11: return XK_Control_L;
    case 0x12: return XK_Alt_L;
    case 0x13: return XK_Pause;
    case 0x14: return XK_Caps_Lock;
    case 0x1B: return XK_Escape;
    case 0x20: return XK_space;
    case 0x21: return XK_Prior;
    case 0x22: return XK_Next;
    case 0x23: return XK_End;
    case 0x24: return XK_Home;
    case 0x25: return XK_Left;
    case 0x26: return XK_Up;
    case 0x27: return XK_Right;
    case 0x28: return XK_Down;
    case 0x2A: return XK_Print;
    case 0x2C: return XK_Print;
    case 0x2D: return XK_Insert;
    case 0x2E: return XK_Delete;
    case 0x2F: return XK_Help;
    case 0x5B: return XK_Super_L;
    case 0x5C: return XK_Super_R;
    case 0x5D: return XK_Menu;
    case 0x6A: return XK_KP_Multiply;
    case 0x6B: return XK_KP_Add;
    case 0x6C: return XK_KP_Separator;
    case 0x6D: return XK_KP_Subtract;
    case 0x6E: return XK_KP_Decimal;
    case 0x6F: return XK_KP_Divide;
    case 0x90: return XK_Num_Lock;
    case 0x91: return XK_Scroll_Lock;
    case 0xA0: return XK_Shift_L;
    case 0xA1: return XK_Shift_R;
    case 0xA2: return XK_Control_L;
    case 0xA3: return XK_Control_R;
    case 0xA4: return XK_Alt_L;
    case 0xA5: return XK_Alt_R;
    default: return NoSymbol;
  }
}

KeySym KeysymModificateur(Modificateur m) {
  switch (m) {
    case Modificateur::Shift: return XK_Shift_L;
    case Modificateur::Ctrl: return XK_Control_L;
    case Modificateur::Alt: return XK_Alt_L;
    case Modificateur::Win: return XK_Super_L;
  }
  return NoSymbol;
}

int CompterBits(unsigned m) { return __builtin_popcount(m); }

// Where a keysym lies on the active layout: its keycode and the modifiers of its level.
struct Place {
  KeyCode code = 0;
  unsigned mods = 0;
};

// X errors on the sender's connection (a window gone between its listing and its reading)
// are ignored; the others go to the handler that was there before (the toolkit's).
std::mutex g_mutexErreurs;
std::vector<Display*> g_connexionsMuettes;
XErrorHandler g_gestionnairePrecedent = nullptr;

int GestionnaireErreurs(Display* d, XErrorEvent* e) {
  {
    std::lock_guard<std::mutex> verrou(g_mutexErreurs);
    if (std::find(g_connexionsMuettes.begin(), g_connexionsMuettes.end(), d) != g_connexionsMuettes.end()) return 0;
  }
  return g_gestionnairePrecedent ? g_gestionnairePrecedent(d, e) : 0;
}

void RendreMuette(Display* d, bool muette) {
  std::lock_guard<std::mutex> verrou(g_mutexErreurs);
  if (muette) {
    if (g_connexionsMuettes.empty()) {
      XErrorHandler precedent = XSetErrorHandler(GestionnaireErreurs);
      if (precedent != GestionnaireErreurs) g_gestionnairePrecedent = precedent;
    }
    g_connexionsMuettes.push_back(d);
  } else {
    g_connexionsMuettes.erase(std::remove(g_connexionsMuettes.begin(), g_connexionsMuettes.end(), d),
                              g_connexionsMuettes.end());
  }
}

struct Liste {
  std::vector<ActionTouche> actions;
  std::function<void(FinJeu)> fin;
};

class EnvoiTouchesX11 : public IEnvoiTouches {
 public:
  explicit EnvoiTouchesX11(const char* display) : nomDisplay_(display ? display : "") {}

  ~EnvoiTouchesX11() override {
    {
      std::lock_guard<std::mutex> verrou(mutex_);
      quitter_ = true;
      ++arrets_;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
    if (dpy_) {
      XCloseDisplay(dpy_);
      RendreMuette(dpy_, false);
    }
  }

  void Jouer(std::vector<ActionTouche> actions, std::function<void(FinJeu)> fin) override {
    {
      std::lock_guard<std::mutex> verrou(mutex_);
      file_.push_back({std::move(actions), std::move(fin)});
      if (!thread_.joinable()) thread_ = std::thread([this] { Boucle(); });
    }
    cv_.notify_all();
  }

  void Arreter() override {
    std::deque<Liste> abandonnees;
    {
      std::lock_guard<std::mutex> verrou(mutex_);
      ++arrets_;
      abandonnees.swap(file_);
    }
    cv_.notify_all();
    for (Liste& l : abandonnees)
      if (l.fin) l.fin(FinJeu::Raison::Arretee);
  }

  bool AttendreFin(int ms) override {
    std::unique_lock<std::mutex> verrou(mutex_);
    return cv_.wait_for(verrou, std::chrono::milliseconds(ms), [this] { return file_.empty() && !enCours_; });
  }

 private:
  void Boucle() {
    std::unique_lock<std::mutex> verrou(mutex_);
    for (;;) {
      cv_.wait(verrou, [this] { return quitter_ || !file_.empty(); });
      if (quitter_) return;
      Liste l = std::move(file_.front());
      file_.pop_front();
      enCours_ = true;
      const uint64_t arret = arrets_;
      verrou.unlock();
      const FinJeu fin = JouerListe(l.actions, arret);
      if (l.fin) l.fin(fin);
      verrou.lock();
      enCours_ = false;
      cv_.notify_all();
    }
  }

  // True when the list must stop: a stop request, or the user's Escape key down (the
  // sender's own Escape presses are up again before it asks).
  bool Arrete(uint64_t arret) {
    {
      std::lock_guard<std::mutex> verrou(mutex_);
      if (arrets_ != arret) {
        raison_ = FinJeu::Raison::Arretee;
        return true;
      }
    }
    if (EchapEnfoncee()) {
      raison_ = FinJeu::Raison::Arretee;
      return true;
    }
    return false;
  }

  bool EchapEnfoncee() {
    if (!dpy_ || !codeEchap_ || std::find(enfoncees_.begin(), enfoncees_.end(), codeEchap_) != enfoncees_.end())
      return false;
    char clavier[32];
    XQueryKeymap(dpy_, clavier);
    return (clavier[codeEchap_ / 8] & (1 << (codeEchap_ % 8))) != 0;
  }

  // Waits `ms`, cut short by a stop or the Escape key (looked at every few milliseconds);
  // false when stopped.
  bool Attendre(int ms, uint64_t arret) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(ms, 0));
    for (;;) {
      if (Arrete(arret)) return false;
      const auto reste = limite - std::chrono::steady_clock::now();
      if (reste <= std::chrono::steady_clock::duration::zero()) return true;
      std::unique_lock<std::mutex> verrou(mutex_);
      cv_.wait_for(verrou, std::min<std::chrono::steady_clock::duration>(reste, std::chrono::milliseconds(kPasEchapMs)),
                   [&] { return arrets_ != arret; });
    }
  }

  // Before each key of a list that clicked a window: false (and the list ends FocusPerdu)
  // when the keyboard focus is no longer in that window.
  bool CibleAuClavier() {
    if (!cible_ || FocusDans(cible_)) return true;
    raison_ = FinJeu::Raison::FocusPerdu;
    return false;
  }

  bool Ouvrir() {
    if (dpy_) return true;
    dpy_ = XOpenDisplay(nomDisplay_.empty() ? nullptr : nomDisplay_.c_str());
    if (!dpy_) return false;
    RendreMuette(dpy_, true);
    int ev = 0, err = 0, maj = 0, min = 0;
    if (!XTestQueryExtension(dpy_, &ev, &err, &maj, &min)) {
      XCloseDisplay(dpy_);
      RendreMuette(dpy_, false);
      dpy_ = nullptr;
      return false;
    }
    // Our own events must not wait for a grab this connection might hold.
    XTestGrabControl(dpy_, True);
    return true;
  }

  // Reads the active layout: for each keysym, the key and level reached with the fewest
  // modifiers (Caps Lock never counted on), and the keycodes free of any symbol.
  void LireClavier() {
    places_.clear();
    libres_.clear();
    modsCodes_.fill(0);
    XkbStateRec etat{};
    XkbGetState(dpy_, XkbUseCoreKbd, &etat);
    XkbDescPtr xkb = XkbGetMap(dpy_, XkbAllClientInfoMask, XkbUseCoreKbd);
    if (!xkb) return;
    for (int kc = xkb->min_key_code; kc <= xkb->max_key_code; ++kc) {
      const int nGroupes = XkbKeyNumGroups(xkb, kc);
      if (nGroupes == 0) {
        libres_.push_back(static_cast<KeyCode>(kc));
        continue;
      }
      int groupe = etat.group;
      if (groupe >= nGroupes) groupe = 0;
      const XkbKeyTypePtr type = XkbKeyKeyType(xkb, kc, groupe);
      for (int niveau = 0; niveau < type->num_levels; ++niveau) {
        const KeySym ks = XkbKeySymEntry(xkb, kc, niveau, groupe);
        if (ks == NoSymbol) continue;
        // The modifiers that select this level: none for the first, else the smallest map
        // entry without Lock.
        bool trouve = niveau == 0;
        unsigned mods = 0;
        for (int i = 0; niveau > 0 && i < type->map_count; ++i) {
          const XkbKTMapEntryRec& e = type->map[i];
          if (!e.active || e.level != niveau || (e.mods.mask & LockMask)) continue;
          if (!trouve || CompterBits(e.mods.mask) < CompterBits(mods)) mods = e.mods.mask;
          trouve = true;
        }
        if (!trouve) continue;
        auto it = places_.find(ks);
        if (it == places_.end() || CompterBits(mods) < CompterBits(it->second.mods))
          places_[ks] = Place{static_cast<KeyCode>(kc), mods};
      }
    }
    XkbFreeKeyboard(xkb, 0, True);
    codeEchap_ = XKeysymToKeycode(dpy_, XK_Escape);
    masqueVerrNum_ = XkbKeysymToModifiers(dpy_, XK_Num_Lock);
    // One key for each modifier bit.
    if (XModifierKeymap* mm = XGetModifierMapping(dpy_)) {
      for (int bit = 0; bit < 8; ++bit) {
        for (int k = 0; k < mm->max_keypermod; ++k) {
          const KeyCode c = mm->modifiermap[bit * mm->max_keypermod + k];
          if (c) {
            modsCodes_[static_cast<std::size_t>(bit)] = c;
            break;
          }
        }
      }
      XFreeModifiermap(mm);
    }
  }

  void Touche(KeyCode code, bool bas) {
    XTestFakeKeyEvent(dpy_, code, bas ? True : False, CurrentTime);
    if (bas)
      enfoncees_.push_back(code);
    else if (auto it = std::find(enfoncees_.begin(), enfoncees_.end(), code); it != enfoncees_.end())
      enfoncees_.erase(it);
  }

  // Where a keysym lies, borrowing a spare keycode when the layout lacks it.
  bool Trouver(KeySym ks, Place& place) {
    if (auto it = places_.find(ks); it != places_.end()) {
      place = it->second;
      return true;
    }
    if (auto it = empruntes_.find(ks); it != empruntes_.end()) {
      place = Place{it->second, 0};
      return true;
    }
    if (libres_.empty()) return false;
    // The spare keys are taken in turn; one already lent is given a new symbol only
    // after its last key event had time to be read.
    const KeyCode code = libres_[libres_.size() - 1 - prochainLibre_ % libres_.size()];  // the highest first
    ++prochainLibre_;
    for (auto it = empruntes_.begin(); it != empruntes_.end(); ++it) {
      if (it->second == code) {
        empruntes_.erase(it);
        XSync(dpy_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        break;
      }
    }
    // The symbol on both levels: alone, a letter would get its other case on the first
    // level ("É" typed as "é").
    KeySym syms[2] = {ks, ks};
    XChangeKeyboardMapping(dpy_, code, 2, syms, 1);
    XSync(dpy_, False);
    empruntes_[ks] = code;
    place = Place{code, 0};
    return true;
  }

  // Gives back the borrowed keycodes, once the last typed keys had time to be read by
  // their window (a client reads a changed keymap when it meets the change).
  void RendreEmpruntes() {
    if (empruntes_.empty()) return;
    XSync(dpy_, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (const auto& [ks, code] : empruntes_) {
      KeySym vide[2] = {NoSymbol, NoSymbol};
      XChangeKeyboardMapping(dpy_, code, 2, vide, 1);
    }
    empruntes_.clear();
    XSync(dpy_, False);
  }

  // Presses and releases a key with the modifiers of its level that the macro does not
  // already hold down.
  void Frapper(const Place& p0) {
    Place p = p0;
    // NumLock is a lock, not a key to hold: a keypad digit needs it locked, and pressing
    // its key as a modifier would leave the user's NumLock flipped. It is locked for the
    // key when it was not, and unlocked again after.
    bool verrouiller = false;
    if (masqueVerrNum_ && (p.mods & masqueVerrNum_)) {
      p.mods &= ~masqueVerrNum_;
      XkbStateRec etat{};
      XkbGetState(dpy_, XkbUseCoreKbd, &etat);
      verrouiller = !(etat.locked_mods & masqueVerrNum_);
      if (verrouiller) VerrNum(true);
    }
    FrapperPlace(p);
    if (verrouiller) VerrNum(false);
  }

  void VerrNum(bool verrouille) {
    XkbLockModifiers(dpy_, XkbUseCoreKbd, masqueVerrNum_, verrouille ? masqueVerrNum_ : 0);
    XSync(dpy_, False);
  }

  void FrapperPlace(const Place& p) {
    unsigned tenus = 0;
    for (KeyCode c : tenus_) {
      for (int bit = 0; bit < 8; ++bit)
        if (modsCodes_[static_cast<std::size_t>(bit)] == c) tenus |= 1u << bit;
    }
    std::vector<KeyCode> ajoutes;
    for (int bit = 0; bit < 8; ++bit) {
      const unsigned m = 1u << bit;
      if ((p.mods & m) && !(tenus & m) && modsCodes_[static_cast<std::size_t>(bit)]) {
        ajoutes.push_back(modsCodes_[static_cast<std::size_t>(bit)]);
        Touche(ajoutes.back(), true);
      }
    }
    Touche(p.code, true);
    Touche(p.code, false);
    for (auto it = ajoutes.rbegin(); it != ajoutes.rend(); ++it) Touche(*it, false);
    XSync(dpy_, False);
  }

  bool FrapperKeysym(KeySym ks) {
    Place p;
    if (ks == NoSymbol || !Trouver(ks, p)) return false;
    Frapper(p);
    return true;
  }

  void TaperCaractere(unsigned char c) {
    const char32_t cp = Cp1252ToCodePoint(c);
    KeySym ks = NoSymbol;
    if (cp == '\n' || cp == '\r')
      ks = XK_Return;
    else if (cp == '\t')
      ks = XK_Tab;
    else if (cp < 0x20 || cp == 0x7F)
      return;  // control characters have no key
    else if (cp < 0x100)
      ks = static_cast<KeySym>(cp);  // Latin-1 keysyms are the code points
    else if (KeySym ancien = KeysymAncien(cp); ancien != NoSymbol && places_.count(ancien))
      ks = ancien;
    else
      ks = static_cast<KeySym>(0x01000000u | cp);
    FrapperKeysym(ks);
  }

  void Tenir(Modificateur m) {
    Place p;
    if (!Trouver(KeysymModificateur(m), p)) return;
    if (std::find(tenus_.begin(), tenus_.end(), p.code) != tenus_.end()) return;
    Touche(p.code, true);
    tenus_.push_back(p.code);
    XSync(dpy_, False);
  }

  void RelacherTenus() {
    for (auto it = tenus_.rbegin(); it != tenus_.rend(); ++it) Touche(*it, false);
    tenus_.clear();
    XSync(dpy_, False);
  }

  // Every key this sender pressed goes up, whatever ended the list.
  void ToutRelacher() {
    tenus_.clear();
    while (!enfoncees_.empty()) Touche(enfoncees_.back(), false);
    XSync(dpy_, False);
  }

  // ------------------------------------------------------------------ windows

  std::string Titre(Window w) {
    static_assert(sizeof(Atom) == sizeof(unsigned long));
    Atom type = None;
    int format = 0;
    unsigned long n = 0, reste = 0;
    unsigned char* data = nullptr;
    std::string titre;
    if (XGetWindowProperty(dpy_, w, atomNom_, 0, 4096, False, atomUtf8_, &type, &format, &n, &reste, &data) ==
            Success &&
        data && type == atomUtf8_ && format == 8) {
      titre.assign(reinterpret_cast<char*>(data), n);
      XFree(data);
      return titre;
    }
    if (data) XFree(data);
    XTextProperty tp{};
    if (XGetWMName(dpy_, w, &tp) && tp.value) {
      char** liste = nullptr;
      int nListe = 0;
      if (Xutf8TextPropertyToTextList(dpy_, &tp, &liste, &nListe) >= Success && liste && nListe > 0) titre = liste[0];
      if (liste) XFreeStringList(liste);
      XFree(tp.value);
    }
    return titre;
  }

  // The windows a user could activate: the window manager's list, or without one the
  // mapped children of the root (or the named child a reparenting frame holds).
  std::vector<Window> Fenetres(bool& gestionnaire) {
    std::vector<Window> r;
    const Window racine = DefaultRootWindow(dpy_);
    Atom type = None;
    int format = 0;
    unsigned long n = 0, reste = 0;
    unsigned char* data = nullptr;
    gestionnaire = false;
    if (XGetWindowProperty(dpy_, racine, XInternAtom(dpy_, "_NET_CLIENT_LIST", False), 0, 65536, False, XA_WINDOW,
                           &type, &format, &n, &reste, &data) == Success &&
        data && type == XA_WINDOW && format == 32) {
      const auto* ids = reinterpret_cast<const unsigned long*>(data);
      r.assign(ids, ids + n);
      gestionnaire = true;
    }
    if (data) XFree(data);
    if (gestionnaire) return r;
    Window racineRetour = 0, parent = 0;
    Window* enfants = nullptr;
    unsigned nEnfants = 0;
    if (!XQueryTree(dpy_, racine, &racineRetour, &parent, &enfants, &nEnfants)) return r;
    // Top of the stack first, as a user sees them.
    for (unsigned i = nEnfants; i-- > 0;) {
      XWindowAttributes a{};
      if (!XGetWindowAttributes(dpy_, enfants[i], &a) || a.map_state != IsViewable || a.override_redirect) continue;
      r.push_back(enfants[i]);
    }
    if (enfants) XFree(enfants);
    return r;
  }

  // Brings the window forward; the window found, 0 for none.
  Window Activer(const std::string& titreCp1252) {
    atomNom_ = XInternAtom(dpy_, "_NET_WM_NAME", False);
    atomUtf8_ = XInternAtom(dpy_, "UTF8_STRING", False);
    const std::string titre = Cp1252ToUtf8(titreCp1252);
    bool gestionnaire = false;
    const std::vector<Window> fenetres = Fenetres(gestionnaire);
    Window exacte = 0, contient = 0;
    for (Window w : fenetres) {
      const std::string t = Titre(w);
      if (t == titre) {
        exacte = w;
        break;
      }
      if (!contient && t.find(titre) != std::string::npos) contient = w;
    }
    const Window w = exacte ? exacte : contient;
    if (!w) return 0;
    if (gestionnaire) {
      XEvent e{};
      e.xclient.type = ClientMessage;
      e.xclient.window = w;
      e.xclient.message_type = XInternAtom(dpy_, "_NET_ACTIVE_WINDOW", False);
      e.xclient.format = 32;
      e.xclient.data.l[0] = 2;  // asked for by the user's tool, not by an application
      e.xclient.data.l[1] = CurrentTime;
      XSendEvent(dpy_, DefaultRootWindow(dpy_), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    } else {
      XMapRaised(dpy_, w);
      XRaiseWindow(dpy_, w);
      XSetInputFocus(dpy_, w, RevertToParent, CurrentTime);
    }
    XSync(dpy_, False);
    return w;
  }

  // The top-level window under the pointer (a child of the root, a window manager's
  // frame when there is one); 0 for the root itself.
  Window FenetreSousPointeur() {
    Window racine = 0, enfant = 0;
    int rx = 0, ry = 0, x = 0, y = 0;
    unsigned masque = 0;
    if (!XQueryPointer(dpy_, DefaultRootWindow(dpy_), &racine, &enfant, &rx, &ry, &x, &y, &masque)) return 0;
    return enfant;
  }

  // True when keys typed now go to `haut` or a window inside it (the focus following the
  // pointer counts).
  bool FocusDans(Window haut) {
    Window focus = None;
    int retour = 0;
    XGetInputFocus(dpy_, &focus, &retour);
    if (focus == PointerRoot) return true;
    for (Window w = focus; w != None;) {
      if (w == haut) return true;
      Window racine = 0, parent = 0;
      Window* enfants = nullptr;
      unsigned n = 0;
      if (!XQueryTree(dpy_, w, &racine, &parent, &enfants, &n)) return false;
      if (enfants) XFree(enfants);
      if (parent == racine) return false;
      w = parent;
    }
    return false;
  }

  // ------------------------------------------------------------------ playing

  bool JouerAction(const ActionTouche& a, uint64_t arret) {
    const bool touche = a.type == ActionTouche::Type::Caractere || a.type == ActionTouche::Type::Touche ||
                        a.type == ActionTouche::Type::Modificateur;
    if (touche && cliquee_) {
      // The clicked program must have handled the clicks before the keys come. A browser
      // hands keys to its page without waiting for the clicks read before them: typed at
      // once, they overtake the clicks and reach no field, or the drop's second click (a
      // double click) selects the first word typed and the next key replaces it.
      cliquee_ = false;
      if (!Attendre(kDelaiApresClic, arret)) return false;
    }
    switch (a.type) {
      case ActionTouche::Type::Caractere:
      case ActionTouche::Type::Touche:
        for (int i = 0; i < a.repetitions; ++i) {
          if (a.attenteMs > 0 ? !Attendre(a.attenteMs, arret) : Arrete(arret)) return false;
          if (!CibleAuClavier()) return false;
          if (a.type == ActionTouche::Type::Caractere)
            TaperCaractere(a.caractere);
          else
            FrapperKeysym(KeysymVirtuel(a.code));
        }
        return true;
      case ActionTouche::Type::Modificateur:
        if (Arrete(arret) || !CibleAuClavier()) return false;
        Tenir(a.modificateur);
        return true;
      case ActionTouche::Type::Relacher:
        RelacherTenus();
        return true;
      case ActionTouche::Type::Attente:
        return Attendre(a.attenteMs, arret);
      case ActionTouche::Type::ActiverFenetre: {
        const Window w = Activer(a.texte);
        // After a click the keys follow the window brought forward, once it has the
        // keyboard (a window manager takes a moment to give it).
        if (w && cible_) {
          for (int i = 0; i < kAttenteFocusMs / 10 && !FocusDans(w); ++i)
            if (!Attendre(10, arret)) return false;
          cible_ = w;
        }
        return true;
      }
      case ActionTouche::Type::Email: {
        std::string erreur;
        ProcessLauncher().OpenWithDesktop("mailto:" + Cp1252ToUtf8(a.texte), &erreur);
        return true;
      }
      case ActionTouche::Type::Bip:
        if (!JouerTonalites({{a.frequence, a.attenteMs}}, ProcessLauncher(), SystemeSon::Local())) {
          XBell(dpy_, 0);
          XFlush(dpy_);
        }
        return true;
      case ActionTouche::Type::Clic: {
        // Lets go a grab of this connection; the program's own windows let theirs go on
        // the GUI thread before asking (see the header).
        XUngrabPointer(dpy_, CurrentTime);
        const Window cible = FenetreSousPointeur();
        XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
        XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
        XSync(dpy_, False);
        // A window manager gives the clicked window the keyboard only once it has read
        // the click: keys sent before would go to the window that had it (the quick form).
        for (int i = 0; cible && i < kAttenteFocusMs / 10 && !FocusDans(cible); ++i)
          if (!Attendre(10, arret)) return false;
        cliquee_ = true;
        cible_ = cible;
        return true;
      }
    }
    return true;
  }

  FinJeu JouerListe(const std::vector<ActionTouche>& actions, uint64_t arret) {
    if (!Ouvrir()) return FinJeu::Raison::Impossible;
    LireClavier();
    cliquee_ = false;
    cible_ = 0;
    raison_ = FinJeu::Raison::Jouee;
    try {
      for (const ActionTouche& a : actions) {
        if (!JouerAction(a, arret)) {
          if (raison_ == FinJeu::Raison::Jouee) raison_ = FinJeu::Raison::Arretee;
          break;
        }
      }
    } catch (...) {
      raison_ = FinJeu::Raison::Impossible;
    }
    ToutRelacher();
    RendreEmpruntes();
    return raison_;
  }

  std::string nomDisplay_;
  Display* dpy_ = nullptr;  // the worker's own connection
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<Liste> file_;
  std::thread thread_;
  uint64_t arrets_ = 0;  // counts the stop requests
  bool enCours_ = false;
  bool quitter_ = false;

  // Worker's state while a list plays.
  std::unordered_map<KeySym, Place> places_;
  std::vector<KeyCode> libres_;
  std::size_t prochainLibre_ = 0;
  std::map<KeySym, KeyCode> empruntes_;
  std::array<KeyCode, 8> modsCodes_{};
  std::vector<KeyCode> tenus_;      // modifiers the macro holds
  std::vector<KeyCode> enfoncees_;  // every key down, in order
  Atom atomNom_ = None;
  Atom atomUtf8_ = None;
  bool cliquee_ = false;  // a click was made and no key has followed it yet
  Window cible_ = 0;      // the window the keys are for, once the list clicked one
  KeyCode codeEchap_ = 0;
  unsigned masqueVerrNum_ = 0;  // the modifier bit NumLock locks
  FinJeu::Raison raison_ = FinJeu::Raison::Jouee;
};

}  // namespace

void PreparerXlibMultiThread() { XInitThreads(); }

std::unique_ptr<IEnvoiTouches> CreerEnvoiTouchesX11(const char* display) {
  return std::make_unique<EnvoiTouchesX11>(display);
}

}  // namespace rivax
