// The browsers' cookie stores as the cleaner meets them: found in their usual places,
// grouped by host and path, exactly the asked rows deleted, and nothing written while the
// browser runs or another connection writes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/Chemins.h"
#include "platform/CookieStore.h"
#include "platform/FichiersPrives.h"
#include "support/MagasinsCookies.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using rivax::EntreeCookie;
using testsupport::SchemaTest;

namespace rivax {
void PrintTo(const EntreeCookie& e, std::ostream* os) { *os << '{' << e.host << ", " << e.path << '}'; }
}  // namespace rivax

namespace {

std::vector<EntreeCookie> Lire(rivax::ICookieStore& s) {
  std::vector<EntreeCookie> e;
  std::string erreur;
  EXPECT_TRUE(s.Lire(e, &erreur)) << erreur;
  return e;
}

// A process id that no longer runs.
pid_t PidMort() {
  const pid_t p = fork();
  if (p == 0) _exit(0);
  waitpid(p, nullptr, 0);
  return p;
}

}  // namespace

TEST(CookieStore, FindsEveryProfileInItsUsualPlacesAndGroupsRowsByHostAndPath) {
  testsupport::TempDir home;
  const std::string ff = testsupport::CreerProfilFirefox(home.Path(), "abcd.default-release");
  const std::string ffSnap = testsupport::CreerProfilFirefox(home.Path(), "snap.default", true,
                                                             "snap/firefox/common/.mozilla/firefox");
  const std::string chromium = testsupport::CreerProfilChromium(home.Path(), "Default", true);
  const std::string chrome = testsupport::CreerProfilChromium(home.Path(), "Profile 1", false, ".config/google-chrome");
  // A profile folder the ini does not name, and a Chromium folder without a database.
  fs::create_directories(home.File(".mozilla/firefox/stray"));
  testsupport::WriteFile(home.File(".mozilla/firefox/stray/cookies.sqlite"), "");
  fs::create_directories(home.File(".config/chromium/System Profile"));

  testsupport::AjouterCookie(ff, SchemaTest::FirefoxActuel, ".example.com", "/", "a");
  testsupport::AjouterCookie(ff, SchemaTest::FirefoxActuel, "example.com", "/", "b");
  testsupport::AjouterCookie(ff, SchemaTest::FirefoxActuel, "example.com", "/jeu", "a");
  testsupport::AjouterCookie(ff, SchemaTest::FirefoxActuel, "ads.net", "/", "a");
  testsupport::AjouterCookie(ffSnap, SchemaTest::FirefoxAncien, ".old.fr", "/", "a");
  testsupport::AjouterCookie(chromium, SchemaTest::Chromium, ".site.com", "/", "a");
  testsupport::AjouterCookie(chrome, SchemaTest::Chromium, "chrome.com", "/x", "a");

  auto stores = rivax::TrouverMagasinsCookies(home.Path());
  ASSERT_EQ(stores.size(), 4u);
  EXPECT_EQ(stores[0]->Fichier(), ff);
  EXPECT_EQ(stores[0]->Navigateur(), "Firefox");
  EXPECT_EQ(stores[1]->Fichier(), ffSnap);
  EXPECT_EQ(stores[2]->Fichier(), chromium);
  EXPECT_EQ(stores[2]->Navigateur(), "Chromium");
  EXPECT_EQ(stores[3]->Fichier(), chrome);
  EXPECT_EQ(stores[3]->Navigateur(), "Google Chrome");

  EXPECT_EQ(Lire(*stores[0]),
            (std::vector<EntreeCookie>{{"ads.net", "/"}, {"example.com", "/"}, {"example.com", "/jeu"}}));
  EXPECT_EQ(Lire(*stores[1]), (std::vector<EntreeCookie>{{"old.fr", "/"}}));
  EXPECT_EQ(Lire(*stores[2]), (std::vector<EntreeCookie>{{"site.com", "/"}}));
  EXPECT_EQ(Lire(*stores[3]), (std::vector<EntreeCookie>{{"chrome.com", "/x"}}));
}

// Every store is listed, but one whose real folder is not inside the real home folder is
// marked: an absolute profile path elsewhere, a relative one that leads out, a link.
TEST(CookieStore, AStoreOutsideTheHomeFolderIsListedAndMarked) {
  testsupport::TempDir home, ailleurs;
  const std::string dedans = testsupport::CreerProfilFirefox(home.Path(), "dedans");
  const std::string absoluDedans = testsupport::CreerProfilFirefox(home.Path(), "absolu", false, "profils");
  const std::string absoluDehors = testsupport::CreerProfilFirefox(ailleurs.Path(), "absolu");
  const std::string relatifDehors = testsupport::CreerProfilFirefox(ailleurs.Path(), "relatif");
  const std::string lien = testsupport::CreerProfilFirefox(ailleurs.Path(), "lien");
  fs::create_symlink(fs::path(lien).parent_path(), home.File(".mozilla/firefox/lien"));
  const fs::path aRelatif = fs::relative(fs::path(relatifDehors).parent_path(), home.File(".mozilla/firefox"));
  ASSERT_EQ(aRelatif.begin()->string(), "..");
  {
    std::ofstream ini(home.File(".mozilla/firefox/profiles.ini"), std::ios::app);
    ini << "[Profile7]\nIsRelative=0\nPath=" << fs::path(absoluDedans).parent_path().string() << "\n\n"
        << "[Profile8]\nIsRelative=0\nPath=" << fs::path(absoluDehors).parent_path().string() << "\n\n"
        << "[Profile9]\nIsRelative=1\nPath=" << aRelatif.string() << "\n\n"
        << "[Profile10]\nIsRelative=1\nPath=lien\n\n";
  }
  const std::vector<std::pair<std::string, bool>> attendus = {
      {dedans, false}, {absoluDedans, false}, {absoluDehors, true}, {relatifDehors, true},
      {home.File(".mozilla/firefox/lien/cookies.sqlite"), true}};
  auto stores = rivax::TrouverMagasinsCookies(home.Path());
  ASSERT_EQ(stores.size(), attendus.size());
  for (size_t i = 0; i < stores.size(); ++i) {
    EXPECT_EQ(fs::weakly_canonical(stores[i]->Fichier()), fs::weakly_canonical(attendus[i].first)) << i;
    EXPECT_EQ(stores[i]->HorsDossierPersonnel(), attendus[i].second) << stores[i]->Fichier();
  }
  // The home folder reached through a link is the same home.
  testsupport::TempDir liens;
  fs::create_symlink(home.Path(), liens.File("maison"));
  auto parLien = rivax::TrouverMagasinsCookies(liens.File("maison"));
  ASSERT_EQ(parLien.size(), attendus.size());
  EXPECT_FALSE(parLien[0]->HorsDossierPersonnel());
  // A home that is no absolute folder finds nothing (never the current folder's browsers).
  for (const std::string& h : {std::string(), std::string("relatif"), home.File("absent")})
    EXPECT_TRUE(rivax::TrouverMagasinsCookies(h).empty()) << h;
}

namespace {

// $XDG_CONFIG_HOME as a test sets it, given back as it was (the headless tests share a process).
struct ConfigXdg {
  std::string avant;
  bool defini;
  explicit ConfigXdg(const char* valeur) {
    const char* v = std::getenv("XDG_CONFIG_HOME");
    defini = v != nullptr;
    if (v) avant = v;
    if (valeur) setenv("XDG_CONFIG_HOME", valeur, 1);
    else unsetenv("XDG_CONFIG_HOME");
  }
  ~ConfigXdg() {
    if (defini) setenv("XDG_CONFIG_HOME", avant.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
  }
};

std::vector<std::string> Fichiers(const std::vector<std::unique_ptr<rivax::ICookieStore>>& stores) {
  std::vector<std::string> r;
  for (const auto& s : stores) r.push_back(fs::weakly_canonical(s->Fichier()).string());
  return r;
}

}  // namespace

// Firefox makes new profiles in the settings folder: there, and in its snap and flatpak
// forms, they are found beside the older ones.
TEST(CookieStore, FindsTheProfilesFirefoxMakesInTheSettingsFolder) {
  testsupport::TempDir home;
  const std::string ancien = testsupport::CreerProfilFirefox(home.Path(), "a.default");
  const std::string xdg = testsupport::CreerProfilFirefox(home.Path(), "x.default-esr", false, ".config/mozilla/firefox");
  const std::string snap =
      testsupport::CreerProfilFirefox(home.Path(), "s.default", false, "snap/firefox/common/.config/mozilla/firefox");
  const std::string flatpak = testsupport::CreerProfilFirefox(home.Path(), "f.default", false,
                                                              ".var/app/org.mozilla.firefox/config/mozilla/firefox");
  testsupport::AjouterCookie(xdg, SchemaTest::FirefoxActuel, ".jeu.fr", "/");
  const std::string autre = testsupport::CreerProfilFirefox(home.Path(), "autre", false, "conf/mozilla/firefox");
  const auto canon = [](const std::string& f) { return fs::weakly_canonical(f).string(); };
  {
    ConfigXdg sans(nullptr);  // unset: ~/.config
    auto stores = rivax::TrouverMagasinsCookies(home.Path());
    EXPECT_EQ(Fichiers(stores), (std::vector<std::string>{canon(ancien), canon(xdg), canon(snap), canon(flatpak)}));
    ASSERT_EQ(stores.size(), 4u);
    EXPECT_EQ(Lire(*stores[1]), (std::vector<EntreeCookie>{{"jeu.fr", "/"}}));
    EXPECT_FALSE(stores[1]->HorsDossierPersonnel());
  }
  {
    ConfigXdg relatif("conf");  // not absolute: ignored, as Firefox does
    EXPECT_EQ(Fichiers(rivax::TrouverMagasinsCookies(home.Path())),
              (std::vector<std::string>{canon(ancien), canon(xdg), canon(snap), canon(flatpak)}));
  }
  {
    const std::string conf = home.File("conf");
    ConfigXdg absolu(conf.c_str());  // the settings folder named: ~/.config is not Firefox's then
    EXPECT_EQ(Fichiers(rivax::TrouverMagasinsCookies(home.Path())),
              (std::vector<std::string>{canon(ancien), canon(autre), canon(snap), canon(flatpak)}));
  }
}

// The same profile reached from both folders is one store: the older folder a link to the
// newer one, or both profiles.ini naming one profile.
TEST(CookieStore, AProfileReachedFromBothFoldersIsOneStore) {
  ConfigXdg sans(nullptr);
  {
    testsupport::TempDir home;
    const std::string xdg = testsupport::CreerProfilFirefox(home.Path(), "x.default", false, ".config/mozilla/firefox");
    fs::create_directories(home.File(".mozilla"));
    fs::create_symlink(home.File(".config/mozilla/firefox"), home.File(".mozilla/firefox"));
    EXPECT_EQ(Fichiers(rivax::TrouverMagasinsCookies(home.Path())),
              (std::vector<std::string>{fs::weakly_canonical(xdg).string()}));
  }
  {
    testsupport::TempDir home;
    const std::string ancien = testsupport::CreerProfilFirefox(home.Path(), "a.default");
    const std::string xdg = testsupport::CreerProfilFirefox(home.Path(), "x.default", false, ".config/mozilla/firefox");
    {
      std::ofstream ini(home.File(".config/mozilla/firefox/profiles.ini"), std::ios::app);
      ini << "[Profile9]\nIsRelative=0\nPath=" << fs::path(ancien).parent_path().string() << "\n\n"
          << "[Profile10]\nIsRelative=1\nPath=../../../.mozilla/firefox/a.default\n\n";
    }
    EXPECT_EQ(Fichiers(rivax::TrouverMagasinsCookies(home.Path())),
              (std::vector<std::string>{fs::weakly_canonical(ancien).string(), fs::weakly_canonical(xdg).string()}));
  }
}

TEST(CookieStore, DeletesExactlyTheRowsOfTheEntriesAndLeavesTheRestByteForByte) {
  // A host holding a quote and a percent sign guards against SQL built from text and
  // against a LIKE pattern.
  for (SchemaTest schema : {SchemaTest::FirefoxActuel, SchemaTest::FirefoxAncien, SchemaTest::Chromium}) {
    SCOPED_TRACE(static_cast<int>(schema));
    testsupport::TempDir home;
    const std::string db = schema == SchemaTest::Chromium
                               ? testsupport::CreerProfilChromium(home.Path())
                               : testsupport::CreerProfilFirefox(home.Path(), "p", schema == SchemaTest::FirefoxAncien);
    testsupport::AjouterCookie(db, schema, "o'k%.com", "/", "a");
    testsupport::AjouterCookie(db, schema, ".o'k%.com", "/", "b");
    testsupport::AjouterCookie(db, schema, "oXk1.com", "/", "a");       // what '%' or '_' would match
    testsupport::AjouterCookie(db, schema, "o'k%.com", "/autre", "a");  // same host, other path
    testsupport::AjouterCookie(db, schema, "sub.o'k%.com", "/", "a");  // a sub-domain is its own entry
    const auto avant = testsupport::LignesCookies(db, schema);

    auto stores = rivax::TrouverMagasinsCookies(home.Path());
    ASSERT_EQ(stores.size(), 1u);
    std::string erreur;
    // The site check's read: the asked hosts alone, dot or not, no pattern matching.
    std::vector<EntreeCookie> hotes;
    ASSERT_TRUE(stores[0]->LireHotes({"o'k%.com", "absent.com"}, hotes, &erreur)) << erreur;
    EXPECT_EQ(hotes, (std::vector<EntreeCookie>{{"o'k%.com", "/"}, {"o'k%.com", "/autre"}}));
    EXPECT_EQ(stores[0]->Supprimer({{"o'k%.com", "/"}, {"absent.com", "/"}}, &erreur), 1) << erreur;
    const auto apres = testsupport::LignesCookies(db, schema);
    EXPECT_EQ(apres, (std::vector<std::string>{avant[2], avant[3], avant[4]}));
  }
}

// A store written by another program, or damaged, may hold a host or a path that is NULL,
// a blob, or a host with two leading dots: each row is listed under one entry, the site
// check finds it by that entry's host, and deleting that entry removes its rows and no other.
TEST(CookieStore, EveryRowIsListedUnderOneEntryThatFindsAndDeletesExactlyIt) {
  const std::vector<EntreeCookie> toutes = {
      {"", "/"}, {".a.fr", "/"}, {"a.fr", "/"}, {"a.fr", "/x"}, {"blob.fr", "/"}, {"site.fr", ""}};
  const auto creer = [](const testsupport::TempDir& home) {
    const std::string db = testsupport::CreerProfilFirefox(home.Path(), "p");
    sqlite3* c = nullptr;
    EXPECT_EQ(sqlite3_open(db.c_str(), &c), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(c,
                           "INSERT INTO moz_cookies(host, path) VALUES (NULL, '/'), ('.', '/'), ('site.fr', NULL), "
                           "(x'626c6f622e6672', '/'), ('.a.fr', '/'), ('..a.fr', '/'), ('a.fr', '/x');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(c);
  };
  {
    testsupport::TempDir home;
    creer(home);
    auto stores = rivax::TrouverMagasinsCookies(home.Path());
    ASSERT_EQ(stores.size(), 1u);
    EXPECT_EQ(Lire(*stores[0]), toutes);
    std::vector<EntreeCookie> trouvees;
    std::string erreur;
    ASSERT_TRUE(stores[0]->LireHotes({".a.fr", "blob.fr"}, trouvees, &erreur)) << erreur;
    EXPECT_EQ(trouvees, (std::vector<EntreeCookie>{{".a.fr", "/"}, {"blob.fr", "/"}}));
  }
  for (const EntreeCookie& entree : toutes) {
    SCOPED_TRACE(entree.host + " " + entree.path);
    testsupport::TempDir home;
    creer(home);
    auto stores = rivax::TrouverMagasinsCookies(home.Path());
    ASSERT_EQ(stores.size(), 1u);
    std::string erreur;
    EXPECT_EQ(stores[0]->Supprimer({entree}, &erreur), 1) << erreur;
    std::vector<EntreeCookie> restantes = toutes;
    restantes.erase(std::find(restantes.begin(), restantes.end(), entree));
    EXPECT_EQ(Lire(*stores[0]), restantes);
  }
}

// A database the browser holds locked is read through a copy that holds the user's
// cookies: it goes to the program's private temporary folder, under $TMPDIR, not to /tmp.
TEST(CookieStore, TheCopyOfALockedDatabaseGoesToThePrivateTemporaryFolder) {
  testsupport::TempDir home, temporaire;
  const std::string db = testsupport::CreerProfilFirefox(home.Path(), "p");
  testsupport::AjouterCookie(db, SchemaTest::FirefoxActuel, "site.com", "/");
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  const char* tmp = std::getenv("TMPDIR");
  const std::string xdgAvant = xdg ? xdg : "", tmpAvant = tmp ? tmp : "";
  unsetenv("XDG_RUNTIME_DIR");
  setenv("TMPDIR", temporaire.Path().c_str(), 1);
  rivax::SupprimerDossierTemporairePrive();

  sqlite3* autre = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &autre), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(autre, "BEGIN EXCLUSIVE; DELETE FROM moz_cookies WHERE host = 'rien';", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  auto stores = rivax::TrouverMagasinsCookies(home.Path());
  ASSERT_EQ(stores.size(), 1u);
  EXPECT_EQ(Lire(*stores[0]), (std::vector<EntreeCookie>{{"site.com", "/"}}));
  sqlite3_exec(autre, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(autre);

  // The private folder was made for the copy, and the copy is gone from it.
  std::vector<fs::path> dossiers;
  for (const auto& e : fs::directory_iterator(temporaire.Path())) dossiers.push_back(e.path());
  ASSERT_EQ(dossiers.size(), 1u);
  EXPECT_EQ(dossiers[0].filename().string().rfind("rivax-", 0), 0u);
  EXPECT_TRUE(fs::is_empty(dossiers[0]));

  rivax::SupprimerDossierTemporairePrive();
  if (!xdgAvant.empty()) setenv("XDG_RUNTIME_DIR", xdgAvant.c_str(), 1);
  if (tmpAvant.empty()) unsetenv("TMPDIR");
  else setenv("TMPDIR", tmpAvant.c_str(), 1);
}

TEST(CookieStore, ARunningBrowserOrAnotherWriterLeavesTheStoreUntouchedButReadable) {
  struct Cas {
    const char* nom;
    SchemaTest schema;
    std::function<void(const fs::path& profil, const fs::path& racine)> verrouiller;
    bool actif;
  };
  const std::string vivant = std::to_string(getpid()), mort = std::to_string(PidMort());
  std::vector<Cas> cas = {
      {"Firefox lock of a live process", SchemaTest::FirefoxActuel,
       [&](const fs::path& p, const fs::path&) { fs::create_symlink("127.0.1.1:+" + vivant, p / "lock"); }, true},
      {"Firefox lock left by a dead process", SchemaTest::FirefoxActuel,
       [&](const fs::path& p, const fs::path&) { fs::create_symlink("127.0.1.1:+" + mort, p / "lock"); }, false},
      {"Chromium SingletonLock of a live process", SchemaTest::Chromium,
       [&](const fs::path&, const fs::path& r) { fs::create_symlink("hote-" + vivant, r / "SingletonLock"); }, true},
      {"Chromium SingletonLock left behind", SchemaTest::Chromium,
       [&](const fs::path&, const fs::path& r) { fs::create_symlink("hote-" + mort, r / "SingletonLock"); }, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    testsupport::TempDir home;
    const std::string db = c.schema == SchemaTest::Chromium ? testsupport::CreerProfilChromium(home.Path())
                                                             : testsupport::CreerProfilFirefox(home.Path(), "p");
    testsupport::AjouterCookie(db, c.schema, "site.com", "/");
    const fs::path profil = fs::path(db).parent_path();
    c.verrouiller(profil, home.File(".config/chromium"));
    auto stores = rivax::TrouverMagasinsCookies(home.Path());
    ASSERT_EQ(stores.size(), 1u);
    EXPECT_EQ(stores[0]->NavigateurActif(), c.actif);
    EXPECT_EQ(Lire(*stores[0]).size(), 1u);
    EXPECT_EQ(stores[0]->Supprimer({{"site.com", "/"}}, nullptr), c.actif ? -1 : 1);
    EXPECT_EQ(testsupport::LignesCookies(db, c.schema).size(), c.actif ? 1u : 0u);
  }
}

TEST(CookieStore, AHeldParentLockMeansFirefoxRuns) {
  testsupport::TempDir home;
  const std::string db = testsupport::CreerProfilFirefox(home.Path(), "p");
  testsupport::AjouterCookie(db, SchemaTest::FirefoxActuel, "site.com", "/");
  const std::string verrou = (fs::path(db).parent_path() / ".parentlock").string();
  testsupport::WriteFile(verrou, "");
  auto stores = rivax::TrouverMagasinsCookies(home.Path());
  ASSERT_EQ(stores.size(), 1u);
  EXPECT_FALSE(stores[0]->NavigateurActif()) << "the file alone, unlocked, stays after Firefox quits";

  const int fd = open(verrou.c_str(), O_RDWR);
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  // An open-file-description lock stands for Firefox's, held by another process: a
  // process-owned lock of this very process would go with the first close of the file.
  ASSERT_EQ(fcntl(fd, F_OFD_SETLK, &fl), 0);
  EXPECT_TRUE(stores[0]->NavigateurActif());
  EXPECT_EQ(stores[0]->Supprimer({{"site.com", "/"}}, nullptr), -1);
  close(fd);
  EXPECT_EQ(testsupport::LignesCookies(db, SchemaTest::FirefoxActuel).size(), 1u);
}

TEST(CookieStore, AnOpenWriteTransactionRefusesTheDeletionAndAnExclusiveOneIsReadThroughACopy) {
  testsupport::TempDir home;
  const std::string db = testsupport::CreerProfilFirefox(home.Path(), "p");
  testsupport::AjouterCookie(db, SchemaTest::FirefoxActuel, "site.com", "/");
  auto stores = rivax::TrouverMagasinsCookies(home.Path());
  ASSERT_EQ(stores.size(), 1u);
  auto& store = static_cast<rivax::SqliteCookieStore&>(*stores[0]);
  store.SetAttenteVerrou(10);

  sqlite3* autre = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &autre), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(autre, "BEGIN IMMEDIATE; INSERT INTO moz_cookies(host, path) VALUES('x.com', '/');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  std::string erreur;
  EXPECT_EQ(store.Supprimer({{"site.com", "/"}}, &erreur), -1);
  EXPECT_EQ(erreur, rivax::kNavigateurOuvert);
  EXPECT_EQ(Lire(store), (std::vector<EntreeCookie>{{"site.com", "/"}})) << "counting still works";

  // A reader in the middle of a read (the browser looking at its cookies) keeps the deletion
  // from being committed: the same reason, and nothing deleted.
  ASSERT_EQ(sqlite3_exec(autre, "ROLLBACK; BEGIN; SELECT count(*) FROM moz_cookies;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  erreur.clear();
  EXPECT_EQ(store.Supprimer({{"site.com", "/"}}, &erreur), -1);
  EXPECT_EQ(erreur, rivax::kNavigateurOuvert);
  ASSERT_EQ(sqlite3_exec(autre, "COMMIT; BEGIN IMMEDIATE; INSERT INTO moz_cookies(host, path) VALUES('x.com', '/');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);

  // An exclusive lock shuts readers out: the store reads a private copy.
  ASSERT_EQ(sqlite3_exec(autre, "COMMIT; BEGIN EXCLUSIVE; DELETE FROM moz_cookies WHERE host = 'nothing';",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  EXPECT_EQ(Lire(store).size(), 2u);
  EXPECT_EQ(store.Supprimer({{"site.com", "/"}}, nullptr), -1);
  sqlite3_exec(autre, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(autre);
  EXPECT_EQ(testsupport::LignesCookies(db, SchemaTest::FirefoxActuel).size(), 2u);
}

// A database whose pages are damaged (rows out of order, a byte used twice) still reads,
// but a deletion there moved another row's bytes: nothing is written to it.
TEST(CookieStore, ADamagedDatabaseIsReadButNeverWrittenTo) {
  testsupport::TempDir home;
  const std::string db = testsupport::CreerProfilFirefox(home.Path(), "p");
  const std::string octets =
      testsupport::ReadFile(std::string(RIVAX_SOURCE_DIR) + "/tests/fixtures/cookies/endommagee.sqlite");
  ASSERT_FALSE(octets.empty());
  ASSERT_TRUE(testsupport::WriteFile(db, octets));
  auto stores = rivax::TrouverMagasinsCookies(home.Path());
  ASSERT_EQ(stores.size(), 1u);
  const auto entrees = Lire(*stores[0]);
  ASSERT_EQ(entrees.size(), 3u);
  std::string erreur;
  EXPECT_EQ(stores[0]->Supprimer({entrees[0]}, &erreur), -1);
  EXPECT_FALSE(erreur.empty());
  EXPECT_EQ(testsupport::ReadFile(db), octets);
}

// A store file that is no database, or one too large for a cookie store, is never copied
// to be read: nothing is written to the private temporary folder.
TEST(CookieStore, AFileThatIsNoDatabaseOrTooLargeIsNotCopied) {
  testsupport::TempDir home, temporaire;
  const std::string db = testsupport::CreerProfilFirefox(home.Path(), "p");
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  const char* tmp = std::getenv("TMPDIR");
  const std::string xdgAvant = xdg ? xdg : "", tmpAvant = tmp ? tmp : "";
  unsetenv("XDG_RUNTIME_DIR");
  setenv("TMPDIR", temporaire.Path().c_str(), 1);
  rivax::SupprimerDossierTemporairePrive();
  const struct {
    std::string entete;
    off_t taille;  // the rest is a hole: a large file costs no disk here
    const char* raison;
  } cas[] = {
      {"pas une base", 200 * 1024 * 1024, "ce n'est pas une base de cookies"},
      {"pas une base", 100, "ce n'est pas une base de cookies"},
      {std::string("SQLite format 3\0", 16), 200 * 1024 * 1024, "base de cookies trop grande"},
      {"", 0, "ce n'est pas une base de cookies"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.raison);
    ASSERT_TRUE(testsupport::WriteFile(db, c.entete));
    ASSERT_EQ(truncate(db.c_str(), c.taille), 0);
    auto stores = rivax::TrouverMagasinsCookies(home.Path());
    ASSERT_EQ(stores.size(), 1u);
    std::vector<EntreeCookie> e;
    std::string erreur;
    EXPECT_FALSE(stores[0]->Lire(e, &erreur));
    EXPECT_EQ(erreur, c.raison);
    EXPECT_TRUE(fs::is_empty(temporaire.Path())) << "a copy was made";
  }
  rivax::SupprimerDossierTemporairePrive();
  if (!xdgAvant.empty()) setenv("XDG_RUNTIME_DIR", xdgAvant.c_str(), 1);
  if (tmpAvant.empty()) unsetenv("TMPDIR");
  else setenv("TMPDIR", tmpAvant.c_str(), 1);
}

TEST(CookieStore, AnUnreadableDatabaseIsAnErrorNotAnEmptyStore) {
  testsupport::TempDir home;
  const std::string db = testsupport::CreerProfilFirefox(home.Path(), "p");
  testsupport::WriteFile(db, "pas une base");
  auto stores = rivax::TrouverMagasinsCookies(home.Path());
  ASSERT_EQ(stores.size(), 1u);
  std::vector<EntreeCookie> e;
  std::string erreur;
  EXPECT_FALSE(stores[0]->Lire(e, &erreur));
  EXPECT_FALSE(erreur.empty());
}
