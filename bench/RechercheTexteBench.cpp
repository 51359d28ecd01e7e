// A text search of two terms over every searched field of a 100,000-contest base with the
// list refilled (the row model the list control draws from, every match given a row),
// against sqlite3 running the equivalent LIKE scan over the same prepared texts in an
// in-memory table. Two searches: one that few contests match, one that a third match.
// The end of the run prints how many times faster the search is, for each.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/TextUtils.h"
#include "database/ConcList.h"
#include "gen/GenerateurBase.h"
#include "mainwindow/FiltreConcours.h"
#include "mainwindow/ListeConcoursModel.h"

namespace {

const char* const kRecherche = "robot&&tirage";
// Every contest's address holds "jeux"; a third of them hold "réponse" in their principle.
const char* const kRechercheLarge = "jeux&&r\xE9ponse";

CConcList& Base100000() {
  static std::unique_ptr<CConcList> base = [] {
    benchgen::Options o;
    o.nbConcours = 100000;
    return std::make_unique<CConcList>(benchgen::GenererBase(o));
  }();
  return *base;
}

// The list's row model with the text search as its display filter.
struct Recherche {
  CListeConcoursModel modele;
  CFiltreConcours filtre;
  Recherche() {
    CConcList& base = Base100000();
    filtre.m_base = &base;
    filtre.m_maintenant = 1700000000 + 30000000;
    filtre.EntreesCombo({});
    filtre.m_nFiltre = filtre.PositionRecherche();
    filtre.m_texteRecherche = kRecherche;
    modele.SetBase(&base);
    modele.SetMaintenant(filtre.m_maintenant);
    COptionsListe options;
    options.m_nbaffichmax = base.GetNbConcours() + 1;
    modele.SetOptions(options);
    modele.SetFiltre([this](int32_t s, const CConcours& c, int64_t j) { return filtre.AfficherConcours(s, c, j); });
    modele.SetAvantRemplissage([this] { filtre.AvantRemplissage(); });
    g_bTriIntelligent = false;
    g_nColonneTri = 4;
    g_nSensTri = 1;
  }
  int32_t Remplir() { return modele.Remplir().nbLignes; }
  int32_t Remplir(const char* texte) {
    filtre.m_texteRecherche = texte;
    return Remplir();
  }
};

// The same prepared texts in an in-memory sqlite table, and the LIKE scan of the two terms.
class Sqlite {
 public:
  Sqlite() {
    sqlite3_open(":memory:", &m_db);
    sqlite3_exec(m_db,
                 "CREATE TABLE concours(cle INTEGER, site TEXT, lots TEXT, reponses TEXT, comm TEXT, principe TEXT, "
                 "url TEXT, ident TEXT)",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(m_db, "INSERT INTO concours VALUES(?,?,?,?,?,?,?,?)", -1, &ins, nullptr);
    CConcList& base = Base100000();
    for (int32_t i = 0; i < base.GetNbConcours(); ++i) {
      const CConcours* c = base.GetPtrConcours(i);
      const std::string champs[] = {PreparerTexte(c->m_site, true),  PreparerTexte(c->m_lots, true),
                                    PreparerTexte(c->m_reponses, true), PreparerTexte(c->m_comm, true),
                                    PreparerTexte(c->m_principe, true), PreparerTexte(c->m_url, true),
                                    "[" + std::to_string(c->m_ident) + "]"};
      sqlite3_bind_int64(ins, 1, CleListe(c->m_source, c->m_ident));
      for (int k = 0; k < 7; ++k)
        sqlite3_bind_text(ins, k + 2, champs[k].data(), static_cast<int>(champs[k].size()), SQLITE_TRANSIENT);
      sqlite3_step(ins);
      sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    auto condition = [](const char* parametre) {
      std::string texte = "(";
      for (const char* colonne : {"site", "lots", "reponses", "comm", "principe", "url", "ident"}) {
        if (texte.size() > 1) texte += " OR ";
        texte += std::string(colonne) + " LIKE " + parametre;
      }
      return texte + ")";
    };
    const std::string requete = "SELECT cle FROM concours WHERE " + condition("?1") + " AND " + condition("?2");
    sqlite3_prepare_v2(m_db, requete.c_str(), -1, &m_requete, nullptr);
  }
  ~Sqlite() {
    sqlite3_finalize(m_requete);
    sqlite3_close(m_db);
  }
  int32_t Chercher(const char* a, const char* b) {
    const std::string ta = std::string("%") + a + "%", tb = std::string("%") + b + "%";
    sqlite3_bind_text(m_requete, 1, ta.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(m_requete, 2, tb.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<int64_t> cles;
    while (sqlite3_step(m_requete) == SQLITE_ROW) cles.push_back(sqlite3_column_int64(m_requete, 0));
    sqlite3_reset(m_requete);
    return static_cast<int32_t>(cles.size());
  }

 private:
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_requete = nullptr;
};

Recherche& LaRecherche() {
  static Recherche r;
  return r;
}

Sqlite& LeSqlite() {
  static Sqlite s;
  return s;
}

// Every refill after the first: the prepared texts are kept while the base is unchanged.
void BM_RechercheDeuxTermes_100000(benchmark::State& state) {
  Recherche& r = LaRecherche();
  r.Remplir(kRecherche);
  int32_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(n = r.Remplir());
  state.counters["lignes"] = n;
}
BENCHMARK(BM_RechercheDeuxTermes_100000)->Unit(benchmark::kMillisecond);

// A third of the contests match: the list gets 33,000 rows.
void BM_RechercheDeuxTermesLarge_100000(benchmark::State& state) {
  Recherche& r = LaRecherche();
  r.Remplir(kRechercheLarge);
  int32_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(n = r.Remplir());
  state.counters["lignes"] = n;
  r.filtre.m_texteRecherche = kRecherche;
}
BENCHMARK(BM_RechercheDeuxTermesLarge_100000)->Unit(benchmark::kMillisecond);

// After one contest changed: its texts, and only its, are prepared again, but every
// contest is read once more to find it.
void BM_RechercheApresModification_100000(benchmark::State& state) {
  Recherche& r = LaRecherche();
  CConcList& base = Base100000();
  r.Remplir(kRecherche);
  int32_t n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CConcours c = base.GetConcours(500);
    c.m_comm = c.m_comm.empty() ? CTexte("vu") : CTexte();
    base.UpdateConcours(c);
    state.ResumeTiming();
    benchmark::DoNotOptimize(n = r.Remplir());
  }
  state.counters["lignes"] = n;
}
BENCHMARK(BM_RechercheApresModification_100000)->Unit(benchmark::kMillisecond);

// The first search after a start: every text prepared.
void BM_RechercheDeuxTermes_Premiere_100000(benchmark::State& state) {
  Recherche& r = LaRecherche();
  int32_t n = 0;
  for (auto _ : state) {
    r.filtre.OublierTextes();
    benchmark::DoNotOptimize(n = r.Remplir());
  }
  state.counters["lignes"] = n;
}
BENCHMARK(BM_RechercheDeuxTermes_Premiere_100000)->Unit(benchmark::kMillisecond);

// The list's own share: the same refill with a filter that refuses every contest.
void BM_RemplirSansRecherche_100000(benchmark::State& state) {
  Recherche& r = LaRecherche();
  r.modele.SetFiltre([](int32_t, const CConcours&, int64_t) { return false; });
  for (auto _ : state) benchmark::DoNotOptimize(r.Remplir());
  r.modele.SetFiltre([&r](int32_t s, const CConcours& c, int64_t j) { return r.filtre.AfficherConcours(s, c, j); });
}
BENCHMARK(BM_RemplirSansRecherche_100000)->Unit(benchmark::kMillisecond);

// The walk of the base by position that every refill makes, alone.
void BM_ParcoursBase_100000(benchmark::State& state) {
  CConcList& base = Base100000();
  for (auto _ : state) {
    int64_t somme = 0;
    for (int32_t i = base.GetNbConcours() - 1; i >= 0; --i) somme += base.GetPtrConcours(i)->m_ident;
    benchmark::DoNotOptimize(somme);
  }
}
BENCHMARK(BM_ParcoursBase_100000)->Unit(benchmark::kMillisecond);

void BM_SqliteLike_100000(benchmark::State& state) {
  Sqlite& s = LeSqlite();
  int32_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(n = s.Chercher("robot", "tirage"));
  state.counters["lignes"] = n;
}
BENCHMARK(BM_SqliteLike_100000)->Unit(benchmark::kMillisecond);

void BM_SqliteLikeLarge_100000(benchmark::State& state) {
  Sqlite& s = LeSqlite();
  int32_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(n = s.Chercher("jeux", "reponse"));
  state.counters["lignes"] = n;
}
BENCHMARK(BM_SqliteLikeLarge_100000)->Unit(benchmark::kMillisecond);

// Times both, one after the other in turn, so that a busy machine weighs on both alike.
void Comparer(Recherche& r, Sqlite& s, const char* a1, const char* a2, double& msRecherche, double& msSqlite) {
  std::vector<double> a, b;
  for (int i = 0; i < 9; ++i) {
    auto debut = std::chrono::steady_clock::now();
    r.Remplir();
    a.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count());
    debut = std::chrono::steady_clock::now();
    s.Chercher(a1, a2);
    b.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count());
  }
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  msRecherche = a[a.size() / 2];
  msSqlite = b[b.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  Recherche& r = LaRecherche();
  Sqlite& s = LeSqlite();
  const struct {
    const char* texte;
    const char *a, *b;  // the same terms, prepared, for sqlite
  } recherches[] = {{kRecherche, "robot", "tirage"}, {kRechercheLarge, "jeux", "reponse"}};
  for (const auto& k : recherches) {
    r.Remplir(k.texte);
    const int32_t lignes = r.Remplir();
    const int32_t lignesSqlite = s.Chercher(k.a, k.b);
    double recherche = 0, sqlite = 0;
    Comparer(r, s, k.a, k.b, recherche, sqlite);
    std::printf("search \"%s&&%s\" over 100000 contests: %d rows in %.1f ms (list refilled); sqlite LIKE scan: %d "
                "rows in %.1f ms; sqlite / search = %.2f\n",
                k.a, k.b, lignes, recherche, lignesSqlite, sqlite, recherche > 0 ? sqlite / recherche : 0.0);
  }
  return 0;
}
