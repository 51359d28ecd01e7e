// What a user waits for in the real program, measured from outside beside a bare
// reference run in the same benchmark (each median of several runs, the two taking turns
// so that both meet the same load; compare the ratio rather than the figures), with a
// French user's locale and the settings a new user has (the list's length limit
// included), on generated bases whose contests run up to today:
//   - start-up: from the process's start to its main window mapped, its loop idle and the
//     X server's pixels settled (no change for 300 ms, through the DAMAGE extension),
//     against rivax-liste-nue, a bare wxWidgets program that shares none of the program's
//     code: it reads the file's bytes and shows one row per record in a virtual list;
//   - a double-click on a contest of the list, sent through the X server (xdotool), to its
//     contest window mapped and the loop idle, against the reference's own window for a row,
//     with a desktop opener that hands the page over at once and one that blocks;
//   - the daily bulletin at start-up over 100,000 contests: the start to the bulletin mapped,
//     the loop idle and the pixels settled, against the same start without the bulletin;
//   - the contest statistics' first opening in a run (the memory it touches is fresh), over
//     an archive of 100,000 contests beside a base of as many: the menu entry chosen with
//     Return to the window mapped and the loop idle, against a raw read of the archive file
//     into fresh memory (goal: ecart_ms within 300 ms);
//   - the import of a CSV file of 500 contests into a base of 100,000 with the duplicate
//     search on: the "Importer" button's menu, the file typed into the file chooser, "Non"
//     to the question, "Importer" in the preview, to the summary box idle, then its OK to
//     the list drawn again and idle, against the same merge done with no window in a fresh
//     process, rivax-fusionimport (goal: 2 s).
// Every program runs on a private X server (Xvfb) with a window manager (openbox), with its
// own runtime, settings and data folders; RIVAX_SIGNAL_IDLE makes it print where the list's
// first row is and each idle moment after the windows on the screen changed. Each run is
// killed once measured.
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
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Config.h"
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

constexpr double kDelaiMaxS = 300;  // a wait longer than this is reported as failed
constexpr int kTours = 5;            // runs of each program per figure (medians)
constexpr int kNbSites = 5000;
// The screen counts as settled once no pixel changed for this long; a text caret's blink
// (a few pixels) is not a change.
constexpr std::chrono::milliseconds kCalmePixels(300);
constexpr int kPixelsCurseur = 64;
int g_changementsPixels = -1;  // the screen's changes the last measure counted, -1 none

// A folder put first on the programs' PATH: its xdg-open hands the page over at once, as a
// desktop with its browser running does, or holds for 3 s, as one that starts the browser
// itself does; no real browser starts on the benchmark's server.
std::string g_dossierOuvreur;
bool g_ouvreurBloque = false;
int g_reprises = 0;  // double-clicks made again

struct Donnees {
  int32_t nbConcours = 0;
  int joursPasses = -1;     // >= 0: contests from that many days ago; -1: up to today (the generator's)
  bool bulletin = false;    // the bulletin's checks on at start-up
  int32_t nbArchive = 0;    // contests of an archive "ArcRivax.DB" beside the base
  int32_t nbImport = 0;     // contests of a CSV file beside the data folder, the duplicate search on
  int32_t filtreImport = 0; // then the list's filter in every view
};

void PreparerImport(const std::string& dossier, int32_t nbConcours, int32_t filtre);

// The data folder of a user who knows the program.
std::string PreparerDonnees(const std::string& racine, const Donnees& d) {
  const std::string dossier = racine + "/donnees";
  std::filesystem::create_directories(dossier);
  benchgen::Options o;
  o.nbConcours = d.nbConcours;
  o.nbSitesConcours = d.nbConcours > 0 ? kNbSites : 0;
  if (d.joursPasses >= 0) o.debut = static_cast<int64_t>(std::time(nullptr)) - 86400LL * d.joursPasses;
  benchgen::EcrireDossierDonnees(dossier, o);
  CConfig c;
  c.ReadIni(dossier + "/Rivax.ini");
  c.m_alertBulletinWarning = d.bulletin;
  c.m_alertDernierJour = c.m_alertJournaliers = c.m_alertPenseBete = d.bulletin;
  c.m_dateProchaineAlerte = 0;
  c.WriteIni(dossier + "/Rivax.ini");
  if (d.nbArchive > 0) {
    o.nbConcours = d.nbArchive;
    o.premierIdent = 3 * (d.nbConcours + 1);  // numbers of their own
    o.debut = benchgen::PremierDebut(o) - 600LL * d.nbArchive;  // the contests before the base's
    CConcList archive = benchgen::GenererBase(o);
    archive.m_nomFichier = "ArcRivax.DB";
    if (!archive.Write(dossier + "/", "ArcRivax.DB", SVG_TOUT)) std::abort();
  }
  if (d.nbImport > 0) PreparerImport(dossier, d.nbImport, d.filtreImport);
  return dossier;
}

using benchsupport::FenetresVisibles;
using benchsupport::FenetreTitree;

// A box the start-up opened and left on the screen (captioned with the program's title,
// smaller than the main window); 0 when there is none.
::Window BoiteOuverte(Display* x) { return FenetreTitree(x, "Rivax v3.4", 0, 600); }

// Windows come and go while they are looked at: an error about one that went is no error.
int IgnorerErreurX(Display*, XErrorEvent*) { return 0; }

bool Commence(const std::string& s, const char* debut) { return s.rfind(debut, 0) == 0; }

// One run of a program on the benchmark's X server, its standard output read line by line.
class Execution {
 public:
  Execution(const std::string& exe, const std::string& donnees, const std::string& display)
      : m_racine(DossierTemporaire("rivax-bench-execution")) {
    for (const char* d : {"/runtime", "/config", "/data"}) mkdir((m_racine + d).c_str(), 0700);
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
    for (const char* garde : {"HOME", "TZ"})
      if (const char* v = std::getenv(garde)) env.push_back(std::string(garde) + "=" + v);
    const char* chemin = std::getenv("PATH");
    env.push_back("PATH=" + g_dossierOuvreur + ":" + (chemin ? chemin : "/usr/bin:/bin"));
    std::vector<char*> cenv;
    for (auto& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    int tube[2];
    if (pipe2(tube, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, tube[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string exeArg = exe, dossierArg = donnees;
    char* argv[] = {exeArg.data(), dossierArg.data(), nullptr};
    m_debut = Horloge::now();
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

  double Secondes() const { return std::chrono::duration<double>(Horloge::now() - m_debut).count(); }
  double Secondes(Horloge::time_point t) const { return std::chrono::duration<double>(t - m_debut).count(); }

  // Reads output until a line starting with `debut` (returned) or until `voir` says
  // true (an empty line returned); nothing after kDelaiMaxS or the program's end. Every
  // line read is kept for Lue.
  std::optional<std::string> Attendre(const char* debut, const std::function<bool()>& voir = {}) {
    const auto limite = Horloge::now() + std::chrono::duration<double>(kDelaiMaxS);
    while (m_pid > 0 && Horloge::now() < limite) {
      // Lines wait while only the screen is watched: an idle line may come before the
      // window it follows is mapped.
      for (size_t fin; debut && (fin = m_sortie.find('\n')) != std::string::npos;) {
        std::string ligne = m_sortie.substr(0, fin);
        m_sortie.erase(0, fin + 1);
        m_lues.push_back(ligne);
        if (Commence(ligne, debut)) return ligne;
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

  // Reads what the program wrote so far and takes each whole line as read: the next wait
  // looks only at the lines written after.
  void Passer() {
    for (pollfd p{m_tube, POLLIN, 0}; poll(&p, 1, 0) > 0;) {
      char buf[512];
      const ssize_t n = read(m_tube, buf, sizeof buf);
      if (n <= 0) break;
      m_sortie.append(buf, static_cast<size_t>(n));
    }
    for (size_t fin; (fin = m_sortie.find('\n')) != std::string::npos;) {
      m_lues.push_back(m_sortie.substr(0, fin));
      m_sortie.erase(0, fin + 1);
    }
  }

  // The first line read so far that starts with `debut`, whatever the wait that read it.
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
  Horloge::time_point m_debut;
};

double Mediane(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Each box the start-up left open is answered with Return (its OK), as a user would, once
// the window manager gave it the focus, until none is left (at most 20). A box is gone when
// the screen says so: the program may take the key before it says it was idle.
void RepondreAuxBoites(Display* x, Execution& e) {
  for (int i = 0; i < 20; ++i) {
    const ::Window boite = BoiteOuverte(x);
    if (!boite) return;
    const double debut = e.Secondes();
    e.Attendre(nullptr, [&] {
      ::Window focus = 0;
      int retour = 0;
      XGetInputFocus(x, &focus, &retour);
      return focus == boite || e.Secondes() - debut > 2;
    });
    const KeyCode retour = XKeysymToKeycode(x, XK_Return);
    XTestFakeKeyEvent(x, retour, True, CurrentTime);
    XTestFakeKeyEvent(x, retour, False, CurrentTime);
    XSync(x, False);
    const double envoi = e.Secondes();
    e.Attendre(nullptr, [&] { return BoiteOuverte(x) != boite || e.Secondes() - envoi > 5; });
  }
}

// The moment, in seconds of the run `e`, at which the screen watched by `g` settled, no
// sooner than `auMoins`; nothing when it never did.
std::optional<double> Apaise(Execution& e, GuetteurPixels& g, double auMoins) {
  const GuetteurPixels::Calme c = g.AttendreCalme(kCalmePixels, std::chrono::milliseconds(60000));
  if (!c.atteint) return std::nullopt;
  g_changementsPixels = c.changements;
  // RIVAX_BENCH_DETAIL=1: each run's moments on the error output.
  if (const char* detail = std::getenv("RIVAX_BENCH_DETAIL"); detail && *detail)
    std::fprintf(stderr, "  repos %.0f ms, pixels %.0f ms (%d changements)\n", 1000 * auMoins,
                 1000 * e.Secondes(c.derniere), c.changements);
  return std::max(auMoins, e.Secondes(c.derniere));
}

// Start-up: the main window ("Rivax v3.4..."; the reference's title starts the same) is
// on the screen, the loop is idle and the screen's pixels have settled.
std::optional<double> Demarrage(const std::string& exe, const std::string& donnees, const std::string& display,
                                Display* x) {
  GuetteurPixels pixels(display, kPixelsCurseur);
  if (!pixels.Actif()) return std::nullopt;
  Execution e(exe, donnees, display);
  bool vue = false;
  double fenetre = 0;
  if (!e.Attendre(nullptr, [&] {
        if (!vue && FenetreTitree(x, "Rivax v3.4", 600) != 0) {
          vue = true;
          fenetre = e.Secondes();
        }
        return vue;
      }))
    return std::nullopt;
  if (!e.Attendre("rivax: idle")) return std::nullopt;
  return Apaise(e, pixels, std::max(fenetre, e.Secondes()));
}

// Runs xdotool on the benchmark's X server; its exit status, -1 when it could not run.
int Xdotool(const std::string& display, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  std::string d = "DISPLAY=" + display;
  const char* chemin = std::getenv("PATH");
  std::string p = std::string("PATH=") + (chemin ? chemin : "/usr/bin:/bin");
  char* env[] = {d.data(), p.data(), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, cargv.data(), env) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What comes before the user's action in the double-click and statistics runs: the
// program's line `signal` ("rivax: ligne" or "rivax: compteurs") gives the point to act on,
// in the main window's client area; the start-up's tasks have run (their wait window
// "Lancement de" gone, the loop idle again) and the boxes the start-up left are answered.
// A box may come before that line: the warning about a base this large holds the list's
// first fill until it is answered.
struct PretAAgir {
  int px = 0, py = 0;
  ::Window principale = 0;  // the main window
};
std::optional<PretAAgir> AttendrePret(Execution& e, Display* x, const char* signal) {
  std::optional<std::string> ligne;
  while (!(ligne = e.Lue(signal))) {
    if (!e.Attendre(signal, [&] { return BoiteOuverte(x); })) return std::nullopt;
    RepondreAuxBoites(x, e);
  }
  PretAAgir p;
  if (!ligne || std::sscanf(ligne->c_str() + std::strlen(signal), "%d %d", &p.px, &p.py) != 2) return std::nullopt;
  if (FenetreTitree(x, "Lancement de") != 0) {
    if (!e.Attendre(nullptr, [&] { return FenetreTitree(x, "Lancement de") == 0; })) return std::nullopt;
    if (!e.Attendre("rivax: idle")) return std::nullopt;
  }
  RepondreAuxBoites(x, e);
  if (!e.Attendre(nullptr, [&] { return (p.principale = FenetreTitree(x, "Rivax v3.4", 600)) != 0; }))
    return std::nullopt;
  // The pointer goes to the screen's corner first: xdotool's synchronous move waits for a
  // motion that never comes when the pointer is already there (the run before left it on
  // the same point), and gives up only after 15 s.
  XWarpPointer(x, None, DefaultRootWindow(x), 0, 0, 0, 0, 0, 0);
  XSync(x, False);
  return p;
}

// A double-click on the list's first row, to a contest window ("[ident] site") on the
// screen and the loop idle.
std::optional<double> DoubleClic(const std::string& exe, const std::string& donnees, const std::string& display,
                                 Display* x) {
  Execution e(exe, donnees, display);
  const std::optional<PretAAgir> pret = AttendrePret(e, x, "rivax: ligne");
  if (!pret) return std::nullopt;
  // xdotool puts the pointer on the row, clicks once to give the window the focus (the
  // window manager may keep it for itself), and after more than GTK's double-click time
  // double-clicks, 20 ms between the clicks; the wait is counted from the start of that
  // last xdotool, its own start included.
  if (Xdotool(display, {"mousemove", "--sync", "--window", std::to_string(pret->principale), std::to_string(pret->px),
                        std::to_string(pret->py), "click", "1", "sleep", "0.6"}) != 0)
    return std::nullopt;
  // A double-click the window did not take (it happens under load, to the bare list too)
  // is made again after 5 s, up to three times; the wait counts from the last one.
  double debut = 0, vue = 0;
  for (int essai = 0; essai < 3 && vue == 0; ++essai) {
    debut = e.Secondes();
    if (Xdotool(display, {"click", "--repeat", "2", "--delay", "20", "1"}) != 0) return std::nullopt;
    if (!e.Attendre(nullptr, [&] {
          if (FenetreTitree(x, "[") != 0) vue = e.Secondes();
          return vue != 0 || e.Secondes() - debut > 5;
        }))
      return std::nullopt;
    if (vue == 0) ++g_reprises;
  }
  if (vue == 0) return std::nullopt;
  if (!e.Attendre("rivax: idle")) return std::nullopt;
  return std::max(vue, e.Secondes()) - debut;
}

// The bulletin at start-up: from the process's start to the bulletin ("Infos du jour") on
// the screen and the loop idle with it: the first idle moment the program reports with the
// bulletin among its windows on the screen (it names them after the count).
std::optional<double> Bulletin(const std::string& exe, const std::string& donnees, const std::string& display,
                               Display* x) {
  GuetteurPixels pixels(display, kPixelsCurseur);
  if (!pixels.Actif()) return std::nullopt;
  Execution e(exe, donnees, display);
  std::optional<std::string> ligne;
  while ((ligne = e.Attendre("rivax: idle")) && ligne->find("\tInfos du jour") == std::string::npos) {
  }
  if (!ligne) return std::nullopt;
  const double repos = e.Secondes();
  double fenetre = 0;
  if (!e.Attendre(nullptr, [&] {
        if (FenetreTitree(x, "Infos du jour") == 0) return false;
        fenetre = e.Secondes();
        return true;
      }))
    return std::nullopt;
  return Apaise(e, pixels, std::max(fenetre, repos));
}

// Number of viewable override-redirect windows: GTK's popup menus among them.
int Surgissantes(Display* x) {
  ::Window racine, parent, *enfants = nullptr;
  unsigned n = 0;
  if (!XQueryTree(x, DefaultRootWindow(x), &racine, &parent, &enfants, &n)) return 0;
  int nb = 0;
  for (unsigned i = 0; i < n; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(x, enfants[i], &a) && a.map_state == IsViewable && a.override_redirect) ++nb;
  }
  if (enfants) XFree(enfants);
  return nb;
}

// A right click on the spot the program named, until its menu is on the screen.
bool OuvrirMenu(Execution& e, Display* x, const std::string& display, const PretAAgir& pret) {
  const int avant = Surgissantes(x);
  if (Xdotool(display, {"mousemove", "--sync", "--window", std::to_string(pret.principale), std::to_string(pret.px),
                        std::to_string(pret.py), "click", "3"}) != 0)
    return false;
  return e.Attendre(nullptr, [&] { return Surgissantes(x) > avant; }).has_value();
}

// The statistics' first opening: a right click on the counters, Up for the menu's last
// entry ("Statistiques sur les concours"), then Return, timed from the start of that last
// xdotool to the window on the screen and the loop idle.
std::optional<double> Statistiques(const std::string& exe, const std::string& donnees, const std::string& display,
                                   Display* x) {
  Execution e(exe, donnees, display);
  const std::optional<PretAAgir> pret = AttendrePret(e, x, "rivax: compteurs");
  if (!pret) return std::nullopt;
  if (!OuvrirMenu(e, x, display, *pret)) return std::nullopt;
  if (Xdotool(display, {"key", "Up"}) != 0) return std::nullopt;
  const double debut = e.Secondes();
  if (Xdotool(display, {"key", "Return"}) != 0) return std::nullopt;
  double vue = 0;
  if (!e.Attendre(nullptr, [&] {
        if (FenetreTitree(x, "Statistiques sur les concours") != 0) vue = e.Secondes();
        return vue != 0;
      }))
    return std::nullopt;
  if (!e.Attendre("rivax: idle")) return std::nullopt;
  return std::max(vue, e.Secondes()) - debut;
}

// The reference of the statistics: a raw read of the archive into memory never touched
// before, as the program's first opening meets it.
std::optional<double> LectureArchive(const std::string&, const std::string& donnees, const std::string&, Display*) {
  const auto debut = Horloge::now();
  const int fd = open((donnees + "/ArcRivax.DB").c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0) return std::nullopt;
  const auto taille = static_cast<size_t>(st.st_size);
  std::unique_ptr<char[]> octets(new char[taille]);
  size_t lus = 0;
  for (ssize_t n; lus < taille && (n = read(fd, octets.get() + lus, taille - lus)) > 0;) lus += static_cast<size_t>(n);
  close(fd);
  benchmark::DoNotOptimize(octets.get());
  if (lus != taille) return std::nullopt;
  return std::chrono::duration<double>(Horloge::now() - debut).count();
}

// ---- the import of a CSV file ------------------------------------------------------------

// A field of the CSV file as a spreadsheet writes it: between double quotes, on one line.
std::string ChampCSV(std::string_view texte) {
  std::string champ = "\"";
  for (const char c : texte) {
    if (c == '"') continue;
    champ += c == ';' ? ',' : (c == '\r' || c == '\n') ? ' ' : c;
  }
  return champ + "\";";
}

std::string DateCSV(int64_t t) {
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm local{};
  localtime_r(&tt, &local);
  char texte[16];
  std::strftime(texte, sizeof texte, "%Y.%m.%d", &local);
  return texte;
}

std::string CheminCSV(const std::string& donnees) { return donnees + "/../concours.csv"; }

// The file the user imports, beside the data folder: `nbConcours` contests open from today
// for 10 to 59 days, in the form of a spreadsheet's export (every field quoted, ";" between
// them, CR LF line ends, no ident: the program numbers them). One in five takes the site,
// address, prizes and answers of a contest of the base, spread over it: the duplicate
// search finds it. The others are drawn as the base's contests are, with other seeds.
void PreparerImport(const std::string& dossier, int32_t nbConcours, int32_t filtre) {
  CConcList base;
  if (!base.Read(dossier + "/", "Rivax.DB", false) || base.GetNbConcours() == 0) std::abort();
  benchgen::Options o;
  o.nbConcours = nbConcours;
  o.graine = 77;
  const CConcList nouveaux = benchgen::GenererBase(o);
  const int64_t maintenant = static_cast<int64_t>(std::time(nullptr));
  std::string fichier;
  for (int32_t i = 0; i < nbConcours; ++i) {
    const bool doublon = i % 5 == 0;
    const CConcours& c =
        doublon ? *base.GetPtrConcours(static_cast<int32_t>((static_cast<int64_t>(i) * 7919) % base.GetNbConcours()))
                : *nouveaux.GetPtrConcours(i);
    fichier += ChampCSV("0");
    fichier += ChampCSV(c.m_site.Vue());
    fichier += ChampCSV(DateCSV(maintenant));
    fichier += ChampCSV(DateCSV(maintenant + 86400LL * (10 + i % 50)));
    fichier += ChampCSV("") + ChampCSV("") + ChampCSV(i % 7 == 0 ? "X" : "") + ChampCSV("") + ChampCSV("") +
               ChampCSV("");
    fichier += ChampCSV(std::to_string(c.m_type)) + ChampCSV(std::to_string(c.m_support));
    fichier += ChampCSV(c.m_url.Vue()) + ChampCSV(c.m_lots.Vue()) + ChampCSV(c.m_reponses.Vue()) + ChampCSV("");
    fichier += "\r\n";
  }
  if (FILE* f = std::fopen(CheminCSV(dossier).c_str(), "wb")) {
    std::fwrite(fichier.data(), 1, fichier.size(), f);
    std::fclose(f);
  } else {
    std::abort();
  }
  // The duplicate search on, its findings written into the contests' comments; its alert
  // boxes off (a box for each contest found, which the user reads, is the user's time).
  CConfig config;
  config.ReadIni(dossier + "/Rivax.ini");
  config.m_doublonRech = config.m_doublonComm = true;
  config.m_doublonAlerte = false;
  for (auto& vue : config.m_environnements) vue.m_filtre = filtre;
  config.WriteIni(dossier + "/Rivax.ini");
}

// The first window on the screen whose title ends with `fin`.
::Window FenetreTitreFinissant(Display* x, std::string_view fin) {
  for (const auto& [w, titre] : FenetresVisibles(x))
    if (titre.size() >= fin.size() && std::string_view(titre).substr(titre.size() - fin.size()) == fin) return w;
  return 0;
}

// Waits for `fenetre()` to give a window on the screen that has the focus (the window
// manager gives it); 0 when none came within 20 s.
::Window AttendreFocus(Execution& e, Display* x, const std::function<::Window()>& fenetre) {
  ::Window w = 0;
  const double debut = e.Secondes();
  e.Attendre(nullptr, [&] {
    w = fenetre();
    ::Window focus = 0;
    int retour = 0;
    XGetInputFocus(x, &focus, &retour);
    return (w != 0 && focus == w) || e.Secondes() - debut > 20;
  });
  return w;
}

// Reads the program's idle lines until one says `n` windows are on the screen.
bool AttendreReposA(Execution& e, int n) {
  for (std::optional<std::string> l; (l = e.Attendre("rivax: idle"));) {
    if (std::atoi(l->c_str() + std::strlen("rivax: idle")) == n) return true;
  }
  return false;
}

// The import of the CSV file beside the data folder, as a user makes it: a right click on
// "Importer", Up to the menu's last entry ("fichier externe (CSV)") and Return; in the file
// chooser, Ctrl+L, the file's path typed and Return; Return on the question, whose default
// is "Non" (the preview); in the preview, "Importer". Timed from that last key to the
// summary box on the screen and idle, plus from the Return that closes it to the main
// window alone on the screen and idle, its list drawn again.
std::optional<double> ImportCSV(const std::string& exe, const std::string& donnees, const std::string& display,
                                Display* x) {
  Execution e(exe, donnees, display);
  const std::optional<PretAAgir> pret = AttendrePret(e, x, "rivax: importer");
  if (!pret) return std::nullopt;
  if (!OuvrirMenu(e, x, display, *pret)) return std::nullopt;
  if (Xdotool(display, {"key", "Up"}) != 0 || Xdotool(display, {"key", "Return"}) != 0) return std::nullopt;
  if (!AttendreFocus(e, x, [&] { return FenetreTitree(x, "Selectionnez un fichier .CSV"); })) return std::nullopt;
  if (Xdotool(display, {"key", "ctrl+l"}) != 0 ||
      Xdotool(display, {"type", "--delay", "5", std::filesystem::weakly_canonical(CheminCSV(donnees)).string()}) !=
          0 ||
      Xdotool(display, {"key", "Return"}) != 0)
    return std::nullopt;
  if (!AttendreFocus(e, x, [&] { return FenetreTitreFinissant(x, " - import CSV"); })) return std::nullopt;
  if (Xdotool(display, {"key", "Return"}) != 0) return std::nullopt;
  if (!AttendreFocus(e, x, [&] { return FenetreTitree(x, "Import des nouveaux concours"); })) return std::nullopt;
  // The preview's focus is on its first button, "Importer".
  e.Passer();
  const double debut = e.Secondes();
  if (Xdotool(display, {"key", "space"}) != 0) return std::nullopt;
  double vue = 0;
  ::Window resume = 0;
  if (!e.Attendre(nullptr, [&] {
        if ((resume = BoiteOuverte(x)) != 0) vue = e.Secondes();
        return vue != 0;
      }))
    return std::nullopt;
  if (!AttendreReposA(e, 2)) return std::nullopt;
  const double fusion = std::max(vue, e.Secondes()) - debut;
  if (!AttendreFocus(e, x, [&] { return BoiteOuverte(x); })) return std::nullopt;
  e.Passer();
  const double ok = e.Secondes();
  if (Xdotool(display, {"key", "Return"}) != 0) return std::nullopt;
  double partie = 0;
  if (!e.Attendre(nullptr, [&] {
        if (BoiteOuverte(x) == 0) partie = e.Secondes();
        return partie != 0;
      }))
    return std::nullopt;
  if (!AttendreReposA(e, 1)) return std::nullopt;
  return fusion + std::max(partie, e.Secondes()) - ok;
}

// What the last merge with no window counted: contests added and changed, other boxes,
// duplicates noted.
int g_fusionAjoutes = 0, g_fusionModifies = 0, g_fusionBoites = 0, g_fusionDoublons = 0;

// The reference of the import: the same file merged into the same base by the program's
// own import with no window, in a fresh process (rivax-fusionimport), from the answer to
// the question to the summary.
std::optional<double> FusionSansFenetre(const std::string& exe, const std::string& donnees, const std::string&,
                                        Display*) {
  std::string donneesArg = donnees, csvArg = CheminCSV(donnees), exeArg = exe;
  char* argv[] = {exeArg.data(), donneesArg.data(), csvArg.data(), nullptr};
  int tube[2];
  if (pipe2(tube, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, tube[1], 1);
  pid_t pid = -1;
  const bool lance = posix_spawn(&pid, exeArg.c_str(), &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(tube[1]);
  std::string sortie;
  char buf[512];
  for (ssize_t n; lance && (n = read(tube[0], buf, sizeof buf)) > 0;) sortie.append(buf, static_cast<size_t>(n));
  close(tube[0]);
  int statut = 0;
  if (!lance || waitpid(pid, &statut, 0) != pid || !WIFEXITED(statut) || WEXITSTATUS(statut) != 0) return std::nullopt;
  double secondes = 0;
  if (std::sscanf(sortie.c_str(), "fusion=%lf ajoutes=%d modifies=%d autres_boites=%d doublons=%d", &secondes,
                  &g_fusionAjoutes, &g_fusionModifies, &g_fusionBoites, &g_fusionDoublons) != 5)
    return std::nullopt;
  return secondes;
}

// The program measured: the tree's own build, or another build of it named by
// RIVAX_BENCH_PROGRAMME (to compare two trees, each against the same reference).
const char* Programme() {
  const char* autre = std::getenv("RIVAX_BENCH_PROGRAMME");
  return autre && *autre ? autre : RIVAX_EXE;
}

using Mesureur = std::optional<double> (*)(const std::string&, const std::string&, const std::string&, Display*);

struct Cote {
  Donnees donnees;
  Mesureur mesure;
  const char* exe;
};

// Runs the program's measure and, in turn, the reference's, kTours times each; reports
// their medians, the ratio and the difference.
void Comparer(benchmark::State& state, const Cote& programme, const Cote& reference) {
  g_reprises = 0;
  const std::string racine = DossierTemporaire("rivax-bench-fenetre");
  const std::string donneesP = PreparerDonnees(racine + "/p", programme.donnees);
  const std::string donneesR = PreparerDonnees(racine + "/r", reference.donnees);
  g_dossierOuvreur = racine + "/bin";
  std::filesystem::create_directories(g_dossierOuvreur);
  if (FILE* f = std::fopen((g_dossierOuvreur + "/xdg-open").c_str(), "w")) {
    std::fputs(g_ouvreurBloque ? "#!/bin/sh\nexec sleep 3\n" : "#!/bin/sh\nexit 0\n", f);
    std::fclose(f);
  }
  chmod((g_dossierOuvreur + "/xdg-open").c_str(), 0755);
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
      std::vector<double> vp, vr, pixelsP, pixelsR;
      bool ok = true;
      for (int i = 0; i < kTours && ok; ++i) {
        g_changementsPixels = -1;
        const std::optional<double> p = programme.mesure(programme.exe, donneesP, serveur.display, x);
        if (g_changementsPixels >= 0) pixelsP.push_back(g_changementsPixels);
        g_changementsPixels = -1;
        const std::optional<double> r = p ? reference.mesure(reference.exe, donneesR, serveur.display, x) : p;
        if (g_changementsPixels >= 0) pixelsR.push_back(g_changementsPixels);
        ok = p && r;
        if (ok) {
          vp.push_back(*p);
          vr.push_back(*r);
        }
      }
      if (!ok) {
        state.SkipWithError("a run showed no idle window in time");
        break;
      }
      const double mp = Mediane(vp), mr = Mediane(vr);
      state.SetIterationTime(mp);
      state.counters["rivax_ms"] = 1000 * mp;
      state.counters["reference_ms"] = 1000 * mr;
      state.counters["rapport"] = mr > 0 ? mp / mr : 0;
      state.counters["ecart_ms"] = 1000 * (mp - mr);
      if (g_reprises) state.counters["reprises"] = g_reprises;
      // The screen's changes counted to the settling (medians): what each side drew.
      if (!pixelsP.empty()) state.counters["pixels_rivax"] = Mediane(pixelsP);
      if (!pixelsR.empty()) state.counters["pixels_reference"] = Mediane(pixelsR);
    }
    XCloseDisplay(x);
  }
  std::error_code ec;
  std::filesystem::remove_all(racine, ec);
}

// Start-up on an empty base and on 100,000 contests carrying 5,000 distinct site names,
// against the bare list.
void BM_DemarrageJusquaFenetreAuRepos(benchmark::State& state) {
  const Donnees d{static_cast<int32_t>(state.range(0))};
  Comparer(state, {d, Demarrage, Programme()}, {d, Demarrage, RIVAX_REFERENCE_EXE});
}
BENCHMARK(BM_DemarrageJusquaFenetreAuRepos)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// A double-click on a contest of a list of open contests, against the bare list's window
// for a row. The base stays under the size that has the start-up warn about it (its box
// would hold the click): what the launch does for one contest does not grow with the base
// (LancementBench measures it over 100,000).
// Argument 1: the desktop's opener blocks.
void BM_DoubleClicJusquaFenetreConcours(benchmark::State& state) {
  const Donnees d{5000, 30, false};
  g_ouvreurBloque = state.range(0) != 0;
  Comparer(state, {d, DoubleClic, Programme()}, {d, DoubleClic, RIVAX_REFERENCE_EXE});
  g_ouvreurBloque = false;
}
BENCHMARK(BM_DoubleClicJusquaFenetreConcours)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The bulletin the start-up opens over 100,000 contests, many of them open or daily: the
// start to the bulletin idle, against the same start without the bulletin's checks (the
// difference, ecart_ms, is what the bulletin adds).
void BM_BulletinAuDemarrage(benchmark::State& state) {
  Comparer(state, {{100000, -1, true}, Bulletin, Programme()}, {{100000, -1, false}, Demarrage, Programme()});
}
BENCHMARK(BM_BulletinAuDemarrage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The contest statistics' first opening over an archive of 100,000 contests beside a base of
// as many, many of them open (the list has rows to find the counters by), against a raw read
// of the archive (ecart_ms: what the opening adds to the read).
void BM_PremiereOuvertureStatistiques(benchmark::State& state) {
  const Donnees d{100000, 30, false, 100000};
  Comparer(state, {d, Statistiques, Programme()}, {d, LectureArchive, Programme()});
}
BENCHMARK(BM_PremiereOuvertureStatistiques)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The import of a CSV file of 500 contests, one in five a duplicate of a contest of the
// base, into a base of 100,000 with the duplicate search on, in the real window, against
// the same merge with no window in a fresh process (rapport: what the window adds to the
// merge; the goal is 2 s for rivax_ms).
// Argument: the list's filter; 0, "(aucun filtre)", shows every contest, so the imported
// ones come into the list; 2, "concours du jour", shows those to do today, none of them.
void BM_ImportCSVJusquaListeAuRepos(benchmark::State& state) {
  Donnees d{100000, 30, false};
  d.nbImport = 500;
  d.filtreImport = static_cast<int32_t>(state.range(0));
  Comparer(state, {d, ImportCSV, Programme()}, {d, FusionSansFenetre, RIVAX_FUSIONIMPORT_EXE});
  state.counters["ajoutes"] = g_fusionAjoutes;
  state.counters["modifies"] = g_fusionModifies;
  state.counters["autres_boites"] = g_fusionBoites;
  state.counters["doublons"] = g_fusionDoublons;
}
BENCHMARK(BM_ImportCSVJusquaListeAuRepos)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
