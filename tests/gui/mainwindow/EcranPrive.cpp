#include "EcranPrive.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "support/Processus.h"

extern char** environ;

namespace ecranprive {

namespace {

pid_t Lancer(std::vector<std::string> args, posix_spawn_file_actions_t* actions, char** env) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), env) != 0) return -1;
  return pid;
}

void Arreter(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

}  // namespace

EcranPrive::EcranPrive(int largeur, int hauteur, bool gestionnaire) {
  int tube[2];
  if (pipe2(tube, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, tube[1], 3);
  const std::string ecran = std::to_string(largeur) + "x" + std::to_string(hauteur) + "x24";
  m_serveur = Lancer({"Xvfb", "-displayfd", "3", "-screen", "0", ecran, "-nolisten", "tcp", "-noreset"}, &actions,
                     environ);
  posix_spawn_file_actions_destroy(&actions);
  close(tube[1]);
  // The server writes its display number once it listens.
  std::string lu;
  pollfd p{tube[0], POLLIN, 0};
  while (m_serveur > 0 && lu.find('\n') == std::string::npos && poll(&p, 1, 20000) > 0) {
    char buf[32];
    const ssize_t n = read(tube[0], buf, sizeof buf);
    if (n <= 0) break;
    lu.append(buf, static_cast<size_t>(n));
  }
  close(tube[0]);
  if (lu.find('\n') == std::string::npos) return;
  m_display = ":" + lu.substr(0, lu.find('\n'));
  if (!gestionnaire) return;

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
  env.push_back("DISPLAY=" + m_display);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  m_gestionnaire = Lancer({"openbox", "--sm-disable"}, nullptr, envp.data());
  if (m_gestionnaire <= 0) return;
  // Ready once it has put its check window on the root.
  ::Display* d = XOpenDisplay(m_display.c_str());
  if (!d) return;
  const Atom verif = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!m_gestionnairePret && std::chrono::steady_clock::now() < limite) {
    Atom type = None;
    int format = 0;
    unsigned long n = 0, reste = 0;
    unsigned char* data = nullptr;
    m_gestionnairePret = XGetWindowProperty(d, DefaultRootWindow(d), verif, 0, 1, False, XA_WINDOW, &type, &format,
                                            &n, &reste, &data) == Success &&
                         n == 1;
    if (data) XFree(data);
    if (!m_gestionnairePret) poll(nullptr, 0, 20);
  }
  XCloseDisplay(d);
}

EcranPrive::~EcranPrive() {
  Arreter(m_gestionnaire);
  Arreter(m_serveur);
}

Enfant LancerSurUnEcran(int largeur, int hauteur, const std::string& test, const std::string& variable,
                        const std::string& valeur, int secondes) {
  Enfant enfant;
  EcranPrive ecran(largeur, hauteur, true);
  if (ecran.Display().empty()) {
    enfant.probleme = "Xvfb did not start";
    return enfant;
  }
  if (!ecran.GestionnairePret()) {
    enfant.probleme = "openbox is needed (scripts/install-deps installs it)";
    return enfant;
  }
  const std::vector<std::string> env =
      testsupport::EnvironmentWith({"DISPLAY", variable}, {"DISPLAY=" + ecran.Display(), variable + "=" + valeur});
  int erreurs = -1;
  const pid_t pid = testsupport::SpawnWithStderrPipe("/proc/self/exe", {"--gtest_filter=" + test}, &env, &erreurs);
  if (pid == -1) {
    enfant.probleme = "the child did not start";
    return enfant;
  }
  // Read to the end: the child's output closes when it ends.
  fcntl(erreurs, F_SETFL, 0);
  pollfd p{erreurs, POLLIN, 0};
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(secondes);
  while (std::chrono::steady_clock::now() < limite && poll(&p, 1, 1000) >= 0) {
    if (!(p.revents & (POLLIN | POLLHUP))) continue;
    char buf[4096];
    const ssize_t n = read(erreurs, buf, sizeof buf);
    if (n <= 0) break;
    enfant.sortie.append(buf, static_cast<size_t>(n));
  }
  close(erreurs);
  int etat = 0;
  if (waitpid(pid, &etat, WNOHANG) != pid) {
    kill(pid, SIGKILL);
    waitpid(pid, &etat, 0);
  }
  enfant.reussi = WIFEXITED(etat) && WEXITSTATUS(etat) == 0;
  enfant.arrete = WIFSIGNALED(etat);
  return enfant;
}

}  // namespace ecranprive
