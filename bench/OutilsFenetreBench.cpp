// The main window's tool commands a user waits for: "Infos sur les archives" and the site
// synthesis's base over a large archive, against a plain load of that archive
// (x_chargement, goal under 1.5), and the timestamped backup copy of a 30 MB base file
// (goal under 1 s).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "database/ConcList.h"
#include "database/SauvegardeBase.h"
#include "gen/GenerateurBase.h"
#include "mainwindow/OutilsFenetre.h"

namespace {

using Horloge = std::chrono::steady_clock;

std::string DossierTemporaire() {
  const char* tmp = std::getenv("TMPDIR");
  std::string modele = std::string(tmp ? tmp : "/tmp") + "/rivax-bench-outils.XXXXXX";
  if (!mkdtemp(modele.data())) std::abort();
  return modele + "/";
}

// A folder holding an archive of `n` contests; the best of three plain loads of it.
struct Archive {
  std::string dossier;
  double chargement = 1e9;
  explicit Archive(int n) : dossier(DossierTemporaire()) {
    benchgen::Options o;
    o.nbConcours = n;
    CConcList archive = benchgen::GenererBase(o);
    archive.m_nomFichier = "ArcRivax.DB";
    if (!archive.Write(dossier, "ArcRivax.DB", SVG_TOUT)) std::abort();
    for (int i = 0; i < 3; ++i) {
      CConcList lue;
      const auto debut = Horloge::now();
      if (LireBase(lue, dossier, "ArcRivax.DB", false) != LectureBase::Ok) std::abort();
      chargement = std::min(chargement, std::chrono::duration<double>(Horloge::now() - debut).count());
    }
  }
  ~Archive() {
    std::error_code ec;
    std::filesystem::remove_all(dossier, ec);
  }
};

const CConcList& BaseCourante() {
  static const CConcList base = [] {
    benchgen::Options o;
    o.nbConcours = 5000;
    return benchgen::GenererBase(o);
  }();
  return base;
}

template <typename F>
void MesurerSurArchive(benchmark::State& state, F&& f) {
  const Archive archive(static_cast<int>(state.range(0)));
  const CConcList& base = BaseCourante();
  double total = 0;
  int64_t n = 0;
  for (auto _ : state) {
    const auto debut = Horloge::now();
    f(base, archive.dossier);
    total += std::chrono::duration<double>(Horloge::now() - debut).count();
    ++n;
  }
  state.counters["x_chargement"] = n ? (total / static_cast<double>(n)) / archive.chargement : 0;
}

void BM_InfosArchives(benchmark::State& state) {
  MesurerSurArchive(state, [](const CConcList& base, const std::string& dossier) {
    benchmark::DoNotOptimize(CompterArchives(base, dossier));
  });
}
BENCHMARK(BM_InfosArchives)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BaseSynthese(benchmark::State& state) {
  MesurerSurArchive(state, [](const CConcList& base, const std::string& dossier) {
    const CConcList synthese = BaseSynthese(base, dossier);
    benchmark::DoNotOptimize(synthese.GetNbConcours());
  });
}
BENCHMARK(BM_BaseSynthese)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CopieSauvegarde(benchmark::State& state) {
  const std::string dossier = DossierTemporaire();
  {
    std::mt19937 alea(42);
    std::string octets(static_cast<size_t>(state.range(0)) << 20, '\0');
    for (char& c : octets) c = static_cast<char>(alea());
    std::ofstream(dossier + "Rivax.DB", std::ios::binary) << octets;
  }
  int64_t t = 1772407800;
  for (auto _ : state) {
    // A new second each time: every copy is a new file, as the user's copies are.
    if (!CopierBaseHorodatee(dossier, "v3.4", ++t)) std::abort();
  }
  std::error_code ec;
  std::filesystem::remove_all(dossier, ec);
}
BENCHMARK(BM_CopieSauvegarde)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
