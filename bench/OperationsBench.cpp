// The base operations a user waits for: finding the duplicates of one contest in a large
// base (once the comparison forms are cached, and the first search that builds them), and
// the checked save of a base with its copies against a plain load of the same file
// (x_chargement), with room left for a new copy and with every copy already there.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/Config.h"
#include "database/ConcList.h"
#include "database/DemandesUtilisateur.h"
#include "database/SauvegardeBase.h"
#include "gen/GenerateurBase.h"
#include "support/DemandesMuettes.h"

namespace {

using Horloge = std::chrono::steady_clock;

// Answers nothing: the benchmark's saves never ask.
class SansDemandes : public benchsupport::DemandesMuettes {
 public:
  SansDemandes() : DemandesMuettes(false) {}
  void Message(const std::string&, const std::string&, IconeMessage) override { std::abort(); }
};

const CConcList& Base(int n) {
  static std::map<int, std::unique_ptr<CConcList>> bases;
  auto& b = bases[n];
  if (!b) {
    benchgen::Options o;
    o.nbConcours = n;
    b = std::make_unique<CConcList>(benchgen::GenererBase(o));
  }
  return *b;
}

// A contest of the base under a key the base does not hold, as an import would bring it.
CConcours Reference(const CConcList& base) {
  CConcours c = base.GetConcours(base.GetNbConcours() / 2);
  c.m_source = 4;
  c.m_ident = 9999999;
  return c;
}

void BM_RechercherDoublons(benchmark::State& state) {
  CConcList base = Base(static_cast<int>(state.range(0)));
  const CConcours ref = Reference(base);
  std::vector<CCleConcours> cles;
  int32_t nb = 0;
  const auto debut = Horloge::now();
  base.RechercherDoublons(ref, 15, cles, nb);  // builds the cached forms
  state.counters["premiere_ms"] = std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
  for (auto _ : state) {
    base.RechercherDoublons(ref, 15, cles, nb);
    benchmark::DoNotOptimize(nb);
  }
  state.counters["doublons"] = nb;
}
BENCHMARK(BM_RechercherDoublons)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One save timed after `avant` untimed ones, with `nbSvg` numbered copies.
void MesurerOnSvg(benchmark::State& state, int32_t nbSvg, int avant) {
  const char* tmp = std::getenv("TMPDIR");
  std::string modele = std::string(tmp ? tmp : "/tmp") + "/rivax-bench-svg.XXXXXX";
  if (!mkdtemp(modele.data())) std::abort();
  const std::string dossier = modele + "/";
  g_config.m_repSvg = dossier;
  g_config.m_svgincompress = 500;
  CConcList base = Base(static_cast<int>(state.range(0)));
  base.m_nomFichier = "Rivax.DB";
  base.m_repertoire = dossier;
  base.SetNbSvg(nbSvg);
  if (!base.Write(dossier, "Rivax.DB", SVG_TOUT)) std::abort();

  // One plain load of the file, for the ratio.
  double chargement = 1e9;
  for (int i = 0; i < 3; ++i) {
    CConcList lue;
    const auto debut = Horloge::now();
    if (LireBase(lue, dossier, "Rivax.DB", false) != LectureBase::Ok) std::abort();
    chargement = std::min(chargement, std::chrono::duration<double>(Horloge::now() - debut).count());
  }
  SansDemandes demandes;
  CSauvegardeBase ops(g_config, demandes);
  for (int i = 0; i < avant; ++i) {
    if (!ops.OnSvg(base)) std::abort();
  }
  double total = 0;
  int64_t n = 0;
  for (auto _ : state) {
    const auto debut = Horloge::now();
    if (!ops.OnSvg(base)) std::abort();
    total += std::chrono::duration<double>(Horloge::now() - debut).count();
    ++n;
  }
  state.counters["x_chargement"] = n ? (total / static_cast<double>(n)) / chargement : 0;
  std::error_code ec;
  std::filesystem::remove_all(dossier, ec);
}

void BM_OnSvg(benchmark::State& state) { MesurerOnSvg(state, 20, 0); }
BENCHMARK(BM_OnSvg)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every numbered copy already there: each save replaces the oldest one, as a base in use
// for a while does.
void BM_OnSvgCopiesPleines(benchmark::State& state) { MesurerOnSvg(state, 3, 3); }
BENCHMARK(BM_OnSvgCopiesPleines)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
