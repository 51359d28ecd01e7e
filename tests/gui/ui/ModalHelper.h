#pragma once
// Runs a modal dialog while a test acts on it from inside its loop: `act` runs once the
// dialog shows; a guard ends the dialog with -1 after a bound so a test never hangs.
#include <functional>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include "GuiTest.h"

namespace guitest {

inline int RunModal(wxDialog& dlg, const std::function<void()>& act, int timeoutMs = 10000) {
  wxTimer guard;
  guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (dlg.IsModal()) dlg.EndModal(-1);
  });
  guard.StartOnce(timeoutMs);
  wxTheApp->CallAfter([&] {
    if (WaitFor([&] { return dlg.IsShownOnScreen(); })) act();
  });
  return dlg.ShowModal();
}

// Centre of a window on the screen.
inline wxPoint Centre(wxWindow* w) {
  const wxRect r = w->GetScreenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace guitest
