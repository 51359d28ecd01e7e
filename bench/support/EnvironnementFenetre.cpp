/*
 * Prepares this process for real windows, then runs the benchmarks inside wx. The environment is
 * rewritten in the process itself, so it has to be in place before wxEntry starts the toolkit,
 * which reads it then. The benchmarks run as one deferred call within the main loop, where they
 * can pump events themselves.
 */
#include "support/EnvironnementFenetre.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include <wx/image.h>

namespace benchsupport {

EnvironnementFenetre::EnvironnementFenetre(const char* nom) : m_racine(DossierTemporaire(nom)) {
  for (const char* d : {"/runtime", "/config", "/data", "/donnees"}) std::filesystem::create_directories(m_racine + d);
  // The XDG rules want a runtime folder open to its owner alone, while create_directories follows
  // the umask.
  std::filesystem::permissions(m_racine + "/runtime", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  if (!Pret()) return;
  setenv("DISPLAY", m_serveur.display.c_str(), 1);
  setenv("GDK_BACKEND", "x11", 1);
  setenv("NO_AT_BRIDGE", "1", 1);
  setenv("GTK_THEME", "Adwaita", 1);
  setenv("XDG_RUNTIME_DIR", (m_racine + "/runtime").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (m_racine + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (m_racine + "/data").c_str(), 1);
  setenv("RIVAX_CONFIG_HOME", (m_racine + "/config/Rivax").c_str(), 1);
  setenv("RIVAX_URL_TL", "http://127.0.0.1:9/", 1);
}

EnvironnementFenetre::~EnvironnementFenetre() {
  std::error_code ec;
  std::filesystem::remove_all(m_racine, ec);
}

namespace {

class AppBench : public wxApp {
 public:
  explicit AppBench(std::function<void()> avant) : m_avant(std::move(avant)) {}
  bool OnInit() override {
    wxInitAllImageHandlers();
    return true;
  }
  int OnRun() override {
    // Queued until the loop turns, since ExitMainLoop needs a running loop to end.
    CallAfter([this] {
      if (m_avant) m_avant();
      benchmark::RunSpecifiedBenchmarks();
      ExitMainLoop();
    });
    return wxApp::OnRun();
  }

 private:
  std::function<void()> m_avant;
};

}  // namespace

int ExecuterDansBoucleWx(int argc, char** argv, std::function<void()> avant) {
  // Set before wxEntry, which then uses this instance and deletes it at cleanup.
  wxApp::SetInstance(new AppBench(std::move(avant)));
  const int rc = wxEntry(argc, argv);
  benchmark::Shutdown();
  return rc;
}

}  // namespace benchsupport
