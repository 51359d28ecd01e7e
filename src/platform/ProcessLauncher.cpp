/*
 * Starts other programs with posix_spawnp from argument vectors and learns through waitpid how
 * they end. The two desktop openers check and clean their target, then go through the virtual
 * LaunchChecked or LaunchWatched, so a replacement launcher receives those calls too. The Posix
 * launch methods share Spawn and differ in who reaps the child: a detached thread, a polling loop
 * that may hand over to one, or a thread that also reports failure. RunAndWait spawns by itself
 * and blocks until the child has ended. Both spawning paths build the child's environment from one
 * shared list of withheld names.
 */
#include "platform/ProcessLauncher.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <cstring>
#include <signal.h>
#include <string_view>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/AdresseMailto.h"

extern char** environ;

namespace rivax {
namespace {

// The result points into the strings of `argv`, so that vector must outlive it and stay unchanged.
// The closing null pointer is how exec finds the end of the list.
std::vector<char*> MakeArgv(const std::vector<std::string>& argv) {
  std::vector<char*> out;
  out.reserve(argv.size() + 1);
  for (const auto& a : argv) out.push_back(const_cast<char*>(a.c_str()));
  out.push_back(nullptr);
  return out;
}

// Borrowed, not owned: a replacement must stay alive until another pointer, or null, is set.
IProcessLauncher* g_override = nullptr;

std::vector<std::string>& NonTransmises() {
  static std::vector<std::string> noms;
  return noms;
}

// The environment a launched program gets: this process's, less the variables it keeps.
std::vector<char*> EnvironnementLance() {
  // The entries are borrowed from `environ`, not copied, so the list is good only while the
  // environment stays unchanged.
  std::vector<char*> env;
  for (char** e = environ; e && *e; ++e) {
    const std::string_view variable(*e);
    const bool gardee = std::any_of(NonTransmises().begin(), NonTransmises().end(), [&](const std::string& nom) {
      // The whole name must match up to the '='. With "AB" withheld, "AB=1" is dropped but "ABC=1"
      // passes, since its third character is 'C'. The strict size test comes first so that the
      // index is in range.
      return variable.size() > nom.size() && variable.compare(0, nom.size(), nom) == 0 && variable[nom.size()] == '=';
    });
    if (!gardee) env.push_back(*e);
  }
  env.push_back(nullptr);
  return env;
}

// Long enough for xdg-open to hand the target over; a blocking opener is not waited for.
constexpr int kAttenteOuvertureMs = 2000;

// True means refused, the reverse of the launch methods. An empty target is refused as well.
bool CibleRefusee(const std::string& target, std::string* error) {
  if (!target.empty() && target[0] != '-') return false;
  if (error) *error = "cible refusée";
  return true;
}

// `status` is the raw waitpid word, so the exit code has to be extracted first. An exit with 3
// gives "(code 3)"; an end by a signal has no code and gets the other text.
std::string TexteEchec(const std::string& programme, int status) {
  return WIFEXITED(status) ? programme + " a échoué (code " + std::to_string(WEXITSTATUS(status)) + ")"
                           : programme + " s'est arrêté anormalement";
}

// A mail address reaches the mail program with its recipients, subject and body only.
std::string Cible(const std::string& target) { return EstMailto(target) ? MailtoNettoye(target) : target; }

}  // namespace

bool IProcessLauncher::OpenWithDesktop(const std::string& target, std::string* error) {
  if (CibleRefusee(target, error)) return false;
  return LaunchChecked({"xdg-open", Cible(target)}, error, kAttenteOuvertureMs);
}

bool IProcessLauncher::OpenWithDesktopWatched(const std::string& target, std::string* error,
                                              std::function<void(const std::string&)> onLateFailure) {
  if (CibleRefusee(target, error)) return false;
  return LaunchWatched({"xdg-open", Cible(target)}, error, kAttenteOuvertureMs, std::move(onLateFailure));
}

namespace {

// Reaps a child when it ends so it never lingers as a zombie.
void ReapLater(pid_t pid) {
  // The thread blocks for as long as the child lives. It holds only a copy of the pid, so it does
  // not depend on the launcher object.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace

bool PosixProcessLauncher::Launch(const std::vector<std::string>& argv, std::string* error) {
  pid_t pid = 0;
  if (!Spawn(argv, error, &pid)) return false;
  ReapLater(pid);
  return true;
}

bool PosixProcessLauncher::LaunchChecked(const std::vector<std::string>& argv, std::string* error,
                                         int waitMs) {
  pid_t pid = 0;
  if (!Spawn(argv, error, &pid)) return false;
  // The steady clock keeps a change of the system time from stretching or cutting the wait.
  const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    int status = 0;
    // WNOHANG yields 0 while the child runs, which falls through to the deadline test and a 5 ms
    // sleep. Asking before testing the deadline means that even a `waitMs` of 0 looks once.
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
      if (error) *error = TexteEchec(argv[0], status);
      return false;
    }
    if (r < 0 && errno != EINTR) return true;  // someone else reaped it: it did start
    if (std::chrono::steady_clock::now() >= fin) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Still running at the deadline: someone must go on waiting for the child, or it would stay a
  // zombie after its end.
  ReapLater(pid);
  return true;
}

bool PosixProcessLauncher::LaunchWatched(const std::vector<std::string>& argv, std::string* error, int waitMs,
                                         std::function<void(const std::string&)> onLateFailure) {
  pid_t pid = 0;
  if (!Spawn(argv, error, &pid)) return false;
  // One thread per start reaps the child; its end within the wait decides the outcome.
  std::thread([pid, waitMs, programme = argv[0], onLateFailure = std::move(onLateFailure)] {
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    int status = 0;
    pid_t r;
    // Waits without limit so that a slow child is reaped too; the deadline is only compared
    // afterwards. With `waitMs` 2000, an exit code 3 after 1.5 s is reported, the same code after
    // 10 s is dropped.
    while ((r = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (r != pid || std::chrono::steady_clock::now() > fin) return;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    if (onLateFailure) onLateFailure(TexteEchec(programme, status));
  }).detach();
  return true;
}

namespace {

// The program ignores SIGPIPE for itself; a launched program gets every signal back at its
// default and none blocked, as if started from a shell (ignored signals survive exec).
void SignauxParDefaut(posix_spawnattr_t& attr, short flags) {
  sigset_t tous;
  sigfillset(&tous);
  posix_spawnattr_setsigdefault(&attr, &tous);
  sigset_t aucun;
  sigemptyset(&aucun);
  posix_spawnattr_setsigmask(&attr, &aucun);
  // The signal sets above take effect only with their flags. This call replaces the whole flag
  // set, so the caller's flags are merged in here.
  posix_spawnattr_setflags(&attr, static_cast<short>(flags | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK));
}

}  // namespace

bool PosixProcessLauncher::Spawn(const std::vector<std::string>& argv, std::string* error, pid_t* out) {
  // The launch methods read argv[0] after a successful Spawn and rely on this test.
  if (argv.empty() || argv[0].empty()) {
    if (error) *error = "aucun programme";
    return false;
  }
  auto args = MakeArgv(argv);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // The child starts in its own process group so it outlives a signal sent to ours.
  SignauxParDefaut(attr, POSIX_SPAWN_SETPGROUP);
  // Group 0 means a new group numbered after the child's own pid.
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = 0;
  auto env = EnvironnementLance();
  const int rc = posix_spawnp(&pid, args[0], nullptr, &attr, args.data(), env.data());
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    // posix_spawnp returns the error number itself, so the text comes from `rc` and not from
    // errno.
    if (error) *error = std::strerror(rc);
    return false;
  }
  *out = pid;
  return true;
}

int RunAndWait(const std::vector<std::string>& argv, std::string* out) {
  if (argv.empty()) return -1;
  auto args = MakeArgv(argv);
  int pipefd[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (out) {
    // O_CLOEXEC closes both pipe ends in the child at exec; the copy that dup2 makes on standard
    // output does not inherit the flag and stays open.
    if (pipe2(pipefd, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], STDOUT_FILENO);
  }
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  SignauxParDefaut(attr, 0);
  pid_t pid = 0;
  auto env = EnvironnementLance();
  const int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), env.data());
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  // Our write end must go before reading starts: while it is open, read would never report the end
  // of the output.
  if (out) close(pipefd[1]);
  if (rc != 0) {
    if (out) close(pipefd[0]);
    return -1;
  }
  if (out) {
    char buf[4096];
    ssize_t n;
    // The output is drained before waitpid. A child that fills the pipe blocks in its write, so
    // waiting for its end first could hang both sides.
    while ((n = read(pipefd[0], buf, sizeof buf)) != 0) {
      if (n < 0) {
        if (errno == EINTR) continue;
        break;
      }
      out->append(buf, static_cast<size_t>(n));
    }
    close(pipefd[0]);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

IProcessLauncher& ProcessLauncher() {
  static PosixProcessLauncher real;
  return g_override ? *g_override : real;
}

void SetProcessLauncher(IProcessLauncher* launcher) { g_override = launcher; }

void NePasTransmettre(const char* nom) { NonTransmises().emplace_back(nom); }

}  // namespace rivax
