/*
 * Starts a child process with pipes on its standard error and, on request, its standard input, and
 * prepares environments and reads descriptors for such children. SpawnWithStderrPipe is
 * SpawnWithPipes without the input pipe. On success the caller owns the pipe ends it receives, and
 * the pid to wait for; on failure the ends are closed and the output parameters stay untouched.
 */
#include "support/Processus.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

pid_t SpawnWithStderrPipe(const std::string& exe, const std::vector<std::string>& args,
                          const std::vector<std::string>* env, int* erreurs) {
  return SpawnWithPipes(exe, args, env, nullptr, erreurs);
}

pid_t SpawnWithPipes(const std::string& exe, const std::vector<std::string>& args,
                     const std::vector<std::string>* env, int* entree, int* erreurs) {
  std::vector<std::string> argv = {exe};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  // The pointers refer into argv's strings, so argv must be complete before this loop and outlive
  // the spawn.
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  std::vector<std::string> envCopie = env ? *env : std::vector<std::string>{};
  std::vector<char*> cenv;
  for (auto& e : envCopie) cenv.push_back(e.data());
  cenv.push_back(nullptr);

  int tube[2];
  // Close-on-exec keeps the original pipe ends out of the started program; the copies that dup2
  // makes on 0 and 2 do not carry the flag.
  if (pipe2(tube, O_CLOEXEC) != 0) return -1;
  int tubeEntree[2] = {-1, -1};
  if (entree && pipe2(tubeEntree, O_CLOEXEC) != 0) {
    close(tube[0]);
    close(tube[1]);
    return -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, tube[1], 2);
  if (entree) posix_spawn_file_actions_adddup2(&actions, tubeEntree[0], 0);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, cargv.data(), env ? cenv.data() : environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end, or reading tube[0] would never reach end of file after the
  // child exits.
  close(tube[1]);
  if (entree) close(tubeEntree[0]);
  if (rc != 0) {
    close(tube[0]);
    if (entree) close(tubeEntree[1]);
    return -1;
  }
  *erreurs = tube[0];
  if (entree) *entree = tubeEntree[1];
  return pid;
}

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& sans, const std::vector<std::string>& avec) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string variable(*e);
    bool garder = true;
    // The added "=" makes the whole name match: HOME removes HOME=/x but keeps HOMEPAGE=/y. A
    // variable to be replaced must be in both lists, or it would appear twice.
    for (const std::string& nom : sans)
      if (variable.rfind(nom + "=", 0) == 0) garder = false;
    if (garder) env.push_back(variable);
  }
  env.insert(env.end(), avec.begin(), avec.end());
  return env;
}

void ReadAvailable(int fd, std::string& out) {
  char buf[4096];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
}

}  // namespace testsupport
