// A text search of two terms over every searched field of a base of 100,000 contests over
// 5,000 sites, read from its file as the program reads it, against two references over the
// same texts that share none of the search's code: sqlite3's LIKE scan of the two terms over
// the texts, prepared, in an in-memory table, and one memchr pass over the searched texts'
// bytes laid end to end (what any search must at least read once). The search is the pass
// the list makes before a refill, giving the matching contests' keys as the sqlite query
// does; the list refilled with it (a row for every match, sorted) is timed beside it, and
// the refill alone. Two searches: one that a third of the contests match, one that few do.
// The end of the run prints each figure and its ratios, the search and the references
// timed in turn so that a busy machine weighs on all alike.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/TextUtils.h"
#include "database/CleConcours.h"
#include "database/ConcList.h"
#include "gen/GenerateurBase.h"
#include "mainwindow/FiltreConcours.h"
#include "mainwindow/ListeConcoursModel.h"
#include "mainwindow/RechercheTexte.h"
#include "support/ServeurX.h"

namespace {

using Horloge = std::chrono::steady_clock;

// The two searches, as typed and as sqlite is asked them (the terms prepared).
struct Termes {
  const char* texte;
  const char *a, *b;
};
// Every contest's address holds "jeux"; a third of them hold "réponse" in their principle.
const Termes kLarge = {"jeux&&r\xE9ponse", "jeux", "reponse"};
// "robot" and "tirage" meet in about a thousand contests.
const Termes kEtroite = {"robot&&tirage", "robot", "tirage"};

std::string g_dossier;

// The base as the program has it: generated, written to its file, read back (its texts
// then lie in the file's buffer, one after the other).
CConcList& Base100000() {
  static std::unique_ptr<CConcList> base = [] {
    g_dossier = benchsupport::DossierTemporaire("rivax-bench-recherche");
    benchgen::Options o;
    o.nbConcours = 100000;
    o.nbSitesConcours = 5000;
    benchgen::EcrireDossierDonnees(g_dossier, o);
    auto b = std::make_unique<CConcList>();
    if (!b->Read(g_dossier + "/", "Rivax.DB", false) || b->GetNbConcours() != o.nbConcours) std::abort();
    return b;
  }();
  return *base;
}

// Fields the search reads, as the sqlite table and the memchr pass hold them.
template <class F>
void PourChaqueTexte(const CConcours& c, F&& f) {
  for (const CTexte* t : {&c.m_site, &c.m_lots, &c.m_reponses, &c.m_comm, &c.m_principe, &c.m_url})
    f(std::string_view(t->data(), t->size()));
}

// The program's search: the pass over the base that the list's refill starts with, and
// the keys of the contests it found.
struct Recherche {
  CIndexRecherche index;
  std::vector<uint8_t> resultats;
  std::vector<uint32_t> cles;
  int32_t Chercher(const char* texte) {
    CConcList& base = Base100000();
    index.MettreAJour(base, true);
    const CExpressionRecherche expression(PreparerRecherche(texte, true));
    index.Evaluer(expression, CHAMPS_RECHERCHE, resultats);
    cles.clear();
    for (size_t i = 0; i < resultats.size(); ++i)
      if (resultats[i]) cles.push_back(CleListe(base.GetPtrConcours(static_cast<int32_t>(i))->GetCle()));
    return static_cast<int32_t>(cles.size());
  }
};

// The list's row model with the text search as its display filter.
struct Liste {
  CListeConcoursModel modele;
  CFiltreConcours filtre;
  Liste() {
    CConcList& base = Base100000();
    filtre.m_base = &base;
    filtre.m_maintenant = 1700000000 + 30000000;
    filtre.EntreesCombo({});
    filtre.m_nFiltre = filtre.PositionRecherche();
    filtre.m_texteRecherche = kEtroite.texte;
    modele.SetBase(&base);
    modele.SetMaintenant(filtre.m_maintenant);
    COptionsListe options;
    options.m_nbaffichmax = base.GetNbConcours() + 1;
    modele.SetOptions(options);
    Filtrer();
    modele.SetAvantRemplissage([this] { filtre.AvantRemplissage(); });
    g_bTriIntelligent = false;
    g_nColonneTri = 4;
    g_nSensTri = 1;
  }
  void Filtrer() {
    modele.SetFiltre([this](int32_t s, const CConcours& c, int64_t j) { return filtre.AfficherConcours(s, c, j); });
  }
  int32_t Remplir() { return modele.Remplir().nbLignes; }
  int32_t Remplir(const char* texte) {
    filtre.m_texteRecherche = texte;
    return Remplir();
  }
};

// The same texts, prepared as the search compares them, in an in-memory sqlite table, and
// the LIKE scan of the two terms.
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
      std::vector<std::string> champs;
      PourChaqueTexte(*c, [&](std::string_view t) { champs.push_back(PreparerTexte(t, true)); });
      champs.push_back("[" + std::to_string(c->m_ident) + "]");
      sqlite3_bind_int64(ins, 1, CleListe(c->m_source, c->m_ident));
      for (int k = 0; k < 7; ++k)
        sqlite3_bind_text(ins, k + 2, champs[static_cast<size_t>(k)].data(),
                          static_cast<int>(champs[static_cast<size_t>(k)].size()), SQLITE_TRANSIENT);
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
    m_cles.clear();
    while (sqlite3_step(m_requete) == SQLITE_ROW) m_cles.push_back(sqlite3_column_int64(m_requete, 0));
    sqlite3_reset(m_requete);
    return static_cast<int32_t>(m_cles.size());
  }

 private:
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_requete = nullptr;
  std::vector<int64_t> m_cles;
};

// The searched texts of every contest end to end, each closed by a NUL, and one memchr pass
// over them for a byte none holds.
class Memchr {
 public:
  Memchr() {
    CConcList& base = Base100000();
    for (int32_t i = 0; i < base.GetNbConcours(); ++i)
      PourChaqueTexte(*base.GetPtrConcours(i), [&](std::string_view t) {
        m_textes.append(t);
        m_textes.push_back('\0');
      });
    for (unsigned b = 1; b < 256 && m_absent == 0; ++b)
      if (m_textes.find(static_cast<char>(b)) == std::string::npos) m_absent = static_cast<int>(b);
    if (m_absent == 0) std::abort();
  }
  size_t Taille() const { return m_textes.size(); }
  bool Passer() const { return std::memchr(m_textes.data(), m_absent, m_textes.size()) != nullptr; }

 private:
  std::string m_textes;
  int m_absent = 0;
};

Recherche& LaRecherche() {
  static Recherche r;
  return r;
}
Liste& LaListe() {
  static Liste l;
  return l;
}
Sqlite& LeSqlite() {
  static Sqlite s;
  return s;
}
Memchr& LeMemchr() {
  static Memchr m;
  return m;
}

void Chercher(benchmark::State& state, const Termes& termes) {
  Recherche& r = LaRecherche();
  int32_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(n = r.Chercher(termes.texte));
  state.counters["lignes"] = n;
}
void BM_RechercheDeuxTermesLarge_100000(benchmark::State& state) { Chercher(state, kLarge); }
BENCHMARK(BM_RechercheDeuxTermesLarge_100000)->Unit(benchmark::kMillisecond);
void BM_RechercheDeuxTermesEtroite_100000(benchmark::State& state) { Chercher(state, kEtroite); }
BENCHMARK(BM_RechercheDeuxTermesEtroite_100000)->Unit(benchmark::kMillisecond);

// The list refilled with the search (its texts kept while the base is unchanged).
void Remplir(benchmark::State& state, const Termes& termes) {
  Liste& l = LaListe();
  l.Remplir(termes.texte);
  int32_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(n = l.Remplir());
  state.counters["lignes"] = n;
}
void BM_ListeRechercheLarge_100000(benchmark::State& state) { Remplir(state, kLarge); }
BENCHMARK(BM_ListeRechercheLarge_100000)->Unit(benchmark::kMillisecond);
void BM_ListeRechercheEtroite_100000(benchmark::State& state) { Remplir(state, kEtroite); }
BENCHMARK(BM_ListeRechercheEtroite_100000)->Unit(benchmark::kMillisecond);

// After one contest changed: the index is made again before the search.
void BM_ListeRechercheApresModification_100000(benchmark::State& state) {
  Liste& l = LaListe();
  CConcList& base = Base100000();
  l.Remplir(kEtroite.texte);
  int32_t n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CConcours c = base.GetConcours(500);
    c.m_comm = c.m_comm.empty() ? CTexte("vu") : CTexte();
    base.UpdateConcours(c);
    state.ResumeTiming();
    benchmark::DoNotOptimize(n = l.Remplir());
  }
  state.counters["lignes"] = n;
}
BENCHMARK(BM_ListeRechercheApresModification_100000)->Unit(benchmark::kMillisecond);

// The list's own share: the same refill with a filter that refuses every contest.
void BM_RemplirSansRecherche_100000(benchmark::State& state) {
  Liste& l = LaListe();
  l.modele.SetFiltre([](int32_t, const CConcours&, int64_t) { return false; });
  for (auto _ : state) benchmark::DoNotOptimize(l.Remplir());
  l.Filtrer();
}
BENCHMARK(BM_RemplirSansRecherche_100000)->Unit(benchmark::kMillisecond);

void BM_SqliteLikeLarge_100000(benchmark::State& state) {
  Sqlite& s = LeSqlite();
  int32_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(n = s.Chercher(kLarge.a, kLarge.b));
  state.counters["lignes"] = n;
}
BENCHMARK(BM_SqliteLikeLarge_100000)->Unit(benchmark::kMillisecond);

void BM_SqliteLikeEtroite_100000(benchmark::State& state) {
  Sqlite& s = LeSqlite();
  int32_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(n = s.Chercher(kEtroite.a, kEtroite.b));
  state.counters["lignes"] = n;
}
BENCHMARK(BM_SqliteLikeEtroite_100000)->Unit(benchmark::kMillisecond);

void BM_MemchrTextes_100000(benchmark::State& state) {
  Memchr& m = LeMemchr();
  for (auto _ : state) benchmark::DoNotOptimize(m.Passer());
  state.counters["octets"] = static_cast<double>(m.Taille());
}
BENCHMARK(BM_MemchrTextes_100000)->Unit(benchmark::kMillisecond);

double Ms(Horloge::time_point debut) {
  return std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
}
double Mediane(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// --benchmark_list_tests (alone or =true, =1, =yes): the names are asked for, no figure.
bool ListeDemandee(int argc, char** argv) {
  constexpr std::string_view kOption = "--benchmark_list_tests";
  bool liste = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a.substr(0, kOption.size()) != kOption) continue;
    const std::string_view valeur = a.substr(kOption.size());
    liste = valeur.empty() || valeur == "=true" || valeur == "=1" || valeur == "=yes";
  }
  return liste;
}

}  // namespace

int main(int argc, char** argv) {
  const bool liste = ListeDemandee(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!liste) Base100000();  // read once, before any figure is taken
  const size_t retenus = benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // A listing, or a filter that keeps none of this program's benchmarks: no comparison either.
  if (liste || retenus == 0) {
    std::error_code ec;
    if (!g_dossier.empty()) std::filesystem::remove_all(g_dossier, ec);
    return 0;
  }

  Recherche& r = LaRecherche();
  Liste& l = LaListe();
  Sqlite& s = LeSqlite();
  Memchr& m = LeMemchr();
  std::printf("base: 100000 contests read from their file, searched texts %.1f MB\n", m.Taille() / 1e6);
  for (const Termes* k : {&kLarge, &kEtroite}) {
    const int32_t lignes = r.Chercher(k->texte);
    const int32_t lignesListe = l.Remplir(k->texte);
    const int32_t lignesSqlite = s.Chercher(k->a, k->b);
    // Twenty-one turns of each, one after the other; the medians.
    std::vector<double> recherche, liste, sqlite, memchr;
    for (int i = 0; i < 21; ++i) {
      auto debut = Horloge::now();
      r.Chercher(k->texte);
      recherche.push_back(Ms(debut));
      debut = Horloge::now();
      l.Remplir();
      liste.push_back(Ms(debut));
      debut = Horloge::now();
      s.Chercher(k->a, k->b);
      sqlite.push_back(Ms(debut));
      debut = Horloge::now();
      benchmark::DoNotOptimize(m.Passer());
      memchr.push_back(Ms(debut));
    }
    const double mr = Mediane(recherche), ml = Mediane(liste), ms = Mediane(sqlite), mm = Mediane(memchr);
    std::printf("search \"%s&&%s\": %d contests in %.2f ms; sqlite LIKE scan: %d in %.1f ms (%.2f x slower than "
                "the search); one memchr pass: %.2f ms (the search takes %.2f x as long); the list refilled with "
                "the search: %d rows in %.1f ms\n",
                k->a, k->b, lignes, mr, lignesSqlite, ms, ms / mr, mm, mr / mm, lignesListe, ml);
    if (lignes != lignesSqlite || lignes != lignesListe) std::printf("  the row counts differ!\n");
  }
  std::error_code ec;
  std::filesystem::remove_all(g_dossier, ec);
  return 0;
}
