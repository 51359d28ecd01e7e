// The real program's first start on a 1920 x 1080 screen with a base of 10,000 contests:
// the toolkit has nothing to complain of on the program's error output.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "support/Processus.h"
#include "support/X11Windows.h"

extern char** environ;

namespace {

constexpr const char* kTitre = "Rivax v3.4";
constexpr int kDelaiMs = 60000;

// A private X server of the given screen size, for one test.
struct ServeurX {
  pid_t pid = -1;
  std::string display;  // ":N"
  ServeurX(int largeur, int hauteur) {
    int tube[2];
    if (pipe2(tube, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, tube[1], 3);
    const std::string ecran = std::to_string(largeur) + "x" + std::to_string(hauteur) + "x24";
    std::string args[] = {"Xvfb", "-displayfd", "3", "-screen", "0", ecran, "-nolisten", "tcp", "-noreset"};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data(),
                    args[5].data(), args[6].data(), args[7].data(), args[8].data(), nullptr};
    if (posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv, environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(tube[1]);
    // The server writes its display number once it listens.
    std::string lu;
    pollfd p{tube[0], POLLIN, 0};
    while (pid > 0 && lu.find('\n') == std::string::npos && poll(&p, 1, 20000) > 0) {
      char buf[32];
      const ssize_t n = read(tube[0], buf, sizeof buf);
      if (n <= 0) break;
      lu.append(buf, static_cast<size_t>(n));
    }
    close(tube[0]);
    if (lu.find('\n') != std::string::npos) display = ":" + lu.substr(0, lu.find('\n'));
  }
  ~ServeurX() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

// Looks at the windows of another X server than the test's own.
struct SessionSur {
  std::unique_ptr<testsupport::X11Session> x;
  explicit SessionSur(const std::string& display) {
    const std::string avant = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", display.c_str(), 1);
    x = std::make_unique<testsupport::X11Session>();
    setenv("DISPLAY", avant.c_str(), 1);
  }
};

// 10,000 contests; one in twenty runs today, with texts longer than their fields, so the
// list shows 500 and the detail panel a contest whose fields scroll. The others are over.
void EcrireGrandeBase(const std::string& dossier) {
  CConcList base;
  base.m_nomFichier = "Rivax.DB";
  const int64_t maintenant = static_cast<int64_t>(std::time(nullptr));
  std::string texte;
  for (int l = 1; l <= 12; ++l) texte += "ligne " + std::to_string(l) + " d'un texte qui d\xE9" "borde\r\n";
  for (int i = 1; i <= 10000; ++i) {
    CConcours c;
    c.m_source = 16;
    c.m_ident = i;
    c.m_site = "site " + std::to_string(i % 40);
    c.m_url = "https://exemple.org/" + std::to_string(i);
    if (i % 20 == 0) {
      c.m_debut = maintenant - 7 * 86400;
      c.m_fin = maintenant + 86400;
      c.m_lots = c.m_reponses = c.m_principe = c.m_comm = texte;
    } else {
      c.m_debut = maintenant - 90 * 86400;
      c.m_fin = maintenant - 60 * 86400;
      c.m_reponses = "r\xE9ponse " + std::to_string(i);
    }
    base.AddConcours(c, false);
  }
  ASSERT_TRUE(base.Write(dossier + "/", "", SVG_TOUT));
}

}  // namespace

TEST(GrandEcranProcess, FirstStartOnALargeScreenWithALargeBasePrintsNoToolkitCritical) {
  mwtest::Session s;
  EcrireGrandeBase(s.data.Path());
  if (HasFatalFailure()) return;
  ServeurX serveur(1920, 1080);
  ASSERT_FALSE(serveur.display.empty()) << "Xvfb did not start";
  SessionSur session(serveur.display);
  testsupport::X11Session& x = *session.x;
  ASSERT_TRUE(x.Ok());

  // The program on that screen, its error output in a pipe; no settings yet: a first start.
  const std::vector<std::string> env = testsupport::EnvironmentWith({"DISPLAY"}, {"DISPLAY=" + serveur.display});
  int erreurs = -1;
  pid_t pid = testsupport::SpawnWithStderrPipe(RIVAX_EXE, {s.data.Path()}, &env, &erreurs);
  ASSERT_NE(pid, -1);
  fcntl(erreurs, F_SETFL, O_NONBLOCK);
  std::string sortie;
  auto lire = [&] { testsupport::ReadAvailable(erreurs, sortie); };

  // Shown, then closed through its question, answered with its default button.
  unsigned long fenetre = 0;
  EXPECT_TRUE(guitest::WaitFor([&] {
    lire();
    return (fenetre = x.Find(kTitre)) != 0;
  }, kDelaiMs));
  int status = -1;
  if (fenetre != 0 && x.RequestClose(fenetre)) {
    unsigned long question = 0;
    if (guitest::WaitFor([&] {
          lire();
          return (question = x.FindOther(kTitre, fenetre)) != 0;
        }, kDelaiMs))
      x.PressKey(question, "Return");
    guitest::WaitFor([&] {
      lire();
      int st = 0;
      if (waitpid(pid, &st, WNOHANG) != pid) return false;
      status = WIFEXITED(st) ? WEXITSTATUS(st) : -2;
      pid = -1;
      return true;
    }, kDelaiMs);
  }
  if (pid > 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  fcntl(erreurs, F_SETFL, 0);
  lire();
  close(erreurs);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(sortie.find("Gtk-CRITICAL"), std::string::npos) << sortie;
}
