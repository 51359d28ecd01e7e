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

}  // namespace benchsupport
