// The daily bulletin and the day reminders over a base of 100,000 contests: what the
// start-up waits for before the bulletin shows, and a day change in the reminders
// (counts and the noted days of the three months a calendar shows).
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

#include "database/ConcList.h"
#include "database/EtatsJour.h"
#include "platform/Jours.h"
#include "gen/GenerateurBase.h"
#include "tools/BulletinJour.h"
#include "tools/PenseBeteModele.h"

namespace {

const CConcList& Base() {
  static std::unique_ptr<CConcList> b;
  if (!b) {
    benchgen::Options o;
    o.nbConcours = 100000;
    b = std::make_unique<CConcList>(benchgen::GenererBase(o));
  }
  return *b;
}

// The same number of contests, started 30 days ago: many are open or daily today, as in
// the base of a user who enters contests every day (the bulletin lists each of them).
const CConcList& BaseOuverte() {
  static std::unique_ptr<CConcList> b;
  if (!b) {
    benchgen::Options o;
    o.nbConcours = 100000;
    o.debut = static_cast<int64_t>(std::time(nullptr)) - 30 * 86400LL;
    b = std::make_unique<CConcList>(benchgen::GenererBase(o));
  }
  return *b;
}

// Argument 1: over the base whose contests are open today.
void BM_Bulletin(benchmark::State& state) {
  const CConcList& base = state.range(0) ? BaseOuverte() : Base();
  const int64_t maintenant = static_cast<int64_t>(std::time(nullptr));
  size_t taille = 0;
  for (auto _ : state) {
    const BulletinJour b = ConstruireBulletin(base, {true, true, true, 3}, maintenant);
    taille = b.texte.size();
    benchmark::DoNotOptimize(taille);
  }
  state.counters["octets"] = static_cast<double>(taille);
}
BENCHMARK(BM_Bulletin)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The inner step of the bulletin, one pass over the base's states: each contest asked by
// key (a lookup and the day arithmetic per contest), then with the day's limits found once.
void BM_EtatsParCle(benchmark::State& state) {
  const CConcList& base = Base();
  const int64_t maintenant = static_cast<int64_t>(std::time(nullptr));
  for (auto _ : state) {
    int32_t bientot = 0;
    for (int32_t pos = 0; pos < base.GetNbConcours(); ++pos) {
      bool fait = false, ignore = false, b = false, termine = false, journalier = false;
      base.GetEtatConcours(base.GetPtrConcours(pos)->GetCle(), &fait, &ignore, &b, &termine, &journalier, 3,
                           maintenant);
      bientot += b;
    }
    benchmark::DoNotOptimize(bientot);
  }
}
BENCHMARK(BM_EtatsParCle)->Unit(benchmark::kMillisecond);

void BM_EtatsParLimitesDuJour(benchmark::State& state) {
  const CConcList& base = Base();
  const int64_t maintenant = static_cast<int64_t>(std::time(nullptr));
  for (auto _ : state) {
    const CEtatsJour etats(3, maintenant);
    int32_t bientot = 0;
    for (int32_t pos = 0; pos < base.GetNbConcours(); ++pos) bientot += etats.Etat(*base.GetPtrConcours(pos)).bientotFini;
    benchmark::DoNotOptimize(bientot);
  }
}
BENCHMARK(BM_EtatsParLimitesDuJour)->Unit(benchmark::kMillisecond);

void BM_ChangementDeJourPenseBete(benchmark::State& state) {
  const CConcList& base = Base();
  const int64_t maintenant = static_cast<int64_t>(std::time(nullptr));
  for (auto _ : state) {
    const ComptesPenseBete c = CompterPenseBete(base, rivax::JourLocal(maintenant) + 5, maintenant);
    uint32_t bits = 0;
    for (int mois = 1; mois <= 3; ++mois) bits ^= JoursAvecNote(base, 2026, mois);
    benchmark::DoNotOptimize(c);
    benchmark::DoNotOptimize(bits);
  }
}
BENCHMARK(BM_ChangementDeJourPenseBete)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
