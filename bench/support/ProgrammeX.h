#pragma once
// A program of the benchmarks run from outside on a private X server, as a user starts it:
// its own runtime, settings and data folders, the locale asked for, the web service out of
// reach; its standard output read line by line (RIVAX_SIGNAL_IDLE makes the program print
// where its controls are and each idle moment). Killed with the object.
#include <sys/types.h>

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace benchsupport {

class ProgrammeX {
 public:
  using Horloge = std::chrono::steady_clock;

  // Starts `exe` with `args` on `display`, under the locale `langue` ("fr_FR.UTF-8").
  ProgrammeX(const std::string& exe, const std::vector<std::string>& args, const std::string& display,
             const std::string& langue);
  ~ProgrammeX();
  ProgrammeX(const ProgrammeX&) = delete;
  ProgrammeX& operator=(const ProgrammeX&) = delete;

  pid_t Pid() const { return m_pid; }
  double Secondes() const { return std::chrono::duration<double>(Horloge::now() - m_debut).count(); }

  // Reads output until a line starting with `debut` (returned) or `voir` says true (an empty
  // line returned); nothing after `limiteS` seconds or at the program's end.
  std::optional<std::string> Attendre(const char* debut, const std::function<bool()>& voir = {},
                                      double limiteS = 300);
  // The first line read so far that starts with `debut`.
  std::optional<std::string> Lue(const char* debut) const;
  // A field of the program's /proc status ("VmRSS"), in kB; -1 when unreadable.
  long Statut(const char* champ) const;

 private:
  std::string m_racine;
  pid_t m_pid = -1;
  int m_tube = -1;
  std::string m_sortie;
  std::vector<std::string> m_lues;
  Horloge::time_point m_debut;
};

// A field of /proc/PID/status in kB; -1 when unreadable.
long StatutProcessus(pid_t pid, const char* champ);

// Runs xdotool on `display`; its exit status, -1 when it could not run.
int Xdotool(const std::string& display, const std::vector<std::string>& args);

// The client windows the window manager shows (mapped and viewable), with their titles.
std::vector<std::pair<::Window, std::string>> FenetresVisibles(Display* x);

// The first client window the window manager shows whose title starts with `debut`, its width
// within [largeurMin, largeurMax); 0 when there is none.
::Window FenetreTitree(Display* x, const char* debut, int largeurMin = 0, int largeurMax = 1 << 30);

// Waits for `fenetre()` to give a window that has the focus; 0 when none came within 20 s.
::Window AttendreFocus(ProgrammeX& p, Display* x, const std::function<::Window()>& fenetre);

}  // namespace benchsupport
