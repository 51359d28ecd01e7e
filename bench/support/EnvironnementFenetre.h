#pragma once
// What the benchmarks of real windows share: the private folders and X server they run
// in, the wx loop their benchmarks run from, and the pumping of that loop.
#include <chrono>
#include <functional>
#include <string>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include "support/ServeurX.h"

namespace benchsupport {

// A private root folder under $TMPDIR holding runtime, config and data folders and the
// program's data folder, a private X server, and the environment pointing the toolkit and
// the program at them, with no outside web service (its requests fail at once). The root
// is removed with the object.
class EnvironnementFenetre {
 public:
  // `nom` starts the root folder's name.
  explicit EnvironnementFenetre(const char* nom);
  ~EnvironnementFenetre();
  EnvironnementFenetre(const EnvironnementFenetre&) = delete;
  EnvironnementFenetre& operator=(const EnvironnementFenetre&) = delete;

  // False when the X server did not start: the environment is then left as it was.
  bool Pret() const { return !m_serveur.display.empty(); }
  // The folder the program reads its base and settings from (created, empty).
  std::string Donnees() const { return m_racine + "/donnees"; }

 private:
  std::string m_racine;
  ServeurX m_serveur;
};

// Runs the benchmarks named on the command line from inside a wx main loop (image handlers
// loaded), after `avant` has run in that loop; then shuts the benchmark library down.
// Returns the application's code.
int ExecuterDansBoucleWx(int argc, char** argv, std::function<void()> avant = {});

// Lets the pending events run; with `repos`, the idle handlers too (once).
inline void Pomper(bool repos = false) {
  if (wxEventLoopBase* boucle = wxEventLoopBase::GetActive()) boucle->YieldFor(wxEVT_CATEGORY_ALL);
  if (repos && wxTheApp) wxTheApp->ProcessIdle();
}

// Runs the loop until `condition` holds (idle handlers too with `repos`); false after `ms`
// milliseconds.
template <class F>
bool Attendre(F condition, bool repos, int ms) {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > limite) return false;
    Pomper(repos);
    if (!condition() && wxTheApp && !wxTheApp->Pending()) wxMilliSleep(1);
  }
  return true;
}

}  // namespace benchsupport
