#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/FichiersPrives.h"
#include "support/TempDir.h"

namespace {

mode_t Droits(const std::string& chemin) {
  struct stat st{};
  EXPECT_EQ(::lstat(chemin.c_str(), &st), 0) << chemin;
  return st.st_mode & 07777;
}

}  // namespace

// Personal data written for a moment: a folder and files only the user can enter or
// read, a second write replacing the first, the whole folder gone at the end.
TEST(FichiersPrives, OnlyTheUserReadsThemAndTheyGoAway) {
  const std::string dossier = rivax::DossierTemporairePrive();
  ASSERT_FALSE(dossier.empty());
  EXPECT_EQ(Droits(dossier), 0700u);
  EXPECT_EQ(rivax::DossierTemporairePrive(), dossier);  // one folder per run

  const std::string chemin = rivax::EcrireFichierPrive("Rivax impression pseudos.txt", "Dupont Jean\r\n");
  ASSERT_EQ(chemin, dossier + "/Rivax impression pseudos.txt");
  EXPECT_EQ(Droits(chemin), 0600u);
  EXPECT_EQ(testsupport::ReadFile(chemin), "Dupont Jean\r\n");
  EXPECT_EQ(rivax::EcrireFichierPrive("Rivax impression pseudos.txt", "x"), chemin);
  EXPECT_EQ(testsupport::ReadFile(chemin), "x");

  rivax::SupprimerDossierTemporairePrive();
  EXPECT_FALSE(std::filesystem::exists(dossier));
  // A new run of writes makes a new folder.
  const std::string encore = rivax::EcrireFichierPrive("a.txt", "a");
  ASSERT_FALSE(encore.empty());
  EXPECT_NE(encore.rfind(dossier + "/", 0), 0u);
  rivax::SupprimerDossierTemporairePrive();
}

// A name is a plain file name: nothing is written outside the folder.
TEST(FichiersPrives, NamesCannotLeaveTheFolder) {
  for (const char* nom : {"", ".", "..", "../x", "a/b", "/tmp/x"}) EXPECT_EQ(rivax::EcrireFichierPrive(nom, "x"), "") << nom;
  rivax::SupprimerDossierTemporairePrive();
}

// A link planted where the file goes is replaced, never followed.
TEST(FichiersPrives, APlantedLinkIsNotFollowed) {
  testsupport::TempDir ailleurs;
  const std::string cible = ailleurs.Path() + "/cible";
  const std::string dossier = rivax::DossierTemporairePrive();
  ASSERT_EQ(::symlink(cible.c_str(), (dossier + "/f.txt").c_str()), 0);
  const std::string chemin = rivax::EcrireFichierPrive("f.txt", "secret");
  ASSERT_FALSE(chemin.empty());
  EXPECT_FALSE(std::filesystem::exists(cible));
  EXPECT_EQ(testsupport::ReadFile(chemin), "secret");
  rivax::SupprimerDossierTemporairePrive();
}
