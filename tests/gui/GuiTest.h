#pragma once
// Helpers for tests that drive real windows: bounded waits that keep the event loop
// running, and screenshots.
#include <functional>
#include <string>
#include <vector>

#include <wx/window.h>

namespace guitest {

// The display tests' usual bound for what a window does in answer to them (a window that
// opens, closes, moves or takes the keyboard, a paint, a timer's work): long enough for a
// machine loaded by other work, and a wait that is met returns as soon as it is. A shorter
// bound is for a wait that must NOT be met (nothing happens within it).
constexpr int kAttenteMs = 10000;

// A bound as it is under this build: three times as long under the sanitizers.
int Borne(int ms);

// Runs the event loop until `condition` holds or `timeoutMs` passes (Borne). True when it held.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = kAttenteMs);

// Lets pending events run (paints, simulated input already queued).
void Pump();

// Runs the event loop until `w`'s size has held over a few turns of it (the window manager
// and the layout are done with it). True when it held within `timeoutMs`.
bool WaitForSteadySize(const wxWindow* w, int timeoutMs = kAttenteMs);

// Saves the whole screen as a PNG under test-screenshots/views/ in the build folder (pictures a
// test keeps for whoever walks the windows); returns the file's path.
std::string SaveScreenshot(const std::string& name);
// The same under test-screenshots/failed/: only the screen of a failed test goes there.
std::string SaveFailureScreenshot(const std::string& name);
// Saves the whole screen, as the X server shows it, as a PNG at `path`.
bool SaveScreenshotAs(const std::string& path);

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

// Every control shown in `racine` and below that has less room than it needs to be drawn
// whole (buttons, check and radio buttons, labels turned or not, lists to choose from, spin
// and single-line edits), one "kind 'label' WxH<WxH; " each; empty when none is squeezed.
std::string ControlesEcrases(wxWindow* racine);

// A control shown under a window, with its place on the screen cut to what the scrolling
// areas it sits in show.
struct ControleVu {
  wxWindow* w;
  wxRect ecran;
};
// Every control shown in `racine` and below (a control is one box to the user, whatever it
// holds inside), within `racine`'s client area. Frames (static boxes) are left out: they
// surround others by design.
std::vector<ControleVu> ControlesVus(wxWindow* racine);
// Every pair of those that meet, one "chevauchement : a / b" line each; empty when none.
std::string Chevauchements(wxWindow* racine);
// A control's id, class and label, for a report.
std::string NomControle(wxWindow* w);

// What the process writes on its error output while it lives (GTK's criticals and
// warnings go there), kept in a file; the output goes back where it was at Fin().
class CaptureErreurs {
 public:
  CaptureErreurs();
  ~CaptureErreurs();
  CaptureErreurs(const CaptureErreurs&) = delete;
  CaptureErreurs& operator=(const CaptureErreurs&) = delete;
  // What was written so far; the capture goes on.
  std::string Lu() const;
  // Stops the capture and returns everything written.
  std::string Fin();
  // The error output as it was before the capture, while it lasts (-1 otherwise): what must
  // still reach whoever reads the process (a child's word to its parent).
  int Avant() const { return m_ancien; }

 private:
  std::string m_fichier;
  int m_ancien = -1;
};

// The lines of `sortie` that are a GTK critical or warning, GLib's of a widget, or ATK's
// critical (an accessible object the toolkit misreads).
std::string PlaintesGtk(const std::string& sortie);

// The text the clipboard holds (empty when it holds none or cannot be opened), and the text
// put on it, as a program pasting or copying sees it.
wxString TextePressePapiers();
void EcrirePressePapiers(const wxString& texte);

// Finds a child window by id under `parent`, typed.
template <typename T>
T* Find(wxWindow* parent, int id) {
  return dynamic_cast<T*>(parent ? parent->FindWindow(id) : nullptr);
}

}  // namespace guitest
