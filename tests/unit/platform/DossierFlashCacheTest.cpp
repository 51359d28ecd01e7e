// The two folder walks of the cleaner: the browsers' cache files and the Flash Player site
// folders. Neither ever follows a link, and neither deletes outside the folder it guards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/CacheNavigateurs.h"
#include "platform/DossierFlash.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using testsupport::FileExists;
using testsupport::WriteFile;

// The steps share one tree, and their order matters: list the cache folders, walk them, try
// folders that must be refused, then delete. The refusals come while the cache files still exist,
// so a walk that wrongly entered one would have something to report.
TEST(CacheNavigateurs, ListsTheRegularFilesOfTheCachesFoundAndDeletesOnlyBelowThem) {
  testsupport::TempDir home, dehors;
  const fs::path ff = home.File(".cache/mozilla/firefox/abcd.default/cache2");
  const fs::path chromium = home.File(".cache/chromium/Default");
  fs::create_directories(ff / "entries");
  fs::create_directories(chromium / "Cache/Cache_Data");
  fs::create_directories(chromium / "Code Cache/js");
  fs::create_directories(home.File(".cache/chromium/Default/Local Storage"));  // not a cache
  WriteFile((ff / "entries/A1").string(), "x");
  WriteFile((ff / "entries/A2").string(), "x");
  WriteFile((chromium / "Cache/Cache_Data/f_000001").string(), "x");
  WriteFile((chromium / "Code Cache/js/index").string(), "x");
  WriteFile(home.File(".cache/chromium/Default/Local Storage/keep"), "x");
  // Links to a file and to a folder outside: never listed, never followed.
  WriteFile(dehors.File("secret"), "x");
  fs::create_directories(dehors.File("dossier"));
  WriteFile(dehors.File("dossier/f"), "x");
  fs::create_symlink(dehors.File("secret"), ff / "entries/lien");
  fs::create_symlink(dehors.File("dossier"), ff / "dossierlie");

  const auto dossiers = rivax::DossiersCacheNavigateurs(home.Path());
  // Compared in order, Firefox first, then Chromium's two folders. The assertion is fatal because
  // the walk and the final count both loop over this list.
  ASSERT_EQ(dossiers, (std::vector<std::string>{ff.string(), (chromium / "Cache").string(),
                                                (chromium / "Code Cache").string()}));
  std::vector<std::string> fichiers;
  for (const auto& d : dossiers)
    rivax::ParcourirFichiersCache(home.Path(), d, [&](const std::string& f) {
      // Returning true lets the walk go on: A1 and A2 are both expected from the same folder.
      fichiers.push_back(f);
      return true;
    });
  // Directory iteration has no guaranteed order, so both lists are sorted before they are
  // compared.
  std::sort(fichiers.begin(), fichiers.end());
  std::vector<std::string> attendus = {(ff / "entries/A1").string(), (ff / "entries/A2").string(),
                                       (chromium / "Cache/Cache_Data/f_000001").string(),
                                       (chromium / "Code Cache/js/index").string()};
  std::sort(attendus.begin(), attendus.end());
  EXPECT_EQ(fichiers, attendus);
  // Folders that are not below home, or reached through a link, are neither walked nor emptied.
  fs::create_symlink(ff, home.File("raccourci"));
  // Four ways to miss the rule: a folder in another tree, a link inside a real cache, a link in
  // home to a real cache, and a path that starts in the cache but climbs out of it with "..".
  for (const std::string& d : {dehors.File("dossier"), (ff / "dossierlie").string(), home.File("raccourci"),
                               (ff / "../cache2/../../../../../..").string()}) {
    // A refused folder counts as 0 files deleted, the same answer as a folder with nothing to
    // delete. The walk below therefore checks separately that the callback is not reached.
    EXPECT_EQ(rivax::SupprimerFichiersCache(home.Path(), d), 0) << d;
    rivax::ParcourirFichiersCache(home.Path(), d, [&](const std::string& f) {
      ADD_FAILURE() << "walked " << f;
      return true;
    });
  }
  // The cache does lie below "/", so a plain prefix test would accept it; the root has to be
  // refused as a home in its own right.
  EXPECT_EQ(rivax::SupprimerFichiersCache("/", ff.string()), 0) << "the root is no home";
  long total = 0;
  for (const auto& d : dossiers) total += rivax::SupprimerFichiersCache(home.Path(), d);
  // Two files in entries, one in Cache_Data and one in js. The link "lien" adds nothing to the
  // count.
  EXPECT_EQ(total, 4);
  EXPECT_TRUE(fs::is_symlink(ff / "entries/lien")) << "a link itself is no cache file";
  EXPECT_TRUE(FileExists(dehors.File("secret")));
  EXPECT_TRUE(FileExists(dehors.File("dossier/f")));
  EXPECT_TRUE(FileExists(home.File(".cache/chromium/Default/Local Storage/keep")));
  EXPECT_FALSE(FileExists((ff / "entries/A1").string()));
}

TEST(DossierFlash, RemovesOnlyFoldersInsideAFlashPlayerFolderReachedWithoutLinks) {
  testsupport::TempDir home, dehors;
  const fs::path flash = home.File(".macromedia/Flash_Player");
  // The site folder holds a subfolder with a file in it, so removing it has to be recursive.
  fs::create_directories(flash / "jeux.fr/#SharedObjects");
  WriteFile((flash / "jeux.fr/#SharedObjects/a.sol").string(), "x");
  fs::create_directories(home.File("autre/site.com"));
  fs::create_directories(home.File("Flash Player/site.com"));
  fs::create_directories(dehors.File("cible"));
  WriteFile(dehors.File("cible/garde"), "x");
  // A site folder that is a link outside, and a link inside a site folder.
  fs::create_symlink(dehors.File("cible"), flash / "lien.com");
  fs::create_directories(flash / "mixte.com");
  fs::create_symlink(dehors.File("cible"), flash / "mixte.com/dedans");
  // A Flash Player folder reached through a link.
  fs::create_directories(dehors.File("x/Flash_Player/site.com"));
  fs::create_symlink(dehors.File("x"), home.File("lie"));

  // Bare names come back, not paths, and "lien.com" is left out because it is a link.
  EXPECT_EQ(rivax::SousDossiersFlash(flash.string()), (std::vector<std::string>{"jeux.fr", "mixte.com"}));
  struct Cas {
    std::string dossier;
    rivax::SuppressionFlash attendu;
  } cas[] = {
      {(flash / "jeux.fr").string(), rivax::SuppressionFlash::Faite},
      {(flash / "mixte.com").string(), rivax::SuppressionFlash::Faite},  // its link goes, not the target
      {(flash / "lien.com").string(), rivax::SuppressionFlash::Refusee},
      {home.File("autre/site.com"), rivax::SuppressionFlash::Refusee},
      {home.File("Flash Player/site.com"), rivax::SuppressionFlash::Refusee},  // the user's own folder
      {home.File("lie/Flash_Player/site.com"), rivax::SuppressionFlash::Refusee},
      {flash.string(), rivax::SuppressionFlash::Refusee},  // the Flash folder itself
      {home.File(".macromedia/Flash_Player/../../autre/site.com"), rivax::SuppressionFlash::Refusee},
      {dehors.File("x/Flash_Player/site.com"), rivax::SuppressionFlash::Refusee},  // not below home
      {(flash / "absent.com").string(), rivax::SuppressionFlash::Echec},
  };
  // The rows run in order on one tree, and the first two really delete. Refusee means the path
  // broke a rule; Echec is the answer for absent.com, which is well placed but does not exist.
  for (const Cas& c : cas) EXPECT_EQ(rivax::SupprimerDossierFlash(home.Path(), c.dossier), c.attendu) << c.dossier;

  EXPECT_FALSE(fs::exists(flash / "jeux.fr"));
  EXPECT_FALSE(fs::exists(flash / "mixte.com"));
  // Both lien.com and mixte.com/dedans point to this folder, so the surviving file vouches for the
  // two cases at once.
  EXPECT_TRUE(FileExists(dehors.File("cible/garde")));
  EXPECT_TRUE(fs::is_symlink(flash / "lien.com"));
  EXPECT_TRUE(fs::exists(home.File("autre/site.com")));
  EXPECT_TRUE(fs::exists(dehors.File("x/Flash_Player/site.com")));
  // The Flash folder itself is accepted here although SupprimerDossierFlash refuses it above: this
  // check concerns the containing folder, the other call a site folder inside it.
  EXPECT_TRUE(rivax::DossierFlashAutorise(home.Path(), flash.string()));
  EXPECT_FALSE(rivax::DossierFlashAutorise(home.Path(), home.File("autre")));
  EXPECT_FALSE(rivax::DossierFlashAutorise(home.Path(), home.File("lie/Flash_Player")));
}
