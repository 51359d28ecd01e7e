#pragma once
// Runs a modal dialog while a test acts on it from inside its loop: `act` runs once the
// dialog shows; a guard ends the dialog with -1 after a bound (Borne: longer under the
// sanitizers, as the waits inside `act` are) so a test never hangs.
#include <functional>
#include <memory>
#include <vector>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include "GuiTest.h"

namespace guitest {

inline int RunModal(wxDialog& dlg, const std::function<void()>& act, int timeoutMs = 3 * kAttenteMs) {
  wxTimer guard;
  guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (dlg.IsModal()) dlg.EndModal(-1);
  });
  guard.StartOnce(Borne(timeoutMs));
  wxTheApp->CallAfter([&] {
    if (WaitFor([&] { return dlg.IsShownOnScreen(); })) act();
  });
  return dlg.ShowModal();
}

// Acts inside a dialog opened from a dialog: a window's handler runs the inner dialog's loop
// on top of whatever waits below it, so a test cannot wait for it there. Each `action` runs
// once, from a timer of the innermost loop, the first time its condition holds.
class Surveillance {
 public:
  void Quand(std::function<bool()> condition, std::function<void()> action) {
    auto timer = std::make_unique<wxTimer>();
    wxTimer* t = timer.get();
    t->Bind(wxEVT_TIMER, [t, condition = std::move(condition), action = std::move(action)](wxTimerEvent&) {
      if (!condition()) return;
      t->Stop();
      action();
    });
    t->Start(50);
    m_timers.push_back(std::move(timer));
  }

 private:
  std::vector<std::unique_ptr<wxTimer>> m_timers;
};

// Centre of a window on the screen.
inline wxPoint Centre(wxWindow* w) {
  const wxRect r = w->GetScreenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace guitest
