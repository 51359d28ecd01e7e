// The real program on a prepared data folder, seen and answered from outside through the
// X server.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <spawn.h>
#include <sys/wait.h>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "support/X11Windows.h"

extern char** environ;

namespace {

constexpr const char* kTitre = "Rivax v3.4";
constexpr int kDelaiMs = 30000;

struct Programme {
  pid_t pid = -1;
  explicit Programme(const std::string& dossier) {
    std::string exe = RIVAX_EXE, arg = dossier;
    char* argv[] = {exe.data(), arg.data(), nullptr};
    if (posix_spawn(&pid, RIVAX_EXE, nullptr, nullptr, argv, environ) != 0) pid = -1;
  }
  ~Programme() {
    if (pid > 0 && kill(pid, 0) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  // Exit status, -1 when still running after the delay.
  int Fin(int delaiMs, const std::function<void()>& pendant = {}) {
    int status = 0;
    const bool fini = guitest::WaitFor([&] {
      if (pendant) pendant();
      return waitpid(pid, &status, WNOHANG) == pid;
    }, delaiMs);
    if (!fini) return -1;
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
  }
};

// Asks the program's main window to close and presses Return on the question that comes
// (it has the program's title too; its default button is "Oui"), then waits for the end.
void FermerEnSauvant(testsupport::X11Session& x, Programme& p) {
  unsigned long fenetre = 0;
  ASSERT_TRUE(guitest::WaitFor([&] { return (fenetre = x.Find(kTitre)) != 0; }, kDelaiMs));
  ASSERT_TRUE(x.RequestClose(fenetre));
  unsigned long question = 0;
  ASSERT_TRUE(guitest::WaitFor([&] { return (question = x.FindOther(kTitre, fenetre)) != 0; }, kDelaiMs));
  ASSERT_TRUE(x.PressKey(question, "Return"));
  EXPECT_EQ(p.Fin(kDelaiMs), 0);
}

}  // namespace

TEST(MainWindowProcess, ClosingWithYesWritesTheBaseAndTheSettings) {
  mwtest::Session s;
  testsupport::X11Session x;
  ASSERT_TRUE(x.Ok());
  CConfig c = mwtest::ReglagesParDefaut();
  c.m_configListe = "-1;-1;-1;-1";
  mwtest::EcrireReglages(s.data.Path(), c);
  mwtest::EcrireBase(s.data.Path(), 3);

  Programme p(s.data.Path());
  FermerEnSauvant(x, p);
  if (HasFatalFailure()) return;

  // The base was written again (through its copy) and reads whole; the settings hold the placement.
  CConcList relue;
  relue.m_nomFichier = "Rivax.DB";
  ASSERT_TRUE(relue.Read(s.data.Path() + "/", "", false));
  EXPECT_EQ(relue.GetNbConcours(), 3);
  const std::string ini = testsupport::ReadFile(s.Fichier("Rivax.ini"));
  EXPECT_NE(ini.find("configListe=160;120;1280;960"), std::string::npos) << ini;
  EXPECT_NE(ini.find("firsttime=0"), std::string::npos);
}

TEST(MainWindowProcess, ARefusedPasswordEndsTheProgramWithAFailureStatus) {
  mwtest::Session s;
  testsupport::X11Session x;
  ASSERT_TRUE(x.Ok());
  CConfig c = mwtest::ReglagesParDefaut();
  c.m_firsttime = false;  // a first run would go on with an empty base
  mwtest::EcrireReglages(s.data.Path(), c);
  mwtest::EcrireBase(s.data.Path(), 2, "Rivax.DB", "secret");
  const std::string avant = testsupport::ReadFile(s.Fichier("Rivax.DB"));

  Programme p(s.data.Path());
  // Every question gets Return: an empty password, then the "wrong password" box.
  const int status = p.Fin(kDelaiMs, [&] {
    for (const auto& w : x.TopLevels())
      if (w.title == "Mot de passe Rivax" || w.title == kTitre) x.PressKey(w.id, "Return");
  });
  EXPECT_EQ(status, 2);
  // The base is left as it was.
  EXPECT_EQ(testsupport::ReadFile(s.Fichier("Rivax.DB")), avant);
}

namespace {

ino_t Inode(const std::string& chemin) {
  struct stat st {};
  return stat(chemin.c_str(), &st) == 0 ? st.st_ino : 0;
}

std::set<std::string> Fichiers(const std::string& dossier) {
  std::set<std::string> noms;
  for (const auto& e : std::filesystem::directory_iterator(dossier)) noms.insert(e.path().filename().string());
  return noms;
}

}  // namespace

// `rivax A`, closed, then `rivax B` where B holds a base and no settings: the second run
// shows, copies and saves B's base, and writes settings that name B, leaving A alone.
TEST(MainWindowProcess, EachDataFolderKeepsItsOwnSettingsAndBase) {
  mwtest::Session s;
  testsupport::TempDir b;
  testsupport::X11Session x;
  ASSERT_TRUE(x.Ok());
  const std::string a = s.data.Path();
  mwtest::EcrireBase(a, 3);
  mwtest::EcrireBase(b.Path(), 5);

  auto lancerEtFermer = [&](const std::string& dossier) {
    Programme p(dossier);
    FermerEnSauvant(x, p);
  };

  lancerEtFermer(a);
  ASSERT_NE(testsupport::ReadFile(a + "/Rivax.ini").find("repSvg=" + a + "/\r\n"), std::string::npos);
  const ino_t baseA = Inode(a + "/Rivax.DB");
  const std::set<std::string> fichiersA = Fichiers(a);
  const ino_t baseB = Inode(b.File("Rivax.DB"));

  lancerEtFermer(b.Path());
  const std::string iniB = testsupport::ReadFile(b.File("Rivax.ini"));
  EXPECT_NE(iniB.find("repSvg=" + b.Path() + "/\r\n"), std::string::npos) << iniB;
  EXPECT_EQ(Inode(a + "/Rivax.DB"), baseA) << "A's base was written by the run on B";
  EXPECT_EQ(Fichiers(a), fichiersA) << "the run on B made files in A";
  EXPECT_NE(Inode(b.File("Rivax.DB")), baseB) << "B's base was not saved at closing";
  CConcList relue;
  relue.m_nomFichier = "Rivax.DB";
  ASSERT_TRUE(relue.Read(b.Path() + "/", "", false));
  EXPECT_EQ(relue.GetNbConcours(), 5);
}
