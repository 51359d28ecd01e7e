// The start-up before the main window shows, on a base of 100,000 contests: the settings,
// the requests to the web service (refused at once here), the recovery check, both bases
// read and the start-up copy of the main base. The list's first fill is measured with the
// list (ListeConcoursBench).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AppTexts.h"
#include "database/ConcList.h"
#include "gen/GenerateurBase.h"
#include "mainwindow/DemandesFenetre.h"
#include "mainwindow/Demarrage.h"
#include "mainwindow/OperationsDemarrage.h"

namespace {

std::string PreparerDossier() {
  const char* tmp = std::getenv("TMPDIR");
  std::string modele = std::string(tmp ? tmp : "/tmp") + "/rivax-bench-demarrage.XXXXXX";
  if (!mkdtemp(modele.data())) std::abort();
  benchgen::Options o;
  o.nbConcours = 100000;
  benchgen::EcrireDossierDonnees(modele, o);
  return modele;
}

void BM_DemarrageBase100000(benchmark::State& state) {
  setenv("RIVAX_URL_TL", "http://127.0.0.1:9/", 1);
  const std::string dossier = PreparerDossier();
  AppTexts().m_dossier = dossier;
  for (auto _ : state) {
    CDemandesFenetre demandes(nullptr);
    COperationsDemarrage ops(demandes);
    rivax::CDemarrage demarrage(ops, g_concList, g_concListBis);
    bool principale = true;
    const rivax::ResultatDemarrage r = demarrage.Executer(dossier, g_pConcList, principale);
    ops.Terminer(COperationsDemarrage::kAttenteMaxMs);
    if (!r.continuer || g_concList.GetNbConcours() != 100000) state.SkipWithError("start-up failed");
  }
  std::error_code ec;
  std::filesystem::remove_all(dossier, ec);
}
BENCHMARK(BM_DemarrageBase100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
