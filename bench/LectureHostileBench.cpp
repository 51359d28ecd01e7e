// Inputs shaped to make the readers slow: a base file of 1.6 MB whose identity states come
// in descending id (each once had to be inserted at the front), and 1 MB of answers whose
// answers sit after a long run of unnumbered words. Both must read in well under 50 ms.
// Also the maker site's new-contest answer made of many short records lacking their
// elements: the time per byte stays the same from 32 KB to 512 KB (once it grew with the size).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "database/AnswersTokenizer.h"
#include "database/Archive.h"
#include "database/ConcList.h"
#include "net/ElementsTL.h"

namespace {

void Int32(std::string& s, int32_t v) {
  for (int k = 0; k < 4; ++k) s += static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF);
}

void Texte(std::string& s, std::string_view t) {
  s += static_cast<char>(t.size());
  s.append(t);
}

// Version 24: one contest holding `paires` identity states in descending id.
std::string BaseEtatsDecroissants(int32_t paires) {
  std::string s;
  Int32(s, 24);
  Int32(s, 0);                          // no password
  Int32(s, 0);                          // identities
  Int32(s, -1);                         // next identity id
  Int32(s, 0);                          // prizes
  Int32(s, 1);                          // contests
  Int32(s, 0);                          // flags of the record
  Int32(s, 3);                          // source
  Int32(s, 1);                          // ident
  for (const char* t : {"site", "http://exemple.fr", "", ""}) Texte(s, t);
  Int32(s, 0);
  s.append(16, '\0');                   // start and end
  Texte(s, "");
  Int32(s, 0);
  Int32(s, 0);
  for (const char* t : {"", "", "", ""}) Texte(s, t);
  Int32(s, 0);                          // flags
  Int32(s, paires);
  for (int32_t id = paires; id >= 1; --id) {
    Int32(s, id);
    Int32(s, id % 3 - 1);
  }
  Int32(s, 0);                          // last import id
  Int32(s, 0);                          // sites
  Int32(s, 0);                          // notes
  Texte(s, "");                         // notepad
  return s;
}

void BM_LectureEtatsDecroissants(benchmark::State& state) {
  const std::string octets = BaseEtatsDecroissants(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    CConcList base;
    CArchive ar{std::string_view(octets)};
    base.Serialize(ar);
    benchmark::DoNotOptimize(base.GetNbConcours());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(octets.size()));
  state.counters["octets"] = static_cast<double>(octets.size());
}
BENCHMARK(BM_LectureEtatsDecroissants)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_ReponsesApresLongPreambule(benchmark::State& state) {
  std::string texte;
  while (texte.size() < static_cast<size_t>(state.range(0))) texte += "mot, ";
  texte += "(1) oui (2) non";
  for (auto _ : state) {
    const auto reponses = ListerReponses(texte);
    benchmark::DoNotOptimize(reponses.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(texte.size()));
}
BENCHMARK(BM_ReponsesApresLongPreambule)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// Numbered answers all along: each is cut once.
void BM_ReponsesNombreuses(benchmark::State& state) {
  std::string texte;
  for (int n = 1; texte.size() < static_cast<size_t>(state.range(0)); ++n) {
    texte += "(" + std::to_string(n) + ") reponse numero " + std::to_string(n) + " ";
  }
  for (auto _ : state) {
    const auto reponses = ListerReponses(texte);
    benchmark::DoNotOptimize(reponses.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(texte.size()));
}
BENCHMARK(BM_ReponsesNombreuses)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// Records "<ID>n" and nothing else: each of the sixteen elements is missing from each record.
void BM_ImportTLNEnregistrementsCourts(benchmark::State& state) {
  std::string texte;
  for (int n = 1; texte.size() < static_cast<size_t>(state.range(0)); ++n) texte += "<ID>" + std::to_string(n);
  for (auto _ : state) {
    const auto enregistrements = LireImportTLN(texte);
    benchmark::DoNotOptimize(enregistrements.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(texte.size()));
}
BENCHMARK(BM_ImportTLNEnregistrementsCourts)->RangeMultiplier(4)->Range(32 << 10, 512 << 10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
