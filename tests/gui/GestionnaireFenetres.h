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
    const Atom verif = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!m_pret && std::chrono::steady_clock::now() < limite) {
      Atom type = None;
      int format = 0;
      unsigned long n = 0, reste = 0;
      unsigned char* data = nullptr;
      m_pret = XGetWindowProperty(d, DefaultRootWindow(d), verif, 0, 1, False, XA_WINDOW, &type, &format, &n, &reste,
                                  &data) == Success &&
               n == 1;
      if (data) XFree(data);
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
