// The built-in cookie cleaner over real browser stores in a temporary home: the keep and
// delete lists, the manager's sorting, the temporary files, the site checks.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "contestwindow/NettoyeurCookies.h"
#include "platform/KeyStore.h"
#include "support/Chemins.h"
#include "support/MagasinsCookies.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using testsupport::SchemaTest;

namespace {

using Liste = std::vector<std::string>;

// Scripted answers; records what the user would have seen.
class DemandesScript : public IDemandesNettoyage {
 public:
  void AfficherAttente(const std::string& t) override { attentes.push_back(t); }
  void TexteAttente(const std::string& t) override {
    attentes.push_back(t);
    // Runs once: taken out first, so it may start another pass without calling itself.
    if (auto f = std::exchange(pendantAttente, nullptr)) f();
  }
  void FermerAttente() override { attentes.push_back("<fin>"); }
  bool Question(const std::string& t, bool ouiNon) override {
    questions.push_back(t);
    questionsOuiNon.push_back(ouiNon);
    return reponse;
  }
  void Avertir(const std::string& t) override { avertissements.push_back(t); }
  bool Gestionnaire(Liste& c, Liste& s, Liste& i, bool gerer) override {
    ++nbGestionnaire;
    inconnusVus = i;
    gererVu = gerer;
    if (trier) trier(c, s, i);
    return valider;
  }

  Liste attentes, questions, avertissements, inconnusVus;
  std::vector<bool> questionsOuiNon;
  bool reponse = true, valider = true, gererVu = false;
  int nbGestionnaire = 0;
  std::function<void(Liste&, Liste&, Liste&)> trier;
  std::function<void()> pendantAttente;
};

struct Banc {
  testsupport::TempDir home;
  rivax::KeyStore listes;
  DemandesScript demandes;
  CNettoyeurCookies nettoyeur{listes, demandes, home.Path(), "anne"};
  std::string ff = testsupport::CreerProfilFirefox(home.Path(), "p");

  void Stocker(const char* sousCle, const Liste& noms) {
    const std::string cle = CListesCookies::CleRacine() + sousCle;
    listes.CreateKey(cle);
    for (size_t i = 0; i < noms.size(); ++i) listes.SetValue(cle, std::to_string(i), noms[i]);
  }
  Liste Stockee(const char* sousCle) {
    Liste r;
    const std::string cle = CListesCookies::CleRacine() + sousCle;
    for (const auto& n : listes.ValueNames(cle)) r.push_back(n + "=" + *listes.GetValue(cle, n));
    return r;
  }
  void Cookie(const std::string& host, const std::string& path = "/") {
    testsupport::AjouterCookie(ff, SchemaTest::FirefoxActuel, host, path);
  }
  Liste Hotes() {
    Liste r;
    for (const auto& l : testsupport::LignesCookies(ff, SchemaTest::FirefoxActuel)) {
      // id|originAttributes|name|value|host|...
      size_t p = 0;
      for (int i = 0; i < 4; ++i) p = l.find('|', p) + 1;
      r.push_back(l.substr(p, l.find('|', p) - p));
    }
    return r;
  }
};

}  // namespace

TEST(NettoyeurCookies, CountingFindsUnlistedAndListedCookiesAndOpensTheManagerWithTheUnlisted) {
  Banc b;
  for (const char* h : {"a.com", "b.com", ".c.com", "del1.com", "del2.com", "keep.com"}) b.Cookie(h);
  b.Stocker("Conserver\\", {"anne@keep.com/"});
  b.Stocker("Supprimer\\", {"anne@del1.com/", "anne@del2.com/"});
  EXPECT_EQ(b.nettoyeur.AntiCookies(false, false, false), 5);
  EXPECT_EQ(b.demandes.nbGestionnaire, 1);
  EXPECT_EQ(b.demandes.inconnusVus, (Liste{"anne@a.com/", "anne@b.com/", "anne@c.com/"}));
  EXPECT_FALSE(b.demandes.gererVu);
  EXPECT_EQ(b.demandes.attentes.front(), "  Analyse des cookies en cours ...");
  EXPECT_EQ(b.Hotes().size(), 6u) << "counting deletes nothing";
}

TEST(NettoyeurCookies, ErasingFollowsTheListsAndTheKeepListSurvivesEraseAll) {
  Banc b;
  for (const char* h : {"keep.com", "del.com", "other.com"}) b.Cookie(h);
  b.Cookie("keep.com", "/jeu");  // another path is another cookie
  b.Stocker("Conserver\\", {"anne@keep.com/"});
  b.Stocker("Supprimer\\", {"anne@del.com/"});

  b.demandes.valider = false;  // leaves the unlisted unsorted
  EXPECT_EQ(b.nettoyeur.AntiCookies(true, false, false), -1);
  EXPECT_EQ(b.Hotes(), (Liste{"keep.com", "other.com", "keep.com"})) << "del.com went before the manager";

  b.demandes.valider = true;
  EXPECT_EQ(b.nettoyeur.AntiCookies(true, false, true), 2);
  EXPECT_EQ(b.Hotes(), (Liste{"keep.com"}));
  EXPECT_EQ(b.demandes.nbGestionnaire, 1) << "erase-all leaves nothing unlisted";
}

TEST(NettoyeurCookies, NamesSentToTheDeleteListGoInTheSamePassAndCount) {
  Banc b;
  for (const char* h : {"a.com", "b.com", "c.com"}) b.Cookie(h);
  b.demandes.trier = [](Liste& c, Liste& s, Liste& i) {
    c = {"anne@a.com/"};
    s = {"anne@b.com/", "anne@c.com/"};
    i.clear();
  };
  EXPECT_EQ(b.nettoyeur.AntiCookies(true, false, false), 2);
  EXPECT_EQ(b.Hotes(), (Liste{"a.com"}));
  EXPECT_EQ(b.Stockee("Conserver\\"), (Liste{"0=anne@a.com/"}));
  EXPECT_EQ(b.Stockee("Supprimer\\"), (Liste{"0=anne@b.com/", "1=anne@c.com/"}));
}

TEST(NettoyeurCookies, ACancelledManagerSavesNothingAndACountingPassCountsTheNewDeleteNames) {
  Banc b;
  for (const char* h : {"a.com", "b.com"}) b.Cookie(h);
  b.Stocker("Supprimer\\", {"anne@old.com/"});
  b.demandes.trier = [](Liste&, Liste& s, Liste& i) {
    s.insert(s.end(), i.begin(), i.end());
    i.clear();
  };
  b.demandes.valider = false;
  EXPECT_EQ(b.nettoyeur.AntiCookies(false, false, false), -1);
  EXPECT_EQ(b.Stockee("Supprimer\\"), (Liste{"0=anne@old.com/"}));
  b.demandes.valider = true;
  EXPECT_EQ(b.nettoyeur.AntiCookies(false, false, false), 4) << "2 counted + 2 added";
  EXPECT_EQ(b.Hotes().size(), 2u);
}

TEST(NettoyeurCookies, ListsThatCannotBeReadMakeAnErasingPassDeleteNothing) {
  Banc b;
  b.Cookie("keep.com");
  b.listes.SetUnavailable(true);
  EXPECT_EQ(b.nettoyeur.AntiCookies(true, false, true), 0);
  EXPECT_EQ(b.Hotes(), (Liste{"keep.com"}));
  ASSERT_EQ(b.demandes.avertissements.size(), 1u);
  EXPECT_EQ(b.demandes.nbGestionnaire, 0);
}

TEST(NettoyeurCookies, ListsKeepLongNamesWholeAndASmallerListLeavesNoOldValues) {
  Banc b;
  const std::string longNom = "anne@" + std::string(300, 'x') + ".com/";
  b.Stocker("Conserver\\", {"1", "2", longNom, "4", "5", "6", "7", "8"});
  CListesCookies& l = b.nettoyeur.Listes();
  ASSERT_TRUE(l.ChargerListesCookies());
  ASSERT_EQ(l.m_conserver.size(), 8u) << "a long name does not end its list";
  EXPECT_EQ(l.m_conserver[2], longNom);
  l.m_conserver = {"a", "b", longNom, "d", "e"};
  ASSERT_TRUE(l.SauverListesCookies());
  EXPECT_EQ(b.Stockee("Conserver\\"), (Liste{"0=a", "1=b", "2=" + longNom, "3=d", "4=e"}));
}

TEST(NettoyeurCookies, ASecondPassWhileOneRunsIsRefused) {
  Banc b;
  for (int i = 0; i < 12; ++i) b.Cookie("s" + std::to_string(i) + ".com");
  b.Stocker("Supprimer\\", {"anne@s1.com/"});
  int pendant = -2, pendantTemp = -2;
  b.demandes.pendantAttente = [&] {
    pendant = b.nettoyeur.AntiCookies(true, false, true);
    pendantTemp = b.nettoyeur.AntiFichiersTemporaires(true);
  };
  b.demandes.valider = false;
  EXPECT_EQ(b.nettoyeur.AntiCookies(false, false, false), -1);
  EXPECT_EQ(pendant, 0);
  EXPECT_EQ(pendantTemp, 7);
  EXPECT_EQ(b.Hotes().size(), 12u);
  EXPECT_FALSE(CNettoyeurCookies::PasseEnCours());
}

TEST(NettoyeurCookies, ARunningBrowserKeepsItsCookiesAndTheUserIsAskedToCloseIt) {
  Banc b;
  b.Cookie("del.com");
  b.Stocker("Supprimer\\", {"anne@del.com/"});
  fs::create_symlink("127.0.0.1:+" + std::to_string(getpid()), fs::path(b.ff).parent_path() / "lock");
  EXPECT_EQ(b.nettoyeur.AntiCookies(false, false, false), 1) << "counting still works";
  EXPECT_EQ(b.nettoyeur.AntiCookies(true, false, false), 0);
  EXPECT_EQ(b.Hotes(), (Liste{"del.com"}));
  ASSERT_EQ(b.demandes.avertissements.size(), 1u);
  EXPECT_NE(b.demandes.avertissements[0].find("Firefox"), std::string::npos);
}

// A store that cannot be written for a reason of its own (damaged, read-only, another
// user's) says so: closing the browser would not help.
TEST(NettoyeurCookies, AStoreThatCannotBeWrittenSaysWhyInsteadOfAskingToCloseTheBrowser) {
  Banc b;
  const std::string octets =
      testsupport::ReadFile(std::string(RIVAX_SOURCE_DIR) + "/tests/fixtures/cookies/endommagee.sqlite");
  ASSERT_FALSE(octets.empty());
  ASSERT_TRUE(testsupport::WriteFile(b.ff, octets));
  EXPECT_EQ(b.nettoyeur.AntiCookies(true, false, true), 0);
  ASSERT_EQ(b.demandes.avertissements.size(), 1u);
  EXPECT_EQ(b.demandes.avertissements[0].find("ouvert"), std::string::npos) << b.demandes.avertissements[0];
  EXPECT_NE(b.demandes.avertissements[0].find("endommag\xE9" "e"), std::string::npos) << b.demandes.avertissements[0];
  EXPECT_EQ(testsupport::ReadFile(b.ff), octets);
}

// A store the user may read but not write (another user's, as after running the browser
// as root, or read-only) says so. The pass runs in a child without any capability, so that
// the file's mode holds even for root.
TEST(NettoyeurCookies, AStoreTheUserMayNotWriteSaysSoInsteadOfAskingToCloseTheBrowser) {
  Banc b;
  b.Cookie("del.com");
  b.Stocker("Supprimer\\", {"anne@del.com/"});
  ASSERT_EQ(chmod(b.ff.c_str(), 0444), 0);
  int tube[2];
  ASSERT_EQ(pipe(tube), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(tube[0]);
    __user_cap_header_struct entete{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct aucune[2] = {};
    if (syscall(SYS_capset, &entete, aucune) != 0) _exit(2);
    std::string sortie = std::to_string(b.nettoyeur.AntiCookies(true, false, false)) + "\n";
    for (const std::string& a : b.demandes.avertissements) sortie += a + "\n";
    const bool ecrit = write(tube[1], sortie.data(), sortie.size()) == static_cast<ssize_t>(sortie.size());
    _exit(ecrit ? 0 : 3);
  }
  close(tube[1]);
  std::string lu;
  char tampon[4096];
  for (ssize_t n; (n = read(tube[0], tampon, sizeof tampon)) > 0;) lu.append(tampon, static_cast<size_t>(n));
  close(tube[0]);
  int statut = 0;
  ASSERT_EQ(waitpid(pid, &statut, 0), pid);
  ASSERT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << statut;
  EXPECT_EQ(lu.rfind("0\n", 0), 0u) << lu;
  EXPECT_EQ(lu.find("ouvert"), std::string::npos) << lu;
  EXPECT_NE(lu.find("Les cookies de Firefox n'ont pas pu \xEAtre supprim\xE9s : fichier en lecture seule"),
            std::string::npos)
      << lu;
  EXPECT_NE(lu.find(b.ff), std::string::npos) << "the file is named: " << lu;
  EXPECT_EQ(b.Hotes(), (Liste{"del.com"}));
}

// A profile of profiles.ini outside the home folder is counted and shown like any other,
// but its cookies go only when the user says so, asked once a pass, naming the file.
TEST(NettoyeurCookies, AProfileOutsideTheHomeFolderIsCleanedOnlyWhenTheUserSaysSo) {
  for (const bool oui : {false, true}) {
    SCOPED_TRACE(oui);
    Banc b;
    testsupport::TempDir ailleurs;
    const std::string dehors = testsupport::CreerProfilFirefox(ailleurs.Path(), "dehors");
    {
      std::ofstream ini(b.home.File(".mozilla/firefox/profiles.ini"), std::ios::app);
      ini << "[Profile9]\nIsRelative=0\nPath=" << fs::path(dehors).parent_path().string() << "\n\n";
    }
    b.Cookie("del.com");
    testsupport::AjouterCookie(dehors, SchemaTest::FirefoxActuel, "del.com", "/");
    testsupport::AjouterCookie(dehors, SchemaTest::FirefoxActuel, "jeu.fr", "/");
    b.Stocker("Supprimer\\", {"anne@del.com/"});
    EXPECT_EQ(b.nettoyeur.AntiCookies(false, false, false), 3) << "both stores are counted";
    EXPECT_EQ(b.demandes.inconnusVus, (Liste{"anne@jeu.fr/"}));
    EXPECT_TRUE(b.demandes.questions.empty()) << "counting writes nothing and asks nothing";

    b.demandes.reponse = oui;
    b.demandes.trier = [](Liste&, Liste& s, Liste& i) {  // the user sends the unlisted one to deletion
      s.insert(s.end(), i.begin(), i.end());
      i.clear();
    };
    EXPECT_EQ(b.nettoyeur.AntiCookies(true, false, false), oui ? 3 : 1);
    ASSERT_EQ(b.demandes.questions.size(), 1u) << "asked once for the store, though written twice";
    EXPECT_TRUE(b.demandes.questionsOuiNon[0]);
    EXPECT_NE(b.demandes.questions[0].find("en dehors de votre dossier personnel"), std::string::npos);
    EXPECT_NE(b.demandes.questions[0].find(dehors), std::string::npos) << b.demandes.questions[0];
    EXPECT_TRUE(b.Hotes().empty());
    EXPECT_EQ(testsupport::LignesCookies(dehors, SchemaTest::FirefoxActuel).size(), oui ? 0u : 2u);

    // The site check before opening a contest asks the same.
    testsupport::AjouterCookie(dehors, SchemaTest::FirefoxActuel, "www.del.com", "/");
    b.demandes.questions.clear();
    b.demandes.reponse = false;
    EXPECT_EQ(b.nettoyeur.VerifierCookiesClassiques("http://www.del.com/jeu", true), 0);
    EXPECT_EQ(b.demandes.questions.size(), 1u);
    EXPECT_EQ(testsupport::LignesCookies(dehors, SchemaTest::FirefoxActuel).size(), oui ? 1u : 3u);
  }
}

TEST(NettoyeurCookies, TemporaryFilesAreCountedAskedAboutAndErased) {
  struct Cas {
    int fichiers;
    const char* question;
    bool ouiNon;
  } cas[] = {
      {0, "aucun fichier temporaire n'a \xE9t\xE9 trouv\xE9 sur ce PC", false},
      {1, "un seul fichier temporaire a \xE9t\xE9 trouv\xE9.\nVoulez-vous le supprimer ?", true},
      {3, "3 fichiers temporaires ont \xE9t\xE9 trouv\xE9s.\nVoulez-vous les supprimer ?", true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.fichiers);
    Banc b;
    const fs::path cache = b.home.File(".cache/mozilla/firefox/p/cache2/entries");
    fs::create_directories(cache);
    for (int i = 0; i < c.fichiers; ++i) testsupport::WriteFile((cache / std::to_string(i)).string(), "x");
    b.demandes.reponse = true;
    EXPECT_EQ(b.nettoyeur.AntiFichiersTemporaires(false), c.fichiers ? 6 : 7) << "an empty cache answers No";
    ASSERT_EQ(b.demandes.questions.size(), 1u);
    EXPECT_EQ(b.demandes.questions[0], c.question);
    EXPECT_EQ(b.demandes.questionsOuiNon[0], c.ouiNon);
    EXPECT_EQ(b.nettoyeur.AntiFichiersTemporaires(true), 7);
    EXPECT_TRUE(fs::is_empty(cache));
    EXPECT_EQ(b.demandes.attentes.back(), "<fin>");
  }
}

// A cache folder swapped for a link to an outside folder while the temporary files are
// erased: the files outside stay, however the swap falls between the walk and the deletions.
TEST(NettoyeurCookies, ACacheFolderSwappedForALinkDuringTheErasingLeavesTheOutsideWhole) {
  Banc b;
  testsupport::TempDir dehors;
  const fs::path cache = b.home.File(".cache/mozilla/firefox/p/cache2");
  const fs::path entries = cache / "entries", vrai = cache / "entries.vrai";
  const fs::path cible = dehors.File("cible");
  fs::create_directories(cible);
  constexpr int kFichiers = 300;
  for (int i = 0; i < kFichiers; ++i) testsupport::WriteFile((cible / std::to_string(i)).string(), "garde");
  for (int tour = 0; tour < 15; ++tour) {
    fs::create_directories(entries);
    for (int i = 0; i < kFichiers; ++i) testsupport::WriteFile((entries / std::to_string(i)).string(), "x");
    std::atomic<bool> fin{false};
    std::thread echangeur([&] {
      while (!fin.load()) {
        if (rename(entries.c_str(), vrai.c_str()) != 0) continue;
        symlink(cible.c_str(), entries.c_str());
        unlink(entries.c_str());
        rename(vrai.c_str(), entries.c_str());
      }
    });
    EXPECT_EQ(b.nettoyeur.AntiFichiersTemporaires(true), 7);
    fin = true;
    echangeur.join();
  }
  int restes = 0;
  for (int i = 0; i < kFichiers; ++i) restes += testsupport::FileExists((cible / std::to_string(i)).string());
  EXPECT_EQ(restes, kFichiers) << "files deleted outside the cache";
}

// The home folder the guards start from is never the root of the disk, and only the known
// Flash Player folders below it may lose folders: another "Flash Player" folder is the user's.
TEST(NettoyeurCookies, FlashDeletionsStayInTheKnownFlashFoldersOfARealHome) {
  const struct {
    const char* dossier;  // below the test home
    bool efface;
  } cas[] = {
      {".macromedia/Flash_Player", true},
      {".macromedia/Flash_Player/#SharedObjects/ABCD1234", true},
      {".adobe/Flash_Player", true},
      {"Documents/Flash Player", false},
      {"Documents/Flash_Player", false},
      {"Flash Player", false},
      {"projets/.macromedia/Flash_Player", false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.dossier);
    Banc b;
    const fs::path dossier = b.home.File(c.dossier);
    fs::create_directories(dossier / "concours.com");
    EXPECT_EQ(b.nettoyeur.SupprimerCookiesFlash(dossier.string()), c.efface ? 1 : 0);
    EXPECT_EQ(b.nettoyeur.VerifierCookiesFlash(dossier.string(), "http://concours.com/", true), 0);
    EXPECT_EQ(fs::exists(dossier / "concours.com"), !c.efface);
  }
  // With "/" as home, a Flash folder anywhere on the disk is not taken for one below home.
  testsupport::TempDir ailleurs;
  const fs::path flash = ailleurs.File(".macromedia/Flash_Player");
  fs::create_directories(flash / "concours.com");
  rivax::KeyStore listes;
  DemandesScript demandes;
  CNettoyeurCookies racine{listes, demandes, "/", "anne"};
  EXPECT_EQ(racine.SupprimerCookiesFlash(flash.string()), 0);
  EXPECT_EQ(racine.AntiFichiersTemporaires(true), 7);
  EXPECT_TRUE(fs::exists(flash / "concours.com"));
}

TEST(NettoyeurCookies, SiteChecksMatchFlashFoldersByNameAndCookiesByDomain) {
  Banc b;
  for (const char* h : {".jeux.fr", "www.concours.com", "concours.com", "facebook.com", "xconcours.com",
                        "autre.concours.com"})
    b.Cookie(h);
  const fs::path flash = b.home.File(".macromedia/Flash_Player");
  fs::create_directories(flash / "concours.com");
  const std::string dossier = flash.string() + "/";
  struct Cas {
    const char* adresse;
    int types;
    int attendu;
    int classiques;  // matching classic cookies
  } cas[] = {
      {"http://www.concours.com/jeu?id=1", 2, 2, 2},        // its own host and the parent domain
      {"http://www.concours.com/jeu?id=1", 3, 1, 2},        // the Flash folder name is in the address
      {"https://jeux.fr/", 2, 2, 1},                        // a leading dot is a domain cookie
      {"http://site.fr/?from=facebook.com", 2, 0, 0},       // a host named only in the query
      {"http://concours.com.evil.net/", 2, 0, 0},           // a longer host is another site
      {"HTTP://User@WWW.Concours.COM:8080/", 2, 2, 2},      // case, user and port
      {"http://rien.org/", 3, 0, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.adresse);
    EXPECT_EQ(b.nettoyeur.VerifierCookiesSite(dossier, c.adresse, c.types, false), c.attendu);
    EXPECT_EQ(b.nettoyeur.VerifierCookiesClassiques(c.adresse, false), c.classiques);
  }
  // Erasing reports nothing for Flash and goes on with the classic cookies it erased.
  EXPECT_EQ(b.nettoyeur.VerifierCookiesSite(dossier, "http://www.concours.com/", 3, true), 2);
  EXPECT_FALSE(fs::exists(flash / "concours.com"));
  EXPECT_EQ(b.Hotes(), (Liste{".jeux.fr", "facebook.com", "xconcours.com", "autre.concours.com"}));
}

// The check before a launch, and its erasing, reach a profile Firefox made in the settings
// folder (~/.config/mozilla/firefox), the only one of a new installation.
TEST(NettoyeurCookies, SiteChecksReachTheProfilesOfTheSettingsFolder) {
  const char* avant = std::getenv("XDG_CONFIG_HOME");
  const std::string sauve = avant ? avant : "";
  unsetenv("XDG_CONFIG_HOME");
  {
    testsupport::TempDir home;
    rivax::KeyStore listes;
    DemandesScript demandes;
    CNettoyeurCookies nettoyeur{listes, demandes, home.Path(), "anne"};
    const std::string ff = testsupport::CreerProfilFirefox(home.Path(), "k3.default-esr", false, ".config/mozilla/firefox");
    testsupport::AjouterCookie(ff, SchemaTest::FirefoxActuel, ".concours.com", "/");
    testsupport::AjouterCookie(ff, SchemaTest::FirefoxActuel, "autre.fr", "/");
    EXPECT_EQ(nettoyeur.VerifierCookiesSite("", "http://www.concours.com/jeu", 2, false), 2);
    EXPECT_EQ(nettoyeur.VerifierCookiesClassiques("http://www.concours.com/jeu", true), 1);
    EXPECT_EQ(testsupport::LignesCookies(ff, SchemaTest::FirefoxActuel).size(), 1u);
    EXPECT_TRUE(demandes.questions.empty());
  }
  if (avant) setenv("XDG_CONFIG_HOME", sauve.c_str(), 1);
}

// The check must erase the cookies of the host the browser opens, whatever tricks the
// address plays; another site's cookies stay.
TEST(NettoyeurCookies, HostileAddressesEraseTheCookiesOfTheHostTheBrowserOpens) {
  const char* const adresses[] = {
      "http://evil.example\\@mail.example/jeu",  // a browser reads "\\" as "/": the rest is a path
      "http://mail.example@evil.example/jeu",    // a user name, not a host
      "http:\\\\evil.example\\jeu",
      "https:/evil.example/jeu",
      "http:///evil.example/",
      "http://evil%2Eexample/jeu",               // a percent-encoded host
      " \thttp://evil.ex\r\nample/jeu ",         // blanks around, line breaks inside
      "HTTP://User:x@EVIL.Example.:8080/?u=http://mail.example/",
  };
  for (const char* adresse : adresses) {
    SCOPED_TRACE(adresse);
    Banc b;
    b.Cookie("evil.example");
    b.Cookie(".mail.example");
    EXPECT_EQ(b.nettoyeur.VerifierCookiesClassiques(adresse, false), 1);
    EXPECT_EQ(b.nettoyeur.VerifierCookiesClassiques(adresse, true), 1);
    EXPECT_EQ(b.Hotes(), (Liste{".mail.example"}));
  }
}

// Browsers store the cookies of an accented host under its ASCII form: the site check of
// an accented address finds and erases them, its parent domain's included.
TEST(NettoyeurCookies, TheSiteCheckOfAnAccentedAddressFindsTheCookiesStoredUnderItsAsciiForm) {
  for (const char* adresse : {"http://jeu.soci\xE9t\xE9.fr/concours", "http://JEU.SOCI\xC9T\xC9.FR/",
                              "http://jeu.soci%C3%A9t%C3%A9.fr/"}) {
    SCOPED_TRACE(adresse);
    Banc b;
    b.Cookie("jeu.xn--socit-esab.fr");
    b.Cookie(".xn--socit-esab.fr");
    b.Cookie("soci\xC3\xA9t\xC3\xA9.fr");  // a host no browser stores
    b.Cookie("autre.xn--socit-esab.fr");
    EXPECT_EQ(b.nettoyeur.VerifierCookiesClassiques(adresse, false), 2);
    EXPECT_EQ(b.nettoyeur.VerifierCookiesClassiques(adresse, true), 2);
    EXPECT_EQ(b.Hotes(), (Liste{"soci\xC3\xA9t\xC3\xA9.fr", "autre.xn--socit-esab.fr"}));
  }
}

TEST(NettoyeurCookies, AForcedFlashFolderOfAnotherNameIsOnlyLookedAt) {
  Banc b;
  const fs::path force = b.home.File("Documents/sauvegardes");
  fs::create_directories(force / "concours.com");
  EXPECT_EQ(b.nettoyeur.VerifierCookiesFlash(force.string(), "http://concours.com/", false), 1);
  EXPECT_EQ(b.nettoyeur.VerifierCookiesFlash(force.string(), "http://concours.com/", true), 0);
  EXPECT_EQ(b.nettoyeur.SupprimerCookiesFlash(force.string()), 0);
  EXPECT_TRUE(fs::exists(force / "concours.com"));
}
