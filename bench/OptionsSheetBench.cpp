// What a user waits for when opening the options sheet on a base of 100,000 contests:
// the pages' models made headless (each copies its options; some read the base), then
// the real sheet from its construction to its window shown, at the first page and at the
// "Concours" and "Sites" pages. The sheet runs in this process on its own X server (Xvfb)
// with its own runtime, settings and data folders. Goal: under 300 ms to the sheet shown.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include "app/Config.h"
#include "gen/GenerateurBase.h"
#include "options/FabriquePages.h"
#include "options/PropSheetDlg.h"
#include "support/EnvironnementFenetre.h"

namespace {

using benchsupport::Attendre;
using benchsupport::Pomper;
using Horloge = std::chrono::steady_clock;

// RIVAX_BENCH_NB gives another size for a quick run.
const int kNbConcours = std::getenv("RIVAX_BENCH_NB") ? std::atoi(std::getenv("RIVAX_BENCH_NB")) : 100000;

CConcList* g_base = nullptr;

CConfig Options() {
  CConfig c;
  c.m_nbsvg = 10;
  c.m_repSvg = "/tmp/";
  c.m_freqDaemons = 5;
  c.m_browser = {"(par d\xE9" "faut)", "", "", "", ""};
  c.m_offsetDLP = 3;
  c.m_secuDLPapprox = 7;
  c.m_doublonSensib = 15;
  return c;
}

// Every page's model, made by the groups in turn as the sheet makes them.
void BM_ModelesDesPages(benchmark::State& state) {
  using Fabrique = std::unique_ptr<COptPage> (*)(PageOptions, CConcList*, CConfig*);
  const Fabrique fabriques[] = {CreerModeleOptionsGenerales, CreerModeleOptionsComptes, CreerModeleOptionsConcours,
                                CreerModeleOptionsSites,     CreerModeleOptionsArchives, CreerModeleOptionsCookies};
  CConfig config = Options();
  for (auto _ : state) {
    std::vector<std::unique_ptr<COptPage>> pages;
    for (int i = 0; i < kNbPagesOptions; ++i) {
      std::unique_ptr<COptPage> modele;
      for (Fabrique f : fabriques)
        if ((modele = f(static_cast<PageOptions>(i), g_base, &config))) break;
      pages.push_back(std::move(modele));
    }
    benchmark::DoNotOptimize(pages.data());
  }
}
BENCHMARK(BM_ModelesDesPages)->Unit(benchmark::kMillisecond)->Iterations(5);

// From the sheet's construction to its window shown at `page`.
void BM_OuvertureFeuille(benchmark::State& state) {
  const int page = static_cast<int>(state.range(0));
  CConfig config = Options();
  for (auto _ : state) {
    const auto debut = Horloge::now();
    auto* dlg = new CPropSheetDlg(g_base, &config, "Options", nullptr, page);
    dlg->Show();
    const bool montre = Attendre([&] { return dlg->IsShownOnScreen() && dlg->Panneau(page); }, false, 30000);
    state.SetIterationTime(std::chrono::duration<double>(Horloge::now() - debut).count());
    dlg->Destroy();
    Pomper();
    if (!montre) {
      state.SkipWithError("the sheet did not show in time");
      break;
    }
  }
}
BENCHMARK(BM_OuvertureFeuille)
    ->Arg(static_cast<int>(PageOptions::General))
    ->Arg(static_cast<int>(PageOptions::Concours))
    ->Arg(static_cast<int>(PageOptions::Sites))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchsupport::EnvironnementFenetre env("rivax-bench-feuille-options");
  if (!env.Pret()) {
    std::fprintf(stderr, "no X server (Xvfb)\n");
    return 1;
  }
  benchgen::Options o;
  o.nbConcours = kNbConcours;
  CConcList base = benchgen::GenererBase(o);
  g_base = &base;
  return benchsupport::ExecuterDansBoucleWx(argc, argv);
}
