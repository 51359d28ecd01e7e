// An import a user waits for: 500 contests merged into a base of 100,000 over 5,000 sites with
// the duplicate search on (goal: under 2 seconds from the user's "Oui" to the list drawn).
//   - BM_Import500DansBase: the import's own merge in this process, with no window, from the
//     answer to the summary (new maker-site contests, the site-spelling lookup on too);
//   - BM_ImportOuiJusquaPixelsCalmes: the real program (release build) on a private X server
//     with a window manager, French locale, a user's settings with the duplicate search on:
//     a CSV file of 500 contests (one in five a duplicate of a contest of the base) chosen
//     through the "Importer" button's menu and the file chooser, then "Oui" to the question
//     (Alt+O) timed to the X server's pixels settling (no drawing for 300 ms) with the summary
//     box shown and the loop idle; then the summary's OK to the pixels settling again
//     (apres_ok_ms). Its reference, in turn with it: the same file merged into the same base
//     by the program's own import with no window in a fresh process (rivax-fusionimport),
//     from the answer to the summary. Medians of five runs of each.
// The bases come from the generator (thousands of distinct words: the merge's cost follows
// the number of words the imported contests bring).
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Config.h"
#include "database/ConcList.h"
#include "database/DemandesUtilisateur.h"
#include "gen/GenerateurBase.h"
#include "net/ImportConcours.h"
#include "support/DemandesMuettes.h"
#include "support/GuetteurPixels.h"
#include "support/ProgrammeX.h"
#include "support/ServeurX.h"

extern char** environ;

namespace {

using benchsupport::GuetteurPixels;
using benchsupport::ProgrammeX;
using Horloge = std::chrono::steady_clock;

// Says Yes to integrating and to every question; shows nothing.
class ToujoursOui : public benchsupport::DemandesMuettes {
 public:
  void Message(const std::string&, const std::string&, IconeMessage) override { ++nbMessages; }
  ReponseTroisVoies QuestionOuiNonAnnuler(const std::string&, const std::string&) override {
    return ReponseTroisVoies::Oui;
  }
  int64_t nbMessages = 0;
};

void BM_Import500DansBase(benchmark::State& state) {
  benchgen::Options o;
  o.nbConcours = static_cast<int32_t>(state.range(0));
  o.nbSitesConcours = 5000;
  const CConcList modele = benchgen::GenererBase(o);
  // The new contests: other draws of the same kind, numbered past the base's.
  benchgen::Options n;
  n.nbConcours = 500;
  n.nbSitesConcours = 5000;
  n.graine = 77;
  const CConcList lus = benchgen::GenererBase(n);

  CConfig config;
  config.m_alertDoublons = config.m_chgtAutoSiDoublon = true;
  config.m_doublonRech = config.m_doublonAlerte = config.m_doublonComm = true;
  config.m_doublonSensib = 15;
  config.m_sourceImport = 16;
  ToujoursOui demandes;
  CSourcesImport sources;
  sources.tirelune = [&lus](CConcList& temp, int32_t, int32_t) {
    for (int32_t i = 0; i < lus.GetNbConcours(); ++i) {
      CConcours c = lus.GetConcours(i);
      c.m_source = 16;
      c.m_ident = 5000000 + i;
      c.m_flags |= CONC_NOUVEAU;
      temp.AddConcours(c, false);
    }
    temp.m_dernierIdImport = 99999;
    return CLectureImport{temp.GetNbConcours(), "Lu."};
  };
  int32_t ajoutes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CConcList base = modele;
    base.m_dernierIdImport = 1;
    CImportConcours import(config, base, demandes, sources, nullptr);
    state.ResumeTiming();
    import.ImporterConcours();
    ajoutes = import.m_nbAjoutes;
    if (base.GetNbConcours() != modele.GetNbConcours() + 500) std::abort();
  }
  state.counters["ajoutes"] = ajoutes;
  state.counters["messages"] = static_cast<double>(demandes.nbMessages) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Import500DansBase)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- the import in the real window ------------------------------------------------------

constexpr int kTours = 5;
constexpr const char* kLangue = "fr_FR.UTF-8";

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

// The data folder of a user who keeps 100,000 contests over 5,000 sites, the duplicate search
// on (its findings written into the contests' comments, its alert boxes off: a box for each
// contest found, which the user reads, is the user's time), and beside it the CSV file of
// `nbConcours` contests open from today for 10 to 59 days, as a spreadsheet exports it (every
// field quoted, ";" between them, CR LF line ends, no ident: the program numbers them). One in
// five takes the site, address, prizes and answers of a contest of the base.
struct DonneesImport {
  std::string dossier, csv;
};
DonneesImport PreparerDonnees(const std::string& racine, int32_t nbConcours) {
  DonneesImport d{racine + "/donnees", racine + "/concours.csv"};
  std::filesystem::create_directories(d.dossier);
  benchgen::Options o;
  o.nbConcours = 100000;
  o.nbSitesConcours = 5000;
  benchgen::EcrireDossierDonnees(d.dossier, o);
  CConfig config;
  config.ReadIni(d.dossier + "/Rivax.ini");
  config.m_doublonRech = config.m_doublonComm = true;
  config.m_doublonAlerte = false;
  config.WriteIni(d.dossier + "/Rivax.ini");

  CConcList base;
  if (!base.Read(d.dossier + "/", "Rivax.DB", false) || base.GetNbConcours() == 0) std::abort();
  benchgen::Options n;
  n.nbConcours = nbConcours;
  n.nbSitesConcours = 5000;
  n.graine = 77;
  const CConcList nouveaux = benchgen::GenererBase(n);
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
  FILE* f = std::fopen(d.csv.c_str(), "wb");
  if (!f) std::abort();
  std::fwrite(fichier.data(), 1, fichier.size(), f);
  std::fclose(f);
  return d;
}

// A box of the program (captioned with its title, narrower than the main window); 0 when none.
::Window BoiteOuverte(Display* x) {
  for (const auto& [w, titre] : benchsupport::FenetresVisibles(x)) {
    XWindowAttributes a;
    if (titre.rfind("Rivax v3.4", 0) == 0 && XGetWindowAttributes(x, w, &a) && a.width < 600) return w;
  }
  return 0;
}

// The first window on the screen whose title ends with `fin`; 0 when none.
::Window TitreFinissant(Display* x, std::string_view fin) {
  for (const auto& [w, titre] : benchsupport::FenetresVisibles(x))
    if (titre.size() >= fin.size() && std::string_view(titre).substr(titre.size() - fin.size()) == fin) return w;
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

// The program's idle lines until one says `n` windows are on the screen.
bool AttendreReposA(ProgrammeX& p, int n) {
  for (std::optional<std::string> l; (l = p.Attendre("rivax: idle"));) {
    if (std::atoi(l->c_str() + std::strlen("rivax: idle")) == n) return true;
  }
  return false;
}

struct MesureImport {
  double oui = 0, apresOk = 0;
  int changements = 0;
};

std::optional<MesureImport> ImportFenetre(const std::string& display, Display* x, const DonneesImport& d) {
  ProgrammeX p(RIVAX_EXE, {d.dossier}, display, kLangue);
  // The import button's place, once the list has rows and the start-up's tasks have run.
  std::optional<std::string> ligne;
  while (!(ligne = p.Lue("rivax: importer"))) {
    if (!p.Attendre("rivax: importer", [&] { return BoiteOuverte(x) != 0; })) return std::nullopt;
    RepondreAuxBoites(p, x, display);
  }
  int px = 0, py = 0;
  if (std::sscanf(ligne->c_str() + std::strlen("rivax: importer"), "%d %d", &px, &py) != 2) return std::nullopt;
  RepondreAuxBoites(p, x, display);
  if (benchsupport::FenetreTitree(x, "Lancement de") != 0) {
    if (!p.Attendre(nullptr, [&] { return benchsupport::FenetreTitree(x, "Lancement de") == 0; })) return std::nullopt;
  }
  ::Window principale = 0;
  if (!p.Attendre(nullptr, [&] { return (principale = benchsupport::FenetreTitree(x, "Rivax v3.4", 600)) != 0; }))
    return std::nullopt;
  XWarpPointer(x, None, DefaultRootWindow(x), 0, 0, 0, 0, 0, 0);
  XSync(x, False);
  // The button's menu: its last entry is the CSV file.
  if (benchsupport::Xdotool(display, {"mousemove", "--sync", "--window", std::to_string(principale),
                                      std::to_string(px), std::to_string(py), "click", "3"}) != 0)
    return std::nullopt;
  if (benchsupport::Xdotool(display, {"sleep", "0.3", "key", "Up", "key", "Return"}) != 0) return std::nullopt;
  if (!benchsupport::AttendreFocus(p, x, [&] { return benchsupport::FenetreTitree(x, "Selectionnez un fichier .CSV"); }))
    return std::nullopt;
  if (benchsupport::Xdotool(display, {"key", "ctrl+l"}) != 0 ||
      benchsupport::Xdotool(display, {"type", "--delay", "5", d.csv}) != 0 ||
      benchsupport::Xdotool(display, {"key", "Return"}) != 0)
    return std::nullopt;
  // The question, whose "Oui" integrates the contests at once.
  const ::Window question = benchsupport::AttendreFocus(p, x, [&] { return TitreFinissant(x, " - import CSV"); });
  if (!question) return std::nullopt;
  GuetteurPixels guetteur(display);
  if (!guetteur.Actif()) return std::nullopt;
  const auto debut = Horloge::now();
  if (benchsupport::Xdotool(display, {"key", "alt+o"}) != 0) return std::nullopt;
  // The summary: a box of the program's again, once the question has gone and the merge has run.
  ::Window resume = 0;
  if (!p.Attendre(nullptr, [&] {
        ::Window w = TitreFinissant(x, " - import CSV");
        if (!w) w = BoiteOuverte(x);
        if (w && w != question) resume = w;
        return resume != 0;
      }))
    return std::nullopt;
  if (!AttendreReposA(p, 2)) return std::nullopt;
  const GuetteurPixels::Calme calme = guetteur.AttendreCalme();
  if (!calme.atteint) return std::nullopt;
  MesureImport m;
  m.oui = std::chrono::duration<double>(calme.derniere - debut).count();
  m.changements = calme.changements;
  // The summary's OK, to the list alone on the screen and settled.
  benchsupport::AttendreFocus(p, x, [&] { return resume; });
  guetteur.Repartir();
  const auto ok = Horloge::now();
  if (benchsupport::Xdotool(display, {"key", "Return"}) != 0) return std::nullopt;
  if (!AttendreReposA(p, 1)) return std::nullopt;
  const GuetteurPixels::Calme apres = guetteur.AttendreCalme();
  if (!apres.atteint) return std::nullopt;
  m.apresOk = std::chrono::duration<double>(apres.derniere - ok).count();
  return m;
}

// The same file merged by the program's own import with no window, in a fresh process.
struct Fusion {
  double secondes = 0;
  int ajoutes = 0, modifies = 0, boites = 0, doublons = 0;
};
std::optional<Fusion> FusionSansFenetre(const DonneesImport& d) {
  std::string exe = RIVAX_FUSIONIMPORT_EXE, dossier = d.dossier, csv = d.csv;
  char* argv[] = {exe.data(), dossier.data(), csv.data(), nullptr};
  int tube[2];
  if (pipe2(tube, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, tube[1], 1);
  pid_t pid = -1;
  const bool lance = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(tube[1]);
  std::string sortie;
  char buf[512];
  for (ssize_t n; lance && (n = read(tube[0], buf, sizeof buf)) > 0;) sortie.append(buf, static_cast<size_t>(n));
  close(tube[0]);
  int statut = 0;
  if (!lance || waitpid(pid, &statut, 0) != pid || !WIFEXITED(statut) || WEXITSTATUS(statut) != 0) return std::nullopt;
  Fusion f;
  if (std::sscanf(sortie.c_str(), "fusion=%lf ajoutes=%d modifies=%d autres_boites=%d doublons=%d", &f.secondes,
                  &f.ajoutes, &f.modifies, &f.boites, &f.doublons) != 5)
    return std::nullopt;
  return f;
}

double Mediane(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

int IgnorerErreurX(Display*, XErrorEvent*) { return 0; }

void BM_ImportOuiJusquaPixelsCalmes(benchmark::State& state) {
  const std::string racine = benchsupport::DossierTemporaire("rivax-bench-import");
  const DonneesImport d = PreparerDonnees(racine, 500);
  benchsupport::ServeurX serveur;
  benchsupport::GestionnaireFenetres gestionnaire(serveur.display);
  Display* x = serveur.display.empty() ? nullptr : XOpenDisplay(serveur.display.c_str());
  XSetErrorHandler(IgnorerErreurX);
  if (!x || gestionnaire.pid <= 0) {
    state.SkipWithError("no X server (Xvfb) or window manager (openbox)");
  } else {
    for (auto _ : state) {
      std::vector<double> oui, apresOk, fusion, changements;
      Fusion derniere;
      for (int i = 0; i < kTours; ++i) {
        const std::optional<MesureImport> m = ImportFenetre(serveur.display, x, d);
        const std::optional<Fusion> f = m ? FusionSansFenetre(d) : std::nullopt;
        if (!m || !f) {
          state.SkipWithError("a run showed no settled window or no merge in time");
          break;
        }
        oui.push_back(m->oui);
        apresOk.push_back(m->apresOk);
        changements.push_back(m->changements);
        fusion.push_back(f->secondes);
        derniere = *f;
      }
      if (oui.size() != kTours) break;
      state.SetIterationTime(Mediane(oui));
      state.counters["rivax_ms"] = 1000 * Mediane(oui);
      state.counters["apres_ok_ms"] = 1000 * Mediane(apresOk);
      state.counters["reference_ms"] = 1000 * Mediane(fusion);
      state.counters["rapport"] = Mediane(oui) / std::max(1e-9, Mediane(fusion));
      state.counters["changements_ecran"] = Mediane(changements);
      state.counters["ajoutes"] = derniere.ajoutes;
      state.counters["modifies"] = derniere.modifies;
      state.counters["doublons"] = derniere.doublons;
    }
    XCloseDisplay(x);
  }
  std::error_code ec;
  std::filesystem::remove_all(racine, ec);
}
BENCHMARK(BM_ImportOuiJusquaPixelsCalmes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
