#pragma once
// Escape pressed on the popups a user opens (drop-downs, calendars, menus), as the X server
// shows them: a popup is seen from outside the program, the key goes through the server.
#include <X11/keysym.h>

#include <wx/timer.h>

#include "TouchesX11.h"
#include "support/PopupsX11.h"

namespace guitest {

// The popups the X server shows on the screen (drop-downs, calendars, menus), tips left
// aside, and the toolkit's own 1 x 1 window kept off the screen.
inline int PopupsOuvertes(testsupport::PopupsX11& x) {
  int n = 0;
  for (const auto& p : x.Visibles())
    if (!p.infobulle && p.w > 1 && p.h > 1 && p.x + p.w > 0 && p.y + p.h > 0) ++n;
  return n;
}

// Presses Escape once a popup shows, then notes when none shows any more; runs from a
// timer, so it also acts while a menu holds the program in the menu's own loop.
class EchapSurPopup {
 public:
  explicit EchapSurPopup(testsupport::PopupsX11& x) : m_x(x) {
    m_minuterie.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Regarder(); });
    m_minuterie.Start(40);
  }
  bool Ouverte() const { return m_echap; }
  bool Fermee() const { return m_fermee; }

 private:
  void Regarder() {
    const int n = PopupsOuvertes(m_x);
    if (!m_echap && n > 0) {
      // Seen on two ticks: mapped and holding the keyboard before the key comes.
      if (++m_vue < 2) return;
      m_echap = true;
      AppuyerX11(XK_Escape);
    } else if (m_echap && n == 0) {
      m_fermee = true;
      m_minuterie.Stop();
    }
  }

  testsupport::PopupsX11& m_x;
  wxTimer m_minuterie;
  int m_vue = 0;
  bool m_echap = false, m_fermee = false;
};

}  // namespace guitest
