// Reading and writing the settings file with its mirror, as at every start and every save
// of the options: a record of a user with a few filters and a history of contest IPs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/Config.h"
#include "platform/KeyStore.h"
#include "platform/SecretBox.h"
#include "support/ServeurX.h"

namespace {

struct Parametres {
  std::string dossier = benchsupport::DossierTemporaire("rivax-bench-parametres");
  std::string ini = dossier + "/Rivax.ini";
  std::string miroir = dossier + "/miroir.keys";

  std::unique_ptr<CConfig> Record() const {
    auto c = std::make_unique<CConfig>();
    c->UtiliserMiroir(std::make_shared<rivax::KeyStore>(miroir));
    c->UtiliserCoffre(std::make_shared<rivax::SecretBox>(dossier + "/secrets.key"));
    return c;
  }

  Parametres() {
    auto c = Record();
    c->m_nbsvg = 20;
    c->m_pwdTL = "secret";
    for (int32_t i = 1; i <= 300; ++i) c->m_mapIP[CCleConcours(3, i)] = "82.66.1." + std::to_string(i % 250);
    c->m_filtres.resize(12);
    for (size_t i = 0; i < c->m_filtres.size(); ++i) c->m_filtres[i].m_nom = "filtre " + std::to_string(i);
    if (!c->WriteIni(ini)) std::abort();
  }
};

const Parametres& Fichiers() {
  static const Parametres p;
  return p;
}

void BM_LectureParametres(benchmark::State& state) {
  const Parametres& p = Fichiers();
  for (auto _ : state) {
    auto c = p.Record();
    c->ReadIni(p.ini);
    benchmark::DoNotOptimize(c->m_mapIP.size());
  }
}
BENCHMARK(BM_LectureParametres)->Unit(benchmark::kMillisecond);

void BM_EcritureParametres(benchmark::State& state) {
  const Parametres& p = Fichiers();
  auto c = p.Record();
  c->ReadIni(p.ini);
  for (auto _ : state) {
    if (!c->WriteIni(p.ini)) state.SkipWithError("settings not written");
  }
}
BENCHMARK(BM_EcritureParametres)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
