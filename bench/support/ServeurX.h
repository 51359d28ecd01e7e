#pragma once
// What the window benchmarks share: a private temporary folder and a private X server.
#include <sys/types.h>

#include <string>

namespace benchsupport {

// A new private folder under $TMPDIR (or /tmp) whose name starts with nom.
std::string DossierTemporaire(const char* nom);

// A private X server (Xvfb, 1600 x 1200) for the run, stopped with the object; display
// is its name (":N"), empty when it did not start.
struct ServeurX {
  pid_t pid = -1;
  std::string display;

  ServeurX();
  ~ServeurX();
  ServeurX(const ServeurX&) = delete;
  ServeurX& operator=(const ServeurX&) = delete;
};

// A window manager (openbox) on that server, as on a user's desktop, stopped with the
// object; pid stays -1 when it could not start.
struct GestionnaireFenetres {
  pid_t pid = -1;

  explicit GestionnaireFenetres(const std::string& display);
  ~GestionnaireFenetres();
  GestionnaireFenetres(const GestionnaireFenetres&) = delete;
  GestionnaireFenetres& operator=(const GestionnaireFenetres&) = delete;
};

}  // namespace benchsupport
