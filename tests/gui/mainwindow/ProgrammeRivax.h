#pragma once
// The real program started on a data folder as a user starts it, with what it writes on its
// standard output (the lines RIVAX_SIGNAL_IDLE asks for) and on its error output (the
// toolkit's criticals) read by the test.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "GuiTest.h"
#include "support/Chemins.h"

extern char** environ;

namespace guitest {

class ProgrammeRivax {
 public:
  // `env`: variables set in this process's environment for it ("NAME=value").
  explicit ProgrammeRivax(const std::string& dossier, std::vector<std::string> env = {}) {
    std::string exe = RIVAX_EXE, arg = dossier;
    char* argv[] = {exe.data(), arg.data(), nullptr};
    env.emplace_back("RIVAX_SIGNAL_IDLE=1");
    std::vector<std::string> variables;
    for (char** e = environ; *e; ++e) {
      const std::string v(*e);
      bool remplacee = false;
      for (const std::string& n : env) remplacee = remplacee || v.compare(0, n.find('=') + 1, n, 0, n.find('=') + 1) == 0;
      if (!remplacee) variables.push_back(v);
    }
    variables.insert(variables.end(), env.begin(), env.end());
    std::vector<char*> cenv;
    for (std::string& e : variables) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    int sortie[2] = {-1, -1}, erreurs[2] = {-1, -1};
    if (pipe2(sortie, O_CLOEXEC) != 0 || pipe2(erreurs, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, sortie[1], 1);
    posix_spawn_file_actions_adddup2(&actions, erreurs[1], 2);
    if (posix_spawn(&m_pid, RIVAX_EXE, &actions, nullptr, argv, cenv.data()) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(sortie[1]);
    close(erreurs[1]);
    m_sortie = sortie[0];
    m_erreurs = erreurs[0];
    fcntl(m_erreurs, F_SETFL, O_NONBLOCK);
  }
  ~ProgrammeRivax() {
    if (m_pid > 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
    if (m_sortie >= 0) close(m_sortie);
    if (m_erreurs >= 0) close(m_erreurs);
  }
  ProgrammeRivax(const ProgrammeRivax&) = delete;
  ProgrammeRivax& operator=(const ProgrammeRivax&) = delete;

  bool Lance() const { return m_pid > 0; }
  pid_t Pid() const { return m_pid; }

  // The next line of its standard output beginning with `debut`; empty when none came in time.
  std::string Ligne(const std::string& debut, int delaiMs) {
    std::string ligne;
    const bool vue = WaitFor([&] {
      LireErreurs();
      pollfd p{m_sortie, POLLIN, 0};
      while (poll(&p, 1, 0) > 0) {
        char c = 0;
        if (read(m_sortie, &c, 1) != 1) return false;
        if (c != '\n') {
          m_ligne += c;
          continue;
        }
        ligne.swap(m_ligne);
        m_ligne.clear();
        if (ligne.rfind(debut, 0) == 0) return true;
      }
      return false;
    }, delaiMs);
    return vue ? ligne : std::string();
  }

  // Everything written on its error output so far.
  const std::string& Erreurs() {
    LireErreurs();
    return m_erreursLues;
  }

  // Waits for its end: true when it ended within the delay, with its wait status in `etat`.
  bool Fin(int delaiMs, int& etat) {
    const bool fini = WaitFor([&] {
      LireErreurs();
      return waitpid(m_pid, &etat, WNOHANG) == m_pid;
    }, delaiMs);
    if (fini) m_pid = -1;
    LireErreurs();
    return fini;
  }
  // Its exit code when it ended by itself within the delay; -1 when still running, -2 when
  // a signal ended it.
  int Fin(int delaiMs) {
    int etat = 0;
    if (!Fin(delaiMs, etat)) return -1;
    return WIFEXITED(etat) ? WEXITSTATUS(etat) : -2;
  }

 private:
  void LireErreurs() {
    char tampon[4096];
    for (ssize_t n; m_erreurs >= 0 && (n = read(m_erreurs, tampon, sizeof tampon)) > 0;)
      m_erreursLues.append(tampon, static_cast<size_t>(n));
  }

  pid_t m_pid = -1;
  int m_sortie = -1;
  int m_erreurs = -1;
  std::string m_ligne;  // the output line being read
  std::string m_erreursLues;
};

}  // namespace guitest
