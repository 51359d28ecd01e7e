// The X11 keystroke sender typing into plain X windows of the test, under the test's own
// X server: what a window receives is read back from its key events.
#include <gtest/gtest.h>

#define XK_PUBLISHING
#define XK_TECHNICAL
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>


#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GestionnaireFenetres.h"
#include "app/MacroTouches.h"
#include "fakes/RecordingLauncher.h"
#include "platform/Cp1252.h"
#include "platform/EnvoiTouches.h"

extern char** environ;

namespace {

using Horloge = std::chrono::steady_clock;

// The character a key event gives, as UTF-8; Return and Tab as "\n" and "\t".
std::string Texte(KeySym ks) {
  char32_t cp = 0;
  if (ks == XK_Return)
    cp = '\n';
  else if (ks == XK_Tab)
    cp = '\t';
  else if (ks >= XK_KP_0 && ks <= XK_KP_9)
    cp = static_cast<char32_t>('0' + (ks - XK_KP_0));
  else if ((ks >= 0x20 && ks <= 0x7E) || (ks >= 0xA0 && ks <= 0xFF))
    cp = static_cast<char32_t>(ks);
  else if ((ks & 0xFF000000u) == 0x01000000u)
    cp = static_cast<char32_t>(ks & 0xFFFFFFu);
  else if (ks == XK_EuroSign)
    cp = 0x20AC;
  else if (ks == XK_OE)
    cp = 0x152;
  else if (ks == XK_oe)
    cp = 0x153;
  else if (ks == XK_permille)
    cp = 0x2030;
  else if (ks == XK_function)
    cp = 0x192;
  else
    return {};
  const int b = rivax::CodePointToCp1252(cp);
  return b < 0 ? "?" : rivax::Cp1252ToUtf8(std::string(1, static_cast<char>(b)));
}

// A connection of the test with plain top-level windows that record what they receive.
class Ecran {
 public:
  struct Fenetre {
    Window id = 0;
    std::string recu;             // typed text, UTF-8
    std::vector<unsigned> etats;  // modifier state of each character's key press
    int clics = 0;
  };

  Ecran() : d_(XOpenDisplay(nullptr)) {}
  ~Ecran() {
    if (d_) XCloseDisplay(d_);
  }
  Display* d() const { return d_; }

  Fenetre& Creer(const std::string& titre, int x = 100, int y = 100) {
    const Window w = XCreateSimpleWindow(d_, DefaultRootWindow(d_), x, y, 300, 100, 0, 0, 0xFFFFFF);
    XSelectInput(d_, w, KeyPressMask | ButtonPressMask | StructureNotifyMask);
    XStoreName(d_, w, titre.c_str());
    XChangeProperty(d_, w, XInternAtom(d_, "_NET_WM_NAME", False), XInternAtom(d_, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(titre.data()),
                    static_cast<int>(titre.size()));
    XMapRaised(d_, w);
    auto f = std::make_unique<Fenetre>();
    f->id = w;
    Fenetre& r = *f;
    fenetres_[w] = std::move(f);
    bool visible = false;
    Pomper([&] {
      XWindowAttributes a{};
      visible = XGetWindowAttributes(d_, w, &a) && a.map_state == IsViewable;
      return visible;
    });
    return r;
  }

  void Focus(const Fenetre& f) {
    XSetInputFocus(d_, f.id, RevertToParent, CurrentTime);
    XSync(d_, False);
  }

  // Reads the events until `fin` holds, at most `ms`.
  bool Pomper(const std::function<bool()>& fin, int ms = 5000) {
    const auto limite = Horloge::now() + std::chrono::milliseconds(ms);
    for (;;) {
      XSync(d_, False);
      while (XPending(d_)) {
        XEvent e;
        XNextEvent(d_, &e);
        Traiter(e);
      }
      if (fin()) return true;
      if (Horloge::now() >= limite) return false;
      pollfd p{ConnectionNumber(d_), POLLIN, 0};
      poll(&p, 1, 10);
    }
  }

  int changementsClavier = 0;
  std::vector<XClientMessageEvent> messagesRacine;

 private:
  void Traiter(XEvent& e) {
    if (e.type == MappingNotify) {
      ++changementsClavier;
      XRefreshKeyboardMapping(&e.xmapping);
      return;
    }
    if (e.type == ClientMessage) {
      messagesRacine.push_back(e.xclient);
      return;
    }
    auto it = fenetres_.find(e.xany.window);
    if (it == fenetres_.end()) return;
    Fenetre& f = *it->second;
    if (e.type == KeyPress) {
      char tampon[16];
      KeySym ks = NoSymbol;
      XLookupString(&e.xkey, tampon, sizeof tampon, &ks, nullptr);
      const std::string t = Texte(ks);
      if (!t.empty()) {
        f.recu += t;
        f.etats.push_back(e.xkey.state);
      }
    } else if (e.type == ButtonPress && e.xbutton.button == 1) {
      ++f.clics;
    }
  }

  Display* d_;
  std::map<Window, std::unique_ptr<Fenetre>> fenetres_;
};

// Keys down on the server now (XQueryKeymap), as keycodes.
std::vector<int> TouchesEnfoncees(Display* d) {
  char clavier[32];
  XQueryKeymap(d, clavier);
  std::vector<int> r;
  for (int i = 0; i < 256; ++i)
    if (clavier[i / 8] & (1 << (i % 8))) r.push_back(i);
  return r;
}

bool Disposition(const char* layout) {
  const char* argv[] = {"setxkbmap", "-layout", layout, nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "setxkbmap", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return false;
  int etat = 0;
  return waitpid(pid, &etat, 0) == pid && WIFEXITED(etat) && WEXITSTATUS(etat) == 0;
}

// The whole keyboard mapping, to see that a borrowed key was given back.
std::vector<KeySym> Correspondance(Display* d) {
  int min = 0, max = 0, n = 0;
  XDisplayKeycodes(d, &min, &max);
  KeySym* ks = XGetKeyboardMapping(d, static_cast<KeyCode>(min), max - min + 1, &n);
  std::vector<KeySym> r(ks, ks + (max - min + 1) * n);
  XFree(ks);
  return r;
}

class EnvoiTouchesX11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(ecran.d(), nullptr);
    envoi = rivax::CreerEnvoiTouchesX11();
  }

  // Plays a macro and waits for its end; the result the sender reported.
  bool Jouer(std::string_view macro) {
    std::atomic<int> fin{-1};
    envoi->Jouer(AnalyserMacro(macro).actions, [&](bool ok) { fin = ok ? 1 : 0; });
    EXPECT_TRUE(envoi->AttendreFin(20000)) << macro;
    return fin == 1;
  }

  // Types a macro into `f` and returns what it received. The window reads its events
  // while the macro plays, as a program does.
  std::string Taper(Ecran::Fenetre& f, std::string_view macro, std::size_t attendu) {
    f.recu.clear();
    f.etats.clear();
    ecran.Focus(f);
    std::atomic<int> fin{-1};
    envoi->Jouer(AnalyserMacro(macro).actions, [&](bool ok) { fin = ok ? 1 : 0; });
    ecran.Pomper([&] { return fin >= 0 && f.recu.size() >= attendu; });
    EXPECT_EQ(fin, 1) << macro;
    return f.recu;
  }

  Ecran ecran;
  std::unique_ptr<rivax::IEnvoiTouches> envoi;
};

TEST_F(EnvoiTouchesX11Test, TypesTextModifiersAndValuesOnTheUsLayout) {
  ASSERT_TRUE(Disposition("us"));
  Ecran::Fenetre& f = ecran.Creer("Formulaire");
  struct Cas {
    std::string macro;
    std::string attendu;  // UTF-8
  } cas[] = {
      {"Hello, World!", "Hello, World!"},
      {"+(ab)c", "ABc"},
      {"+abc{TAB}x~", "Abc\tx\n"},
      // A value put into a macro is typed as it is.
      {LitteralMacro("+(ab)c"), "+(ab)c"},
      {LitteralMacro("jean+promo@exemple.fr 100% ^~{x}#"), "jean+promo@exemple.fr 100% ^~{x}#"},
      // Characters the US layout lacks go through a borrowed key.
      {"\xE9lise@exemple.fr", "\xC3\xA9lise@exemple.fr"},
      {"\xC9" "cole \xC9\xE9", "\xC3\x89" "cole \xC3\x89\xC3\xA9"},  // a lent key keeps the letter's case
      {"\x8C\x80 \xE0\xE7", "\xC5\x92\xE2\x82\xAC \xC3\xA0\xC3\xA7"},
  };
  const std::vector<KeySym> avant = Correspondance(ecran.d());
  for (const Cas& c : cas) {
    EXPECT_EQ(Taper(f, c.macro, c.attendu.size()), c.attendu) << c.macro;
    EXPECT_EQ(TouchesEnfoncees(ecran.d()), std::vector<int>{}) << c.macro;
  }
  // The borrowed keys are given back.
  EXPECT_GT(ecran.changementsClavier, 0);
  EXPECT_EQ(Correspondance(ecran.d()), avant);
}

TEST_F(EnvoiTouchesX11Test, FrenchLayoutTypesAccentsAndAltGrCharactersWithItsOwnKeys) {
  ASSERT_TRUE(Disposition("fr"));
  Ecran::Fenetre& f = ecran.Creer("Formulaire");
  ecran.Pomper([] { return false; }, 100);  // the layout change notices
  ecran.changementsClavier = 0;
  const std::string attendu = "\xC3\xA9l\xC3\xA8ve \xC3\xA0 \xC3\xA7" "a #@{}~ AZQW 1234 \xE2\x82\xAC";
  EXPECT_EQ(Taper(f, "\xE9l\xE8ve \xE0 \xE7" "a {#}{AT}{LEFTBRACE}{RIGHTBRACE}{TILDE} +(azqw) 1234 \x80",
                  attendu.size()),
            attendu);
  // Every character was on the layout: no key was borrowed.
  EXPECT_EQ(ecran.changementsClavier, 0);
  // AltGr is its own key (the level-3 modifier), never Ctrl+Alt.
  ASSERT_FALSE(f.etats.empty());
  for (unsigned etat : f.etats) EXPECT_EQ(etat & (ControlMask | Mod1Mask), 0u) << std::hex << etat;
  std::size_t arobase = 0;  // index of "@" among the characters
  for (std::size_t i = 0; attendu[i] != '@'; ++i) arobase += (static_cast<unsigned char>(attendu[i]) & 0xC0) != 0x80;
  ASSERT_GT(f.etats.size(), arobase);
  EXPECT_NE(f.etats[arobase] & Mod5Mask, 0u);
  // A character outside the French layout borrows a key, given back afterwards.
  const std::vector<KeySym> avant = Correspondance(ecran.d());
  EXPECT_EQ(Taper(f, "\x89\x83", 5), "\xE2\x80\xB0\xC6\x92");
  EXPECT_GT(ecran.changementsClavier, 0);
  EXPECT_EQ(Correspondance(ecran.d()), avant);
  EXPECT_EQ(TouchesEnfoncees(ecran.d()), std::vector<int>{});
}

TEST_F(EnvoiTouchesX11Test, NoModifierStaysDownAfterAMacroOrAStop) {
  Ecran::Fenetre& f = ecran.Creer("Formulaire");
  ecran.Focus(f);
  // Groups and modifiers left open are closed at the end.
  for (const char* macro : {"+(ab", "^", "%(#", "+{TAB", "+^%#"}) {
    EXPECT_TRUE(Jouer(macro)) << macro;
    EXPECT_EQ(TouchesEnfoncees(ecran.d()), std::vector<int>{}) << macro;
  }
  EXPECT_TRUE(ecran.Pomper([&] { return f.recu == "AB"; }));
  // Stopped in the middle of a wait while Shift is held.
  f.recu.clear();
  std::atomic<int> fin{-1};
  envoi->Jouer(AnalyserMacro("+(a{DELAY 20000}b)").actions, [&](bool ok) { fin = ok ? 1 : 0; });
  ASSERT_TRUE(ecran.Pomper([&] { return f.recu == "A"; }));
  EXPECT_FALSE(TouchesEnfoncees(ecran.d()).empty());  // Shift is down while the macro waits
  const auto debut = Horloge::now();
  envoi->Arreter();
  ASSERT_TRUE(envoi->AttendreFin(5000));
  EXPECT_LT(Horloge::now() - debut, std::chrono::seconds(2));
  EXPECT_EQ(fin, 0);
  EXPECT_EQ(TouchesEnfoncees(ecran.d()), std::vector<int>{});
  ecran.Pomper([] { return false; }, 100);
  EXPECT_EQ(f.recu, "A");  // "b" was never typed
}

TEST_F(EnvoiTouchesX11Test, AppActivateTakesTheExactTitleBeforeASimilarOne) {
  // No window manager here: the sender raises the window and gives it the focus itself.
  Ecran::Fenetre& exact = ecran.Creer("Message", 10, 10);
  Ecran::Fenetre& brouillon = ecran.Creer("Message - brouillon", 20, 20);
  Ecran::Fenetre& nouveau = ecran.Creer("Nouveau Message", 30, 30);  // on top, and holds the text
  ecran.Focus(nouveau);
  EXPECT_TRUE(Jouer("{APPACTIVATE Message}x"));
  EXPECT_TRUE(ecran.Pomper([&] { return exact.recu == "x"; }));
  // Without an exact title the first window (from the top) whose title holds the text.
  EXPECT_TRUE(Jouer("{APPACTIVATE brouillon}y"));
  EXPECT_TRUE(ecran.Pomper([&] { return brouillon.recu == "y"; }));
  // No window: nothing happens and the macro goes on where the focus is.
  EXPECT_TRUE(Jouer("{APPACTIVATE message}z"));
  EXPECT_TRUE(ecran.Pomper([&] { return brouillon.recu == "yz"; }));
  EXPECT_EQ(nouveau.recu, "");
}

TEST_F(EnvoiTouchesX11Test, AppActivateAsksTheWindowManagerWhenOneRuns) {
  Ecran::Fenetre& exact = ecran.Creer("Message", 10, 10);
  Ecran::Fenetre& autre = ecran.Creer("Nouveau Message", 30, 30);
  // The test stands in for a window manager: the client list on the root, and the
  // requests sent to the root.
  Display* d = ecran.d();
  const Window racine = DefaultRootWindow(d);
  unsigned long liste[] = {autre.id, exact.id};
  XChangeProperty(d, racine, XInternAtom(d, "_NET_CLIENT_LIST", False), XA_WINDOW, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(liste), 2);
  XSelectInput(d, racine, SubstructureRedirectMask);
  XSync(d, False);
  EXPECT_TRUE(Jouer("{APPACTIVATE Message}"));
  const Atom actif = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
  ASSERT_TRUE(ecran.Pomper([&] { return !ecran.messagesRacine.empty(); }));
  EXPECT_EQ(ecran.messagesRacine[0].message_type, actif);
  EXPECT_EQ(ecran.messagesRacine[0].window, exact.id);
}

TEST_F(EnvoiTouchesX11Test, ClicksWhereThePointerIsAndMailsThroughTheLauncher) {
  Ecran::Fenetre& f = ecran.Creer("Cible", 200, 200);
  XWarpPointer(ecran.d(), None, f.id, 0, 0, 0, 0, 50, 50);
  XSync(ecran.d(), False);
  envoi->Jouer(ActionsDepot("").actions);
  ASSERT_TRUE(envoi->AttendreFin(5000));
  EXPECT_TRUE(ecran.Pomper([&] { return f.clics == 2; }));

  testsupport::RecordingLauncher lanceur;
  EXPECT_TRUE(Jouer("{EMAIL jean+promo@exemple.fr?subject=\xE9t\xE9}"));
  ASSERT_EQ(lanceur.calls.size(), 1u);
  EXPECT_EQ(lanceur.calls[0],
            (std::vector<std::string>{"xdg-open", "mailto:jean+promo@exemple.fr?subject=\xC3\xA9t\xC3\xA9"}));
}

}  // namespace

namespace {

// A window manager gives the keyboard to a clicked window only once it has read the click,
// and it may be slow to: the keys of a drop wait for the clicked window to have it instead
// of going to the window that had it (the quick form the handle was dragged from).
TEST_F(EnvoiTouchesX11Test, KeysAfterAClickWaitForTheClickedWindowToGetTheKeyboard) {
  ASSERT_TRUE(Disposition("us"));
  Ecran::Fenetre& quickform = ecran.Creer("Quickform", 500, 100);
  Ecran::Fenetre& page = ecran.Creer("Page", 100, 300);
  ecran.Focus(quickform);
  XWarpPointer(ecran.d(), None, page.id, 0, 0, 0, 0, 50, 50);
  XSync(ecran.d(), False);
  std::atomic<int> fin{-1};
  envoi->Jouer(ActionsDepot("xyz").actions, [&](bool ok) { fin = ok ? 1 : 0; });
  // The slow window manager: the focus moves 400 ms after the first click, past the
  // drop's second click.
  Horloge::time_point premierClic{};
  bool focusDonne = false;
  ecran.Pomper([&] {
    if (page.clics > 0 && premierClic == Horloge::time_point{}) premierClic = Horloge::now();
    if (!focusDonne && page.clics > 0 && Horloge::now() - premierClic >= std::chrono::milliseconds(400)) {
      ecran.Focus(page);
      focusDonne = true;
    }
    return fin >= 0 && page.recu.size() >= 3;
  });
  EXPECT_EQ(fin, 1);
  EXPECT_EQ(page.clics, 2);
  EXPECT_EQ(page.recu, "xyz");
  EXPECT_EQ(quickform.recu, "");
}

}  // namespace

namespace {

using Raison = rivax::FinJeu::Raison;

// A drop types into the page it clicked; the page closed in the middle of the macro, the
// window manager gives the keyboard to another window: the keys left must not go there,
// and the sender must say it stopped (it went on and reported success).
TEST_F(EnvoiTouchesX11Test, DropStopsWhenTheClickedWindowLosesTheKeyboard) {
  ASSERT_TRUE(Disposition("us"));
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret()) << "openbox is needed (scripts/install-deps installs it)";
  Ecran::Fenetre& quickform = ecran.Creer("Quickform", 600, 100);
  Ecran::Fenetre& page = ecran.Creer("Page", 100, 300);
  ecran.Focus(quickform);
  XWarpPointer(ecran.d(), None, page.id, 0, 0, 0, 0, 50, 50);
  XSync(ecran.d(), False);
  std::atomic<int> raison{-1};
  envoi->Jouer(ActionsDepot("abc{DELAY 1500}+(def)~ghi").actions,
               [&](rivax::FinJeu f) { raison = static_cast<int>(f.raison); });
  ASSERT_TRUE(ecran.Pomper([&] { return page.recu == "abc"; }, 10000)) << page.recu;
  // The page goes; the keyboard goes to the quick form, as the window manager does.
  XDestroyWindow(ecran.d(), page.id);
  ecran.Focus(quickform);
  ASSERT_TRUE(ecran.Pomper([&] { return raison >= 0; }, 10000));
  EXPECT_EQ(raison, static_cast<int>(Raison::FocusPerdu));
  ecran.Pomper([] { return false; }, 200);
  EXPECT_EQ(quickform.recu, "");
  EXPECT_EQ(TouchesEnfoncees(ecran.d()), std::vector<int>{});

  // With the keyboard where it was clicked, the same drop types everything.
  Ecran::Fenetre& page2 = ecran.Creer("Page 2", 100, 300);
  XWarpPointer(ecran.d(), None, page2.id, 0, 0, 0, 0, 50, 50);
  XSync(ecran.d(), False);
  raison = -1;
  envoi->Jouer(ActionsDepot("abc{DELAY 100}+(def)~ghi").actions,
               [&](rivax::FinJeu f) { raison = static_cast<int>(f.raison); });
  ASSERT_TRUE(ecran.Pomper([&] { return raison >= 0 && page2.recu.size() >= 10; }, 10000)) << page2.recu;
  EXPECT_EQ(raison, static_cast<int>(Raison::Jouee));
  EXPECT_EQ(page2.recu, "abcDEF~ghi");  // the drop types "~" as itself
  EXPECT_EQ(quickform.recu, "");
}

// Escape pressed by the user while a macro waits stops it at once, keys released.
TEST_F(EnvoiTouchesX11Test, EscapeStopsAMacroInTheMiddleOfALongWait) {
  Ecran::Fenetre& f = ecran.Creer("Formulaire");
  ecran.Focus(f);
  std::atomic<int> raison{-1};
  envoi->Jouer(AnalyserMacro("+(a{DELAY 30000}b)").actions,
               [&](rivax::FinJeu fin) { raison = static_cast<int>(fin.raison); });
  ASSERT_TRUE(ecran.Pomper([&] { return f.recu == "A"; }));
  const KeyCode echap = XKeysymToKeycode(ecran.d(), XK_Escape);
  const auto debut = Horloge::now();
  XTestFakeKeyEvent(ecran.d(), echap, True, CurrentTime);
  XSync(ecran.d(), False);
  ASSERT_TRUE(ecran.Pomper([&] { return raison >= 0; }, 5000));
  XTestFakeKeyEvent(ecran.d(), echap, False, CurrentTime);
  XSync(ecran.d(), False);
  EXPECT_LT(Horloge::now() - debut, std::chrono::seconds(2));
  EXPECT_EQ(raison, static_cast<int>(Raison::Arretee));
  EXPECT_TRUE(envoi->AttendreFin(2000));
  EXPECT_EQ(TouchesEnfoncees(ecran.d()), std::vector<int>{});
  ecran.Pomper([] { return false; }, 100);
  EXPECT_EQ(f.recu, "A");
  // The macro's own Escape key does not stop it.
  EXPECT_EQ(Taper(f, "x{ESC}y", 2), "xy");
}

// A keypad key types its digit whatever the user's NumLock, and leaves NumLock as it was.
TEST_F(EnvoiTouchesX11Test, NumpadKeysLeaveNumLockAsTheyFoundIt) {
  ASSERT_TRUE(Disposition("us"));
  Ecran::Fenetre& f = ecran.Creer("Formulaire");
  Display* d = ecran.d();
  const unsigned masque = XkbKeysymToModifiers(d, XK_Num_Lock);
  ASSERT_NE(masque, 0u);
  auto verrouille = [&] {
    XkbStateRec etat{};
    XkbGetState(d, XkbUseCoreKbd, &etat);
    return (etat.locked_mods & masque) != 0;
  };
  for (const bool avant : {false, true}) {
    XkbLockModifiers(d, XkbUseCoreKbd, masque, avant ? masque : 0);
    XSync(d, False);
    ASSERT_EQ(verrouille(), avant);
    // An odd number of keypad keys: a NumLock pressed for each would be left flipped.
    EXPECT_EQ(Taper(f, "{NUMPAD5}{NUMPAD0 2}x", 4), "500x") << avant;
    EXPECT_EQ(verrouille(), avant);
    EXPECT_EQ(TouchesEnfoncees(d), std::vector<int>{}) << avant;
  }
}

}  // namespace
