// The real program, started as a user starts it, seen from outside through the X server.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "support/Chemins.h"
#include "GuiTest.h"
#include "database/ConcList.h"
#include "support/DroitsFichiers.h"
#include "support/Processus.h"
#include "support/TempDir.h"
#include "support/X11Windows.h"

extern char** environ;

namespace {

constexpr const char* kTitle = "Rivax v3.4";
constexpr int kStartMs = 30000;

pid_t StartRivax(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {RIVAX_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, RIVAX_EXE, nullptr, nullptr, cargv.data(), environ) != 0) return -1;
  return pid;
}

// Waits for the process to end; its exit status, or -1 when it did not end in time.
int WaitExit(pid_t pid, int timeoutMs) {
  int status = 0;
  if (!guitest::WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, timeoutMs)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

struct StartupProcess : testing::Test {
  testsupport::X11Session x;
  testsupport::TempDir data;
  std::vector<pid_t> started;

  // No outside service: the start-up's requests fail at once.
  void SetUp() override { setenv("RIVAX_URL_TL", "http://127.0.0.1:9/", 1); }

  // Closing asks whether to save: answers it with its default button (Yes).
  bool CloseAndAnswer(unsigned long win) {
    if (!x.RequestClose(win)) return false;
    unsigned long question = 0;
    guitest::WaitFor([&] { return (question = x.FindOther(kTitle, win)) != 0; }, kStartMs);
    return question != 0 && x.PressKey(question, "Return");
  }

  unsigned long WaitWindow(const std::string& title = kTitle) {
    unsigned long id = 0;
    guitest::WaitFor([&] { return (id = x.Find(title)) != 0; }, kStartMs);
    return id;
  }
  void TearDown() override {
    for (pid_t p : started) {
      if (kill(p, 0) == 0) {
        kill(p, SIGKILL);
        waitpid(p, nullptr, 0);
      }
    }
  }
};

}  // namespace

TEST_F(StartupProcess, ShowsItsMainWindowAndExitsCleanlyWhenClosed) {
  ASSERT_TRUE(x.Ok());
  const pid_t pid = StartRivax({data.Path()});
  ASSERT_GT(pid, 0);
  started.push_back(pid);
  const unsigned long win = WaitWindow();
  ASSERT_NE(win, 0u) << "no window titled " << kTitle;
  ASSERT_TRUE(CloseAndAnswer(win));
  EXPECT_EQ(WaitExit(pid, kStartMs), 0);
}

TEST_F(StartupProcess, NoArgumentCreatesTheUsersDataFolder) {
  const std::string folder = std::string(getenv("XDG_DATA_HOME")) + "/Rivax";
  const pid_t pid = StartRivax({});
  started.push_back(pid);
  const unsigned long win = WaitWindow();
  ASSERT_NE(win, 0u);
  EXPECT_TRUE(testsupport::FileExists(folder));
  EXPECT_TRUE(CloseAndAnswer(win));
  EXPECT_EQ(WaitExit(pid, kStartMs), 0);
}

TEST_F(StartupProcess, SecondStartRaisesTheFirstAndEnds) {
  const pid_t first = StartRivax({data.Path()});
  started.push_back(first);
  const unsigned long win = WaitWindow();
  ASSERT_NE(win, 0u);

  // Something else covers the first copy's window.
  const unsigned long cover = x.CreateCoveringWindow(0, 0, 1600, 1200);
  ASSERT_TRUE(guitest::WaitFor([&] { return x.StackIndex(cover) > x.StackIndex(win); }));

  const pid_t second = StartRivax({data.Path()});
  started.push_back(second);
  EXPECT_EQ(WaitExit(second, kStartMs), 0);
  EXPECT_TRUE(guitest::WaitFor([&] { return x.StackIndex(win) > x.StackIndex(cover); }, 10000))
      << "the first copy's window was not raised";
  int mainWindows = 0;
  for (const auto& w : x.TopLevels()) mainWindows += w.title == kTitle;
  EXPECT_EQ(mainWindows, 1);

  x.DestroyWindow(cover);
  EXPECT_TRUE(CloseAndAnswer(win));
  EXPECT_EQ(WaitExit(first, kStartMs), 0);
}

TEST_F(StartupProcess, KilledCopyDoesNotBlockTheNextStart) {
  const pid_t first = StartRivax({data.Path()});
  started.push_back(first);
  ASSERT_NE(WaitWindow(), 0u);
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
  ASSERT_TRUE(guitest::WaitFor([&] { return x.Find(kTitle) == 0; }));

  const pid_t next = StartRivax({data.Path()});
  started.push_back(next);
  const unsigned long win = WaitWindow();
  ASSERT_NE(win, 0u) << "a stale lock blocked the start";
  EXPECT_TRUE(CloseAndAnswer(win));
  EXPECT_EQ(WaitExit(next, kStartMs), 0);
}

// The atom names a window property holds (a window manager reads them this way).
std::vector<std::string> Atomes(unsigned long fenetre, const char* propriete) {
  std::vector<std::string> noms;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return noms;
  Atom type;
  int format;
  unsigned long nb = 0, reste = 0;
  unsigned char* valeur = nullptr;
  if (XGetWindowProperty(d, fenetre, XInternAtom(d, propriete, False), 0, 16, False, XA_ATOM, &type, &format, &nb,
                         &reste, &valeur) == Success &&
      valeur) {
    const Atom* atomes = reinterpret_cast<const Atom*>(valeur);
    for (unsigned long i = 0; i < nb; ++i) {
      char* nom = XGetAtomName(d, atomes[i]);
      noms.emplace_back(nom ? nom : "");
      if (nom) XFree(nom);
    }
    XFree(valeur);
  }
  XCloseDisplay(d);
  return noms;
}

// For the window manager the main window is a normal window (minimise, maximise, task
// list), not a dialog, though the toolkit builds it as one.
TEST_F(StartupProcess, TheMainWindowIsANormalWindowForTheWindowManager) {
  const pid_t pid = StartRivax({data.Path()});
  started.push_back(pid);
  const unsigned long win = WaitWindow();
  ASSERT_NE(win, 0u);
  EXPECT_EQ(Atomes(win, "_NET_WM_WINDOW_TYPE"), std::vector<std::string>{"_NET_WM_WINDOW_TYPE_NORMAL"});
  EXPECT_TRUE(CloseAndAnswer(win));
  EXPECT_EQ(WaitExit(pid, kStartMs), 0);
}

// The main window is the run: Cancel at the closing question keeps the program going, and
// the next closing ends the process with status 0.
TEST_F(StartupProcess, CancelKeepsTheProgramAndTheNextCloseEndsIt) {
  const pid_t pid = StartRivax({data.Path()});
  started.push_back(pid);
  const unsigned long win = WaitWindow();
  ASSERT_NE(win, 0u);
  ASSERT_TRUE(x.RequestClose(win));
  unsigned long question = 0;
  ASSERT_TRUE(guitest::WaitFor([&] { return (question = x.FindOther(kTitle, win)) != 0; }, kStartMs));
  ASSERT_TRUE(x.PressKey(question, "Escape"));
  ASSERT_TRUE(guitest::WaitFor([&] {
    for (const auto& w : x.TopLevels())
      if (w.id == question) return false;
    return true;
  }, kStartMs));
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the program ended on Cancel";
  EXPECT_EQ(x.Find(kTitle), win);

  ASSERT_TRUE(CloseAndAnswer(win));
  EXPECT_EQ(WaitExit(pid, kStartMs), 0);
}

// Started where no display answers (a console, a service, a lost X server): one plain line
// on the console and a failure status, not a crash while the toolkit shows its own error.
TEST_F(StartupProcess, WithoutADisplayItSaysSoAndEndsWithAFailureStatus) {
  const struct {
    const char* comment;
    const char* display;  // nullptr: not set
    std::string ligne;
  } cas[] = {
      {"DISPLAY not set", nullptr,
       "Rivax : impossible d'ouvrir l'affichage (la variable DISPLAY n'est pas d\xC3\xA9" "finie).\n"},
      {"DISPLAY names no server", ":4711", "Rivax : impossible d'ouvrir l'affichage \xC2\xAB :4711 \xC2\xBB.\n"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.comment);
    std::vector<std::string> avec;
    if (k.display) avec.push_back(std::string("DISPLAY=") + k.display);
    const std::vector<std::string> env = testsupport::EnvironmentWith({"DISPLAY", "WAYLAND_DISPLAY"}, avec);
    int erreurs = -1;
    const pid_t pid = testsupport::SpawnWithStderrPipe(RIVAX_EXE, {data.Path()}, &env, &erreurs);
    ASSERT_NE(pid, -1);
    started.push_back(pid);

    const int status = WaitExit(pid, kStartMs);
    std::string sortie;
    testsupport::ReadAvailable(erreurs, sortie);
    close(erreurs);
    EXPECT_GT(status, 0) << "ended by a signal (-2) or still running (-1)";
    EXPECT_EQ(sortie, k.ligne);
  }
}

// A start on a base whose listed contest has long texts: the toolkit complains of no
// control laid out smaller than it can be (a multi-line field below its scrollbar's height).
TEST_F(StartupProcess, StartsWithoutAnyToolkitCriticalOnItsStandardError) {
  {
    CConcList base;
    base.m_nomFichier = "Rivax.DB";
    const int64_t maintenant = static_cast<int64_t>(std::time(nullptr));
    std::string texte;
    for (int l = 1; l <= 12; ++l) texte += "ligne " + std::to_string(l) + " d'un texte qui d\xE9" "borde\r\n";
    for (int i = 1; i <= 3; ++i) {
      CConcours c;
      c.m_source = 3;
      c.m_ident = i;
      c.m_site = "site " + std::to_string(i);
      c.m_debut = maintenant - 7 * 86400;  // listed by the first filter
      c.m_fin = maintenant + 86400;
      c.m_lots = c.m_reponses = c.m_principe = c.m_comm = texte;
      base.AddConcours(c, false);
    }
    ASSERT_TRUE(base.Write(data.Programme() + "/", "", SVG_TOUT));
  }
  int erreurs = -1;
  const pid_t pid = testsupport::SpawnWithStderrPipe(RIVAX_EXE, {data.Path()}, nullptr, &erreurs);
  ASSERT_NE(pid, -1);
  started.push_back(pid);

  const unsigned long win = WaitWindow();
  EXPECT_NE(win, 0u);
  if (win != 0) {
    EXPECT_TRUE(CloseAndAnswer(win));
    EXPECT_EQ(WaitExit(pid, kStartMs), 0);
  } else {
    kill(pid, SIGKILL);  // its error output closes with it
    waitpid(pid, nullptr, 0);
  }
  std::string sortie;
  testsupport::ReadAvailable(erreurs, sortie);
  close(erreurs);
  EXPECT_EQ(sortie.find("Gtk-CRITICAL"), std::string::npos) << sortie;
}

// A settings file or a main base that stands in the data folder but cannot be read (a FIFO
// the start-up waited on for ever, a folder, a base without read right copied into a new
// folder): a box titled as the program says so, and the program ends once it is answered,
// with a failure status, holding no lock: the next start shows the box again. The file is
// left as it was. Started with the permissions of files applying to it, also under root.
TEST_F(StartupProcess, AFileThatCannotBeReadIsSaidAndTheRunEndsLeavingItAsItWas) {
  constexpr int kSortieFichierIllisible = 3;
  const struct {
    const char* quoi;
    const char* nom;
    bool reglages;  // a settings file of an earlier run beside it
    std::function<void(const std::string&)> preparer;
  } cas[] = {
      {"a FIFO as the base", "Rivax.DB", true, [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
      {"a FIFO as the settings file", "Rivax.ini", false,
       [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
      {"a folder as the base", "Rivax.DB", true, [](const std::string& f) { ASSERT_EQ(::mkdir(f.c_str(), 0700), 0); }},
      {"a base without read right in a folder without settings", "Rivax.DB", false,
       [](const std::string& f) {
         CConcList base;
         base.m_nomFichier = "Rivax.DB";
         CConcours c;
         c.m_source = 3;
         c.m_ident = 1;
         c.m_site = "un site";
         ASSERT_TRUE(base.AddConcours(c, false));
         ASSERT_TRUE(base.Write(testsupport::NomProgramme(f.substr(0, f.size() - 8)), "", SVG_TOUT));
         ASSERT_EQ(::chmod(f.c_str(), 0), 0);
       }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    testsupport::TempDir dossier;
    if (c.reglages) {
      // An earlier run's settings: not the first use.
      ASSERT_TRUE(testsupport::WriteFile(dossier.File("Rivax.ini"), "\r\n[Rivax]\r\nnbsvg=20\r\nfirsttime=0\r\n"));
    }
    const std::string fichier = dossier.File(c.nom);
    c.preparer(fichier);
    struct stat avant {};
    ASSERT_EQ(::lstat(fichier.c_str(), &avant), 0);
    const std::string octets = S_ISREG(avant.st_mode) ? testsupport::ReadFile(fichier) : "";
    const std::string reglages = c.reglages ? testsupport::ReadFile(dossier.File("Rivax.ini")) : "";

    for (const char* reponse : {"Return", "Escape"}) {
      const pid_t pid = testsupport::SpawnSansPasseDroits(RIVAX_EXE, {dossier.Path()});
      ASSERT_GT(pid, 0);
      started.push_back(pid);
      const unsigned long boite = WaitWindow();
      ASSERT_NE(boite, 0u) << "no box: the start-up hangs on the file";
      EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "ended before the box was answered";
      ASSERT_TRUE(x.PressKey(boite, reponse));
      EXPECT_EQ(WaitExit(pid, kStartMs), kSortieFichierIllisible) << "answered with " << reponse;
    }

    struct stat apres {};
    ASSERT_EQ(::lstat(fichier.c_str(), &apres), 0);
    EXPECT_EQ(apres.st_ino, avant.st_ino);
    EXPECT_EQ(apres.st_mode, avant.st_mode);
    EXPECT_EQ(apres.st_mtim.tv_sec, avant.st_mtim.tv_sec);
    EXPECT_EQ(apres.st_mtim.tv_nsec, avant.st_mtim.tv_nsec);
    if (S_ISREG(apres.st_mode)) {
      EXPECT_EQ(testsupport::ReadFile(fichier), octets);
    }
    if (c.reglages) {
      EXPECT_EQ(testsupport::ReadFile(dossier.File("Rivax.ini")), reglages);
    }
  }
}
