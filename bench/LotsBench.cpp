// The prizes and statistics, as a user waits for them: a base of 100,000 contests and
// 20,000 prizes, an archive of 100,000 contests and 10,000 prizes, thousands of sites.
// Cases: the manager's list filled through the drop-down filter and through a search,
// in the base and in base and archive, a sort, both summaries, the contest statistics
// for one period (the merged base is built once per window), the site synthesis and
// the chart values.
#include <benchmark/benchmark.h>

#include <memory>

#include "database/ConcList.h"
#include "gen/GenerateurBase.h"
#include "tools/ListeLots.h"
#include "tools/SeriesLots.h"
#include "tools/StatsLots.h"

using namespace rivax::lots;

namespace {

const CConcList& Courante() {
  static std::unique_ptr<CConcList> b;
  if (!b) {
    benchgen::Options o;
    o.nbConcours = 100000;
    o.nbLots = 20000;
    o.nbSitesConcours = 3000;
    b = std::make_unique<CConcList>(benchgen::GenererBase(o));
  }
  return *b;
}

const CConcList& Archive() {
  static std::unique_ptr<CConcList> b;
  if (!b) {
    benchgen::Options o;
    o.nbConcours = 100000;
    o.nbLots = 10000;
    o.nbSitesConcours = 3000;
    o.graine = 7;
    b = std::make_unique<CConcList>(benchgen::GenererBase(o));
  }
  return *b;
}

// The archive with the current base's contests and prizes, as the statistics read it.
const CConcList& Fusion() {
  static std::unique_ptr<CConcList> b;
  if (!b) {
    b = std::make_unique<CConcList>(Archive());
    for (int32_t i = 0; i < Courante().GetNbLots(); ++i) b->AddLot(Courante().GetLot(i), true);
    for (int32_t i = 0; i < Courante().GetNbConcours(); ++i) b->AddConcours(*Courante().GetPtrConcours(i), false);
  }
  return *b;
}

std::vector<std::string> Libelles() {
  std::vector<std::string> l;
  for (int i = 0; i < 18; ++i) l.push_back("cat" + std::to_string(i));
  return l;
}

std::unordered_set<int32_t> ToutCoche(const CConcList& base, size_t nbSites) {
  std::unordered_set<int32_t> c;
  for (int e = 0; e < 6; ++e) c.insert(IdFiltreEtat(e));
  for (int t = 0; t <= 3; ++t) c.insert(IdFiltreType(t));
  for (int i = 0; i < 18; ++i) c.insert(IdFiltreCategorie(i));
  for (int32_t id : base.GetIdsLogins()) c.insert(IdFiltreLogin(id));
  for (size_t p = 0; p < nbSites; ++p) c.insert(IdFiltreSite(static_cast<int32_t>(p)));
  return c;
}

void BM_ListeFiltre(benchmark::State& state) {
  const CConcList& base = Courante();
  CListeLots liste(base, Libelles());
  const std::vector<std::string> sites = SitesDistincts(base);
  liste.SetSites(sites);
  liste.SetCoches(ToutCoche(base, sites.size()));
  for (auto _ : state) {
    liste.Remplir(1);
    benchmark::DoNotOptimize(liste.Lignes().size());
  }
}
BENCHMARK(BM_ListeFiltre)->Unit(benchmark::kMillisecond);

void BM_ListeRecherche(benchmark::State& state) {
  const bool archive = state.range(0) != 0;
  CListeLots liste(Courante(), Libelles());
  liste.SetModeRecherche(true);
  liste.SetRecherche("e");
  if (archive) {
    liste.SetArchive(&Archive());
    liste.SetPortee(PORTEE_BASE_ET_ARCHIVE);
  }
  for (auto _ : state) {
    liste.Remplir(1);
    benchmark::DoNotOptimize(liste.Lignes().size());
  }
}
BENCHMARK(BM_ListeRecherche)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ListeTri(benchmark::State& state) {
  CListeLots liste(Courante(), Libelles());
  liste.SetModeRecherche(true);
  liste.Remplir(1);
  int colonne = 0;
  for (auto _ : state) {
    liste.Trier(colonne);
    colonne = (colonne + 1) % NB_COLONNES_LOTS;
  }
}
BENCHMARK(BM_ListeTri)->Unit(benchmark::kMillisecond);

void BM_Resumes(benchmark::State& state) {
  const CConcList& base = Fusion();
  for (auto _ : state) {
    benchmark::DoNotOptimize(CalculerResumeLots(base, 0, 0, 1781517600, "", "").copie.size());
    benchmark::DoNotOptimize(CalculerResumeSites(base, 0, 0, 1781517600, "", "").lignes.size());
  }
}
BENCHMARK(BM_Resumes)->Unit(benchmark::kMillisecond);

void BM_StatistiquesConcours(benchmark::State& state) {
  const CConcList& fusion = Fusion();
  for (auto _ : state) benchmark::DoNotOptimize(CalculerResumeConcours(fusion, Courante(), 0, 1781517600, "").copie);
}
BENCHMARK(BM_StatistiquesConcours)->Unit(benchmark::kMillisecond);

void BM_Synthese(benchmark::State& state) {
  const CConcList& fusion = Fusion();
  for (auto _ : state) benchmark::DoNotOptimize(CalculerSynthese(fusion, 6).copie);
}
BENCHMARK(BM_Synthese)->Unit(benchmark::kMillisecond);

void BM_Graphes(benchmark::State& state) {
  const CConcList& fusion = Fusion();
  for (auto _ : state) benchmark::DoNotOptimize(CalculerSeries(fusion, Libelles(), {"a", "b", "c"}).mois.size());
}
BENCHMARK(BM_Graphes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
