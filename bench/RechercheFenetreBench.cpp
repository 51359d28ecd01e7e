// What a user waits for when searching in the real program: from Return in the search edit
// to the X server's pixels settled (no change for 300 ms, through the DAMAGE extension), on
// a base of 100,000 contests over 5,000 sites, with a French user's locale and the settings
// a new user has (the list's length box included: a search that finds more contests than
// it shows brings its warning, which is part of the wait).
//
// Each run is the program in a fresh process on the benchmark's own X server (Xvfb) with a
// window manager (openbox), its own runtime, settings and data folders. As a user does,
// once the start-up is over (its boxes answered with Return): a click on "Rechercher", a
// click in the search edit, the search typed (xdotool), then Return sent through the X
// server (XTest), timed from the key. Five searches a run, each a different third or so of
// the base; the first of the process meets every cold cache as a user's first search does,
// the later ones are typed over the one before (Ctrl+A). Between two searches the warning
// is answered with Return and the screen left to settle.
//
// The settling includes what the theme animates after the search: the focus, which goes from
// the edit to the list, fades the edit's ring over 200 ms (GTK's CSS transitions);
// the second figure is the same run for a user who turned the desktop's animations off.
// RIVAX_BENCH_DETAIL=1 prints each search's figure on the error output; RIVAX_BENCH_PERF names
// a file where `perf record` (with call graphs) keeps a profile of each run's searches;
// RIVAX_BENCH_TOURS gives the number of runs (5), RIVAX_BENCH_RECHERCHES other searches
// (separated by commas), RIVAX_BENCH_NB another size of base.
#include <benchmark/benchmark.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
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
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gen/GenerateurBase.h"
#include "support/GuetteurPixels.h"
#include "support/ProgrammeX.h"
#include "support/ServeurX.h"

extern char** environ;

namespace {

using benchsupport::DossierTemporaire;
using benchsupport::GestionnaireFenetres;
using benchsupport::GuetteurPixels;
using benchsupport::ServeurX;

using Horloge = std::chrono::steady_clock;

// RIVAX_BENCH_NB gives another size for a quick run.
const int kNbConcours = std::getenv("RIVAX_BENCH_NB") ? std::atoi(std::getenv("RIVAX_BENCH_NB")) : 100000;
constexpr int kNbSites = 5000;
// Fresh processes per figure (medians); RIVAX_BENCH_TOURS gives another number.
const int kTours = std::getenv("RIVAX_BENCH_TOURS") ? std::max(1, std::atoi(std::getenv("RIVAX_BENCH_TOURS"))) : 5;
constexpr double kDelaiMaxS = 300;   // a wait longer than this is reported as failed
constexpr std::chrono::milliseconds kCalmePixels(300);
constexpr int kPixelsCurseur = 64;   // a caret's blink is no change

// The searches of a run, as typed (UTF-8), each of them matching a third or so of the
// generated base (33,963, 35,481, 34,630, 38,299 and 38,667 contests of 100,000).
// RIVAX_BENCH_RECHERCHES gives others, separated by commas.
std::vector<std::string> Recherches() {
  std::vector<std::string> v = {"jeux&&réponse", "gagnant&&concours", "spa||chance", "bon&&lot", "cadeau||tirage"};
  if (const char* autres = std::getenv("RIVAX_BENCH_RECHERCHES"); autres && *autres) {
    v.clear();
    const std::string texte = autres;
    for (size_t debut = 0; debut <= texte.size();) {
      const size_t fin = std::min(texte.find(',', debut), texte.size());
      if (fin > debut) v.push_back(texte.substr(debut, fin - debut));
      debut = fin + 1;
    }
  }
  return v;
}
const std::vector<std::string> kRecherches = Recherches();

bool g_sansAnimations = false;  // the desktop's animations turned off

int IgnorerErreurX(Display*, XErrorEvent*) { return 0; }

bool Commence(const std::string& s, const char* debut) { return s.rfind(debut, 0) == 0; }

double Mediane(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

using benchsupport::FenetreTitree;

::Window Principale(Display* x) { return FenetreTitree(x, "Rivax v3.4", 600); }
// A box of the program (captioned with its title, smaller than the main window).
::Window Boite(Display* x) { return FenetreTitree(x, "Rivax v3.4", 0, 600); }

// The program on the benchmark's X server, its standard output read line by line.
class Execution {
 public:
  Execution(const std::string& donnees, const std::string& display)
      : m_racine(DossierTemporaire("rivax-bench-execution")) {
    for (const char* d : {"/runtime", "/config", "/data"}) mkdir((m_racine + d).c_str(), 0700);
    // A user who turned the desktop's animations off: the theme's transitions (a focus ring
    // fading for 200 ms) then draw nothing after the change.
    if (g_sansAnimations) {
      mkdir((m_racine + "/config/gtk-3.0").c_str(), 0700);
      if (FILE* f = std::fopen((m_racine + "/config/gtk-3.0/settings.ini").c_str(), "w")) {
        std::fputs("[Settings]\ngtk-enable-animations=0\n", f);
        std::fclose(f);
      }
    }
    std::vector<std::string> env = {
        "DISPLAY=" + display,
        "GDK_BACKEND=x11",
        "NO_AT_BRIDGE=1",
        "GTK_THEME=Adwaita",
        "LANG=fr_FR.UTF-8",  // a French user's locale
        "XDG_RUNTIME_DIR=" + m_racine + "/runtime",
        "XDG_CONFIG_HOME=" + m_racine + "/config",
        "XDG_DATA_HOME=" + m_racine + "/data",
        "RIVAX_CONFIG_HOME=" + m_racine + "/config/Rivax",
        "RIVAX_URL_TL=http://127.0.0.1:9/",  // no outside service: its requests fail at once
        "RIVAX_SIGNAL_IDLE=1",
    };
    for (const char* garde : {"HOME", "TZ", "PATH"})
      if (const char* v = std::getenv(garde)) env.push_back(std::string(garde) + "=" + v);
    std::vector<char*> cenv;
    for (auto& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    int tube[2];
    if (pipe2(tube, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, tube[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string exe = RIVAX_EXE, dossier = donnees;
    char* argv[] = {exe.data(), dossier.data(), nullptr};
    if (posix_spawn(&m_pid, exe.c_str(), &actions, nullptr, argv, cenv.data()) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(tube[1]);
    m_tube = tube[0];
  }
  ~Execution() {
    if (m_pid > 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
    if (m_tube >= 0) close(m_tube);
    std::error_code ec;
    std::filesystem::remove_all(m_racine, ec);
  }
  Execution(const Execution&) = delete;
  Execution& operator=(const Execution&) = delete;

  // Reads output until a line starting with `debut` (returned, and kept for Lue), or until
  // `voir` says true (an empty line returned); nothing after kDelaiMaxS or the program's end.
  std::optional<std::string> Attendre(const char* debut, const std::function<bool()>& voir = {}) {
    const auto limite = Horloge::now() + std::chrono::duration<double>(kDelaiMaxS);
    while (m_pid > 0 && Horloge::now() < limite) {
      for (size_t fin; (fin = m_sortie.find('\n')) != std::string::npos;) {
        std::string ligne = m_sortie.substr(0, fin);
        m_sortie.erase(0, fin + 1);
        m_lues.push_back(ligne);
        if (debut && Commence(ligne, debut)) return ligne;
      }
      if (voir && voir()) return std::string();
      pollfd p{m_tube, POLLIN, 0};
      if (poll(&p, 1, 2) > 0) {
        char buf[512];
        const ssize_t n = read(m_tube, buf, sizeof buf);
        if (n <= 0) return std::nullopt;  // the program ended
        m_sortie.append(buf, static_cast<size_t>(n));
      }
    }
    return std::nullopt;
  }
  pid_t Pid() const { return m_pid; }
  // The first line read so far that starts with `debut`.
  std::optional<std::string> Lue(const char* debut) const {
    for (const std::string& l : m_lues)
      if (Commence(l, debut)) return l;
    return std::nullopt;
  }

 private:
  std::string m_racine;
  pid_t m_pid = -1;
  int m_tube = -1;
  std::string m_sortie;
  std::vector<std::string> m_lues;
};

// Runs xdotool on the benchmark's X server; true when it ended well.
bool Xdotool(const std::string& display, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  std::string d = "DISPLAY=" + display;
  const char* chemin = std::getenv("PATH");
  std::string p = std::string("PATH=") + (chemin ? chemin : "/usr/bin:/bin");
  std::string langue = "LANG=fr_FR.UTF-8";  // it reads the text it types as the locale's
  char* env[] = {d.data(), p.data(), langue.data(), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, cargv.data(), env) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Touche(Display* x, KeySym touche) {
  const KeyCode code = XKeysymToKeycode(x, touche);
  XTestFakeKeyEvent(x, code, True, CurrentTime);
  XTestFakeKeyEvent(x, code, False, CurrentTime);
  XSync(x, False);
}

// A click at the point (`px`, `py`) of the main window's client area `w`.
void Cliquer(Display* x, ::Window w, int px, int py) {
  int rx = 0, ry = 0;
  ::Window enfant;
  XTranslateCoordinates(x, w, DefaultRootWindow(x), px, py, &rx, &ry, &enfant);
  XTestFakeMotionEvent(x, -1, rx, ry, CurrentTime);
  XTestFakeButtonEvent(x, 1, True, CurrentTime);
  XTestFakeButtonEvent(x, 1, False, CurrentTime);
  XSync(x, False);
}

// Each box left open is answered with Return once the window manager gave it the focus,
// until none is left, then the screen left to settle.
bool RepondreAuxBoites(Display* x, Execution& e, GuetteurPixels& g) {
  for (int i = 0; i < 20; ++i) {
    const ::Window boite = Boite(x);
    if (!boite) break;
    const auto debut = Horloge::now();
    e.Attendre(nullptr, [&] {
      ::Window focus = 0;
      int retour = 0;
      XGetInputFocus(x, &focus, &retour);
      return focus == boite || Horloge::now() - debut > std::chrono::seconds(2);
    });
    Touche(x, XK_Return);
    const auto envoi = Horloge::now();
    e.Attendre(nullptr, [&] { return Boite(x) != boite || Horloge::now() - envoi > std::chrono::seconds(5); });
  }
  return g.AttendreCalme(kCalmePixels, std::chrono::milliseconds(60000)).atteint;
}

bool Point(const std::optional<std::string>& ligne, const char* signal, int& px, int& py) {
  return ligne && std::sscanf(ligne->c_str() + std::strlen(signal), "%d %d", &px, &py) == 2;
}

// One run: the program started and its start-up over, then each search typed and timed
// from Return to the pixels settled; seconds by search, empty on failure (`erreur` says).
std::vector<double> Executer(const std::string& donnees, const std::string& display, Display* x,
                             std::string& erreur, std::vector<int>& changements) {
  GuetteurPixels pixels(display, kPixelsCurseur);
  if (!pixels.Actif()) {
    erreur = "the X server has no DAMAGE extension";
    return {};
  }
  Execution e(donnees, display);
  // The start-up's boxes (the warning about a base this large) hold the first row's line.
  while (!e.Lue("rivax: ligne")) {
    if (!e.Attendre("rivax: ligne", [&] { return Boite(x) != 0; })) {
      erreur = "the main window showed no row in time";
      return {};
    }
    RepondreAuxBoites(x, e, pixels);
  }
  if (!e.Attendre(nullptr, [&] { return FenetreTitree(x, "Lancement de", 0) == 0; }) ||
      !RepondreAuxBoites(x, e, pixels)) {
    erreur = "the start-up never settled";
    return {};
  }
  const ::Window principale = Principale(x);
  int bx = 0, by = 0, tx = 0, ty = 0;
  if (!principale || !Point(e.Lue("rivax: rechercher"), "rivax: rechercher", bx, by)) {
    erreur = "no main window or no \"Rechercher\" button";
    return {};
  }
  Cliquer(x, principale, bx, by);
  if (!Point(e.Attendre("rivax: recherche "), "rivax: recherche ", tx, ty)) {
    erreur = "the search edit never showed";
    return {};
  }
  // perf on the program while it searches, when asked.
  pid_t perf = -1;
  if (const char* fichier = std::getenv("RIVAX_BENCH_PERF"); fichier && *fichier) {
    static int numero = 0;
    std::vector<std::string> args = {"perf", "record", "--call-graph", "dwarf,32768", "-F", "2000", "-o",
                                     std::string(fichier) + "." + std::to_string(numero++), "-p",
                                     std::to_string(e.Pid())};
    std::vector<char*> cargs;
    for (auto& a : args) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    if (posix_spawnp(&perf, "perf", nullptr, nullptr, cargs.data(), environ) != 0) perf = -1;
    usleep(500000);  // its start
  }
  struct FinPerf {
    pid_t& pid;
    ~FinPerf() {
      if (pid > 0) {
        kill(pid, SIGINT);
        waitpid(pid, nullptr, 0);
      }
    }
  } finPerf{perf};
  std::vector<double> secondes;
  for (size_t i = 0; i < kRecherches.size(); ++i) {
    // A click in the edit, the text before selected and typed over; the screen settled.
    Cliquer(x, principale, tx, ty);
    if (!Xdotool(display, {"key", "--clearmodifiers", "ctrl+a", "type", "--delay", "15", kRecherches[i]}) ||
        !pixels.AttendreCalme(kCalmePixels, std::chrono::milliseconds(60000)).atteint) {
      erreur = "the search could not be typed";
      return {};
    }
    pixels.Repartir();
    const auto debut = Horloge::now();
    Touche(x, XK_Return);
    const GuetteurPixels::Calme c = pixels.AttendreCalme(kCalmePixels, std::chrono::milliseconds(60000));
    if (!c.atteint || c.changements == 0) {
      erreur = "the screen did not change after Return";
      return {};
    }
    const double s = std::chrono::duration<double>(c.derniere - debut).count();
    secondes.push_back(s);
    changements.push_back(c.changements);
    if (const char* detail = std::getenv("RIVAX_BENCH_DETAIL"); detail && *detail)
      std::fprintf(stderr, "  \"%s\": %.1f ms (%d changes)%s\n", kRecherches[i].c_str(), 1000 * s, c.changements,
                   Boite(x) ? ", a box" : "");
    if (!RepondreAuxBoites(x, e, pixels)) {
      erreur = "the screen never settled after the search's box";
      return {};
    }
  }
  return secondes;
}

// Argument 1: the desktop's animations turned off.
void BM_RechercheJusquauxPixels(benchmark::State& state) {
  g_sansAnimations = state.range(0) != 0;
  const std::string racine = DossierTemporaire("rivax-bench-recherche-fenetre");
  const std::string donnees = racine + "/donnees";
  std::filesystem::create_directories(donnees);
  benchgen::Options o;
  o.nbConcours = kNbConcours;
  o.nbSitesConcours = kNbSites;
  benchgen::EcrireDossierDonnees(donnees, o);
  ServeurX serveur;
  GestionnaireFenetres gestionnaire(serveur.display);
  Display* x = serveur.display.empty() ? nullptr : XOpenDisplay(serveur.display.c_str());
  XSetErrorHandler(IgnorerErreurX);
  if (!x) {
    state.SkipWithError("no X server (Xvfb) for the program");
  } else if (gestionnaire.pid <= 0) {
    state.SkipWithError("no window manager (openbox) on the X server");
  } else {
    for (auto _ : state) {
      std::vector<double> premieres, suivantes, toutes;
      std::vector<int> changements;
      std::string erreur;
      for (int tour = 0; tour < kTours && erreur.empty(); ++tour) {
        const std::vector<double> s = Executer(donnees, serveur.display, x, erreur, changements);
        if (s.empty()) break;
        premieres.push_back(s[0]);
        suivantes.insert(suivantes.end(), s.begin() + 1, s.end());
        toutes.insert(toutes.end(), s.begin(), s.end());
      }
      if (!erreur.empty()) {
        state.SkipWithError(erreur.c_str());
        break;
      }
      state.SetIterationTime(Mediane(toutes));
      state.counters["premiere_ms"] = 1000 * Mediane(premieres);
      state.counters["premiere_max_ms"] = 1000 * *std::max_element(premieres.begin(), premieres.end());
      if (!suivantes.empty()) {
        state.counters["suivantes_ms"] = 1000 * Mediane(suivantes);
        state.counters["suivantes_max_ms"] = 1000 * *std::max_element(suivantes.begin(), suivantes.end());
      }
      std::vector<double> c(changements.begin(), changements.end());
      state.counters["changements"] = Mediane(c);
    }
    XCloseDisplay(x);
  }
  std::error_code ec;
  std::filesystem::remove_all(racine, ec);
}
BENCHMARK(BM_RechercheJusquauxPixels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
