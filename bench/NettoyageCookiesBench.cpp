// The cookie cleaner over a Firefox store of 20,000 cookies (2,000 sites, ten paths each):
// the counting pass a cleaning command makes first (goal: under 300 ms), and the site check
// made before each contest launch (goal: under 30 ms).
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "contestwindow/NettoyeurCookies.h"
#include "platform/KeyStore.h"

namespace fs = std::filesystem;

namespace {

// Every request returns at once and each question is answered no, so the timings never include
// waiting for a person.
struct SansFenetre : IDemandesNettoyage {
  void AfficherAttente(const std::string&) override {}
  void TexteAttente(const std::string&) override {}
  void FermerAttente() override {}
  bool Question(const std::string&, bool) override { return false; }
  void Avertir(const std::string&) override {}
  bool Gestionnaire(std::vector<std::string>&, std::vector<std::string>&, std::vector<std::string>&,
                    bool) override {
    return false;  // the unlisted stay unsorted
  }
};

// A home folder holding one Firefox profile with 20,000 cookies; removed at exit.
const std::string& Home() {
  // Built once, on the first call; later calls return the same path. mkdtemp writes the final name
  // over the X's, which is why modele is a writable array.
  static const std::string home = [] {
    char modele[] = "/tmp/rivax-bench-cookies.XXXXXX";
    const std::string h = mkdtemp(modele);
    const fs::path profil = fs::path(h) / ".mozilla/firefox/p";
    fs::create_directories(profil);
    // IsRelative=1 makes Path relative to the folder of profiles.ini, so it leads to the profile
    // folder created just above.
    std::ofstream(fs::path(h) / ".mozilla/firefox/profiles.ini") << "[Profile0]\nIsRelative=1\nPath=p\n";
    sqlite3* db = nullptr;
    sqlite3_open((profil / "cookies.sqlite").c_str(), &db);
    // The trailing BEGIN opens a transaction that lasts until the COMMIT after the loop. Without
    // it each of the 20,000 inserts would be a transaction of its own, and the set-up far slower.
    sqlite3_exec(db,
                 "CREATE TABLE moz_cookies (id INTEGER PRIMARY KEY, originAttributes TEXT NOT NULL DEFAULT '', "
                 "name TEXT, value TEXT, host TEXT, path TEXT, expiry INTEGER, lastAccessed INTEGER, creationTime "
                 "INTEGER, isSecure INTEGER, isHttpOnly INTEGER, inBrowserElement INTEGER DEFAULT 0, sameSite "
                 "INTEGER DEFAULT 0, rawSameSite INTEGER DEFAULT 0, schemeMap INTEGER DEFAULT 0); BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO moz_cookies(name, value, host, path) VALUES('id', 'valeur', ?1, ?2)", -1,
                       &st, nullptr);
    for (int i = 0; i < 20000; ++i) {
      // Ten consecutive rows share a site and differ by path: i = 15003 gives host
      // ".site1500.concours.fr" and path "/jeu3".
      const std::string host = ".site" + std::to_string(i / 10) + ".concours.fr";
      const std::string path = "/jeu" + std::to_string(i % 10);
      sqlite3_bind_text(st, 1, host.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 2, path.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(st);
      // The reset lets the prepared statement run again with the next values.
      sqlite3_reset(st);
    }
    // The statement is finalized before the close, since sqlite3_close refuses a connection that
    // still has one.
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::atexit([] { fs::remove_all(Home()); });
    return h;
  }();
  return home;
}

// Lists of 1,000 names to keep and 1,000 to delete, the rest unlisted.
rivax::KeyStore& Listes() {
  static rivax::KeyStore store = [] {
    rivax::KeyStore s;
    const std::string racine = CListesCookies::CleRacine();
    s.CreateKey(racine + "Conserver\\");
    s.CreateKey(racine + "Supprimer\\");
    for (int i = 0; i < 1000; ++i) {
      s.SetValue(racine + "Conserver\\", std::to_string(i), "bench@site" + std::to_string(i) + ".concours.fr/jeu0");
      s.SetValue(racine + "Supprimer\\", std::to_string(i), "bench@site" + std::to_string(i) + ".concours.fr/jeu1");
    }
    return s;
  }();
  return store;
}

// The store and the lists are built by the constructor's arguments, before the loop, so their cost
// stays out of the timing.
void PasseDeComptage(benchmark::State& state) {
  SansFenetre demandes;
  CNettoyeurCookies nettoyeur(Listes(), demandes, Home(), "bench");
  for (auto _ : state) benchmark::DoNotOptimize(nettoyeur.AntiCookies(false, false, false));
}
BENCHMARK(PasseDeComptage)->Unit(benchmark::kMillisecond);

void VerificationAvantLancement(benchmark::State& state) {
  SansFenetre demandes;
  CNettoyeurCookies nettoyeur(Listes(), demandes, Home(), "bench");
  // Home() creates no such folder, so the check is given a Flash path with nothing prepared in it.
  // The page checked in the loop is on site 1500, which has ten cookies in the store but no entry
  // in the lists.
  const std::string flash = Home() + "/.macromedia/Flash_Player/";
  for (auto _ : state)
    benchmark::DoNotOptimize(
        nettoyeur.VerifierCookiesSite(flash, "https://www.site1500.concours.fr/jeu3?id=12", 3, false));
}
BENCHMARK(VerificationAvantLancement)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
