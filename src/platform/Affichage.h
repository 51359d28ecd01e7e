#pragma once
// Whether the toolkit will find a display, asked before it starts: without one, GTK ends
// the process on a trap while it tries to show its own error. The check follows what GDK
// would try: the backends GDK_BACKEND allows (Wayland, then X11, when it is not set).
#include <functional>
#include <string>

namespace rivax {

struct EnvironnementAffichage {
  bool displayDefini = false;
  std::string display;      // DISPLAY
  std::string wayland;      // WAYLAND_DISPLAY, empty when not set
  std::string gdkBackend;   // GDK_BACKEND, empty when not set
  std::string runtimeDir;   // XDG_RUNTIME_DIR, where the Wayland socket lies
};

// The environment of this process.
EnvironnementAffichage LireEnvironnementAffichage();

// How a display is tried; tests give their own.
struct SondesAffichage {
  std::function<bool(const std::string& display)> x11;
  std::function<bool(const std::string& socket)> wayland;  // path of the compositor's socket
};
// XOpenDisplay, and a connection to the Unix socket.
SondesAffichage SondesSysteme();

// Empty when a display the toolkit may use answers; otherwise the line (cp1252) to show
// on the console, beginning "Rivax : impossible d'ouvrir l'affichage". A GDK_BACKEND
// that names no backend we can try (broadway...) is left to the toolkit: empty.
std::string VerifierAffichage(const EnvironnementAffichage& env, const SondesAffichage& sondes);

}  // namespace rivax
