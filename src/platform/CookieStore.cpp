#include "platform/CookieStore.h"

#include "platform/FichiersPrives.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <tuple>
#include <vector>
#include <system_error>

namespace fs = std::filesystem;

namespace rivax {

namespace {

std::string SansPointInitial(std::string host) {
  if (!host.empty() && host.front() == '.') host.erase(0, 1);
  return host;
}

bool ProcessusVivant(const std::string& pidTexte) {
  if (pidTexte.empty() || pidTexte.size() > 9) return false;
  for (char c : pidTexte)
    if (c < '0' || c > '9') return false;
  const long pid = std::strtol(pidTexte.c_str(), nullptr, 10);
  if (pid <= 0) return false;
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool EstDossier(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() == fs::file_type::directory;
}

bool EstFichier(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() == fs::file_type::regular;
}

// Sub-folders of a folder, links left out, in name order.
std::vector<fs::path> SousDossiers(const fs::path& dossier) {
  std::vector<fs::path> r;
  std::error_code ec;
  if (!EstDossier(dossier)) return r;
  for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec))
    if (EstDossier(it->path())) r.push_back(it->path());
  std::sort(r.begin(), r.end());
  return r;
}

// The real folder of `dossier` (links and ".." resolved) is `racineReelle` or inside it.
bool DansDossier(const fs::path& dossier, const fs::path& racineReelle) {
  std::error_code ec;
  const fs::path reel = fs::canonical(dossier, ec);
  if (ec) return false;
  auto r = racineReelle.begin();
  for (auto d = reel.begin(); r != racineReelle.end(); ++r, ++d)
    if (d == reel.end() || *d != *r) return false;
  return true;
}

// The profile folders a profiles.ini names, in the order of the file.
std::vector<fs::path> ProfilsFirefox(const fs::path& base) {
  std::vector<fs::path> r;
  std::ifstream ini(base / "profiles.ini");
  if (!ini) return r;
  std::string ligne, chemin;
  bool section = false, relatif = true;
  const auto fin = [&] {
    if (section && !chemin.empty()) {
      fs::path p = relatif ? base / chemin : fs::path(chemin);
      if (std::find(r.begin(), r.end(), p) == r.end()) r.push_back(p);
    }
    chemin.clear();
    relatif = true;
  };
  while (std::getline(ini, ligne)) {
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (!ligne.empty() && ligne.front() == '[') {
      fin();
      section = ligne.rfind("[Profile", 0) == 0;
    } else if (ligne.rfind("Path=", 0) == 0) {
      chemin = ligne.substr(5);
    } else if (ligne.rfind("IsRelative=", 0) == 0) {
      relatif = ligne.substr(11) != "0";
    }
  }
  fin();
  return r;
}

struct Connexion {
  sqlite3* db = nullptr;
  ~Connexion() { sqlite3_close_v2(db); }
};

struct Requete {
  sqlite3_stmt* st = nullptr;
  ~Requete() { sqlite3_finalize(st); }
};

std::string Message(sqlite3* db) { return db ? sqlite3_errmsg(db) : "sqlite"; }

// A column as the entries show it: NULL is empty, a number or a blob reads as its text.
std::string Texte(sqlite3_stmt* st, int col) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
  return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(st, col))) : std::string();
}

// The entry a row of host and path columns is listed under. Deleting goes through the same
// function, so that whatever a row holds, the entry shown is the one that deletes it.
EntreeCookie EntreeDeLigne(sqlite3_stmt* st, int colHote, int colChemin) {
  return {SansPointInitial(Texte(st, colHote)), Texte(st, colChemin)};
}

const char* const kLectureSeule = "fichier en lecture seule (droits insuffisants ou fichier d'un autre utilisateur)";

// What kept a database from being written, in words for the user: only a lock held by
// another connection means the browser is open.
std::string RaisonEchecEcriture(sqlite3* db) {
  switch (sqlite3_errcode(db)) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return kNavigateurOuvert;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH: return kLectureSeule;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return "base endommag\xE9" "e";
    default: return "erreur SQLite : " + Message(db);
  }
}

// The largest cookie database (or journal) a private copy is made of.
constexpr off_t kTailleMaxCopieCookies = 64 * 1024 * 1024;

// Opens a cookie database to copy it: empty `raison` when it may be copied, that is when it
// is a regular file that begins as an SQLite database and is no larger than a cookie store
// gets. The copy is made from the descriptor checked, so a file swapped or grown after the
// check is never copied whole.
struct SourceCopie {
  int fd = -1;
  std::string raison;
  ~SourceCopie() {
    if (fd >= 0) close(fd);
  }
};
void OuvrirPourCopie(const std::string& fichier, bool base, SourceCopie& s) {
  // Non-blocking: a pipe put in the file's place must not hang the read.
  s.fd = open(fichier.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (s.fd < 0) {
    s.raison = "fichier illisible";
    return;
  }
  struct stat st {};
  char entete[16] = {};
  const bool regulier = fstat(s.fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!regulier || (base && (pread(s.fd, entete, sizeof entete, 0) != sizeof entete ||
                             std::memcmp(entete, "SQLite format 3", sizeof entete) != 0)))
    s.raison = "ce n'est pas une base de cookies";
  else if (st.st_size > kTailleMaxCopieCookies)
    s.raison = "base de cookies trop grande";
}

// Copies at most kTailleMaxCopieCookies bytes of `fd` into a new private file.
bool CopierBorne(int fd, const std::string& cible) {
  const int out = open(cible.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (out < 0) return false;
  char tampon[65536];
  off_t total = 0, pos = 0;
  bool ok = true;
  for (;;) {
    const ssize_t n = pread(fd, tampon, sizeof tampon, pos);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    pos += n;
    total += n;
    if (total > kTailleMaxCopieCookies) {
      ok = false;
      break;
    }
    for (ssize_t fait = 0; ok && fait < n;) {
      const ssize_t w = write(out, tampon + fait, static_cast<size_t>(n - fait));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) ok = false;
      else fait += w;
    }
    if (!ok) break;
  }
  return close(out) == 0 && ok;
}

// SQLite's structure check of the whole file finds nothing wrong.
bool BaseSaine(sqlite3* db) {
  Requete q;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &q.st, nullptr) != SQLITE_OK) return false;
  if (sqlite3_step(q.st) != SQLITE_ROW) return false;
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q.st, 0));
  return t && std::string(t) == "ok";
}

// A stored value exactly as it is (type and bytes), to find its row again.
struct ValeurBrute {
  int type = SQLITE_NULL;
  std::string octets;
  sqlite3_int64 entier = 0;
  double reel = 0;

  static ValeurBrute De(sqlite3_stmt* st, int col) {
    ValeurBrute v;
    v.type = sqlite3_column_type(st, col);
    if (v.type == SQLITE_INTEGER) v.entier = sqlite3_column_int64(st, col);
    else if (v.type == SQLITE_FLOAT) v.reel = sqlite3_column_double(st, col);
    else if (v.type == SQLITE_BLOB) {
      const auto* b = static_cast<const char*>(sqlite3_column_blob(st, col));
      if (b) v.octets.assign(b, static_cast<size_t>(sqlite3_column_bytes(st, col)));
    } else if (v.type == SQLITE_TEXT) {
      v.octets = Texte(st, col);
    }
    return v;
  }
  void Lier(sqlite3_stmt* st, int i) const {
    switch (type) {
      case SQLITE_INTEGER: sqlite3_bind_int64(st, i, entier); break;
      case SQLITE_FLOAT: sqlite3_bind_double(st, i, reel); break;
      case SQLITE_BLOB: sqlite3_bind_blob(st, i, octets.data(), static_cast<int>(octets.size()), SQLITE_TRANSIENT); break;
      case SQLITE_TEXT: sqlite3_bind_text(st, i, octets.data(), static_cast<int>(octets.size()), SQLITE_TRANSIENT); break;
      default: sqlite3_bind_null(st, i);
    }
  }
  auto Cle() const { return std::make_tuple(type, octets, entier, reel); }
};

}  // namespace

bool VerrouActif(const std::string& fichier) {
  struct stat st;
  if (lstat(fichier.c_str(), &st) != 0) return false;
  if (S_ISLNK(st.st_mode)) {
    char cible[512];
    const ssize_t n = readlink(fichier.c_str(), cible, sizeof cible - 1);
    if (n <= 0) return false;
    const std::string t(cible, static_cast<size_t>(n));
    const size_t p = t.find_last_of("+-");
    return p != std::string::npos && ProcessusVivant(t.substr(p + 1));
  }
  if (!S_ISREG(st.st_mode)) return false;
  const int fd = open(fichier.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  // An open-file-description query also sees the process-owned locks of other processes
  // and of this one, so a test can hold the lock itself.
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  bool tenu = fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
  close(fd);
  return tenu;
}

SqliteCookieStore::SqliteCookieStore(SchemaCookies schema, std::string navigateur, std::string fichier,
                                     std::vector<std::string> verrous, bool horsDossierPersonnel)
    : m_schema(schema), m_navigateur(std::move(navigateur)), m_fichier(std::move(fichier)),
      m_verrous(std::move(verrous)), m_horsDossier(horsDossierPersonnel) {}

bool SqliteCookieStore::NavigateurActif() const {
  return std::any_of(m_verrous.begin(), m_verrous.end(), [](const std::string& v) { return VerrouActif(v); });
}

bool ICookieStore::LireHotes(const std::vector<std::string>& hotes, std::vector<EntreeCookie>& entrees,
                             std::string* erreur) {
  std::vector<EntreeCookie> toutes;
  if (!Lire(toutes, erreur)) return false;
  entrees.clear();
  for (EntreeCookie& e : toutes)
    if (std::find(hotes.begin(), hotes.end(), e.host) != hotes.end()) entrees.push_back(std::move(e));
  return true;
}

bool SqliteCookieStore::LireFichier(const std::string& fichier, const std::vector<std::string>* hotes,
                                    std::vector<EntreeCookie>& entrees, std::string* erreur) const {
  Connexion c;
  if (sqlite3_open_v2(fichier.c_str(), &c.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    if (erreur) *erreur = Message(c.db);
    return false;
  }
  const char* hote = m_schema == SchemaCookies::Firefox ? "host" : "host_key";
  std::string sql = m_schema == SchemaCookies::Firefox ? "SELECT host, path FROM moz_cookies"
                                                       : "SELECT host_key, path FROM cookies";
  // Each wanted host as stored with its leading dot, and without it unless it starts with a
  // dot itself (".x" stored reads as "x"), as bound values. The query only narrows the
  // rows: a host stored as NULL, a number or a blob is not text to compare, and a column
  // may compare without regard to case; the rows are then kept by the entry they show.
  std::vector<std::string> valeurs;
  if (hotes) {
    if (hotes->empty()) {
      entrees.clear();
      return true;
    }
    for (const std::string& h : *hotes) {
      if (h.empty() || h.front() != '.') valeurs.push_back(h);
      valeurs.push_back("." + h);
    }
    sql += std::string(" WHERE typeof(") + hote + ") <> 'text' OR " + hote + " IN (?";
    for (size_t i = 1; i < valeurs.size(); ++i) sql += ", ?";
    sql += ")";
  }
  Requete q;
  if (sqlite3_prepare_v2(c.db, sql.c_str(), -1, &q.st, nullptr) != SQLITE_OK) {
    if (erreur) *erreur = Message(c.db);
    return false;
  }
  for (size_t i = 0; i < valeurs.size(); ++i)
    sqlite3_bind_text(q.st, static_cast<int>(i + 1), valeurs[i].data(), static_cast<int>(valeurs[i].size()),
                      SQLITE_TRANSIENT);
  std::map<std::pair<std::string, std::string>, bool> vus;
  int rc;
  while ((rc = sqlite3_step(q.st)) == SQLITE_ROW) {
    EntreeCookie e = EntreeDeLigne(q.st, 0, 1);
    if (hotes && std::find(hotes->begin(), hotes->end(), e.host) == hotes->end()) continue;
    vus.emplace(std::make_pair(std::move(e.host), std::move(e.path)), true);
  }
  if (rc != SQLITE_DONE) {
    if (erreur) *erreur = Message(c.db);
    return false;
  }
  entrees.clear();
  entrees.reserve(vus.size());
  for (const auto& [cle, _] : vus) entrees.push_back({cle.first, cle.second});
  return true;
}

bool SqliteCookieStore::Lire(std::vector<EntreeCookie>& entrees, std::string* erreur) {
  return LireAvecCopie(nullptr, entrees, erreur);
}

bool SqliteCookieStore::LireHotes(const std::vector<std::string>& hotes, std::vector<EntreeCookie>& entrees,
                                  std::string* erreur) {
  return LireAvecCopie(&hotes, entrees, erreur);
}

bool SqliteCookieStore::LireAvecCopie(const std::vector<std::string>* hotes, std::vector<EntreeCookie>& entrees,
                                      std::string* erreur) {
  if (LireFichier(m_fichier, hotes, entrees, erreur)) return true;
  // Copied only when it is a database of a sane size: a large file of anything else would
  // be copied whole into the runtime folder at each read.
  SourceCopie base;
  OuvrirPourCopie(m_fichier, true, base);
  if (!base.raison.empty()) {
    if (erreur) *erreur = base.raison;
    return false;
  }
  // The browser may hold the database locked: read a private copy of it and its journal,
  // in a folder of its own inside the program's private temporary folder.
  const std::string prive = DossierTemporairePrive();
  if (prive.empty()) return false;
  std::string modele = prive + "/cookies-XXXXXX";
  const char* dossier = mkdtemp(modele.data());
  if (!dossier) return false;
  const fs::path copie = fs::path(dossier) / "cookies.sqlite";
  std::error_code ec;
  bool ok = CopierBorne(base.fd, copie.string());
  if (!ok && erreur) *erreur = "copie de la base impossible";
  // A journal that cannot be copied is left out: the copy reads as of the last checkpoint.
  if (ok && EstFichier(m_fichier + "-wal")) {
    SourceCopie journal;
    OuvrirPourCopie(m_fichier + "-wal", false, journal);
    if (journal.raison.empty() && !CopierBorne(journal.fd, copie.string() + "-wal"))
      fs::remove(copie.string() + "-wal", ec);
  }
  if (ok) ok = LireFichier(copie.string(), hotes, entrees, erreur);
  fs::remove_all(dossier, ec);
  return ok;
}

int SqliteCookieStore::Supprimer(const std::vector<EntreeCookie>& entrees, std::string* erreur) {
  if (NavigateurActif()) {
    if (erreur) *erreur = kNavigateurOuvert;
    return -1;
  }
  if (entrees.empty()) return 0;
  Connexion c;
  if (sqlite3_open_v2(m_fichier.c_str(), &c.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      sqlite3_db_readonly(c.db, "main") == 1) {
    if (erreur) *erreur = c.db && sqlite3_errcode(c.db) != SQLITE_OK ? RaisonEchecEcriture(c.db) : kLectureSeule;
    return -1;
  }
  sqlite3_busy_timeout(c.db, m_attenteMs);
  if (sqlite3_exec(c.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    if (erreur) *erreur = RaisonEchecEcriture(c.db);
    return -1;
  }
  // A damaged database is left as it is: deleting there can move or lose other rows.
  if (!BaseSaine(c.db)) {
    if (erreur) *erreur = "base endommag\xE9" "e";
    sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
    return -1;
  }
  // The rows are found by the entry they are listed under, then deleted by their stored
  // host and path compared exactly (same type, same bytes): a row whose host is NULL, a
  // number or a blob goes with its entry, and no row listed under another entry goes.
  const bool firefox = m_schema == SchemaCookies::Firefox;
  const char* hote = firefox ? "host" : "host_key";
  const std::set<std::pair<std::string, std::string>> voulues = [&] {
    std::set<std::pair<std::string, std::string>> v;
    for (const EntreeCookie& e : entrees) v.emplace(e.host, e.path);
    return v;
  }();
  struct Ligne {
    ValeurBrute hote, chemin;
    std::string texteHote;  // as stored, leading dot included
    std::pair<std::string, std::string> entree;
  };
  std::map<std::pair<decltype(ValeurBrute().Cle()), decltype(ValeurBrute().Cle())>, Ligne> lignes;
  bool ok;
  {
    Requete q;
    ok = sqlite3_prepare_v2(c.db, firefox ? "SELECT host, path FROM moz_cookies" : "SELECT host_key, path FROM cookies",
                            -1, &q.st, nullptr) == SQLITE_OK;
    int rc = SQLITE_DONE;
    while (ok && (rc = sqlite3_step(q.st)) == SQLITE_ROW) {
      // The stored values first: reading a column as text may change the type it reports.
      ValeurBrute h = ValeurBrute::De(q.st, 0), p = ValeurBrute::De(q.st, 1);
      EntreeCookie e = EntreeDeLigne(q.st, 0, 1);
      if (!voulues.count({e.host, e.path})) continue;
      Ligne l{std::move(h), std::move(p), Texte(q.st, 0), {std::move(e.host), std::move(e.path)}};
      lignes.emplace(std::make_pair(l.hote.Cle(), l.chemin.Cle()), std::move(l));
    }
    ok = ok && rc == SQLITE_DONE;
  }
  std::set<std::pair<std::string, std::string>> faites;
  {
    Requete q;
    // The stored values for the index; their texts as well, since 1 and 1.0, or -0.0 and
    // 0.0, are equal values that read as different entries.
    const std::string sql = std::string("DELETE FROM ") + (firefox ? "moz_cookies" : "cookies") + " WHERE " + hote +
                            " IS ?1 COLLATE BINARY AND path IS ?2 COLLATE BINARY AND ifnull(CAST(" + hote +
                            " AS TEXT), '') = ?3 COLLATE BINARY AND ifnull(CAST(path AS TEXT), '') = ?4 COLLATE BINARY";
    ok = ok && sqlite3_prepare_v2(c.db, sql.c_str(), -1, &q.st, nullptr) == SQLITE_OK;
    for (auto it = lignes.begin(); ok && it != lignes.end(); ++it) {
      sqlite3_reset(q.st);
      it->second.hote.Lier(q.st, 1);
      it->second.chemin.Lier(q.st, 2);
      sqlite3_bind_text(q.st, 3, it->second.texteHote.data(), static_cast<int>(it->second.texteHote.size()),
                        SQLITE_TRANSIENT);
      sqlite3_bind_text(q.st, 4, it->second.entree.second.data(), static_cast<int>(it->second.entree.second.size()),
                        SQLITE_TRANSIENT);
      ok = sqlite3_step(q.st) == SQLITE_DONE;
      if (ok && sqlite3_changes(c.db) > 0) faites.insert(it->second.entree);
    }
  }
  const int n = static_cast<int>(faites.size());
  if (ok) ok = sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) {
    if (erreur) *erreur = RaisonEchecEcriture(c.db);
    sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
    return -1;
  }
  return n;
}

std::vector<std::unique_ptr<ICookieStore>> TrouverMagasinsCookies(const std::string& home) {
  std::vector<std::unique_ptr<ICookieStore>> r;
  const fs::path h(home);
  std::error_code ec;
  const fs::path homeReel = h.is_absolute() ? fs::canonical(h, ec) : fs::path();
  if (homeReel.empty() || ec) return r;
  // Firefox made its profiles in ~/.mozilla/firefox, and makes new ones in the settings
  // folder ($XDG_CONFIG_HOME, ~/.config when unset or not absolute); snap and flatpak have
  // both forms in their own trees. One profile reached from two of them (a link, both
  // profiles.ini naming it) is one store.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const fs::path config = xdg && xdg[0] == '/' ? fs::path(xdg) : h / ".config";
  std::set<fs::path> vus;
  for (const fs::path& base : {h / ".mozilla/firefox", config / "mozilla/firefox",
                               h / "snap/firefox/common/.mozilla/firefox",
                               h / "snap/firefox/common/.config/mozilla/firefox",
                               h / ".var/app/org.mozilla.firefox/.mozilla/firefox",
                               h / ".var/app/org.mozilla.firefox/config/mozilla/firefox"}) {
    for (const fs::path& profil : ProfilsFirefox(base)) {
      const fs::path f = profil / "cookies.sqlite";
      if (!EstFichier(f)) continue;
      const fs::path reel = fs::canonical(f, ec);
      if (!vus.insert(ec ? f.lexically_normal() : reel).second) continue;
      r.push_back(std::make_unique<SqliteCookieStore>(
          SchemaCookies::Firefox, "Firefox", f.string(),
          std::vector<std::string>{(profil / "lock").string(), (profil / ".parentlock").string()},
          !DansDossier(profil, homeReel)));
    }
  }
  struct Chromium {
    const char* dossier;
    const char* nom;
  };
  for (const Chromium& b : {Chromium{".config/chromium", "Chromium"}, Chromium{".config/google-chrome", "Google Chrome"},
                            Chromium{"snap/chromium/common/chromium", "Chromium"},
                            Chromium{".var/app/org.chromium.Chromium/config/chromium", "Chromium"},
                            Chromium{".var/app/com.google.Chrome/config/google-chrome", "Google Chrome"}}) {
    const fs::path racine = h / b.dossier;
    for (const fs::path& profil : SousDossiers(racine)) {
      fs::path f = profil / "Network" / "Cookies";
      if (!EstFichier(f)) f = profil / "Cookies";
      if (!EstFichier(f)) continue;
      r.push_back(std::make_unique<SqliteCookieStore>(SchemaCookies::Chromium, b.nom, f.string(),
                                                      std::vector<std::string>{(racine / "SingletonLock").string()},
                                                      !DansDossier(f.parent_path(), homeReel)));
    }
  }
  return r;
}

std::string NomUtilisateurSession() {
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
  if (const char* u = std::getenv("USER"); u && *u) return u;
  return "user";
}

std::string DossierPersonnel() {
  // $HOME is not trusted: a program started with HOME=/ (or any other folder) would have
  // the cleaner delete there. RIVAX_HOME lets the tests give a home of their own.
  std::string home;
  if (const char* h = std::getenv("RIVAX_HOME"); h && *h) {
    home = h;
  } else {
    long taille = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> tampon(taille > 0 ? static_cast<size_t>(taille) : 16384);
    passwd pw{};
    passwd* trouve = nullptr;
    while (getpwuid_r(getuid(), &pw, tampon.data(), tampon.size(), &trouve) == ERANGE && tampon.size() < (1u << 20))
      tampon.resize(tampon.size() * 2);
    if (trouve != nullptr && trouve->pw_dir != nullptr) home = trouve->pw_dir;
  }
  const std::filesystem::path p = std::filesystem::path(home).lexically_normal();
  if (!p.is_absolute() || p == p.root_path()) return {};
  return home;
}

}  // namespace rivax
