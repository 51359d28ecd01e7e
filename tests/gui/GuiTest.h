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

// How a simulated click lets the event loop run: after the move and after the click (what
// most tests want: the window has seen the pointer arrive and the click's handlers have run),
// or not at all (a click sent from inside a loop that runs by itself, e.g. a modal one).
enum class Pompe { Apres, Aucune };

struct Clic {
  wxPoint dedans = wxDefaultPosition;  // from the window's top-left corner; default: its centre
  wxMouseButton bouton = wxMOUSE_BTN_LEFT;
  bool double_ = false;
  Pompe pompe = Pompe::Apres;
};

// A real click of the pointer on `w` (a test failure when `w` is null), or at a screen point.
void Cliquer(wxWindow* w, const Clic& clic = {});
void CliquerEn(const wxPoint& ecran, const Clic& clic = {});

// Finds a child window by id under `parent`, typed.
template <typename T>
T* Find(wxWindow* parent, int id) {
  return dynamic_cast<T*>(parent ? parent->FindWindow(id) : nullptr);
}

}  // namespace guitest
