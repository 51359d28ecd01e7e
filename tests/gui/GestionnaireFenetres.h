#pragma once
// A real window manager (openbox) on the test's display for as long as the object lives:
// it frames and places the windows as on a desktop, so that a test sees where a window
// really opens.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>

extern char** environ;

namespace guitest {

class GestionnaireFenetres {
 public:
  GestionnaireFenetres() {
    const char* argv[] = {"openbox", "--sm-disable", nullptr};
    if (posix_spawnp(&m_pid, "openbox", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
      m_pid = 0;
      return;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) return;
    // Managing the screen once it owns the screen's WM_Sn selection (ICCCM); the root's
    // _NET_SUPPORTING_WM_CHECK may still name the window of a manager stopped before.
    const std::string nom = "WM_S" + std::to_string(DefaultScreen(d));
    const Atom selection = XInternAtom(d, nom.c_str(), False);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!m_pret && std::chrono::steady_clock::now() < limite) {
      m_pret = XGetSelectionOwner(d, selection) != None;
      if (!m_pret) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XCloseDisplay(d);
  }
  ~GestionnaireFenetres() {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      int etat = 0;
      waitpid(m_pid, &etat, 0);
    }
  }
  GestionnaireFenetres(const GestionnaireFenetres&) = delete;
  GestionnaireFenetres& operator=(const GestionnaireFenetres&) = delete;
  bool Pret() const { return m_pret; }

 private:
  pid_t m_pid = 0;
  bool m_pret = false;
};

}  // namespace guitest
