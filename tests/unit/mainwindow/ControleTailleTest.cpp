// The size check of the main base file after start-up.
#include <gtest/gtest.h>

#include <fstream>

#include "mainwindow/ControleTaille.h"
#include "support/TempDir.h"

namespace {
// Seeking to taille - 1 and writing one byte gives a file of exactly taille bytes without
// producing its content: for 3000000 the byte lands at offset 2999999. taille must be at least 1.
// Opening truncates, so a second call on the same path replaces the earlier size.
void CreerFichier(const std::string& chemin, int64_t taille) {
  std::ofstream f(chemin, std::ios::binary);
  f.seekp(taille - 1);
  f.put('\0');
}
}  // namespace

TEST(ControleTaille, WarnsOnlyAboveThreeMillionBytes) {
  testsupport::TempDir dir;
  const std::string dossier = dir.Path() + "/";
  CreerFichier(dossier + "Rivax.DB", 3000000);
  EXPECT_EQ(rivax::TailleFichierBase(dossier, "Rivax.DB"), 3000000);
  EXPECT_FALSE(rivax::BaseTropVolumineuse(rivax::TailleFichierBase(dossier, "Rivax.DB")));
  CreerFichier(dossier + "Rivax.DB", 3000001);
  EXPECT_TRUE(rivax::BaseTropVolumineuse(rivax::TailleFichierBase(dossier, "Rivax.DB")));
  // The limit is in plain bytes, the text in units of 1048576: 3000001 gives 2.86, shown as 2.9,
  // and 52428800 gives 50.0.
  EXPECT_NE(rivax::MessageBaseVolumineuse(3000001).find("(plus de 2.9Mo)"), std::string::npos);
  EXPECT_NE(rivax::MessageBaseVolumineuse(52428800).find("(plus de 50.0Mo)"), std::string::npos);
}

TEST(ControleTaille, LooksAtTheBasesOwnFileName) {
  testsupport::TempDir dir;
  const std::string dossier = dir.Path() + "/";
  CreerFichier(dossier + "Rivax.DB", 4000000);
  // Letter case matters on this file system: only the real name finds the base.
  EXPECT_EQ(rivax::TailleFichierBase(dossier, "Rivax.DB"), 4000000);
  EXPECT_EQ(rivax::TailleFichierBase(dossier, "RIVAX.DB"), -1);
  // A missing file's -1 stays below the limit, so it raises no warning.
  EXPECT_FALSE(rivax::BaseTropVolumineuse(-1));
  EXPECT_EQ(rivax::TailleFichierBase(dossier + "absent/", "Rivax.DB"), -1);
}
