// The options sheet with a screen reader listening: GTK's accessibility bridge on, an AT-SPI
// bus and a listener of every event, as a user of a screen reader has them. Closing the
// sheet has GTK complain of nothing.
//
// The bridge is chosen when GTK starts, and the tests start without it: the sheet is opened
// by a child run of this program with the bridge on, whose error output the test reads.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <wx/notebook.h>

#include "GuiTest.h"
#include "SheetTestSupport.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "options/PropSheetDlg.h"
#include "support/Chemins.h"
#include "support/Processus.h"
#include "ui/ModalHelper.h"

namespace {

constexpr const char* kVariableEnfant = "RIVAX_ACCESSIBILITE_ENFANT";

// What a process writes on its error output until `fini` holds for it or the bound passes.
class Sortie {
 public:
  explicit Sortie(int fd) : m_fd(fd) { fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL) | O_NONBLOCK); }
  ~Sortie() { close(m_fd); }
  bool Attendre(const std::function<bool(const std::string&)>& fini, int ms) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!fini(m_texte)) {
      if (std::chrono::steady_clock::now() > limite) return false;
      pollfd p{m_fd, POLLIN, 0};
      if (poll(&p, 1, 100) > 0) testsupport::ReadAvailable(m_fd, m_texte);
      if (p.revents & POLLHUP) testsupport::ReadAvailable(m_fd, m_texte);
    }
    return true;
  }
  const std::string& Texte() const { return m_texte; }

 private:
  int m_fd;
  std::string m_texte;
};

void Arreter(pid_t pid) {
  kill(pid, SIGTERM);
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (waitpid(pid, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > limite) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return;
    }
    usleep(20000);
  }
}

}  // namespace

// The child: the sheet opened, each page shown, closed by "Annuler", twice.
TEST(AccessibiliteOptions, Enfant) {
  if (!std::getenv(kVariableEnfant)) GTEST_SKIP() << "run by the test below with the accessibility bridge on";
  CConfig config = sheettest::Options();
  CConcList base;
  for (int fois = 0; fois < 2; ++fois) {
    CPropSheetDlg dlg(&base, &config, "Options", nullptr, 0);
    const int rc = guitest::RunModal(dlg, [&] {
      for (size_t i = 0; i < dlg.Onglets()->GetPageCount(); ++i) {
        dlg.Onglets()->SetSelection(i);
        guitest::Pump();
      }
      sheettest::Click(dlg.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(rc, wxID_CANCEL);
    guitest::Pump();
  }
}

TEST(AccessibiliteOptions, ClosingTheSheetWithAScreenReaderListeningPrintsNoCritical) {
  if (std::getenv(kVariableEnfant)) GTEST_SKIP() << "the child's own run";
  // The screen reader's side: its buses and its listener.
  int fdLecteur = -1;
  const std::string script = std::string(RIVAX_SOURCE_DIR) + "/tests/servers/lecteur_ecran.py";
  const pid_t lecteur = testsupport::SpawnWithStderrPipe("/usr/bin/python3", {script}, nullptr, &fdLecteur);
  ASSERT_NE(lecteur, -1);
  Sortie ecoute(fdLecteur);
  std::string adresse;
  const bool pret = ecoute.Attendre([&](const std::string& t) { return t.find('\n') != std::string::npos; }, 30000);
  if (pret && ecoute.Texte().rfind("BUS ", 0) == 0) adresse = ecoute.Texte().substr(4, ecoute.Texte().find('\n') - 4);
  if (adresse.empty()) Arreter(lecteur);
  ASSERT_FALSE(adresse.empty()) << "no accessibility bus (at-spi2-core and python3-pyatspi are needed): "
                                << ecoute.Texte();

  const std::vector<std::string> env = testsupport::EnvironmentWith(
      {"NO_AT_BRIDGE", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", kVariableEnfant},
      {"DBUS_SESSION_BUS_ADDRESS=" + adresse, std::string(kVariableEnfant) + "=1"});
  int fdEnfant = -1;
  const pid_t enfant =
      testsupport::SpawnWithStderrPipe("/proc/self/exe", {"--gtest_filter=AccessibiliteOptions.Enfant"}, &env, &fdEnfant);
  ASSERT_NE(enfant, -1);
  Sortie erreurs(fdEnfant);
  // To its end: the child's output closes when it ends.
  int etat = 0;
  bool fini = false;
  erreurs.Attendre([&](const std::string&) { return (fini = waitpid(enfant, &etat, WNOHANG) == enfant); }, 120000);
  if (!fini) {
    kill(enfant, SIGKILL);
    waitpid(enfant, &etat, 0);
  }
  erreurs.Attendre([](const std::string&) { return false; }, 200);
  // The child was heard: the bridge was on and the listener got its events.
  ecoute.Attendre([](const std::string&) { return false; }, 500);
  Arreter(lecteur);
  EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0) << erreurs.Texte();
  EXPECT_NE(ecoute.Texte().find("EVENT "), std::string::npos) << "the listener heard nothing of the child";
  EXPECT_EQ(guitest::PlaintesGtk(erreurs.Texte()), "");
}
