#include "platform/CookieStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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
                                     std::vector<std::string> verrous)
    : m_schema(schema), m_navigateur(std::move(navigateur)), m_fichier(std::move(fichier)),
      m_verrous(std::move(verrous)) {}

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
  std::string sql = m_schema == SchemaCookies::Firefox ? "SELECT host, path FROM moz_cookies"
                                                       : "SELECT host_key, path FROM cookies";
  // Each wanted host with and without its leading dot, as bound values.
  std::vector<std::string> valeurs;
  if (hotes) {
    for (const std::string& h : *hotes) {
      valeurs.push_back(h);
      valeurs.push_back("." + h);
    }
    if (valeurs.empty()) {
      entrees.clear();
      return true;
    }
    sql += m_schema == SchemaCookies::Firefox ? " WHERE host IN (?" : " WHERE host_key IN (?";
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
    const auto texte = [&](int col) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q.st, col));
      return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(q.st, col))) : std::string();
    };
    vus.emplace(std::make_pair(SansPointInitial(texte(0)), texte(1)), true);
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
  // The browser may hold the database locked: read a private copy of it and its journal.
  char modele[] = "/tmp/rivax-cookies.XXXXXX";
  const char* dossier = mkdtemp(modele);
  if (!dossier) return false;
  const fs::path copie = fs::path(dossier) / "cookies.sqlite";
  std::error_code ec;
  bool ok = fs::copy_file(m_fichier, copie, ec);
  if (ok && EstFichier(m_fichier + "-wal")) fs::copy_file(m_fichier + "-wal", copie.string() + "-wal", ec);
  if (ok) ok = LireFichier(copie.string(), hotes, entrees, erreur);
  fs::remove_all(dossier, ec);
  return ok;
}

int SqliteCookieStore::Supprimer(const std::vector<EntreeCookie>& entrees, std::string* erreur) {
  if (NavigateurActif()) {
    if (erreur) *erreur = "navigateur ouvert";
    return -1;
  }
  if (entrees.empty()) return 0;
  Connexion c;
  if (sqlite3_open_v2(m_fichier.c_str(), &c.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    if (erreur) *erreur = Message(c.db);
    return -1;
  }
  sqlite3_busy_timeout(c.db, m_attenteMs);
  if (sqlite3_exec(c.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    if (erreur) *erreur = Message(c.db);
    return -1;
  }
  const char* sql = m_schema == SchemaCookies::Firefox
                        ? "DELETE FROM moz_cookies WHERE (host = ?1 OR host = ?2) AND path = ?3"
                        : "DELETE FROM cookies WHERE (host_key = ?1 OR host_key = ?2) AND path = ?3";
  int n = 0;
  bool ok;
  {
    Requete q;
    ok = sqlite3_prepare_v2(c.db, sql, -1, &q.st, nullptr) == SQLITE_OK;
    for (size_t i = 0; ok && i < entrees.size(); ++i) {
      const std::string avecPoint = "." + entrees[i].host;
      sqlite3_reset(q.st);
      sqlite3_bind_text(q.st, 1, entrees[i].host.data(), static_cast<int>(entrees[i].host.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(q.st, 2, avecPoint.data(), static_cast<int>(avecPoint.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(q.st, 3, entrees[i].path.data(), static_cast<int>(entrees[i].path.size()), SQLITE_TRANSIENT);
      ok = sqlite3_step(q.st) == SQLITE_DONE;
      if (ok && sqlite3_changes(c.db) > 0) ++n;
    }
  }
  if (ok) ok = sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) {
    if (erreur) *erreur = Message(c.db);
    sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
    return -1;
  }
  return n;
}

std::vector<std::unique_ptr<ICookieStore>> TrouverMagasinsCookies(const std::string& home) {
  std::vector<std::unique_ptr<ICookieStore>> r;
  const fs::path h(home);
  for (const char* base : {".mozilla/firefox", "snap/firefox/common/.mozilla/firefox",
                           ".var/app/org.mozilla.firefox/.mozilla/firefox"}) {
    for (const fs::path& profil : ProfilsFirefox(h / base)) {
      const fs::path f = profil / "cookies.sqlite";
      if (!EstFichier(f)) continue;
      r.push_back(std::make_unique<SqliteCookieStore>(
          SchemaCookies::Firefox, "Firefox", f.string(),
          std::vector<std::string>{(profil / "lock").string(), (profil / ".parentlock").string()}));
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
                                                      std::vector<std::string>{(racine / "SingletonLock").string()}));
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
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

}  // namespace rivax
