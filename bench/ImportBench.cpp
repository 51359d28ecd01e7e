// An import a user waits for: 500 new maker-site contests merged into a base of 100,000
// with the duplicate search and the site-spelling lookup on (the import's own merge, from
// the user's Yes to the summary). The goal is under 2 seconds.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/Config.h"
#include "database/ConcList.h"
#include "database/DemandesUtilisateur.h"
#include "gen/GenerateurBase.h"
#include "net/ImportConcours.h"
#include "support/DemandesMuettes.h"

namespace {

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
  const CConcList modele = benchgen::GenererBase(o);
  // The new contests: other draws of the same kind, numbered past the base's.
  benchgen::Options n;
  n.nbConcours = 500;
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

}  // namespace

BENCHMARK_MAIN();
