/*
 * Decides whether a display answers by trying candidates in turn and stopping at the first that
 * does. LireEnvironnementAffichage takes a snapshot of the environment and SondesSysteme supplies
 * the real probes. VerifierAffichage works from those two arguments alone, so it can run on
 * made-up values. It reduces the backend list to three flags, tries Wayland before X11, and builds
 * the error line only once neither has answered and no other backend was named.
 */
#include "platform/Affichage.h"

#include <cstdlib>
#include <cstring>

#include <X11/Xlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/Cp1252.h"

namespace rivax {

namespace {

std::string Variable(const char* nom, bool* definie = nullptr) {
  const char* v = std::getenv(nom);
  if (definie) *definie = v != nullptr;
  return v ? v : "";
}

// A string of blanks alone comes back empty; past that test the second search always finds a
// character.
std::string SansBlancs(const std::string& s) {
  const size_t debut = s.find_first_not_of(" \t");
  if (debut == std::string::npos) return {};
  return s.substr(debut, s.find_last_not_of(" \t") + 1 - debut);
}

bool OuvrirX11(const std::string& display) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  XCloseDisplay(d);
  return true;
}

bool ConnecterSocket(const std::string& chemin) {
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  // The terminating zero must fit too, since the copy takes size() + 1 bytes.
  if (chemin.size() >= sizeof adresse.sun_path) return false;
  std::memcpy(adresse.sun_path, chemin.c_str(), chemin.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // Connecting, not just finding the file, shows that something listens: a socket file left behind
  // refuses.
  const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) == 0;
  close(fd);
  return ok;
}

}  // namespace

EnvironnementAffichage LireEnvironnementAffichage() {
  EnvironnementAffichage env;
  env.display = Variable("DISPLAY", &env.displayDefini);
  env.wayland = Variable("WAYLAND_DISPLAY");
  env.gdkBackend = Variable("GDK_BACKEND");
  env.runtimeDir = Variable("XDG_RUNTIME_DIR");
  return env;
}

SondesAffichage SondesSysteme() { return {OuvrirX11, ConnecterSocket}; }

std::string VerifierAffichage(const EnvironnementAffichage& env, const SondesAffichage& sondes) {
  // The backends GDK would try: all it knows when GDK_BACKEND is not set.
  bool x11 = false, wayland = false, autre = false;
  if (SansBlancs(env.gdkBackend).empty()) {
    x11 = wayland = true;
  } else {
    size_t debut = 0;
    for (;;) {
      const size_t virgule = env.gdkBackend.find(',', debut);
      // For "x11, wayland" the passes give "x11", then " wayland" trimmed; on the last one virgule
      // is npos and substr stops at the end of the string.
      const std::string nom = SansBlancs(env.gdkBackend.substr(debut, virgule - debut));
      if (nom == "*") x11 = wayland = true;
      else if (nom == "x11") x11 = true;
      else if (nom == "wayland") wayland = true;
      else if (!nom.empty()) autre = true;
      if (virgule == std::string::npos) break;
      debut = virgule + 1;
    }
  }
  if (!x11 && !wayland) return {};

  // The compositor's socket, found as the Wayland client library finds it.
  const std::string nomWayland = env.wayland.empty() ? "wayland-0" : env.wayland;
  if (wayland) {
    std::string socket;
    // An absolute name needs no runtime folder; a relative one without it leaves the path empty,
    // and Wayland is not probed.
    if (nomWayland.front() == '/') socket = nomWayland;
    else if (!env.runtimeDir.empty()) socket = env.runtimeDir + "/" + nomWayland;
    if (!socket.empty() && sondes.wayland && sondes.wayland(socket)) return {};
  }
  if (x11 && !env.display.empty() && sondes.x11 && sondes.x11(env.display)) return {};
  if (autre) return {};  // another backend of the list may still answer

  std::string ligne = "Rivax : impossible d'ouvrir l'affichage";
  if (x11) {
    // The literal is split because a hex escape would also swallow the "f" of "finie", itself a
    // hex digit.
    if (!env.displayDefini) ligne += " (la variable DISPLAY n'est pas d\xE9" "finie)";
    else if (env.display.empty()) ligne += " (la variable DISPLAY est vide)";
    else ligne += " \xAB " + Utf8ToCp1252(env.display) + " \xBB";
  }
  // Wayland is named when it was asked for, not for the default socket of an X11 session.
  if (wayland && (!env.wayland.empty() || !x11))
    ligne += std::string(x11 ? " ni l'affichage" : "") + " Wayland \xAB " + Utf8ToCp1252(nomWayland) + " \xBB";
  return ligne + ".";
}

}  // namespace rivax
