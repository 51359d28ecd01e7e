// Refilling the contest list from a base of 100,000 contests with the "to do" filter and
// the display limit raised to every row (the row model the list control draws from:
// statuses, filter, rows and the initial end-date sort), sorting the rows shown, and a
// duplicate search right after a refill.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "database/ConcList.h"
#include "gen/GenerateurBase.h"
#include "mainwindow/ListeConcoursModel.h"

namespace {

CConcList& Base100000() {
  static std::unique_ptr<CConcList> base = [] {
    benchgen::Options o;
    o.nbConcours = 100000;
    return std::make_unique<CConcList>(benchgen::GenererBase(o));
  }();
  return *base;
}

void Preparer(CListeConcoursModel& modele) {
  modele.SetBase(&Base100000());
  // A day in the middle of the generated base's dates, so that many contests are open.
  modele.SetMaintenant(1700000000 + 30000000);
  COptionsListe options;
  options.m_nbaffichmax = Base100000().GetNbConcours() + 1;
  modele.SetOptions(options);
  modele.SetFiltre([](int32_t statut, const CConcours&, int64_t) { return EstStatutAFaire(statut); });
  g_bTriIntelligent = false;
  g_nColonneTri = 4;
  g_nSensTri = 1;
}

void BM_RemplirListe_AFaire_100000(benchmark::State& state) {
  CListeConcoursModel modele;
  Preparer(modele);
  for (auto _ : state) {
    const CResultatRemplissage r = modele.Remplir();
    benchmark::DoNotOptimize(r.nbLignes);
  }
  state.counters["lignes"] = modele.NbLignes();
}
BENCHMARK(BM_RemplirListe_AFaire_100000)->Unit(benchmark::kMillisecond);

void BM_TriColonneSite_100000(benchmark::State& state) {
  CListeConcoursModel modele;
  Preparer(modele);
  modele.Remplir();
  for (auto _ : state) modele.Trier(0, true);
  state.counters["lignes"] = modele.NbLignes();
}
BENCHMARK(BM_TriColonneSite_100000)->Unit(benchmark::kMillisecond);

void BM_TriIntelligent_100000(benchmark::State& state) {
  CListeConcoursModel modele;
  Preparer(modele);
  modele.Remplir();
  g_bTriIntelligent = true;
  for (auto _ : state) modele.Trier(4, true);
  g_bTriIntelligent = false;
  state.counters["lignes"] = modele.NbLignes();
}
BENCHMARK(BM_TriIntelligent_100000)->Unit(benchmark::kMillisecond);

// The duplicate search of one contest right after the list was refilled (the fill itself not
// timed), as when a contest is saved from the detail panel: the fill reads the whole base and
// must leave the search's cached forms as they were. The cache is built once beforehand, as
// an earlier search would have.
void BM_DoublonsApresRemplissage_100000(benchmark::State& state) {
  CListeConcoursModel modele;
  Preparer(modele);
  const CConcList& base = Base100000();
  CConcours ref = base.GetConcours(base.GetNbConcours() / 2);
  ref.m_source = 4;
  ref.m_ident = 9999999;
  std::vector<CCleConcours> cles;
  int32_t nb = 0;
  base.RechercherDoublons(ref, 15, cles, nb);
  const size_t formes = base.GetNbFormesDoublonsCalculees();
  for (auto _ : state) {
    state.PauseTiming();
    modele.Remplir();
    state.ResumeTiming();
    base.RechercherDoublons(ref, 15, cles, nb);
    benchmark::DoNotOptimize(nb);
  }
  state.counters["doublons"] = nb;
  state.counters["formes_recalculees"] = static_cast<double>(base.GetNbFormesDoublonsCalculees() - formes);
}
BENCHMARK(BM_DoublonsApresRemplissage_100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
