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

#include "support/Chemins.h"
#include "EcranPrive.h"
#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "support/Processus.h"
#include "support/X11Windows.h"

extern char** environ;

namespace {

constexpr const char* kTitre = "Rivax v3.4";
constexpr int kDelaiMs = 60000;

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
  ASSERT_TRUE(base.Write(testsupport::NomProgramme(dossier) + "/", "", SVG_TOUT));
}

}  // namespace

TEST(GrandEcranProcess, FirstStartOnALargeScreenWithALargeBasePrintsNoToolkitCritical) {
  mwtest::Session s;
  EcrireGrandeBase(s.data.Path());
  if (HasFatalFailure()) return;
  ecranprive::EcranPrive serveur(1920, 1080, false);
  ASSERT_FALSE(serveur.Display().empty()) << "Xvfb did not start";
  SessionSur session(serveur.Display());
  testsupport::X11Session& x = *session.x;
  ASSERT_TRUE(x.Ok());

  // The program on that screen, its error output in a pipe; no settings yet: a first start.
  const std::vector<std::string> env = testsupport::EnvironmentWith({"DISPLAY"}, {"DISPLAY=" + serveur.Display()});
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
