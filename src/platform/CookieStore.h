#pragma once
// The browsers' own cookie stores, read and cleaned in place: Firefox's cookies.sqlite of
// each profile named in a profiles.ini (~/.mozilla/firefox and the settings folder's
// mozilla/firefox, each also in its snap and flatpak form) and the Cookies
// database of each Chromium or Google Chrome profile (in the profile or its Network/).
//
// A cookie entry is the rows of one store that share a host (its leading dot dropped)
// and a path. Reading never writes: the database is opened read-only, or a private copy
// is read when the browser holds it locked. Deleting happens in one transaction per
// store and is refused while the store's browser runs or another connection writes.
// Every value reaches SQLite as a bound parameter. Paths are native (UTF-8).
#include <memory>
#include <string>
#include <vector>

namespace rivax {

struct EntreeCookie {
  std::string host;  // without its leading dot
  std::string path;
  bool operator==(const EntreeCookie&) const = default;
};

class ICookieStore {
 public:
  virtual ~ICookieStore() = default;
  // "Firefox", "Chromium" or "Google Chrome": the browser to close.
  virtual std::string Navigateur() const = 0;
  // The store's file, for the log.
  virtual std::string Fichier() const = 0;
  // The store lies outside the home folder it was found from (a profile path that is
  // absolute or leads out of it, a link to elsewhere): it is read like any other, but the
  // cleaner deletes there only when the user says so.
  virtual bool HorsDossierPersonnel() const { return false; }
  // The browser runs on this profile: a lock naming a live process, or a held lock file.
  virtual bool NavigateurActif() const = 0;
  // The entries, sorted by host then path. False (and `erreur`) when unreadable.
  virtual bool Lire(std::vector<EntreeCookie>& entrees, std::string* erreur) = 0;
  // The entries whose host (without its leading dot) is one of `hotes`, sorted likewise:
  // the site check asks only for an address's host and its parent domains.
  virtual bool LireHotes(const std::vector<std::string>& hotes, std::vector<EntreeCookie>& entrees,
                         std::string* erreur);
  // Deletes the rows of the entries in one transaction. Returns how many entries had rows
  // deleted, or -1 when nothing was written (browser running, database busy, failure).
  virtual int Supprimer(const std::vector<EntreeCookie>& entrees, std::string* erreur) = 0;
};

// The reason a deletion gives when the browser holds its store (running, or its lock held);
// any other reason is a fault of the file itself, said in words for the user.
inline constexpr const char* kNavigateurOuvert = "navigateur ouvert";

enum class SchemaCookies { Firefox, Chromium };

class SqliteCookieStore : public ICookieStore {
 public:
  // `verrous`: files whose lock says the browser runs (Firefox's profile "lock" and
  // ".parentlock", Chromium's "SingletonLock" of its user data folder).
  SqliteCookieStore(SchemaCookies schema, std::string navigateur, std::string fichier,
                    std::vector<std::string> verrous, bool horsDossierPersonnel = false);

  std::string Navigateur() const override { return m_navigateur; }
  std::string Fichier() const override { return m_fichier; }
  bool HorsDossierPersonnel() const override { return m_horsDossier; }
  bool NavigateurActif() const override;
  bool Lire(std::vector<EntreeCookie>& entrees, std::string* erreur) override;
  bool LireHotes(const std::vector<std::string>& hotes, std::vector<EntreeCookie>& entrees,
                 std::string* erreur) override;
  int Supprimer(const std::vector<EntreeCookie>& entrees, std::string* erreur) override;

  // How long a deletion waits for another connection's write lock (ms).
  void SetAttenteVerrou(int ms) { m_attenteMs = ms; }

 private:
  // All entries, or only those of `hotes` when it is given.
  bool LireFichier(const std::string& fichier, const std::vector<std::string>* hotes,
                   std::vector<EntreeCookie>& entrees, std::string* erreur) const;
  bool LireAvecCopie(const std::vector<std::string>* hotes, std::vector<EntreeCookie>& entrees, std::string* erreur);

  SchemaCookies m_schema;
  std::string m_navigateur;
  std::string m_fichier;
  std::vector<std::string> m_verrous;
  bool m_horsDossier;
  int m_attenteMs = 200;
};

// Every cookie store the browsers below the home folder (and $XDG_CONFIG_HOME) name, in a
// stable order, each one once; each one whose real folder is not inside the real home
// folder is marked so. None when `home` is not an absolute folder.
std::vector<std::unique_ptr<ICookieStore>> TrouverMagasinsCookies(const std::string& home);

// A lock file naming a live process: a symbolic link whose target ends with the process id
// ("host:+pid" for Firefox, "host-pid" for Chromium), or a regular file another process
// holds a POSIX lock on.
bool VerrouActif(const std::string& fichier);

// The login name of the current user (for cookie names).
std::string NomUtilisateurSession();
// The user's home folder from the password database (RIVAX_HOME in tests); empty when it
// is not an absolute folder or is the root of the disk. $HOME is not read.
std::string DossierPersonnel();

}  // namespace rivax
