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

// What a run of one test of this program on a private screen gave.
struct Enfant {
  std::string probleme;  // why it could not run (no Xvfb, no openbox); empty when it ran
  bool reussi = false;   // it ended, with success
  bool arrete = false;   // it was stopped by a signal, or at the time limit
  std::string sortie;    // its error output
};

// Runs this test program's test `test` ("Suite.Test") in a child process whose display is a
// private screen of the given size under openbox, with `variable`=`valeur` in its environment
// (the child tells by it that the run is its own). Its error output is read until it ends, or
// `secondes` pass and it is stopped.
Enfant LancerSurUnEcran(int largeur, int hauteur, const std::string& test, const std::string& variable,
                        const std::string& valeur, int secondes);

}  // namespace ecranprive
