#pragma once
// Starting the program from a test with its error output caught.
#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

// Starts exe with args; env is its whole environment ("NAME=value"), this process's when
// nullptr. Its standard error goes into a pipe whose read end goes to *erreurs.
// The process id, or -1 when it could not be started.
pid_t SpawnWithStderrPipe(const std::string& exe, const std::vector<std::string>& args,
                          const std::vector<std::string>* env, int* erreurs);
// The same, its standard input a pipe too, whose write end goes to *entree.
pid_t SpawnWithPipes(const std::string& exe, const std::vector<std::string>& args,
                     const std::vector<std::string>* env, int* entree, int* erreurs);

// This process's environment without the variables named in sans, then with those of avec.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& sans, const std::vector<std::string>& avec);

// Appends to out what fd has: up to its end, or up to what is there now for a
// non-blocking descriptor.
void ReadAvailable(int fd, std::string& out);

}  // namespace testsupport
