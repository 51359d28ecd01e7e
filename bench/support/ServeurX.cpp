/*
 * Starts the helper processes the window benchmarks need and stops them with their objects. Each
 * constructor waits a limited time for a sign of readiness: the server writes its display number
 * on a pipe, the window manager sets a property on the root window. Failures to start are left in
 * pid and display for the caller to test, not thrown. The window manager needs the display of a
 * running server, so it is created after it.
 */
#include "support/ServeurX.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace benchsupport {

std::string DossierTemporaire(const char* nom) {
  const char* tmp = std::getenv("TMPDIR");
  std::string modele = std::string(tmp ? tmp : "/tmp") + "/" + nom + ".XXXXXX";
  // mkdtemp replaces the six X in place, so modele itself becomes the path of the new folder.
  if (!mkdtemp(modele.data())) std::abort();
  return modele;
}

ServeurX::ServeurX() {
  int tube[2];
  if (pipe2(tube, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy on 3 stays open across exec, unlike the pipe's own ends, and matches the -displayfd
  // argument.
  posix_spawn_file_actions_adddup2(&actions, tube[1], 3);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // RIVAX_BENCH_DISPLAY (":51") asks for that display; otherwise the first free one.
  const char* voulu = std::getenv("RIVAX_BENCH_DISPLAY");
  // Without a wanted display the first null ends the list and Xvfb picks a number. -noreset keeps
  // the server's state when its last client leaves.
  const char* argv[] = {"Xvfb", "-displayfd", "3", "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
                        "-noreset", voulu && *voulu ? voulu : nullptr, nullptr};
  const int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With this end closed, a server that dies early ends the read below at once instead of after
  // the full wait.
  close(tube[1]);
  if (rc != 0) {
    pid = -1;
    close(tube[0]);
    return;
  }
  // Xvfb writes its display number on descriptor 3 once it accepts clients.
  std::string numero;
  // The 20 s limit applies to each byte. "51" and a newline make the display ":51"; no digit at
  // all leaves it empty.
  pollfd p{tube[0], POLLIN, 0};
  char c;
  while (poll(&p, 1, 20000) > 0 && read(tube[0], &c, 1) == 1 && c != '\n') numero += c;
  close(tube[0]);
  if (!numero.empty()) display = ":" + numero;
}

ServeurX::~ServeurX() {
  if (pid > 0) {
    // SIGTERM, not SIGKILL, lets Xvfb remove its lock file and socket.
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
}

GestionnaireFenetres::GestionnaireFenetres(const std::string& display) {
  if (display.empty()) return;
  Display* x = XOpenDisplay(display.c_str());
  if (!x) return;
  std::vector<std::string> env = {"DISPLAY=" + display};
  for (const char* garde : {"HOME", "PATH"})
    if (const char* v = std::getenv(garde)) env.push_back(std::string(garde) + "=" + v);
  std::vector<char*> cenv;
  for (auto& e : env) cenv.push_back(e.data());
  cenv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>("openbox"), nullptr};
  if (posix_spawnp(&pid, "openbox", &actions, nullptr, argv, cenv.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  // Ready once it names itself on the root window (at most 10 s).
  const Atom verif = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
  for (int i = 0; pid > 0 && i < 1000; ++i) {
    Atom type;
    int format;
    unsigned long nb = 0, reste;
    unsigned char* v = nullptr;
    const bool pret = XGetWindowProperty(x, DefaultRootWindow(x), verif, 0, 1, False, XA_WINDOW, &type, &format, &nb,
                                         &reste, &v) == Success && nb > 0;
    if (v) XFree(v);
    if (pret) break;
    usleep(10000);
  }
  XCloseDisplay(x);
}

GestionnaireFenetres::~GestionnaireFenetres() {
  if (pid > 0) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
}

}  // namespace benchsupport
