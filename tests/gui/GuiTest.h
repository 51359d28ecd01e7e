#pragma once
// Helpers for tests that drive real windows: bounded waits that keep the event loop
// running, and screenshots.
#include <functional>
#include <string>

#include <wx/window.h>

namespace guitest {

// Runs the event loop until `condition` holds or `timeoutMs` passes. True when it held.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000);

// Lets pending events run (paints, simulated input already queued).
void Pump();

// Saves the whole screen as a PNG; returns the file's path.
std::string SaveScreenshot(const std::string& name);

// The colour shown on screen at a point.
wxColour ScreenPixel(const wxPoint& at);

// What the test program's application does with an exception that reaches the event loop:
// when set, its answer (true: the loop goes on); when empty, wxWidgets' own handling.
std::function<bool()>& ExceptionBoucle();

// Finds a child window by id under `parent`, typed.
template <typename T>
T* Find(wxWindow* parent, int id) {
  return dynamic_cast<T*>(parent ? parent->FindWindow(id) : nullptr);
}

}  // namespace guitest
