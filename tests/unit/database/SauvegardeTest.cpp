#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "database/ConcList.h"
#include "database/Sauvegarde.h"
#include "support/TempDir.h"

using namespace testsupport;
using namespace rivax;

namespace {

void FixerDate(const std::string& chemin, int64_t secondes) {
  const struct timespec dates[2] = {{secondes, 0}, {secondes, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, chemin.c_str(), dates, 0), 0) << chemin;
}

int64_t Date(const std::string& chemin) {
  int64_t ns = 0;
  EXPECT_TRUE(DateFichier(chemin, ns)) << chemin;
  return ns / 1000000000;
}

std::string Octets(size_t n, char c = 'x') { return std::string(n, c); }

class Copies : public ::testing::Test {
 protected:
  std::string F() const { return dir_.Path() + "/"; }
  std::string Base() const { return F() + "Rivax.DB"; }
  std::string Copie(int n) const { return NomCopieNumerotee(F(), "Rivax.DB", n); }
  std::string Histo(int n, const std::string& nom = "Rivax.DB") const { return NomCopieHisto(F(), nom, n); }
  TempDir dir_;
};

TEST_F(Copies, NamesFollowTheBaseFileName) {
  EXPECT_EQ(NomCopieNumerotee("/d/", "Rivax.DB", 7), "/d/Rivax.DB07");
  EXPECT_EQ(NomCopieNumerotee("/d/", "Rivax.DB", 100), "/d/Rivax.DB100");
  EXPECT_EQ(NomCopieHisto("/d/", "Rivax.DB", 1), "/d/histo/Rivax.SVG0001");
  EXPECT_EQ(NomCopieHisto("/d/", "Rivaxbis.DB", 998), "/d/histo/Rivaxbis.SVG0998");
}

TEST_F(Copies, ASaveFillsTheFirstMissingNumberThenReplacesTheOldest) {
  WriteFile(Base(), Octets(20000, 'n'));
  FixerDate(Base(), 1700000000);
  for (int n = 1; n <= 5; ++n) {
    WriteFile(Copie(n), "old");
    FixerDate(Copie(n), 1600000000 + n);
  }
  EXPECT_EQ(ChoisirCopieNumerotee(F(), "Rivax.DB", 20), 6);
  EXPECT_TRUE(SauvegarderCopies(F(), "Rivax.DB", 20, 0));
  EXPECT_EQ(ReadFile(Copie(6)), Octets(20000, 'n'));
  EXPECT_EQ(Date(Copie(6)), 1700000000) << "the copy keeps the base's modification time";

  // All present: the oldest goes, and on equal times the lowest number.
  for (int n = 1; n <= 20; ++n) {
    WriteFile(Copie(n), "old");
    FixerDate(Copie(n), 1600000000 + (n == 13 || n == 9 ? 0 : 100 + n));
  }
  EXPECT_EQ(ChoisirCopieNumerotee(F(), "Rivax.DB", 20), 9);
  EXPECT_TRUE(SauvegarderCopies(F(), "Rivax.DB", 20, 0));
  EXPECT_EQ(ReadFile(Copie(9)), Octets(20000, 'n'));
  EXPECT_EQ(ReadFile(Copie(13)), "old");
  EXPECT_EQ(ChoisirCopieNumerotee(F(), "Rivax.DB", 20), 13);
}

TEST_F(Copies, SizeLimitMissingBaseAndMissingSettings) {
  struct Cas {
    int64_t taille;  // -1: no base file
    int32_t nbSvg;
    std::string dossier;
    bool resultat;
    bool copie;
  };
  const Cas cas[] = {
      {10239, 20, F(), true, false}, {10240, 20, F(), true, true}, {-1, 20, F(), true, false},
      {20000, 0, F(), false, false}, {20000, 20, "", false, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.taille);
    std::filesystem::remove_all(F() + "histo");
    std::filesystem::remove(Copie(1));
    std::filesystem::remove(Base());
    if (c.taille >= 0) WriteFile(Base(), Octets(static_cast<size_t>(c.taille)));
    EXPECT_EQ(SauvegarderCopies(c.dossier, "Rivax.DB", c.nbSvg, 100), c.resultat);
    EXPECT_EQ(FileExists(Copie(1)), c.copie);
    EXPECT_EQ(FileExists(Histo(1)), c.copie);
  }
}

TEST_F(Copies, HistoryFollowsTheSizeThreshold) {
  // A missing history folder is made with copy 1, whatever the threshold.
  WriteFile(Base(), Octets(200000));
  EXPECT_TRUE(SauvegarderCopies(F(), "Rivax.DB", 3, 0));
  EXPECT_EQ(ReadFile(Histo(1)).size(), 200000u);

  // Threshold 100 KB: exactly 102,400 bytes away is no change; 102,401 is.
  WriteFile(Base(), Octets(200000 + 102400));
  EXPECT_TRUE(SauvegarderCopies(F(), "Rivax.DB", 3, 100));
  EXPECT_FALSE(FileExists(Histo(2)));
  WriteFile(Base(), Octets(200000 - 102401 + 10240 * 0));
  EXPECT_TRUE(SauvegarderCopies(F(), "Rivax.DB", 3, 100));
  EXPECT_EQ(ReadFile(Histo(2)).size(), 200000u - 102401u);

  // A threshold of 0 makes no copy beyond the first.
  WriteFile(Base(), Octets(900000));
  EXPECT_TRUE(SauvegarderCopies(F(), "Rivax.DB", 3, 0));
  EXPECT_FALSE(FileExists(Histo(3)));

  // The last size is the size of the highest existing number, gaps allowed.
  WriteFile(Histo(40), Octets(900000));
  EXPECT_TRUE(SauvegarderCopies(F(), "Rivax.DB", 3, 100));
  EXPECT_FALSE(FileExists(Histo(41)));
}

TEST_F(Copies, HistoryStartsAgainAfterNumber998) {
  std::filesystem::create_directory(F() + "histo");
  WriteFile(Histo(5), "a");
  WriteFile(Histo(998), "b");
  WriteFile(Base(), Octets(300000));
  EXPECT_TRUE(SauvegarderCopies(F(), "Rivax.DB", 3, 1));
  EXPECT_FALSE(FileExists(Histo(5)));
  EXPECT_FALSE(FileExists(Histo(998)));
  EXPECT_FALSE(FileExists(Histo(999)));
  EXPECT_EQ(ReadFile(Histo(1)).size(), 300000u);
}

TEST_F(Copies, EachBaseKeepsItsOwnHistorySeries) {
  WriteFile(Base(), Octets(50000, 'm'));
  WriteFile(F() + "Rivaxbis.DB", Octets(300000, 's'));
  EXPECT_TRUE(SauvegarderCopies(F(), "Rivax.DB", 3, 10));
  EXPECT_TRUE(SauvegarderCopies(F(), "Rivaxbis.DB", 3, 10));
  EXPECT_TRUE(SauvegarderCopies(F(), "Rivax.DB", 3, 10));
  EXPECT_EQ(ReadFile(Histo(1)), Octets(50000, 'm'));
  EXPECT_FALSE(FileExists(Histo(2))) << "the secondary base's size does not count for the main series";
  EXPECT_EQ(ReadFile(Histo(1, "Rivaxbis.DB")), Octets(300000, 's'));
  EXPECT_EQ(ReadFile(Copie(1)), Octets(50000, 'm'));
  EXPECT_EQ(ReadFile(NomCopieNumerotee(F(), "Rivaxbis.DB", 1)), Octets(300000, 's'));
}

TEST_F(Copies, ACopyThatCannotBeWrittenFailsAndLeavesItsTargetAlone) {
  WriteFile(Base(), Octets(20000));
  std::filesystem::create_directory(Copie(1));  // a folder in the way of copy 1
  for (const ModeCopie mode : {ModeCopie::Octets, ModeCopie::LienSiPossible}) {
    EXPECT_FALSE(SauvegarderCopies(F(), "Rivax.DB", 1, 0, mode));
    EXPECT_TRUE(std::filesystem::is_directory(Copie(1)));
    int fichiers = 0;
    for (const auto& e : std::filesystem::directory_iterator(F())) fichiers += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(fichiers, 1) << "no half-written copy or link is left beside the base";
  }
}

// The copy made at start-up, when the base file stays in use, is a file of its own: nothing
// done to the base file afterwards reaches it.
TEST_F(Copies, TheCopyOfABaseStillInUseIsAFileOfItsOwn) {
  WriteFile(Base(), Octets(20000, 'a'));
  EXPECT_TRUE(SauvegarderCopies(F(), "Rivax.DB", 2, 0));
  WriteFile(Base(), Octets(30000, 'b'));  // rewritten in place, as another program might
  EXPECT_EQ(ReadFile(Copie(1)), Octets(20000, 'a'));
  EXPECT_EQ(ReadFile(Histo(1)), Octets(20000, 'a'));
}

TEST_F(Copies, RestoreOffersNewestFirstAndEqualTimesOnceUnderTheLowerNumber) {
  const int64_t dates[] = {0, 500, 900, 900, 100, 700};  // copies 1..5
  for (int n = 1; n <= 5; ++n) {
    WriteFile(Copie(n), Octets(static_cast<size_t>(n)));
    FixerDate(Copie(n), 1600000000 + dates[n]);
  }
  WriteFile(Copie(42), "x");
  FixerDate(Copie(42), 1600000000 + 600);
  std::vector<int> ordre;
  for (const auto& c : CopiesPourRestauration(F(), "Rivax.DB")) ordre.push_back(c.numero);
  EXPECT_EQ(ordre, (std::vector<int>{2, 5, 42, 1, 4}));
}

// The start-up's copy runs on a worker; a save that comes meanwhile makes its own copy only
// once that one is whole, under the next number (without the wait both would take the
// first missing one, and a save's copy would be written over by the start-up's).
TEST_F(Copies, ASaveDuringTheCopyOnAWorkerWaitsForItAndTakesTheNextNumber) {
  const std::string avant = Octets(8 << 20, 'a');
  WriteFile(Base(), avant);
  std::atomic<int> fin{-1};
  ASSERT_TRUE(SauvegarderCopiesEnFond(F(), "Rivax.DB", 5, 0, [&](bool ok) { fin = ok ? 1 : 0; }));
  EXPECT_TRUE(SauvegarderCopies(F(), "Rivax.DB", 5, 0));
  EXPECT_EQ(fin.load(), 1) << "the copy on the worker ended before the save's";
  EXPECT_EQ(ReadFile(Copie(1)), avant);
  EXPECT_EQ(ReadFile(Copie(2)), avant);
  EXPECT_FALSE(std::filesystem::exists(Copie(3)));
}

TEST_F(Copies, TheRestoreListWaitsForTheCopyOnAWorker) {
  WriteFile(Base(), Octets(4 << 20, 'r'));
  ASSERT_TRUE(SauvegarderCopiesEnFond(F(), "Rivax.DB", 5, 0, {}));
  const std::vector<CopieNumerotee> offertes = CopiesPourRestauration(F(), "Rivax.DB");
  ASSERT_EQ(offertes.size(), 1u);
  EXPECT_EQ(offertes[0].numero, 1);
  EXPECT_EQ(offertes[0].taille, 4 << 20);
}

TEST_F(Copies, TheCopyOnAWorkerSaysItsFailureThereOrAtOnceWithoutCopyCountOrFolder) {
  bool appele = false;
  EXPECT_FALSE(SauvegarderCopiesEnFond(F(), "Rivax.DB", 0, 0, [&](bool) { appele = true; }));
  EXPECT_FALSE(SauvegarderCopiesEnFond("", "Rivax.DB", 5, 0, [&](bool) { appele = true; }));
  AttendreCopiesEnFond();
  EXPECT_FALSE(appele);

  // The copy's place taken by a folder: the copy fails on the worker.
  WriteFile(Base(), Octets(20000));
  std::filesystem::create_directory(Copie(1));
  std::atomic<int> fin{-1};
  ASSERT_TRUE(SauvegarderCopiesEnFond(F(), "Rivax.DB", 1, 0, [&](bool ok) { fin = ok ? 1 : 0; }));
  AttendreCopiesEnFond();
  EXPECT_EQ(fin.load(), 0);
}

// Whatever is thrown on the worker, by the copies or by what is told of their end, stays
// there: the copies count as failed and the program goes on (it ended on std::terminate).
TEST_F(Copies, AnExceptionOnTheWorkerIsCaughtThereAndCountsAsAFailure) {
  WriteFile(Base(), Octets(20000));
  std::atomic<int> fin{-1};
  ASSERT_TRUE(SauvegarderCopiesEnFond(
      F(), "Rivax.DB", 2, 0, [&](bool ok) { fin = ok ? 1 : 0; }, [] { throw std::runtime_error("panne"); }));
  AttendreCopiesEnFond();
  EXPECT_EQ(fin.load(), 0);
  EXPECT_FALSE(FileExists(Copie(1)));

  ASSERT_TRUE(SauvegarderCopiesEnFond(F(), "Rivax.DB", 2, 0, [](bool) { throw std::bad_alloc(); }));
  AttendreCopiesEnFond();
  EXPECT_EQ(ReadFile(Copie(1)), Octets(20000)) << "the copies were made before their end threw";

  // The worker is free again for the next copies.
  fin = -1;
  ASSERT_TRUE(SauvegarderCopiesEnFond(F(), "Rivax.DB", 2, 0, [&](bool ok) { fin = ok ? 1 : 0; }));
  AttendreCopiesEnFond();
  EXPECT_EQ(fin.load(), 1);
  EXPECT_TRUE(FileExists(Copie(2)));
}

// A copy stopped in its middle (the program killed) leaves beside its target the file it was
// writing or the link it was making; the next start removes those, and only those.
TEST(CopiesInterrompues, TheNextStartRemovesWhatAStoppedCopyLeftAndNothingElse) {
  TempDir racine;
  // A folder named as French users name theirs.
  const std::string dossier = racine.Path() + "/Donn\xC3\xA9" "es \xC3\xA0 moi/";
  const std::string dossierCp = racine.Path() + "/Donn\xE9" "es \xE0 moi/";
  std::filesystem::create_directories(dossier + "histo");
  const struct {
    const char* nom;
    bool supprime;
  } cas[] = {
      {"Rivax.DB07.a1B2c3", true},            // the bytes of numbered copy 7 being written
      {"Rivax.DB123.Zz9Yy8", true},           // copy 123: three digits
      {"Rivax.DB07.lien-4242-17", true},      // the link of copy 7 being made
      {"Rivaxbis.DB01.QwErTy", true},         // the secondary base's copy
      {"histo/Rivax.SVG0001.abcDEF", true},   // a history copy being written
      {"histo/Rivaxbis.SVG0012.lien-1-0", true},
      {"Rivax.DB07", false},                  // the copies themselves
      {"histo/Rivax.SVG0001", false},
      {"Rivax.DB", false},                    // the bases
      {"Rivax.DB07.txt", false},              // not mkstemp's six characters
      {"Rivax.DB07.a1B2c3d", false},
      {"Rivax.DB7.a1B2c3", false},            // one digit: no copy is named so
      {"Rivax.DB.a1B2c3", false},             // no copy number: not a copy's
      {"Rivax.DB07.lien-abc-1", false},
      {"Rivax.DB07.lien-12-", false},
      {"Rivax.DB07.a1-2c3", false},
      {"Rivax.ini.a1B2c3", false},
      {"RivaxFTP.a1B2c3", false},             // another command's, cleaned by it
      {"histo/Rivax.DB07.a1B2c3", false},     // numbered copies are never in histo
      {"histo/Rivax.SVG01.abcdef", false},
  };
  for (const auto& c : cas) ASSERT_TRUE(WriteFile(dossier + c.nom, "x")) << c.nom;
  std::filesystem::create_directory(dossier + "Rivax.DB08.abcdef");  // a folder: not ours

  SupprimerCopiesInterrompues(dossierCp, "Rivax.DB");
  SupprimerCopiesInterrompues(dossierCp, "Rivaxbis.DB");

  for (const auto& c : cas) EXPECT_EQ(FileExists(dossier + c.nom), !c.supprime) << c.nom;
  EXPECT_TRUE(std::filesystem::is_directory(dossier + "Rivax.DB08.abcdef"));
}

TEST_F(Copies, ShownSizeSwitchesToMegabytesAbove1024000Bytes) {
  double v = 0;
  const char* u = nullptr;
  TailleAffichee(1024000, v, u);
  char texte[32];
  std::snprintf(texte, sizeof texte, "%.2f %s", v, u);
  EXPECT_STREQ(texte, "1000.00 ko");
  TailleAffichee(1024001, v, u);
  std::snprintf(texte, sizeof texte, "%.2f %s", v, u);
  EXPECT_STREQ(texte, "0.98 Mo");
}

TEST_F(Copies, TheBaseMakesItsCopiesInItsOwnFolderUnderItsOwnName) {
  CConcList base;
  base.m_nomFichier = "Rivaxbis.DB";
  EXPECT_FALSE(base.Sauvegarder("", 0)) << "no folder and no copy count yet";
  base.m_repertoire = F();
  base.SetNbSvg(2);
  WriteFile(F() + "Rivaxbis.DB", Octets(15000));
  EXPECT_TRUE(base.Sauvegarder("", 0));
  EXPECT_TRUE(FileExists(F() + "Rivaxbis.DB01"));
}

}  // namespace
