// The memory a user's running program holds with a base of 100,000 contests over 5,000 sites
// (goal: at most 1.5 times the base file), measured from outside: the release program started
// afresh on a private X server with a window manager, French locale, a new user's settings
// (the list's length box included), its resident set (/proc, VmRSS) read once its window is
// shown, its start-up tasks done, the X server's pixels settled (no drawing for 300 ms) and
// its loop idle; then again after a first search typed as a user does ("Rechercher", the text,
// Return), settled and idle the same way. Each resident set has a bare process's taken away:
// the bare wxWidgets program of bench/reference (rivax-liste-nue) shown with no base, settled
// and idle, in turn with it. Beside those, the program with an empty base, so that the base's
// own share shows too. Medians of five runs of each.
//   memoire_sur_fichier             (program - bare) / file, window idle
//   memoire_recherche_sur_fichier   (program - bare) / file, after the first search
//   base_sur_fichier                (program - program with an empty base) / file, window idle
//   *_mo                            the resident sets, in MB
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gen/GenerateurBase.h"
#include "support/GuetteurPixels.h"
#include "support/ProgrammeX.h"
#include "support/ServeurX.h"

namespace {

using benchsupport::GuetteurPixels;
using benchsupport::ProgrammeX;

constexpr int kTours = 5;
constexpr const char* kLangue = "fr_FR.UTF-8";
constexpr const char* kRecherche = "cadeau";

int IgnorerErreurX(Display*, XErrorEvent*) { return 0; }

double Mediane(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// A box of the program (captioned with its title, narrower than the main window); 0 when none.
::Window BoiteOuverte(Display* x) {
  for (const auto& [w, titre] : benchsupport::FenetresVisibles(x)) {
    XWindowAttributes a;
    if (titre.rfind("Rivax v3.4", 0) == 0 && XGetWindowAttributes(x, w, &a) && a.width < 600) return w;
  }
  return 0;
}

// Each box the start-up left open is answered with Return (its OK), as a user would.
void RepondreAuxBoites(ProgrammeX& p, Display* x, const std::string& display) {
  for (int i = 0; i < 20; ++i) {
    const ::Window boite = BoiteOuverte(x);
    if (!boite) return;
    benchsupport::AttendreFocus(p, x, [&] { return boite; });
    benchsupport::Xdotool(display, {"key", "Return"});
    const double envoi = p.Secondes();
    p.Attendre(nullptr, [&] { return BoiteOuverte(x) != boite || p.Secondes() - envoi > 5; });
  }
}

// The screen settled and the program's last idle line read after it: what it holds then.
std::optional<long> AuRepos(ProgrammeX& p, GuetteurPixels& guetteur) {
  const GuetteurPixels::Calme calme = guetteur.AttendreCalme(std::chrono::milliseconds(300),
                                                             std::chrono::milliseconds(120000));
  if (!calme.atteint) return std::nullopt;
  // Whatever idle line came meanwhile is read; the loop has gone idle once more since.
  p.Attendre(nullptr, [] { return true; });
  return p.Statut("VmRSS");
}

struct Memoire {
  long repos = -1, recherche = -1;
};

// The bare program, or the program with `dossier` (a search after it is idle when `chercher`).
std::optional<Memoire> Mesurer(const std::string& exe, const std::string& dossier, bool chercher,
                               const std::string& display, Display* x) {
  GuetteurPixels guetteur(display);
  if (!guetteur.Actif()) return std::nullopt;
  ProgrammeX p(exe, {dossier}, display, kLangue);
  Memoire m;
  if (!chercher) {
    // The window shown and idle.
    if (!p.Attendre("rivax: idle")) return std::nullopt;
    const std::optional<long> rss = AuRepos(p, guetteur);
    if (!rss) return std::nullopt;
    m.repos = *rss;
    return m;
  }
  // The search button's place comes once the list has rows and the start-up's tasks have run.
  std::optional<std::string> ligne;
  while (!(ligne = p.Lue("rivax: rechercher"))) {
    if (!p.Attendre("rivax: rechercher", [&] { return BoiteOuverte(x) != 0; })) return std::nullopt;
    RepondreAuxBoites(p, x, display);
  }
  int bx = 0, by = 0;
  if (std::sscanf(ligne->c_str() + std::strlen("rivax: rechercher"), "%d %d", &bx, &by) != 2) return std::nullopt;
  RepondreAuxBoites(p, x, display);
  if (benchsupport::FenetreTitree(x, "Lancement de") != 0 &&
      !p.Attendre(nullptr, [&] { return benchsupport::FenetreTitree(x, "Lancement de") == 0; }))
    return std::nullopt;
  ::Window principale = 0;
  if (!p.Attendre(nullptr, [&] { return (principale = benchsupport::FenetreTitree(x, "Rivax v3.4", 600)) != 0; }))
    return std::nullopt;
  std::optional<long> rss = AuRepos(p, guetteur);
  if (!rss) return std::nullopt;
  m.repos = *rss;
  // The first search, as a user makes it.
  XWarpPointer(x, None, DefaultRootWindow(x), 0, 0, 0, 0, 0, 0);
  XSync(x, False);
  if (benchsupport::Xdotool(display, {"mousemove", "--sync", "--window", std::to_string(principale), std::to_string(bx),
                                      std::to_string(by), "click", "1"}) != 0 ||
      benchsupport::Xdotool(display, {"sleep", "0.3", "type", "--delay", "20", kRecherche}) != 0 ||
      benchsupport::Xdotool(display, {"key", "Return"}) != 0)
    return std::nullopt;
  guetteur.Repartir();
  rss = AuRepos(p, guetteur);
  if (!rss) return std::nullopt;
  m.recherche = *rss;
  return m;
}

void BM_MemoireFenetreAuRepos(benchmark::State& state) {
  const std::string racine = benchsupport::DossierTemporaire("rivax-bench-memoire");
  const std::string base = racine + "/base", vide = racine + "/vide", nu = racine + "/nu";
  std::filesystem::create_directories(base);
  std::filesystem::create_directories(vide);
  std::filesystem::create_directories(nu);
  benchgen::Options o;
  o.nbConcours = 100000;
  o.nbSitesConcours = 5000;
  benchgen::EcrireDossierDonnees(base, o);
  o.nbConcours = 0;
  o.nbSitesConcours = 0;
  benchgen::EcrireDossierDonnees(vide, o);
  const double fichier = static_cast<double>(std::filesystem::file_size(base + "/Rivax.DB"));

  benchsupport::ServeurX serveur;
  benchsupport::GestionnaireFenetres gestionnaire(serveur.display);
  Display* x = serveur.display.empty() ? nullptr : XOpenDisplay(serveur.display.c_str());
  XSetErrorHandler(IgnorerErreurX);
  if (!x || gestionnaire.pid <= 0) {
    state.SkipWithError("no X server (Xvfb) or window manager (openbox)");
  } else {
    for (auto _ : state) {
      std::vector<double> nus, vides, repos, recherche;
      bool ok = true;
      for (int i = 0; i < kTours && ok; ++i) {
        const auto n = Mesurer(RIVAX_REFERENCE_EXE, nu, false, serveur.display, x);
        const auto v = n ? Mesurer(RIVAX_EXE, vide, false, serveur.display, x) : std::nullopt;
        const auto b = v ? Mesurer(RIVAX_EXE, base, true, serveur.display, x) : std::nullopt;
        ok = b.has_value();
        if (!ok) break;
        nus.push_back(static_cast<double>(n->repos) * 1024.0);
        vides.push_back(static_cast<double>(v->repos) * 1024.0);
        repos.push_back(static_cast<double>(b->repos) * 1024.0);
        recherche.push_back(static_cast<double>(b->recherche) * 1024.0);
      }
      if (!ok) {
        state.SkipWithError("a run showed no settled window in time");
        break;
      }
      const double mNu = Mediane(nus), mVide = Mediane(vides), mRepos = Mediane(repos), mRech = Mediane(recherche);
      state.SetIterationTime(1);
      state.counters["memoire_sur_fichier"] = (mRepos - mNu) / fichier;
      state.counters["memoire_recherche_sur_fichier"] = (mRech - mNu) / fichier;
      state.counters["base_sur_fichier"] = (mRepos - mVide) / fichier;
      state.counters["nu_mo"] = mNu / 1e6;
      state.counters["vide_mo"] = mVide / 1e6;
      state.counters["repos_mo"] = mRepos / 1e6;
      state.counters["recherche_mo"] = mRech / 1e6;
      state.counters["fichier_mo"] = fichier / 1e6;
    }
    XCloseDisplay(x);
  }
  std::error_code ec;
  std::filesystem::remove_all(racine, ec);
}
BENCHMARK(BM_MemoireFenetreAuRepos)->UseManualTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
