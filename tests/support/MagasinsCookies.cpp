/*
 * Builds SQLite cookie databases on disk for tests, fills them one row at a time and dumps them as
 * text for comparison. The two creation functions lay out a profile folder, run one of the schema
 * scripts and return the database path, which the test passes on to AjouterCookie and
 * LignesCookies with the matching SchemaTest value. Each call works on a connection of its own, so
 * the path is the only link between the steps.
 */
#include "support/MagasinsCookies.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

// Runs a script of several statements in one call, which the schemas need. The error text is
// copied before sqlite3_free releases it, and the connection is closed before the result is
// thrown. The schemas use a plain CREATE TABLE, so running one on a database that already has the
// table throws.
void Executer(const std::string& db, const char* sql) {
  sqlite3* c = nullptr;
  if (sqlite3_open(db.c_str(), &c) != SQLITE_OK) throw std::runtime_error("open " + db);
  char* err = nullptr;
  const int rc = sqlite3_exec(c, sql, nullptr, nullptr, &err);
  std::string message = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(c);
  if (rc != SQLITE_OK) throw std::runtime_error(message);
}

// Both Firefox schemas contain the nine columns that AjouterCookie names, so one INSERT serves
// them. A second row with the same name, host and path breaks moz_uniqueid and makes that call
// throw.
const char* kFirefoxActuel =
    "CREATE TABLE moz_cookies (id INTEGER PRIMARY KEY, originAttributes TEXT NOT NULL DEFAULT '', name TEXT, "
    "value TEXT, host TEXT, path TEXT, expiry INTEGER, lastAccessed INTEGER, creationTime INTEGER, isSecure "
    "INTEGER, isHttpOnly INTEGER, inBrowserElement INTEGER DEFAULT 0, sameSite INTEGER DEFAULT 0, rawSameSite "
    "INTEGER DEFAULT 0, schemeMap INTEGER DEFAULT 0, CONSTRAINT moz_uniqueid UNIQUE (name, host, path, "
    "originAttributes)); PRAGMA user_version = 12;";
const char* kFirefoxAncien =
    "CREATE TABLE moz_cookies (id INTEGER PRIMARY KEY, baseDomain TEXT, appId INTEGER DEFAULT 0, "
    "inBrowserElement INTEGER DEFAULT 0, name TEXT, value TEXT, host TEXT, path TEXT, expiry INTEGER, "
    "lastAccessed INTEGER, creationTime INTEGER, isSecure INTEGER, isHttpOnly INTEGER, CONSTRAINT moz_uniqueid "
    "UNIQUE (name, host, path, appId, inBrowserElement)); PRAGMA user_version = 7;";
// The column order matters here: AjouterCookie fills this table by position, so a column added,
// removed or moved needs the same change in its VALUES list of 18 entries.
const char* kChromium =
    "CREATE TABLE meta(key LONGVARCHAR NOT NULL UNIQUE PRIMARY KEY, value LONGVARCHAR); "
    "INSERT INTO meta VALUES('version', '21'); "
    "CREATE TABLE cookies(creation_utc INTEGER NOT NULL, host_key TEXT NOT NULL, top_frame_site_key TEXT NOT "
    "NULL, name TEXT NOT NULL, value TEXT NOT NULL, encrypted_value BLOB NOT NULL, path TEXT NOT NULL, "
    "expires_utc INTEGER NOT NULL, is_secure INTEGER NOT NULL, is_httponly INTEGER NOT NULL, last_access_utc "
    "INTEGER NOT NULL, has_expires INTEGER NOT NULL, is_persistent INTEGER NOT NULL, priority INTEGER NOT NULL, "
    "samesite INTEGER NOT NULL, source_scheme INTEGER NOT NULL, source_port INTEGER NOT NULL, last_update_utc "
    "INTEGER NOT NULL, UNIQUE (host_key, top_frame_site_key, name, path, source_scheme, source_port));";

}  // namespace

std::string CreerProfilFirefox(const std::string& home, const std::string& profil, bool ancien,
                               const std::string& base) {
  const fs::path dossier = fs::path(home) / base;
  fs::create_directories(dossier / profil);
  // Tested before the stream is opened, because opening for append creates the file and the
  // [General] header would then never be written.
  const bool nouveau = !fs::exists(dossier / "profiles.ini");
  std::ofstream ini(dossier / "profiles.ini", std::ios::app);
  if (nouveau) ini << "[General]\nStartWithLastProfile=1\nVersion=2\n\n";
  // The counter runs over the whole process, not per home folder: two profiles in one home and one
  // in another are numbered Profile0, Profile1 and Profile2.
  static int n = 0;
  ini << "[Profile" << n++ << "]\nName=" << profil << "\nIsRelative=1\nPath=" << profil << "\n\n";
  const std::string db = (dossier / profil / "cookies.sqlite").string();
  Executer(db, ancien ? kFirefoxAncien : kFirefoxActuel);
  return db;
}

std::string CreerProfilChromium(const std::string& home, const std::string& profil, bool dansNetwork,
                                const std::string& base) {
  const fs::path dossier = fs::path(home) / base / profil / (dansNetwork ? "Network" : "");
  fs::create_directories(dossier);
  const std::string db = (dossier / "Cookies").string();
  Executer(db, kChromium);
  return db;
}

void AjouterCookie(const std::string& db, SchemaTest schema, const std::string& host, const std::string& path,
                   const std::string& nom, const std::string& valeur) {
  sqlite3* c = nullptr;
  sqlite3_open(db.c_str(), &c);
  const char* sql =
      schema == SchemaTest::Chromium
          ? "INSERT INTO cookies VALUES(13300000000000000, ?1, '', ?3, ?4, x'', ?2, 0, 0, 0, 0, 0, 1, 1, 0, 2, 443, 0)"
          : "INSERT INTO moz_cookies(host, path, name, value, expiry, lastAccessed, creationTime, isSecure, "
            "isHttpOnly) VALUES(?1, ?2, ?3, ?4, 1900000000, 0, 0, 0, 0)";
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(c, sql, -1, &st, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(c));
  // The array order gives the parameter numbers: host is ?1, path ?2, name ?3 and value ?4. The
  // Chromium statement places ?2 after ?4 to follow its column order.
  const std::string* textes[] = {&host, &path, &nom, &valeur};
  // SQLite numbers parameters from 1, hence i + 1. The length -1 binds the text up to its first
  // NUL.
  for (int i = 0; i < 4; ++i) sqlite3_bind_text(st, i + 1, textes[i]->c_str(), -1, SQLITE_TRANSIENT);
  const int rc = sqlite3_step(st);
  // The statement is finalized first, since sqlite3_close refuses a connection that still has one.
  // The step's result is checked only after both are released.
  sqlite3_finalize(st);
  sqlite3_close(c);
  if (rc != SQLITE_DONE) throw std::runtime_error("insert");
}

std::vector<std::string> LignesCookies(const std::string& db, SchemaTest schema) {
  std::vector<std::string> lignes;
  sqlite3* c = nullptr;
  // Opened read-only, so a dump neither creates a missing database nor changes the one under test.
  sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READONLY, nullptr);
  const char* sql = schema == SchemaTest::Chromium ? "SELECT * FROM cookies ORDER BY rowid"
                                                   : "SELECT * FROM moz_cookies ORDER BY rowid";
  sqlite3_exec(
      c, sql,
      [](void* p, int n, char** valeurs, char**) {
        // A row of 1, NULL and a becomes "1|NULL|a|". SQL NULL arrives as a null pointer, which
        // std::string cannot be built from. Returning 0 tells sqlite3_exec to go on to the next
        // row.
        std::string ligne;
        for (int i = 0; i < n; ++i) ligne += std::string(valeurs[i] ? valeurs[i] : "NULL") + "|";
        static_cast<std::vector<std::string>*>(p)->push_back(ligne);
        return 0;
      },
      &lignes, nullptr);
  sqlite3_close(c);
  return lignes;
}

}  // namespace testsupport
