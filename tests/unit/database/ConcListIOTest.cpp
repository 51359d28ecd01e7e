/*
 * Checks how a base goes to disk and comes back: default names, missing or locked files,
 * passwords, permissions, cut files and writes that fail part way. The tests write a small filled
 * base into a temporary folder, alter or limit the file with system calls, then compare its bytes,
 * the record counts and the folder listing. The password prompt, the log settings, the file-size
 * limit and its signal are shared by the whole process, so the tests that change them also put
 * them back.
 */
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Config.h"
#include "database/Archive.h"
#include "database/ConcList.h"
#include "database/PasswordPrompt.h"
#include "support/TempDir.h"

using testsupport::ReadFile;
using testsupport::TempDir;

namespace {

// Answers the password question from a script and records what the base asked.
class PromptScripte : public IPasswordPrompt {
 public:
  // The prompt is registered for the life of the object, so it must outlive the reads it answers.
  // Two must not overlap: the destructor sets null and does not bring back an earlier prompt.
  explicit PromptScripte(std::string reponse) : m_reponse(std::move(reponse)) { SetPasswordPrompt(this); }
  ~PromptScripte() override { SetPasswordPrompt(nullptr); }
  std::string DemanderPassword() override {
    ++m_questions;
    return m_reponse;
  }
  void SignalerPasswordIncorrect() override { ++m_refus; }

  std::string m_reponse;
  int m_questions = 0;
  int m_refus = 0;
};

// One login, prize, contest, site and reminder, plus a notepad text, so a part lost or kept
// wrongly shows in a count or in the bytes.
CConcList BaseRemplie() {
  CConcList b;
  CDonneesLogin l;
  l.m_id = 1;
  l.m_login = "marie";
  b.AddLogin(l);
  CLot lot;
  lot.m_id = 1;
  b.AddLot(lot, false);
  CConcours c;
  c.m_source = 3;
  c.m_ident = 1;
  b.AddConcours(c, false);
  CDonneesSite s("Jeux.fr");
  s.m_notes = "n";
  b.SetSite(s);
  b.AddPenseBete(86400, "note");
  b.SetBlocNotes("bloc");
  // Not zero, so that the 0 expected after a refused read proves a reset.
  b.m_dernierIdImport = 5;
  // The file name Write falls back on when it is given an empty one.
  b.m_nomFichier = "Rivax.DB";
  return b;
}

// Read stores the folder as passed, slash included, and the tests compare m_repertoire with this
// same string.
std::string Dossier(const TempDir& d) { return d.Path() + "/"; }

// The order of a directory listing is not defined; the tests expect at most one name, so no sort
// is needed.
std::vector<std::string> Fichiers(const TempDir& d) {
  std::vector<std::string> noms;
  for (const auto& e : std::filesystem::directory_iterator(d.Path())) noms.push_back(e.path().filename());
  return noms;
}

}  // namespace

TEST(ConcListIO, WriteAndReadWithTheDefaultName) {
  TempDir d;
  CConcList b = BaseRemplie();
  // Cleared first to show that a successful Write stores the sections it was given.
  b.m_sections = 0;
  ASSERT_TRUE(b.Write(Dossier(d), "", SVG_TOUT));
  EXPECT_EQ(b.m_sections, SVG_TOUT);
  EXPECT_EQ(Fichiers(d), std::vector<std::string>{"Rivax.DB"});  // nothing left beside it

  CConcList lu;
  // Read takes the name from here, because the one passed below is empty.
  lu.m_nomFichier = "Rivax.DB";
  ASSERT_TRUE(lu.Read(Dossier(d), "", true));
  EXPECT_EQ(lu.m_bChargee, 1);
  EXPECT_EQ(lu.m_repertoire, Dossier(d));
  EXPECT_EQ(lu.GetNbLogins(), 1);
  EXPECT_EQ(lu.GetNbConcours(), 1);
  EXPECT_EQ(lu.GetBlocNotes(), "bloc");

  // Writing what was just read must give the same bytes, which catches a field lost on either side
  // of the trip.
  ASSERT_TRUE(lu.Write(Dossier(d), "Copie.DB", SVG_TOUT));
  EXPECT_EQ(ReadFile(d.File("Copie.DB")), ReadFile(d.File("Rivax.DB")));
}

TEST(ConcListIO, MissingFolderOrFile) {
  TempDir d;
  CConcList b;
  // These two values mark the state before the read: a missing folder keeps the old m_repertoire
  // but resets the protection flag.
  b.m_repertoire = "avant/";
  b.m_bProtege = 1;
  EXPECT_FALSE(b.Read(d.File("absent") + "/", "Rivax.DB", true));
  EXPECT_EQ(b.m_repertoire, "avant/");
  // A base that is missing counts as loaded and empty. A refused password leaves 0 instead.
  EXPECT_EQ(b.m_bChargee, 1);
  EXPECT_EQ(b.m_bProtege, 0);

  // Here the folder exists and only the file is missing, which is enough for m_repertoire to move
  // to it.
  EXPECT_FALSE(b.Read(Dossier(d), "Rivax.DB", false));
  EXPECT_EQ(b.m_repertoire, Dossier(d));

  b.m_sections = 3;
  // A failed write must not record its sections: the 3 set above stays.
  EXPECT_FALSE(b.Write(d.File("absent") + "/", "Rivax.DB", SVG_TOUT));
  EXPECT_EQ(b.m_sections, 3);
  EXPECT_TRUE(Fichiers(d).empty());
}

TEST(ConcListIO, PasswordAnswers) {
  TempDir d;
  CConcList b = BaseRemplie();
  b.m_bProtege = 1;
  b.m_password = "Secr\xE8te";
  ASSERT_TRUE(b.Write(Dossier(d), "", SVG_TOUT));

  // \xE8 and \xC8 are the small and capital e grave of cp1252, so the second answer matches once
  // case is ignored. "secrete" has a plain e and is refused: case is folded, accents are not.
  struct Case {
    const char* reponse;
    bool demander;
    bool accepte;
    int questions;
  } cases[] = {
      {"Secr\xE8te", true, true, 1},
      {"sECR\xC8TE", true, true, 1},  // case ignored by the cp1252 table, accents included
      {"secrete", true, false, 1},
      {"", true, false, 1},           // the dialog closed with Escape
      {"faux", false, true, 0},       // not asked: loads with its password fields
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reponse);
    // Declared inside the loop so that each case starts with its counters at zero and its own
    // answer registered.
    PromptScripte prompt(c.reponse);
    CConcList lu;
    EXPECT_EQ(lu.Read(Dossier(d), "Rivax.DB", c.demander), c.accepte);
    EXPECT_EQ(prompt.m_questions, c.questions);
    EXPECT_EQ(prompt.m_refus, c.accepte ? 0 : 1);
    EXPECT_EQ(lu.m_bChargee, c.accepte ? 1 : 0);
    // The protection fields are filled even when the answer was wrong; only the content is
    // withheld.
    EXPECT_EQ(lu.m_bProtege, 1);
    EXPECT_EQ(lu.m_password, "Secr\xE8te");
  }
}

TEST(ConcListIO, UnprotectedBaseAsksNothing) {
  TempDir d;
  ASSERT_TRUE(BaseRemplie().Write(Dossier(d), "", SVG_TOUT));
  PromptScripte prompt("x");
  CConcList lu;
  // The prompt is installed and asking is allowed, so the zero below can only come from the base
  // having no protection.
  EXPECT_TRUE(lu.Read(Dossier(d), "Rivax.DB", true));
  EXPECT_EQ(prompt.m_questions, 0);
}

TEST(ConcListIO, RefusedBaseHoldsNothingAndIsNeverWrittenBack) {
  TempDir d;
  CConcList b = BaseRemplie();
  b.m_bProtege = 1;
  b.m_password = "pw";
  ASSERT_TRUE(b.Write(Dossier(d), "", SVG_TOUT));
  const std::string avant = ReadFile(d.File("Rivax.DB"));

  PromptScripte prompt("non");
  CConcList lu;
  // The base already holds a site and a notepad text before the read. The refusal must empty these
  // as well, not just skip the file's content.
  CDonneesSite s("Autre site");
  s.m_notes = "deja la";
  lu.SetSite(s);
  lu.SetBlocNotes("deja");
  lu.m_nomFichier = "Rivax.DB";
  ASSERT_FALSE(lu.Read(Dossier(d), "", true));
  EXPECT_EQ(lu.m_bChargee, 0);
  EXPECT_EQ(lu.GetNbLogins(), 0);
  EXPECT_EQ(lu.GetNbLots(), 0);
  EXPECT_EQ(lu.GetNbConcours(), 0);
  // A refusal goes further than Clear(), which keeps the sites.
  EXPECT_EQ(lu.GetNbSites(), 0);
  EXPECT_TRUE(lu.GetPenseBetes().empty());
  EXPECT_EQ(lu.GetBlocNotes(), "");
  EXPECT_EQ(lu.GetIdLoginSuivant(), 1);
  EXPECT_EQ(lu.GetDernierIdImport(), 0);

  // Writing this emptied base would replace the protected file with nothing, so Write refuses, and
  // the bytes on disk must be unchanged.
  EXPECT_FALSE(lu.Write(Dossier(d), "", SVG_TOUT));
  EXPECT_EQ(ReadFile(d.File("Rivax.DB")), avant);
}

TEST(ConcListIO, ReadOnlyFileIsLeftAlone) {
  TempDir d;
  ASSERT_TRUE(testsupport::WriteFile(d.File("Rivax.DB"), "ancien"));
  // Renaming over a file needs rights on the folder, not on the file, so mode 0444 alone would not
  // stop a replacement done that way. Write has to refuse it explicitly.
  ASSERT_EQ(::chmod(d.File("Rivax.DB").c_str(), 0444), 0);
  CConcList b = BaseRemplie();
  // The log gets its own folder; written into `d`, it would appear in the listing checked at the
  // end.
  TempDir dossierLog;
  const int32_t niveau = g_config.m_debug;
  g_config.m_debug = 10;
  g_config.InitLog(dossierLog.Path());
  EXPECT_FALSE(b.Write(Dossier(d), "", SVG_TOUT));
  const std::string log = ReadFile(g_config.m_cheminLog);
  // The log settings are global and are put back before the checks, whatever their outcome.
  g_config.m_debug = niveau;
  g_config.m_cheminLog.clear();
  EXPECT_NE(log.find("cr\xE9" "ation du fichier impossible : " + d.File("Rivax.DB")), std::string::npos) << log;
  EXPECT_EQ(ReadFile(d.File("Rivax.DB")), "ancien");
  EXPECT_EQ(Fichiers(d), std::vector<std::string>{"Rivax.DB"});
}

TEST(ConcListIO, WriteKeepsTheFilePermissions) {
  TempDir d;
  ASSERT_TRUE(testsupport::WriteFile(d.File("Rivax.DB"), "ancien"));
  // 0640 is not what a new file gets under the usual umask, so a replacement that did not copy the
  // old mode would show.
  ASSERT_EQ(::chmod(d.File("Rivax.DB").c_str(), 0640), 0);
  ASSERT_TRUE(BaseRemplie().Write(Dossier(d), "", SVG_TOUT));
  struct stat st {};
  ASSERT_EQ(::stat(d.File("Rivax.DB").c_str(), &st), 0);
  // The mask 07777 drops the file type bits of st_mode and keeps the permissions.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(ConcListIO, FileInUseIsNeitherReadNorWritten) {
  TempDir d;
  ASSERT_TRUE(BaseRemplie().Write(Dossier(d), "", SVG_TOUT));
  const std::string avant = ReadFile(d.File("Rivax.DB"));
  const int fd = ::open(d.File("Rivax.DB").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // flock ties the lock to this open of the file, not to the process, so another open in the same
  // test conflicts with it just as another program's would.
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  CConcList b = BaseRemplie();
  EXPECT_FALSE(b.Read(Dossier(d), "Rivax.DB", false));
  EXPECT_FALSE(b.Write(Dossier(d), "Rivax.DB", SVG_TOUT));
  ::close(fd);
  EXPECT_EQ(ReadFile(d.File("Rivax.DB")), avant);
  // Closing the descriptor released the lock. The failed read did not mark the base as refused
  // either, since the same object can now be written.
  EXPECT_TRUE(b.Write(Dossier(d), "Rivax.DB", SVG_TOUT));
}

TEST(ConcListIO, TruncatedFileRaisesWithEarlierRecordsKept) {
  TempDir d;
  ASSERT_TRUE(BaseRemplie().Write(Dossier(d), "", SVG_TOUT));
  const std::string octets = ReadFile(d.File("Rivax.DB"));
  // Ten bytes are cut from the end. The login and the contest come earlier in the file, so they
  // are complete when the archive raises.
  ASSERT_TRUE(testsupport::WriteFile(d.File("Rivax.DB"), octets.substr(0, octets.size() - 10)));
  CConcList b;
  // The exception passes through Read to the caller instead of becoming a false result.
  EXPECT_THROW(b.Read(Dossier(d), "Rivax.DB", false), CArchiveException);
  EXPECT_EQ(b.GetNbLogins(), 1);
  EXPECT_EQ(b.GetNbConcours(), 1);
  // The lock went with the unwinding: the file can be written again.
  EXPECT_TRUE(BaseRemplie().Write(Dossier(d), "", SVG_TOUT));
}

// A write that fails part way (here the file-size limit stops it, as a full disk would)
// leaves the old file byte for byte and nothing beside it.
TEST(ConcListIO, FailedWriteLeavesTheOldFileWhole) {
  TempDir d;
  ASSERT_TRUE(BaseRemplie().Write(Dossier(d), "", SVG_TOUT));
  const std::string avant = ReadFile(d.File("Rivax.DB"));
  CConcList grande = BaseRemplie();
  // 200,000 characters against the limit of 4096 bytes set below: the write has to fail on the
  // way.
  grande.SetBlocNotes(std::string(200000, 'x'));

  struct rlimit ancienne {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &ancienne), 0);
  // By default SIGXFSZ ends the process. Once ignored, the write past the limit returns an error
  // that the code under test can handle.
  const auto ancienSignal = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limite = ancienne;
  // Only the soft limit is lowered, because an ordinary process may raise it again up to the hard
  // limit.
  limite.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
  // The result is kept and checked after the limit and the signal are restored, so that a failing
  // check does not leave the next tests limited.
  const bool ecrit = grande.Write(Dossier(d), "", SVG_TOUT);
  ::setrlimit(RLIMIT_FSIZE, &ancienne);
  std::signal(SIGXFSZ, ancienSignal);

  EXPECT_FALSE(ecrit);
  EXPECT_EQ(ReadFile(d.File("Rivax.DB")), avant);
  EXPECT_EQ(Fichiers(d), std::vector<std::string>{"Rivax.DB"});
}

// A base of several megabytes is written, synced and read back a piece at a time: the file
// is byte for byte the base's bytes, and a write stopped in any piece, the last one included,
// leaves the old file whole and nothing beside it.
TEST(ConcListIO, ALargeBaseIsWrittenWholeOrNotAtAll) {
  TempDir d;
  ASSERT_TRUE(BaseRemplie().Write(Dossier(d), "", SVG_TOUT));
  const std::string avant = ReadFile(d.File("Rivax.DB"));
  CConcList grande = BaseRemplie();
  // 68 records with texts of 70,002 to 70,069 characters make 4,762,414 bytes of text, above the 4
  // MiB required below. Length and letter change with i, so pieces swapped or repeated would alter
  // the bytes.
  for (int32_t i = 2; i < 70; ++i) {
    CConcours c;
    c.m_source = 16;
    c.m_ident = i;
    c.m_comm = std::string(70000 + i, static_cast<char>('a' + i % 26));
    c.m_etatsLogins = {{1, i}};
    grande.AddConcours(c, false);
  }
  CArchive enMemoire;
  // Serialize is not a const call, so a copy is serialised and the base to be written stays as it
  // was built.
  CConcList copie = grande;
  copie.Serialize(enMemoire);
  const std::string attendu = enMemoire.Buffer();
  ASSERT_GT(attendu.size(), size_t{4} << 20);

  struct rlimit ancienne {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &ancienne), 0);
  const auto ancienSignal = std::signal(SIGXFSZ, SIG_IGN);
  // The limits stop the write at exactly 1 MiB, at 3 MiB plus 5 bytes, which is no round boundary,
  // and one byte short of the end.
  for (const rlim_t limite : {rlim_t{1} << 20, (rlim_t{3} << 20) + 5, static_cast<rlim_t>(attendu.size() - 1)}) {
    SCOPED_TRACE(limite);
    struct rlimit l = ancienne;
    l.rlim_cur = limite;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &l), 0);
    const bool ecrit = grande.Write(Dossier(d), "", SVG_TOUT);
    ::setrlimit(RLIMIT_FSIZE, &ancienne);
    EXPECT_FALSE(ecrit);
    EXPECT_EQ(ReadFile(d.File("Rivax.DB")), avant);
    EXPECT_EQ(Fichiers(d), std::vector<std::string>{"Rivax.DB"});
  }
  std::signal(SIGXFSZ, ancienSignal);

  // The same object is written after three failures, which shows that they left it complete and
  // still writable.
  ASSERT_TRUE(grande.Write(Dossier(d), "", SVG_TOUT));
  EXPECT_EQ(ReadFile(d.File("Rivax.DB")), attendu);
  EXPECT_EQ(Fichiers(d), std::vector<std::string>{"Rivax.DB"});
}

// Logins and prizes alone come from the file's head, read in growing pieces: a head
// longer than the first piece reads whole, once, and a file cut inside the prizes
// still raises with the prizes before the cut kept, each once.
TEST(ConcListIO, LoginsAndPrizesFromALargeFileHead) {
  TempDir d;
  CConcList source = BaseRemplie();
  const std::string description(300, 'd');
  // Ids 2 to 6000 join prize 1 of the filled base, 6000 in all. Each description is 301 to 304
  // characters, so the prizes alone pass 1.8 million bytes.
  for (int32_t id = 2; id <= 6000; ++id) {
    CLot lot;
    lot.m_id = id;
    lot.m_description = description + std::to_string(id);
    ASSERT_TRUE(source.AddLot(lot, false));
  }
  for (int32_t i = 2; i <= 4000; ++i) {
    CConcours c;
    c.m_source = 3;
    c.m_ident = i;
    c.m_principe = description;
    source.AddConcours(c, false);
  }
  ASSERT_TRUE(source.Write(Dossier(d), "", SVG_TOUT));
  const std::string octets = ReadFile(d.File("Rivax.DB"));
  ASSERT_GT(octets.size(), size_t{3} << 20);

  CConcList b;
  // Must be set before Read, which then keeps no contest although the file holds 4000.
  b.SetLoginsLotsSeuls(true);
  ASSERT_TRUE(b.Read(Dossier(d), "Rivax.DB", false));
  EXPECT_EQ(b.GetNbLogins(), 1);
  EXPECT_EQ(b.GetNbLots(), 6000);
  // GetLot takes a position from 0, so 5999 is the last prize, the one with id 6000.
  EXPECT_EQ(b.GetLot(5999).m_description, description + "6000");
  EXPECT_EQ(b.GetNbConcours(), 0);

  // Cut at 1.5 MiB, inside the prizes.
  ASSERT_TRUE(testsupport::WriteFile(d.File("Rivax.DB"), octets.substr(0, size_t{3} << 19)));
  CConcList coupee;
  coupee.SetLoginsLotsSeuls(true);
  EXPECT_THROW(coupee.Read(Dossier(d), "Rivax.DB", false), CArchiveException);
  EXPECT_EQ(coupee.GetNbLogins(), 1);
  // The cut falls at 1,572,864 bytes. With more than 300 bytes a prize, fewer than 5,243 fit
  // before it, hence the bounds on both sides.
  EXPECT_GT(coupee.GetNbLots(), 3000);
  EXPECT_LT(coupee.GetNbLots(), 6000);
  // Ids were given in order from 1, so the last id equals the count only if no prize was lost or
  // added twice when the read took a larger piece.
  EXPECT_EQ(coupee.GetLot(coupee.GetNbLots() - 1).m_id, coupee.GetNbLots());
}
