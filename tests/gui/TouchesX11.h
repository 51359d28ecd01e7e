#pragma once
// Keys pressed through the X server as a user presses them, and a message box of the
// program answered so.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <utility>
#include <vector>

#include <wx/msgdlg.h>
// The generic box needs the toolkit's message box declarations first.
#include <wx/generic/msgdlgg.h>
#include <wx/timer.h>

namespace guitest {

// One key pressed and released, `modificateur` (NoSymbol: none) held meanwhile.
inline bool AppuyerX11(KeySym touche, KeySym modificateur = NoSymbol) {
  // A connection of its own, so it reads the keymap in force now.
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  const KeyCode kc = XKeysymToKeycode(d, touche);
  const KeyCode mod = modificateur == NoSymbol ? 0 : XKeysymToKeycode(d, modificateur);
  if (kc != 0) {
    if (mod) XTestFakeKeyEvent(d, mod, True, CurrentTime);
    XTestFakeKeyEvent(d, kc, True, CurrentTime);
    XTestFakeKeyEvent(d, kc, False, CurrentTime);
    if (mod) XTestFakeKeyEvent(d, mod, False, CurrentTime);
    XSync(d, False);
  }
  XCloseDisplay(d);
  return kc != 0;
}

struct ToucheX11 {
  KeySym touche;
  KeySym modificateur;  // NoSymbol: none
};

inline wxGenericMessageDialog* BoiteOuverte() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* b = dynamic_cast<wxGenericMessageDialog*>(w); b && b->IsShownOnScreen()) return b;
  return nullptr;
}

// Once a message box shows and has the keyboard (a window manager gives it), presses the
// keys one after the other, each once the one before has reached the box; a guard ends a
// box still open after a bound. Runs from timers, so the box may run in a loop of its own.
class ClavierBoite {
 public:
  explicit ClavierBoite(std::vector<ToucheX11> touches) : m_touches(std::move(touches)) {
    m_minuterie.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Regarder(); });
    m_minuterie.Start(40);
    m_garde.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      if (wxGenericMessageDialog* b = BoiteOuverte()) {
        m_gardeFinie = true;
        b->EndModal(wxID_ABORT);
      }
    });
    m_garde.StartOnce(15000);
  }
  ClavierBoite(const ClavierBoite&) = delete;
  ClavierBoite& operator=(const ClavierBoite&) = delete;

  bool BoiteVue() const { return m_boite != nullptr; }
  // The box was still open at the bound and ended by the guard.
  bool GardeFinie() const { return m_gardeFinie; }
  size_t Appuyees() const { return m_suivante; }

 private:
  void Regarder() {
    wxGenericMessageDialog* b = BoiteOuverte();
    if (!b || !b->IsActive()) return;
    if (b != m_boite) {
      m_boite = b;
      // Every press the box receives, modifiers included, passes here first.
      b->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        ++m_vues;
        e.Skip();
      });
      return;
    }
    if (m_suivante < m_touches.size() && m_vues >= m_attendues) {
      const ToucheX11& t = m_touches[m_suivante++];
      m_attendues = m_vues + 1 + (t.modificateur != NoSymbol ? 1 : 0);
      AppuyerX11(t.touche, t.modificateur);
    }
  }

  std::vector<ToucheX11> m_touches;
  wxTimer m_minuterie, m_garde;
  wxGenericMessageDialog* m_boite = nullptr;
  size_t m_suivante = 0;
  int m_vues = 0, m_attendues = 0;
  bool m_gardeFinie = false;
};

}  // namespace guitest
