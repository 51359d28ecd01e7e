// The archive actions of the options over a 100,000-contest base of which half ended long
// ago: purging them (removal only) and archiving them (into a new archive, written and read
// back, then the base saved with its copies), the selection alone as x_selection.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Config.h"
#include "database/ConcList.h"
#include "database/DemandesUtilisateur.h"
#include "gen/GenerateurBase.h"
#include "options/OptArchivModele.h"
#include "support/DemandesMuettes.h"

namespace {

using Horloge = std::chrono::steady_clock;

// Confirms every question and keeps the last message.
class Confirme : public benchsupport::DemandesMuettes {
 public:
  std::string dernier;
  void Message(const std::string&, const std::string& texte, IconeMessage) override { dernier = texte; }
};

constexpr int64_t kMaintenant = 1781517600;  // June 2026

// Every other contest ended in 2020, the others end after kMaintenant.
const CConcList& Base(int n) {
  static std::unique_ptr<CConcList> b;
  if (!b) {
    benchgen::Options o;
    o.nbConcours = n;
    b = std::make_unique<CConcList>(benchgen::GenererBase(o));
    for (int32_t i = 0; i < b->GetNbConcours(); ++i)
      b->GetPtrConcoursModif(i)->m_fin = i % 2 == 0 ? 1590000000 + i : kMaintenant + 86400 * 30;
  }
  return *b;
}

std::string DossierTemporaire() {
  const char* tmp = std::getenv("TMPDIR");
  std::string modele = std::string(tmp ? tmp : "/tmp") + "/rivax-bench-arch.XXXXXX";
  if (!mkdtemp(modele.data())) std::abort();
  return modele + "/";
}

void BM_SelectionArchives(benchmark::State& state) {
  CConcList base = Base(static_cast<int>(state.range(0)));
  CConfig config;
  COptArchivModele page(&base, &config);
  page.m_horloge = [] { return kMaintenant; };
  page.m_age = 30;
  page.m_critere = 0;
  int32_t n = 0;
  for (auto _ : state) {
    n = page.SelectionnerConcours(true, false, nullptr);
    benchmark::DoNotOptimize(n);
  }
  state.counters["selectionnes"] = n;
}
BENCHMARK(BM_SelectionArchives)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PurgerArchives(benchmark::State& state) {
  CConfig config;
  Confirme demandes;
  for (auto _ : state) {
    state.PauseTiming();
    auto base = std::make_unique<CConcList>(Base(static_cast<int>(state.range(0))));
    COptArchivModele page(base.get(), &config);
    page.m_horloge = [] { return kMaintenant; };
    page.m_age = 30;
    page.m_critere = 0;
    state.ResumeTiming();
    page.Purger(demandes);
    state.PauseTiming();
    if (base->GetNbConcours() != state.range(0) / 2) std::abort();
    base.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PurgerArchives)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole "archiver": selection and removal, the archive written and read back, the base
// saved through its checked save with a numbered copy.
void BM_ArchiverArchives(benchmark::State& state) {
  CConfig config;
  config.m_repSvg = DossierTemporaire();
  config.m_svgincompress = 0;
  Confirme demandes;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(config.m_repSvg + "ArcRivax.DB");
    auto base = std::make_unique<CConcList>(Base(static_cast<int>(state.range(0))));
    base->m_nomFichier = "Rivax.DB";
    base->SetNbSvg(3);
    COptArchivModele page(base.get(), &config);
    page.m_horloge = [] { return kMaintenant; };
    page.m_age = 30;
    page.m_critere = 0;
    state.ResumeTiming();
    page.Archiver(demandes);
    state.PauseTiming();
    if (base->GetNbConcours() != state.range(0) / 2) std::abort();
    base.reset();
    state.ResumeTiming();
  }
  state.counters["archive_Mo"] =
      static_cast<double>(std::filesystem::file_size(config.m_repSvg + "ArcRivax.DB")) / (1 << 20);
  std::filesystem::remove_all(config.m_repSvg);
}
BENCHMARK(BM_ArchiverArchives)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
