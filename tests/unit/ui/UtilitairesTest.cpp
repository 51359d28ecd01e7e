/*
 * Checks name capitalisation, the choice of the Flash folder and the emptying of a folder on disk.
 * The first works on single-byte text and the second keeps its first answer for the process. The
 * deletion tests build real trees in temporary folders, then check both the return value and what
 * is left, since a refusal must also leave the files in place.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "support/TempDir.h"
#include "ui/Utilitaires.h"

TEST(MajusculesInitiales, Table) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A literal is split after an escape when the next letter is a hex digit: "\xDFe" would
  // otherwise be read as one escape.
  const Case cases[] = {
      {"", ""},
      {"jean-pierre DUPONT", "Jean-Pierre Dupont"},
      {"o'neil", "O'Neil"},
      {"2cv", "2Cv"},
      {"\xE9lise", "\xC9lise"},          // accented letters are letters
      {"\xC9LISE", "\xC9lise"},
      {"fran\xC7OIS", "Fran\xE7ois"},    // c cedilla lowered inside a word
      {"\x9C" "uvre \xFF" "o", "\x8C" "uvre \x9F" "o"},  // oe and y diaeresis of cp1252
      {"stra\xDF" "e", "Stra\xDF" "e"},  // sharp s has no capital and stays a letter
      {"a\xD7" "b", "A\xD7" "B"},        // the multiplication sign is no letter
  };
  for (const Case& c : cases) EXPECT_EQ(MajusculesInitiales(c.in), c.out) << c.in;
}

TEST(GetDossierFlash, DecidedOnceForTheWholeRun) {
  // The first argument wins when it is not empty, the home folder serves otherwise, and the result
  // ends in exactly one slash.
  EXPECT_EQ(CalculerDossierFlash("", "/home/a"), "/home/a/.macromedia/Flash_Player/");
  EXPECT_EQ(CalculerDossierFlash("/tmp/flash", "/home/a"), "/tmp/flash/");
  EXPECT_EQ(CalculerDossierFlash("/tmp/flash/", "/home/a"), "/tmp/flash/");
  // This must be the first call in the process, because later arguments are ignored, even an empty
  // one.
  const std::string first = GetDossierFlash("/srv/f");
  EXPECT_EQ(first, "/srv/f/");
  EXPECT_EQ(GetDossierFlash(""), first);
  EXPECT_EQ(GetDossierFlash("/other"), first);
}

namespace {

void Ecrire(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
// lstat looks at the entry itself, so a link counts as present whatever its target; stat would
// report on the target instead.
bool Existe(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

}  // namespace

TEST(ViderDossier, EmptiesATreeAndKeepsTheFolder) {
  testsupport::TempDir tmp;
  const std::string root = tmp.Path() + "/flash";
  mkdir(root.c_str(), 0700);
  EXPECT_NE(ViderDossier(root), 0);  // empty folder: searched, nothing deleted
  mkdir((root + "/a").c_str(), 0700);
  mkdir((root + "/a/b").c_str(), 0700);
  Ecrire(root + "/x.sol", "1");
  Ecrire(root + "/a/y.sol", "2");
  Ecrire(root + "/a/b/z.sol", "3");
  // The nested folders need a depth-first pass, as a directory can be removed only once it is
  // empty.
  EXPECT_NE(ViderDossier(root), 0);
  EXPECT_TRUE(Existe(root));
  EXPECT_FALSE(Existe(root + "/a"));
  EXPECT_FALSE(Existe(root + "/x.sol"));
  // Zero means the folder was not processed, unlike the nonzero result for an empty one.
  EXPECT_EQ(ViderDossier(tmp.Path() + "/absent"), 0);
}

TEST(ViderDossier, NeverFollowsSymbolicLinks) {
  testsupport::TempDir tmp;
  const std::string keep = tmp.Path() + "/precieux";
  const std::string root = tmp.Path() + "/cible";
  mkdir(keep.c_str(), 0700);
  mkdir(root.c_str(), 0700);
  Ecrire(keep + "/doc.txt", "garder");
  ASSERT_EQ(symlink(keep.c_str(), (root + "/lien_dossier").c_str()), 0);
  ASSERT_EQ(symlink((keep + "/doc.txt").c_str(), (root + "/lien_fichier").c_str()), 0);
  EXPECT_NE(ViderDossier(root), 0);
  EXPECT_FALSE(Existe(root + "/lien_dossier"));  // the links go...
  EXPECT_FALSE(Existe(root + "/lien_fichier"));
  EXPECT_TRUE(Existe(keep + "/doc.txt"));        // ...what they point at stays
  // A folder given as a link is not emptied through it.
  const std::string lien = tmp.Path() + "/lien";
  ASSERT_EQ(symlink(keep.c_str(), lien.c_str()), 0);
  EXPECT_EQ(ViderDossier(lien), 0);
  EXPECT_TRUE(Existe(keep + "/doc.txt"));
}

TEST(ViderDossier, RefusesTheRootTheHomeFolderAndAboveIt) {
  testsupport::TempDir tmp;
  // A home folder of our own, so a fault here cannot cost anything.
  const std::string home = tmp.Path() + "/maison/moi";
  mkdir((tmp.Path() + "/maison").c_str(), 0700);
  mkdir(home.c_str(), 0700);
  Ecrire(home + "/a.txt", "a");
  Ecrire(tmp.Path() + "/maison/b.txt", "b");
  const char* old = std::getenv("HOME");
  // The value is copied because the setenv below may invalidate the pointer from getenv.
  const std::string saved = old ? old : "";
  setenv("HOME", home.c_str(), 1);
  // The last path names the parent of the home folder through "..", so comparing the text alone
  // would miss it. EXPECT lets the loop go on after a failure, so HOME is still put back.
  for (const std::string& p : {std::string(), std::string("/"), std::string("//"), home, home + "/",
                               tmp.Path() + "/maison", tmp.Path() + "/maison/moi/.."}) {
    EXPECT_EQ(ViderDossier(p), 0) << p;
  }
  setenv("HOME", saved.c_str(), 1);
  EXPECT_TRUE(Existe(home + "/a.txt"));
  EXPECT_TRUE(Existe(tmp.Path() + "/maison/b.txt"));
}
