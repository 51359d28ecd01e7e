// What a user waits for when starting the program: from the process's start to its main
// window mapped on the screen and its event loop idle, on a base of 100,000 contests
// carrying 5,000 distinct site names. The real program runs, on its own X server (Xvfb)
// and its own runtime, settings and data folders; RIVAX_SIGNAL_IDLE makes it print one
// line once its window shows and the loop is idle. Each start is killed once measured.
#include <benchmark/benchmark.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gen/GenerateurBase.h"
#include "support/ServeurX.h"

extern char** environ;

namespace {

using benchsupport::DossierTemporaire;
using benchsupport::ServeurX;

using Horloge = std::chrono::steady_clock;

constexpr int kNbConcours = 100000;
constexpr int kNbSites = 5000;
constexpr int kDelaiMaxS = 600;  // a start longer than this is reported as failed
constexpr const char* kTitre = "Rivax v3.4";

// The data folder: the base and settings of a user who knows the program.
std::string PreparerDonnees(const std::string& racine) {
  const std::string dossier = racine + "/donnees";
  std::filesystem::create_directories(dossier);
  benchgen::Options o;
  o.nbConcours = kNbConcours;
  o.nbSitesConcours = kNbSites;
  benchgen::EcrireDossierDonnees(dossier, o);
  return dossier;
}

// True when a top-level window of the program's main window size, titled with its title,
// is mapped and viewable.
bool FenetrePrincipaleVisible(Display* d) {
  ::Window racine, parent, *enfants = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &racine, &parent, &enfants, &n)) return false;
  const Atom nomNet = XInternAtom(d, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  bool vue = false;
  for (unsigned i = 0; i < n && !vue; ++i) {
    XWindowAttributes a;
    // The main window is at least its minimum size; the boxes it may show are smaller.
    if (!XGetWindowAttributes(d, enfants[i], &a) || a.map_state != IsViewable || a.width < 700 || a.height < 500)
      continue;
    Atom type;
    int format;
    unsigned long nb, reste;
    unsigned char* titre = nullptr;
    if (XGetWindowProperty(d, enfants[i], nomNet, 0, 256, False, utf8, &type, &format, &nb, &reste, &titre) ==
            Success &&
        titre) {
      vue = std::strncmp(reinterpret_cast<const char*>(titre), kTitre, std::strlen(kTitre)) == 0;
      XFree(titre);
    }
  }
  if (enfants) XFree(enfants);
  return vue;
}

struct Mesure {
  double fenetreS = 0;  // window mapped
  double reposS = 0;    // loop idle with the window shown
  bool ok = false;
};

Mesure UnDemarrage(const std::string& exe, const std::string& donnees, const std::string& display,
                   Display* x) {
  const std::string racine = DossierTemporaire("rivax-bench-lancement");
  for (const char* d : {"/runtime", "/config", "/data"}) mkdir((racine + d).c_str(), 0700);
  std::vector<std::string> env = {
      "DISPLAY=" + display,
      "GDK_BACKEND=x11",
      "NO_AT_BRIDGE=1",
      "GTK_THEME=Adwaita",
      "LANG=C.UTF-8",
      "LC_ALL=C.UTF-8",
      "XDG_RUNTIME_DIR=" + racine + "/runtime",
      "XDG_CONFIG_HOME=" + racine + "/config",
      "XDG_DATA_HOME=" + racine + "/data",
      "RIVAX_CONFIG_HOME=" + racine + "/config/Rivax",
      "RIVAX_URL_TL=http://127.0.0.1:9/",  // no outside service: its requests fail at once
      "RIVAX_SIGNAL_IDLE=1",
  };
  for (const char* garde : {"HOME", "PATH", "TZ"})
    if (const char* v = std::getenv(garde)) env.push_back(std::string(garde) + "=" + v);
  std::vector<char*> cenv;
  for (auto& e : env) cenv.push_back(e.data());
  cenv.push_back(nullptr);

  int tube[2];
  if (pipe2(tube, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, tube[1], 1);
  std::string exeArg = exe, dossierArg = donnees;
  char* argv[] = {exeArg.data(), dossierArg.data(), nullptr};

  Mesure m;
  const auto debut = Horloge::now();
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, cenv.data());
  posix_spawn_file_actions_destroy(&actions);
  close(tube[1]);
  if (rc == 0) {
    const auto secondes = [&] { return std::chrono::duration<double>(Horloge::now() - debut).count(); };
    bool fenetre = false, repos = false;
    std::string sortie;
    while (!(fenetre && repos) && secondes() < kDelaiMaxS) {
      pollfd p{tube[0], POLLIN, 0};
      if (poll(&p, 1, 2) > 0) {
        char buf[256];
        const ssize_t n = read(tube[0], buf, sizeof buf);
        if (n <= 0) break;  // the program ended
        sortie.append(buf, static_cast<size_t>(n));
        if (!repos && sortie.find("rivax: idle\n") != std::string::npos) {
          repos = true;
          m.reposS = secondes();
        }
      }
      if (!fenetre && FenetrePrincipaleVisible(x)) {
        fenetre = true;
        m.fenetreS = secondes();
      }
    }
    m.ok = fenetre && repos;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  close(tube[0]);
  std::error_code ec;
  std::filesystem::remove_all(racine, ec);
  return m;
}

void BM_DemarrageJusquaFenetreAuRepos(benchmark::State& state) {
  const std::string racine = DossierTemporaire("rivax-bench-demarrage-fenetre");
  const std::string donnees = PreparerDonnees(racine);
  ServeurX serveur;
  Display* x = serveur.display.empty() ? nullptr : XOpenDisplay(serveur.display.c_str());
  if (!x) {
    state.SkipWithError("no X server (Xvfb) for the program");
  } else {
    double fenetre = 0, repos = 0;
    for (auto _ : state) {
      const Mesure m = UnDemarrage(RIVAX_EXE, donnees, serveur.display, x);
      if (!m.ok) {
        state.SkipWithError("the program showed no idle main window in time");
        break;
      }
      fenetre += m.fenetreS;
      repos += m.reposS;
      state.SetIterationTime(std::max(m.fenetreS, m.reposS));
    }
    if (state.iterations() > 0) {
      state.counters["fenetre_ms"] = 1000 * fenetre / static_cast<double>(state.iterations());
      state.counters["repos_ms"] = 1000 * repos / static_cast<double>(state.iterations());
    }
    XCloseDisplay(x);
  }
  std::error_code ec;
  std::filesystem::remove_all(racine, ec);
}
BENCHMARK(BM_DemarrageJusquaFenetreAuRepos)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
