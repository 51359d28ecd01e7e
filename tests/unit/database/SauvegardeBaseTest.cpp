/*
 * Runs saves, start-up recovery and restores of a contest base on real files in a temporary
 * folder, then compares bytes, names, times and inodes on disk. A typical test writes an old base
 * file, fills another base in memory, calls OnSvg and reads the file back with LireBase. A fake
 * user supplies queued answers and records the dialogs shown. Derived fixtures add a base file
 * reached through a symbolic link and a set of numbered copies to restore. The configuration, file
 * size limit, link function and password prompt are process-wide, so tests that change the last
 * three also put them back.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/AppTexts.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "database/PasswordPrompt.h"
#include "database/Sauvegarde.h"
#include "database/SauvegardeBase.h"
#include "fakes/DemandesUtilisateurFake.h"
#include "platform/Cp1252.h"
#include "platform/DataFolder.h"
#include "platform/FileIO.h"
#include "support/TempDir.h"

using namespace testsupport;

namespace {

// Builds a contest whose fields follow from its ident, so that a test can rebuild the expected
// value later. Ident 9 gives "Site2" (9 % 7) and a start of 1700000009. The text opens m_lots and
// tells which version of the base a contest came from.
CConcours Concours(int32_t ident, const std::string& texte) {
  CConcours c;
  c.m_source = 16;
  c.m_ident = ident;
  c.m_site = "Site" + std::to_string(ident % 7);
  c.m_url = "http://jeu.fr/" + std::to_string(ident);
  c.m_lots = texte + " un voyage pour deux personnes, une tablette et des bons d'achat";
  c.m_reponses = "(1) oui (2) non";
  c.m_debut = 1700000000 + ident;
  c.m_fin = 1700000000 + ident * 100;
  return c;
}

// Idents run from 1 to nb, all under source 16. The result of AddConcours is not looked at, so a
// refused contest would show only in a later count.
void Remplir(CConcList& base, int nb, const std::string& texte) {
  for (int i = 1; i <= nb; ++i) base.AddConcours(Concours(i, texte), false);
}

// Sets access and modification times to a whole second, so that the order of copies does not hang
// on how fast the test runs. The ASSERT leaves this helper only; the calling test goes on.
void FixerDate(const std::string& chemin, int64_t secondes) {
  const struct timespec dates[2] = {{secondes, 0}, {secondes, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, chemin.c_str(), dates, 0), 0) << chemin;
}

// With a start position of 0, rfind can match at the beginning only and does not search the rest
// of the text.
bool Commence(const std::string& texte, const std::string& debut) { return texte.rfind(debut, 0) == 0; }

// Counts regular files directly in the folder. Subfolders such as histo are neither counted nor
// entered.
int FichiersDans(const std::string& dossier) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dossier)) n += e.is_regular_file() ? 1 : 0;
  return n;
}

// GoogleTest builds a new fixture for each test, so base_, the folder and the recorded dialogs
// start afresh.
class SauvegardeBase : public ::testing::Test {
 protected:
  void SetUp() override {
    // The trailing slash is needed: F() + nom builds paths by plain concatenation.
    g_config.m_repSvg = dir_.Path() + "/";
    g_config.m_svgincompress = 0;
    base_.m_nomFichier = "Rivax.DB";
    base_.m_repertoire = g_config.m_repSvg;
    base_.SetNbSvg(5);
  }
  std::string F() const { return g_config.m_repSvg; }
  std::string Chemin(const std::string& nom = "Rivax.DB") const { return F() + nom; }
  // Writes a base of `nb` contests to F + nom directly.
  void Ecrire(const std::string& nom, int nb, const std::string& texte) {
    // A separate base leaves base_ as the test filled it. Calling Write instead of OnSvg puts the
    // file in place without making a numbered copy.
    CConcList b;
    b.m_nomFichier = nom;
    Remplir(b, nb, texte);
    ASSERT_TRUE(b.Write(F(), nom, SVG_TOUT));
  }

  // Declared first, so destroyed last, after the base that points into the folder.
  TempDir dir_;
  CConcList base_;
  // Tests queue answers in its reponses lists and read in vus what was shown, in order.
  DemandesUtilisateurFake demandes_;
};

TEST_F(SauvegardeBase, ASaveCopiesTheOldFileThenReplacesIt) {
  Ecrire("Rivax.DB", 100, "ancien");
  const std::string ancien = ReadFile(Chemin());
  ASSERT_GE(ancien.size(), 10240u);
  Remplir(base_, 80, "nouveau");
  CSauvegardeBase ops(g_config, demandes_);
  EXPECT_TRUE(ops.OnSvg(base_));
  EXPECT_TRUE(demandes_.vus.empty());
  EXPECT_EQ(ReadFile(Chemin("Rivax.DB01")), ancien);
  EXPECT_FALSE(FileExists(Chemin("Rivax.DB_temp")));
  CConcList relue;
  ASSERT_EQ(LireBase(relue, F(), "Rivax.DB", false), LectureBase::Ok);
  // 80 and not 100: the save replaces the old contests, it does not merge with them.
  EXPECT_EQ(relue.GetNbConcours(), 80);
  EXPECT_EQ(FichiersDans(F()), 2) << "base and one numbered copy, nothing else beside them";
}

// A write that stops after N bytes, the way a full disk stops it, at every stage of the
// save: the base file stays byte for byte what it was.
TEST_F(SauvegardeBase, AWriteThatFailsAfterNBytesLeavesTheBaseByteIdentical) {
  Ecrire("Rivax.DB", 100, "ancien");
  const std::string ancien = ReadFile(Chemin());
  Remplir(base_, 200, "nouveau");
  // Going past the size limit raises SIGXFSZ, which would end the process. When it is ignored, the
  // write fails with an error the save can handle.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit avant{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &avant), 0);
  // The limits stop the write at once, after one byte, after 4096 bytes, just short of the old
  // size and just past it. The new base has twice the contests, so even the last limit falls
  // inside its file.
  for (rlim_t n : {rlim_t{0}, rlim_t{1}, rlim_t{4096}, static_cast<rlim_t>(ancien.size() - 1),
                   static_cast<rlim_t>(ancien.size() + 10)}) {
    SCOPED_TRACE(n);
    demandes_.vus.clear();
    // Only the soft limit is lowered. The hard one stays, so the process may raise the limit again
    // without privileges.
    rlimit limite = avant;
    limite.rlim_cur = n;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
    const bool ok = CSauvegardeBase(g_config, demandes_).OnSvg(base_);
    // Put back before the expectations, because a failure report written to a file would come
    // under the same limit.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &avant), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadFile(Chemin()), ancien);
    ASSERT_EQ(demandes_.vus.size(), 1u);
    EXPECT_TRUE(Commence(demandes_.vus[0].texte, "Impossible d'acc\xE9" "der \xE0 la base de concours !\n\nVeuillez"));
    EXPECT_EQ(demandes_.vus[0].titre, AppTexts().m_titre2);
    EXPECT_EQ(FichiersDans(F()), 1) << "no new file, copy or leftover beside the base";
  }
  // The same base saves once the limit is gone, so the failed attempts left nothing behind that
  // blocks a later save.
  EXPECT_TRUE(CSauvegardeBase(g_config, demandes_).OnSvg(base_));
}

// Follows symbolic links, as stat does. If the file is missing, the expectation fails and a zeroed
// structure is returned.
struct stat Etat(const std::string& chemin) {
  struct stat st {};
  EXPECT_EQ(::stat(chemin.c_str(), &st), 0) << chemin;
  return st;
}

// A save keeps the old base file as its copy and writes the base as a new file: the copy
// holds the old bytes and time, and the saves after it never reach it.
TEST_F(SauvegardeBase, TheCopyOfASaveIsTheOldFileAndNotTheLiveBase) {
  Ecrire("Rivax.DB", 100, "ancien");
  FixerDate(Chemin(), 1700000000);
  const std::string ancien = ReadFile(Chemin());
  // Taken before the save: an equal inode number afterwards proves that the copy is the very same
  // file, which equal bytes could not show.
  const ino_t ancienFichier = Etat(Chemin()).st_ino;
  Remplir(base_, 80, "nouveau");
  CSauvegardeBase ops(g_config, demandes_);
  ASSERT_TRUE(ops.OnSvg(base_));
  EXPECT_EQ(Etat(Chemin("Rivax.DB01")).st_ino, ancienFichier) << "the old file itself, not a copy of its bytes";
  CConcList copie;
  EXPECT_EQ(LireBase(copie, F(), "Rivax.DB01", false), LectureBase::Ok) << "no lock of the save is left on it";
  EXPECT_EQ(copie.GetNbConcours(), 100);
  const std::string premier = ReadFile(Chemin());
  EXPECT_NE(premier, ancien);
  EXPECT_EQ(ReadFile(Chemin("Rivax.DB01")), ancien);
  EXPECT_EQ(Etat(Chemin("Rivax.DB01")).st_mtim.tv_sec, 1700000000);
  EXPECT_NE(Etat(Chemin("Rivax.DB01")).st_ino, Etat(Chemin()).st_ino) << "the copy is not the base file";

  // The live file gets a known later time before it becomes copy 02 in the next save.
  FixerDate(Chemin(), 1700000100);
  // Idents 81 to 90 are new to base_, so the next file is sure to differ from the first saved one.
  Remplir(base_, 90, "encore");
  ASSERT_TRUE(ops.OnSvg(base_));
  EXPECT_EQ(ReadFile(Chemin("Rivax.DB01")), ancien);
  EXPECT_EQ(ReadFile(Chemin("Rivax.DB02")), premier);
  EXPECT_NE(ReadFile(Chemin()), premier);
  EXPECT_TRUE(demandes_.vus.empty());
  EXPECT_EQ(FichiersDans(F()), 3) << "base and two copies, no link or new file left beside them";
}

// Copies taken as links follow the rotation and the restore order by the times of the
// files they were.
TEST_F(SauvegardeBase, LinkedCopiesRotateAndAreOfferedByTheirTimes) {
  // Two copy numbers for three saves, so the last save has to reuse one.
  base_.SetNbSvg(2);
  Ecrire("Rivax.DB", 100, "zero");
  CSauvegardeBase ops(g_config, demandes_);
  std::vector<std::string> versions;
  for (int i = 1; i <= 3; ++i) {
    // Each copy keeps the time its file had as the live base. Save 1 puts the file dated +100 in
    // copy 01, save 2 the one dated +200 in copy 02, and save 3 the one dated +300 over copy 01,
    // then the oldest.
    FixerDate(Chemin(), 1700000000 + 100 * i);
    versions.push_back(ReadFile(Chemin()));
    Remplir(base_, 100 + i, "version" + std::to_string(i));
    ASSERT_TRUE(ops.OnSvg(base_));
  }
  // The third save replaced the oldest copy, number 1.
  EXPECT_EQ(ReadFile(Chemin("Rivax.DB01")), versions[2]);
  // versions[1] is the file of the first save, which the second save turned into copy 02 and the
  // third left alone.
  EXPECT_EQ(ReadFile(Chemin("Rivax.DB02")), versions[1]);
  std::vector<int> ordre;
  for (const auto& c : rivax::CopiesPourRestauration(F(), "Rivax.DB")) ordre.push_back(c.numero);
  // Newest first: copy 1 is now dated +300 and copy 2 +200, so the order is by time even though it
  // looks like the order of the numbers.
  EXPECT_EQ(ordre, (std::vector<int>{1, 2}));
  // With both numbers taken, the next save would use number 2, now the older copy.
  EXPECT_EQ(rivax::ChoisirCopieNumerotee(F(), "Rivax.DB", 2), 2);
}

// Where the folder takes no hard link (FAT, a network folder), whatever the reason given, the
// copy is made of the old file's bytes, with its time.
TEST_F(SauvegardeBase, WithoutHardLinksTheCopyIsMadeOfTheBytes) {
  // Static, because the lambda below captures nothing and can still reach these two.
  static int appels;
  static int erreurLien;
  struct Remise {
    // Runs on every way out of the test, an early return by ASSERT included. Otherwise later tests
    // would go on with the failing link function.
    ~Remise() { rivax::RemplacerFonctionLien(nullptr); }
  } remise;
  // Fails the way link() does: -1 with the reason in errno, and no file made.
  rivax::RemplacerFonctionLien([](const char*, const char*) {
    ++appels;
    errno = erreurLien;
    return -1;
  });
  // The fallback to copying bytes must work for each of these errors, not just for one that names
  // a missing feature.
  for (const int e : {EXDEV, EPERM, EOPNOTSUPP, EMLINK, EACCES}) {
    SCOPED_TRACE(e);
    erreurLien = e;
    appels = 0;
    // Each round starts without copies, so that the save again takes number 01 and SVG0001. In the
    // first round there is nothing to remove, which is no error.
    std::filesystem::remove_all(F() + "histo");
    std::filesystem::remove(Chemin("Rivax.DB01"));
    Ecrire("Rivax.DB", 100, "ancien");
    FixerDate(Chemin(), 1700000000);
    const std::string ancien = ReadFile(Chemin());
    CConcList base;
    base.m_nomFichier = "Rivax.DB";
    base.m_repertoire = F();
    base.SetNbSvg(5);
    Remplir(base, 60, "nouveau");
    ASSERT_TRUE(CSauvegardeBase(g_config, demandes_).OnSvg(base));
    EXPECT_EQ(appels, 2) << "the numbered and the history copy each tried a link first";
    EXPECT_EQ(ReadFile(Chemin("Rivax.DB01")), ancien);
    EXPECT_EQ(ReadFile(F() + "histo/Rivax.SVG0001"), ancien);
    // A file made by copying bytes would carry the current time, so the save has to set the old
    // one itself. The restore order relies on it.
    EXPECT_EQ(Etat(Chemin("Rivax.DB01")).st_mtim.tv_sec, 1700000000);
    EXPECT_NE(ReadFile(Chemin()), ancien);
    EXPECT_TRUE(demandes_.vus.empty());
    // The base and copy 01. The history copy lies in the histo folder and is not counted.
    EXPECT_EQ(FichiersDans(F()), 2);
  }
}

TEST_F(SauvegardeBase, AFailedCopyIsReportedAndTheSaveGoesOn) {
  Ecrire("Rivax.DB", 100, "ancien");
  base_.SetNbSvg(1);
  // A folder sits on the only copy number allowed, so no file can be put there, whatever the
  // user's rights.
  std::filesystem::create_directory(Chemin("Rivax.DB01"));
  Remplir(base_, 70, "nouveau");
  // A failed copy is a warning and not a failed save: OnSvg still returns true and the base is
  // written.
  EXPECT_TRUE(CSauvegardeBase(g_config, demandes_).OnSvg(base_));
  ASSERT_EQ(demandes_.vus.size(), 1u);
  EXPECT_EQ(demandes_.vus[0].texte,
            "L'enregistrement de la copie de sauvegarde a \xE9" "chou\xE9 !\n\nVeuillez v\xE9rifier que le r\xE9pertoire "
            "sp\xE9" "cifi\xE9 dans les\noptions est valide :\n\n" + F() +
                "\n\net qu'aucun fichier Rivax.DBxx n'est en lecture seule");
  CConcList relue;
  ASSERT_EQ(LireBase(relue, F(), "Rivax.DB", false), LectureBase::Ok);
  EXPECT_EQ(relue.GetNbConcours(), 70);
}

TEST_F(SauvegardeBase, ABaseThatFailedToLoadIsSavedOnlyWhenTheUserConfirms) {
  // The length is given because the text holds zero bytes, at the first of which a plain C string
  // would end.
  WriteFile(Chemin(), std::string("\x18\0\0\0garbage", 11));
  const std::string abime = ReadFile(Chemin());
  EXPECT_EQ(LireBase(base_, F(), "Rivax.DB", true), LectureBase::Illisible);
  EXPECT_TRUE(base_.m_bLectureEchouee);
  // The user declines, so OnSvg returns false and the damaged file keeps its bytes.
  demandes_.reponsesQuestions = {false};
  EXPECT_FALSE(CSauvegardeBase(g_config, demandes_).OnSvg(base_));
  EXPECT_EQ(ReadFile(Chemin()), abime);
  ASSERT_EQ(demandes_.vus.size(), 1u);
  EXPECT_EQ(demandes_.vus[0].quoi, "question");
  demandes_.reponsesQuestions = {true};
  EXPECT_TRUE(CSauvegardeBase(g_config, demandes_).OnSvg(base_));
  // A confirmed save clears the mark, as the file now holds what the base in memory holds.
  EXPECT_FALSE(base_.m_bLectureEchouee);
  EXPECT_NE(ReadFile(Chemin()), abime);
}

// A base cut at a fifth of its file keeps the contests before the cut, is reported as damaged,
// and is saved over its file only when the user confirms.
TEST_F(SauvegardeBase, ACutBaseKeepsTheContestsBeforeTheCutAndAsksBeforeASave) {
  Ecrire("Rivax.DB", 300, "complet");
  const std::string entier = ReadFile(Chemin());
  // A fifth of 300 contests is 60. The bounds of 50 and 69 below leave room for records of unequal
  // length.
  WriteFile(Chemin(), entier.substr(0, entier.size() / 5));
  EXPECT_EQ(LireBase(base_, F(), "Rivax.DB", true), LectureBase::Illisible);
  EXPECT_TRUE(base_.m_bLectureEchouee);
  const int32_t n = base_.GetNbConcours();
  EXPECT_GE(n, 50) << "about a fifth of 300 contests lies before the cut";
  EXPECT_LT(n, 70);
  // Indexes start at 0 and idents at 1. Comparing m_lots as well shows that the contests before
  // the cut came back with their text intact.
  for (int32_t i = 0; i < n; ++i) {
    const CConcours c = base_.GetConcours(i);
    EXPECT_EQ(c.GetCle(), CCleConcours(16, i + 1));
    EXPECT_EQ(c.m_lots, Concours(i + 1, "complet").m_lots);
  }
  demandes_.reponsesQuestions = {false};
  EXPECT_FALSE(CSauvegardeBase(g_config, demandes_).OnSvg(base_));
  ASSERT_EQ(demandes_.vus.size(), 1u);
  EXPECT_EQ(demandes_.vus[0].quoi, "question");
  EXPECT_EQ(ReadFile(Chemin()), entier.substr(0, entier.size() / 5));
}

TEST_F(SauvegardeBase, ABaseFileThatCouldNotBeOpenedIsNotSavedOverBlindly) {
  Ecrire("Rivax.DB", 100, "ancien");
  const std::string ancien = ReadFile(Chemin());
  {
    // Another program holds the file while it is read.
    const int fd = ::open(Chemin().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // flock locks belong to the open file, so a second open in this same process meets the lock
    // just as another program would.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_EQ(LireBase(base_, F(), "Rivax.DB", true), LectureBase::Absente);
    ::close(fd);
  }
  // The read gives Absente both for a locked file and for one that does not exist. This mark tells
  // them apart, and it makes the next save ask first.
  EXPECT_TRUE(base_.m_bLectureEchouee);
  demandes_.reponsesQuestions = {false};
  EXPECT_FALSE(CSauvegardeBase(g_config, demandes_).OnSvg(base_));
  EXPECT_EQ(ReadFile(Chemin()), ancien);

  CConcList autre;
  EXPECT_EQ(LireBase(autre, F(), "Absente.DB", true), LectureBase::Absente);
  EXPECT_FALSE(autre.m_bLectureEchouee) << "a file that is not there yet is simply new";
}

TEST_F(SauvegardeBase, ALeftoverOfAnInterruptedSaveIsAdoptedOnlyWhole) {
  Ecrire("Rivax.DB", 20, "ancien");
  Ecrire("Rivax.DB_temp", 30, "nouveau");
  // The whole leftover of 30 contests takes the place of the base of 20.
  EXPECT_TRUE(CSauvegardeBase::AdopterSauvegardeInterrompue(F(), "Rivax.DB"));
  EXPECT_FALSE(FileExists(Chemin("Rivax.DB_temp")));
  CConcList lue;
  ASSERT_EQ(LireBase(lue, F(), "Rivax.DB", false), LectureBase::Ok);
  EXPECT_EQ(lue.GetNbConcours(), 30);

  // A cut leftover is set aside and the base stays.
  const std::string base = ReadFile(Chemin());
  Ecrire("Rivax.DB_temp", 30, "coupe");
  const std::string temp = ReadFile(Chemin("Rivax.DB_temp"));
  // Half a file can't be read as a whole base. It is renamed to .illisible rather than deleted,
  // and the base is left alone.
  WriteFile(Chemin("Rivax.DB_temp"), temp.substr(0, temp.size() / 2));
  EXPECT_FALSE(CSauvegardeBase::AdopterSauvegardeInterrompue(F(), "Rivax.DB"));
  EXPECT_EQ(ReadFile(Chemin()), base);
  EXPECT_FALSE(FileExists(Chemin("Rivax.DB_temp")));
  EXPECT_TRUE(FileExists(Chemin("Rivax.DB_temp.illisible")));

  // Nothing is left to adopt: the file set aside is not taken up again.
  EXPECT_FALSE(CSauvegardeBase::AdopterSauvegardeInterrompue(F(), "Rivax.DB"));
}

TEST_F(SauvegardeBase, AWriteStoppedBeforeItsRenameIsFinishedAtTheNextStart) {
  Ecrire("Rivax.DB", 20, "ancien");
  Ecrire("Rivax.DB.nouveau-AAAAAA", 30, "complet");
  FixerDate(Chemin("Rivax.DB.nouveau-AAAAAA"), 1700000000);
  Ecrire("Rivax.DB.nouveau-BBBBBB", 40, "coupe");
  const std::string coupe = ReadFile(Chemin("Rivax.DB.nouveau-BBBBBB"));
  WriteFile(Chemin("Rivax.DB.nouveau-BBBBBB"), coupe.substr(0, coupe.size() / 2));
  // The later date would win if time alone decided. The older file is taken because it is the one
  // that reads whole.
  FixerDate(Chemin("Rivax.DB.nouveau-BBBBBB"), 1700000100);  // newer, but cut
  // This name contains "Rivax.DB.nouveau-" but does not start with it, so it shows that names are
  // matched from their beginning.
  Ecrire("ArcRivax.DB.nouveau-CCCCCC", 5, "autre base");

  EXPECT_TRUE(CSauvegardeBase::AdopterSauvegardeInterrompue(F(), "Rivax.DB"));
  CConcList lue;
  ASSERT_EQ(LireBase(lue, F(), "Rivax.DB", false), LectureBase::Ok);
  EXPECT_EQ(lue.GetNbConcours(), 30);
  EXPECT_FALSE(FileExists(Chemin("Rivax.DB.nouveau-AAAAAA")));
  EXPECT_FALSE(FileExists(Chemin("Rivax.DB.nouveau-BBBBBB")));
  EXPECT_TRUE(FileExists(Chemin("ArcRivax.DB.nouveau-CCCCCC"))) << "another base's files are not touched";

  // Only cut files: they go and the base stays.
  const std::string actuelle = ReadFile(Chemin());
  WriteFile(Chemin("Rivax.DB.nouveau-DDDDDD"), coupe.substr(0, 100));
  EXPECT_FALSE(CSauvegardeBase::AdopterSauvegardeInterrompue(F(), "Rivax.DB"));
  EXPECT_EQ(ReadFile(Chemin()), actuelle);
  EXPECT_FALSE(FileExists(Chemin("Rivax.DB.nouveau-DDDDDD")));
}

// A base file that is a symbolic link into another folder (a synced folder, another disk).
// Paths are the program's (cp1252); Fs() gives the file system's name.
class BaseLiee : public SauvegardeBase {
 protected:
  // The accents make the cp1252 name differ from the file system's, so a path passed on without
  // FsPath would miss the folder. The literal is split because the "e" after \xE9 would be read as
  // another hex digit.
  static constexpr const char* kPartage = "Donn\xE9" "es partag\xE9" "es/";
  static std::string Fs(const std::string& chemin) { return rivax::FsPath(chemin); }
  std::string Partage() const { return F() + kPartage; }
  std::string Cible() const { return Partage() + "Rivax.DB"; }
  void SetUp() override {
    // Must come first: Partage() is built from the folder that the base fixture stores in
    // g_config.
    SauvegardeBase::SetUp();
    ASSERT_EQ(::mkdir(Fs(Partage()).c_str(), 0700), 0);
  }
  // The text is stored in the link as given. A relative one is resolved from the link's own
  // folder, and the target need not exist.
  void Lier(const std::string& texteFs, const std::string& nom = "Rivax.DB") {
    ASSERT_EQ(::symlink(texteFs.c_str(), Fs(Chemin(nom)).c_str()), 0);
  }
  // readlink adds no end mark, so the text is built from the returned length. If the link was
  // replaced by a plain file, the fixed text in brackets makes the comparison fail legibly.
  std::string Lien() const {
    char texte[4096];
    const ssize_t n = ::readlink(Fs(Chemin()).c_str(), texte, sizeof texte);
    return n < 0 ? std::string("(pas un lien)") : std::string(texte, static_cast<size_t>(n));
  }
  // Opens the target by its own folder, not through the link, so a link cut by a save can't hide
  // an old target.
  int32_t ConcoursCible() const {
    CConcList b;
    EXPECT_EQ(LireBase(b, Partage(), "Rivax.DB", false), LectureBase::Ok);
    return b.GetNbConcours();
  }
  // Sorted, because the order of directory_iterator is unspecified. Unlike FichiersDans, it lists
  // folders and links as well.
  static std::vector<std::string> Noms(const std::string& dossier) {
    std::vector<std::string> noms;
    for (const auto& e : std::filesystem::directory_iterator(Fs(dossier)))
      noms.push_back(rivax::Utf8ToCp1252(e.path().filename().string()));
    std::sort(noms.begin(), noms.end());
    return noms;
  }
  // lstat looks at the entry itself, so a symbolic link to a regular file gives false.
  bool Ordinaire(const std::string& chemin) const {
    struct stat st {};
    return ::lstat(Fs(chemin).c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }
  // Writes a base of `nb` contests under `nom` in the folder the links lead into.
  void EcrireCible(int nb, const std::string& texte, const std::string& nom = "Rivax.DB") {
    CConcList b;
    Remplir(b, nb, texte);
    ASSERT_TRUE(b.Write(Partage(), nom, SVG_TOUT));
  }
};

TEST_F(BaseLiee, EverySaveGoesThroughTheLinkAndTheLinkStays) {
  const std::string relatif = rivax::FsPath(std::string(kPartage) + "Rivax.DB");
  const struct {
    const char* quoi;
    std::string texte;  // of the link Rivax.DB
    bool relais;        // the link leads to a second link, "relais", which leads to the target
  } cas[] = {
      {"an absolute link", Fs(Cible()), false},
      {"a relative link", relatif, false},
      {"a link to a link", "relais", true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    // Clears the link, target, copies and history of the previous case, so that copy numbers start
    // at 01 again.
    std::filesystem::remove_all(Fs(F()));
    ASSERT_EQ(::mkdir(Fs(F()).c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(Fs(Partage()).c_str(), 0700), 0);
    EcrireCible(100, "ancien");
    // A new file put in place of the target would not have this mode by itself. The save has to
    // carry it over, as checked after each round.
    ASSERT_EQ(::chmod(Fs(Cible()).c_str(), 0640), 0);
    const std::string ancien = ReadFile(Fs(Cible()));
    if (c.relais) Lier(relatif, "relais");
    Lier(c.texte);
    CConcList base;
    base.m_nomFichier = "Rivax.DB";
    base.SetNbSvg(5);
    ASSERT_EQ(LireBase(base, F(), "", true), LectureBase::Ok);
    ASSERT_EQ(base.GetNbConcours(), 100);

    // The first save must not cut the link, and the next ones must still reach the target.
    for (int32_t nb : {80, 120}) {
      SCOPED_TRACE(nb);
      base.Clear();
      Remplir(base, nb, "nouveau");
      demandes_.vus.clear();
      EXPECT_TRUE(CSauvegardeBase(g_config, demandes_).OnSvg(base));
      EXPECT_TRUE(demandes_.vus.empty()) << demandes_.vus.front().texte;
      EXPECT_EQ(Lien(), c.texte) << "the link stays as the user made it";
      EXPECT_EQ(ConcoursCible(), nb) << "the file the link leads to has the save";
      EXPECT_EQ(Etat(Fs(Cible())).st_mode & 07777, 0640u);
      EXPECT_EQ(Noms(Partage()), std::vector<std::string>{"Rivax.DB"}) << "nothing left beside the target";
    }
    // The copies are plain files beside the link; the first one is the base as it was read.
    EXPECT_TRUE(Ordinaire(Chemin("Rivax.DB01")));
    // The copy holds the target's old bytes, not the text of the link.
    EXPECT_EQ(ReadFile(Fs(Chemin("Rivax.DB01"))), ancien);
    EXPECT_TRUE(Ordinaire(Chemin("Rivax.DB02")));
    EXPECT_TRUE(Ordinaire(F() + "histo/Rivax.SVG0001"));
  }
}

// A link that leads to nothing (the disk it led to unplugged, the folder moved): the save
// says so and writes nothing anywhere; a read says the same rather than taking it for a base
// not made yet.
TEST_F(BaseLiee, ALinkLeadingToNothingIsSaidAndNothingIsWritten) {
  // First the file is missing from a folder that exists, then the folder itself is missing.
  for (const std::string& cible : {Cible(), F() + "Disque d\xE9" "branch\xE9/Rivax.DB"}) {
    SCOPED_TRACE(cible);
    ::unlink(Fs(Chemin()).c_str());
    Lier(Fs(cible));
    CConcList lue;
    rivax::OpenFailure pourquoi;
    // Inaccessible, where a plain missing file gives Absente, so a broken link is not taken for a
    // new base.
    EXPECT_EQ(LireBase(lue, F(), "Rivax.DB", true, &pourquoi), LectureBase::Inaccessible);
    EXPECT_EQ(rivax::DescribeOpenFailure(pourquoi),
              "c'est un lien vers " + cible + ", qui est introuvable (disque d\xE9" "branch\xE9 ou dossier d\xE9plac\xE9 ?)");

    base_.Clear();
    Remplir(base_, 80, "nouveau");
    demandes_.vus.clear();
    EXPECT_FALSE(CSauvegardeBase(g_config, demandes_).OnSvg(base_));
    ASSERT_EQ(demandes_.vus.size(), 1u);
    EXPECT_EQ(demandes_.vus[0].texte,
              "Impossible d'enregistrer la base de concours : le fichier " + Chemin() + " est un lien vers " + cible +
                  ", qui est introuvable.\n\nRebranchez le disque ou remettez en place le dossier o\xF9 se trouve la "
                  "base (ou corrigez le lien), puis enregistrez \xE0 nouveau.");
    EXPECT_EQ(Lien(), Fs(cible));
    // Writing through the dangling link would have created this file.
    EXPECT_FALSE(FileExists(Fs(cible)));
    EXPECT_EQ(Noms(Partage()), std::vector<std::string>{});
    // The link is still listed though it leads nowhere, and there is no numbered copy or histo
    // folder.
    EXPECT_EQ(Noms(F()), (std::vector<std::string>{"Donn\xE9" "es partag\xE9" "es", "Rivax.DB"}));
    // The write itself refuses too, for its other callers, and so does the start-up's adoption.
    EXPECT_FALSE(base_.Write(F(), "Rivax.DB", SVG_TOUT));
    // A whole leftover, which would be adopted if the link had a target. It is removed again
    // below, as the next round expects an exact list of names.
    Ecrire("Rivax.DB_temp", 30, "temp");
    EXPECT_FALSE(CSauvegardeBase::AdopterSauvegardeInterrompue(F(), "Rivax.DB"));
    ::unlink(Fs(Chemin("Rivax.DB_temp")).c_str());
    EXPECT_FALSE(FileExists(Fs(cible)));
    EXPECT_EQ(Lien(), Fs(cible));
  }
}

// A save through the link stopped before its rename left its new file beside the target; an
// older save left "Rivax.DB_temp" beside the link: each finishes over the target at the next
// start, and the link stays.
TEST_F(BaseLiee, AnInterruptedSaveThroughTheLinkIsFinishedOverTheTarget) {
  EcrireCible(20, "ancien");
  Lier(Fs(Cible()));
  // This leftover lies beside the link, while the file to replace lies in the other folder.
  Ecrire("Rivax.DB_temp", 30, "temp");
  EXPECT_TRUE(CSauvegardeBase::AdopterSauvegardeInterrompue(F(), "Rivax.DB"));
  EXPECT_EQ(Lien(), Fs(Cible()));
  EXPECT_EQ(ConcoursCible(), 30);
  EXPECT_FALSE(FileExists(Fs(Chemin("Rivax.DB_temp"))));

  // This one lies beside the target, so the adoption has to look in the folder the link leads to
  // as well.
  EcrireCible(40, "complet", "Rivax.DB.nouveau-AAAAAA");
  EXPECT_TRUE(CSauvegardeBase::AdopterSauvegardeInterrompue(F(), "Rivax.DB"));
  EXPECT_EQ(Lien(), Fs(Cible()));
  EXPECT_EQ(ConcoursCible(), 40);
  EXPECT_EQ(Noms(Partage()), std::vector<std::string>{"Rivax.DB"});
}

// Sets up four copies whose numbers follow their dates. From the newest, 04 is damaged and 03 has
// too few contests, so the offers begin with 02 and go on to 01.
class Restauration : public SauvegardeBase {
 protected:
  void SetUp() override {
    SauvegardeBase::SetUp();
    Ecrire("Rivax.DB01", 15, "un");
    FixerDate(Chemin("Rivax.DB01"), 1700000000);
    // With 11 contests this copy is offered, while 03 with 10 is passed over.
    Ecrire("Rivax.DB02", 11, "deux");
    // The time is 12:06:40 UTC. The offer's text shows local time, so the expected 13:06 needs the
    // Paris time zone.
    FixerDate(Chemin("Rivax.DB02"), 1700050000);  // 15/11/2023 13:06 in Paris
    Ecrire("Rivax.DB03", 10, "trois");            // too few contests
    FixerDate(Chemin("Rivax.DB03"), 1700090000);
    WriteFile(Chemin("Rivax.DB04"), std::string(20000, '\x7F'));  // damaged
    FixerDate(Chemin("Rivax.DB04"), 1700095000);
    Remplir(base_, 3, "actuelle");
    base_.AddSite("SiteGarde");
    base_.AddLance({16, 2});
    base_.AddLance({16, 40});  // launched, and not in the copy
  }
};

TEST_F(Restauration, OffersUsableCopiesNewestFirstAndTakesTheChosenOne) {
  // Action presses "Suivant" on the first offer, and Ok accepts the second. The third dialog is
  // the notice of success.
  demandes_.reponsesMessageDlg = {FinMessageDlg::Action, FinMessageDlg::Ok};
  EXPECT_TRUE(CSauvegardeBase(g_config, demandes_).RestaurerSvg(base_));
  ASSERT_EQ(demandes_.vus.size(), 3u);
  const int64_t taille = rivax::TailleFichier(Chemin("Rivax.DB02"));
  char mesure[32];
  // Formats the size as the offer does, since the length of the written file is not fixed here:
  // bytes divided by 1024, with two decimals.
  std::snprintf(mesure, sizeof mesure, "%.2f ko", static_cast<double>(taille) / 1024.0);
  EXPECT_EQ(demandes_.vus[0].texte, std::string("Rivax a trouv\xE9 la copie de sauvegarde suivante :\n    nom : Rivax.DB02\n"
                                                "    date : 15.11.2023 \xE0 13:06\n    taille : ") +
                                        mesure +
                                        " (11 concours)\n\nAppuyez sur le bouton 'OK' pour que Rivax remplace la base "
                                        "actuelle par ce fichier ou sur 'SUIVANT' pour rechercher une autre copie de "
                                        "sauvegarde.");
  EXPECT_EQ(demandes_.vus[0].action, "Suivant");
  EXPECT_EQ(demandes_.vus[0].icone, 3);
  EXPECT_NE(demandes_.vus[1].texte.find("nom : Rivax.DB01\n"), std::string::npos);
  EXPECT_TRUE(Commence(demandes_.vus[2].texte, "La base a \xE9t\xE9 restaur\xE9" "e avec succ\xE8s : "));

  EXPECT_EQ(base_.GetNbConcours(), 15);
  // The text "un" was given to copy 01 alone, so this proves which copy was read.
  EXPECT_EQ(base_.GetConcoursCle({16, 1}).m_lots.substr(0, 3), "un ");
  // The base keeps its own name rather than taking Rivax.DB01, so the next save goes to the base
  // file.
  EXPECT_EQ(base_.m_nomFichier, "Rivax.DB");
  EXPECT_EQ(base_.m_repertoire, F());
  EXPECT_TRUE(base_.ExistsSite("SiteGarde")) << "site records the copy lacks stay";
  EXPECT_TRUE(base_.EstLance({16, 2})) << "the launched set of the series under way stays";
  EXPECT_TRUE(base_.EstLance({16, 40}));
  // Contest 3 is in the restored copy but was not launched, so the launched set is not filled from
  // the copy's contests.
  EXPECT_FALSE(base_.EstLance({16, 3}));
}

TEST_F(Restauration, PassingEveryCopyEndsOnTheSupportMessage) {
  demandes_.reponsesMessageDlg = {FinMessageDlg::Action, FinMessageDlg::Action};
  EXPECT_FALSE(CSauvegardeBase(g_config, demandes_).RestaurerSvg(base_));
  // The two usable copies, then the closing message. The damaged and the too small copy bring up
  // no dialog of their own.
  ASSERT_EQ(demandes_.vus.size(), 3u);
  const auto& fin = demandes_.vus[2];
  EXPECT_TRUE(Commence(fin.texte, "Aucune copie de sauvegarde n'est utilisable mais il reste"));
  EXPECT_EQ(fin.lien, "cliquez ici pour envoyer un mail ...");
  EXPECT_EQ(fin.adresse, std::string("mailto:") + CSauvegardeBase::kAdresseSupport + "?subject=base d\xE9" "fectueuse");
  EXPECT_EQ(fin.icone, 1);
  // Still the three contests of SetUp: reading the copies to offer them does not touch the base.
  EXPECT_EQ(base_.GetNbConcours(), 3);
}

TEST_F(Restauration, CancellingLeavesTheBase) {
  demandes_.reponsesMessageDlg = {FinMessageDlg::Annule};
  EXPECT_FALSE(CSauvegardeBase(g_config, demandes_).RestaurerSvg(base_));
  // One offer and the notice: cancelling stops at once and does not go on to copy 01.
  ASSERT_EQ(demandes_.vus.size(), 2u);
  EXPECT_EQ(demandes_.vus[1].texte, "Op\xE9ration annul\xE9" "e");
  EXPECT_EQ(base_.GetNbConcours(), 3);
}

// Answers password questions from a list, in order, and counts them. Past the end of the list it
// gives an empty text, so an extra question does not stop the test and shows in the count.
class Reponses : public IPasswordPrompt {
 public:
  std::vector<std::string> reponses;
  int questions = 0;
  std::string DemanderPassword() override {
    const size_t i = static_cast<size_t>(questions++);
    return i < reponses.size() ? reponses[i] : std::string();
  }
  void SignalerPasswordIncorrect() override {}
};

TEST_F(SauvegardeBase, AProtectedCopyIsOfferedOnlyWithItsPasswordAndAskedOnce) {
  CConcList copie;
  copie.m_nomFichier = "Rivax.DB03";
  // 12 contests are enough for an offer, so only the password can keep this copy out.
  Remplir(copie, 12, "prot\xE9g\xE9" "e");
  copie.m_bProtege = 1;
  copie.m_password = "secret";
  ASSERT_TRUE(copie.Write(F(), "Rivax.DB03", SVG_TOUT));
  Reponses prompt;
  // The prompt is registered by address and lives on this test's stack, so it has to be
  // unregistered before the test ends.
  SetPasswordPrompt(&prompt);

  prompt.reponses = {"faux"};
  EXPECT_FALSE(CSauvegardeBase(g_config, demandes_).RestaurerSvg(base_));
  // With the wrong password the copy is not offered at all, and the closing message is the only
  // dialog.
  ASSERT_EQ(demandes_.vus.size(), 1u);
  EXPECT_EQ(demandes_.vus[0].texte.rfind("Aucune copie de sauvegarde n'est utilisable", 0), 0u);

  // Assigning to the same object resets the count to 0 while the registered address stays valid.
  prompt = Reponses();
  prompt.reponses = {"secret"};
  demandes_ = DemandesUtilisateurFake();
  // One Ok accepts the offer, the other closes the notice of success.
  demandes_.reponsesMessageDlg = {FinMessageDlg::Ok, FinMessageDlg::Ok};
  EXPECT_TRUE(CSauvegardeBase(g_config, demandes_).RestaurerSvg(base_));
  SetPasswordPrompt(nullptr);
  // The password given while looking for copies also serves for the restore, with no second
  // question.
  EXPECT_EQ(prompt.questions, 1);
  EXPECT_EQ(base_.GetNbConcours(), 12);
  // The restored base takes over the copy's protection and password.
  EXPECT_TRUE(base_.m_bProtege);
  EXPECT_EQ(base_.m_password, "secret");
}

}  // namespace
