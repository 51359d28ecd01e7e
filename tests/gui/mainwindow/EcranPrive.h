#pragma once
// A private X server of a given screen size for one test, with a real window manager
// (openbox) framing its windows when asked: what a user's desktop does to a window's size
// and place.
#include <sys/types.h>

#include <string>

namespace ecranprive {

class EcranPrive {
 public:
  EcranPrive(int largeur, int hauteur, bool gestionnaire);
  ~EcranPrive();
  EcranPrive(const EcranPrive&) = delete;
  EcranPrive& operator=(const EcranPrive&) = delete;
  // ":N"; empty when the server did not start.
  const std::string& Display() const { return m_display; }
  // True once openbox manages the screen (always false when it was not asked for).
  bool GestionnairePret() const { return m_gestionnairePret; }

 private:
  pid_t m_serveur = -1;
  pid_t m_gestionnaire = -1;
  std::string m_display;
  bool m_gestionnairePret = false;
};

}  // namespace ecranprive
