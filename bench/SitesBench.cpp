// The "Sites" options page's fill, as a user waits for it when the page first shows or a
// filter is clicked: 100,000 contests naming 3,000 sites, 3,000 site records. Cases: the
// opening filters ("récurrents") and no filter (every row made); the same with each site
// written four ways across its contests (case and blanks), so spellings do not repeat as much.
#include <benchmark/benchmark.h>

#include <cctype>
#include <map>
#include <memory>

#include "app/Config.h"
#include "database/ConcList.h"
#include "gen/GenerateurBase.h"
#include "options/OptSitesModele.h"

namespace {

const CConcList& Base(bool variantes) {
  static std::map<bool, std::unique_ptr<CConcList>> bases;
  auto& b = bases[variantes];
  if (!b) {
    benchgen::Options o;
    o.nbConcours = 100000;
    o.nbSites = 3000;
    o.nbSitesConcours = 3000;
    b = std::make_unique<CConcList>(benchgen::GenererBase(o));
    if (variantes) {
      for (int32_t i = 0; i < b->GetNbConcours(); ++i) {
        CConcours* c = b->GetPtrConcoursModif(i);
        std::string site(c->m_site.Vue());
        if (i % 4 == 1) {
          for (char& ch : site) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        } else if (i % 4 == 2) {
          site = " " + site + "  ";
        } else if (i % 4 == 3) {
          for (char& ch : site) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
        c->m_site = site;
      }
    }
  }
  return *b;
}

void BM_RemplirPageSites(benchmark::State& state) {
  const bool recurrents = state.range(0) != 0;
  const bool variantes = state.range(1) != 0;
  CConcList base = Base(variantes);
  CConfig config;
  COptSitesModele page(&base, &config);
  for (auto _ : state) {
    page.RemplirListe(recurrents, false, false, false);
    benchmark::DoNotOptimize(page.Lignes().data());
  }
  state.counters["lignes"] = static_cast<double>(page.Lignes().size());
  state.counters["sites"] = static_cast<double>(base.GetNbSites());
}
BENCHMARK(BM_RemplirPageSites)
    ->ArgNames({"recurrents", "variantes"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
