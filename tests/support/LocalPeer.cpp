/*
 * Runs a Python script from tests/servers as a child process and talks to it over loopback. Start
 * spawns it with its standard output on a pipe and returns only once the script has printed its
 * "PORT n" line; Url then builds addresses on that port and Output gathers what the script prints
 * afterwards. The destructor ends the child and reaps it. HttpGet and ClosedPort stand apart and
 * need no peer.
 */
#include "support/LocalPeer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include "support/Chemins.h"

extern char** environ;

namespace testsupport {
namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as "wait for ever".
int MsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace

std::unique_ptr<LocalPeer> LocalPeer::Start(const std::string& script, const std::vector<std::string>& args,
                                            int timeoutMs, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<LocalPeer> {
    if (error) *error = why;
    return nullptr;
  };
  const std::string path = std::string(RIVAX_SOURCE_DIR) + "/tests/servers/" + script;
  std::vector<std::string> argv = {"/usr/bin/python3", "-u", path};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  // These pointers lead into the strings of argv, which must not change until the spawn is done.
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);

  int fds[2];
  // Close-on-exec keeps both pipe ends out of the child; the dup2 copy on its standard output does
  // not carry the flag and stays open.
  if (pipe2(fds, O_CLOEXEC) != 0) return fail("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end closed, read gives 0 when the child exits instead of waiting on.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return fail(std::string("spawn: ") + std::strerror(rc));
  }
  // From here the peer owns the process and the pipe: each failing return below destroys it, which
  // stops the child and closes the descriptor.
  std::unique_ptr<LocalPeer> peer(new LocalPeer());
  peer->pid_ = pid;
  peer->outFd_ = fds[0];

  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string text;
  // Lines before the port are dropped, and what follows it is kept for Output: "hello\nPORT
  // 8080\nGET" gives port 8080 and buffered "GET". A read may end mid-line, so the text builds up
  // until a newline comes.
  for (;;) {
    const auto nl = text.find('\n');
    if (nl != std::string::npos) {
      const std::string line = text.substr(0, nl);
      if (line.rfind("PORT ", 0) == 0) {
        peer->port_ = std::atoi(line.c_str() + 5);
        peer->buffered_ = text.substr(nl + 1);
        return peer;
      }
      text.erase(0, nl + 1);
      continue;
    }
    pollfd p{peer->outFd_, POLLIN, 0};
    if (poll(&p, 1, MsLeft(deadline)) <= 0) return fail("peer did not announce its port: " + script);
    char buf[512];
    const ssize_t n = read(peer->outFd_, buf, sizeof buf);
    if (n <= 0) return fail("peer ended before listening: " + script);
    text.append(buf, static_cast<size_t>(n));
  }
}

LocalPeer::~LocalPeer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    // waitpid gives 0 while the child still runs. It has about 5 seconds to obey SIGTERM; after
    // SIGKILL the blocking waitpid reaps it, so no zombie is left.
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (Clock::now() > deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        break;
      }
      // Polling no descriptors is simply a 20 ms sleep.
      pollfd none{-1, 0, 0};
      poll(&none, 0, 20);
    }
  }
  if (outFd_ >= 0) close(outFd_);
}

std::string LocalPeer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// The zero timeout takes only what is already in the pipe. Text accumulates, so each call returns
// all of it since the port line, not just the new part.
std::string LocalPeer::Output() {
  pollfd p{outFd_, POLLIN, 0};
  while (poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
    char buf[512];
    const ssize_t n = read(outFd_, buf, sizeof buf);
    if (n <= 0) break;
    buffered_.append(buf, static_cast<size_t>(n));
  }
  return buffered_;
}

HttpAnswer HttpGet(int port, const std::string& path) {
  HttpAnswer answer;
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return answer;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return answer;
  }
  // With HTTP/1.0 and no keep-alive the server closes after its answer, which ends the loop below.
  const std::string request = "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
  send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string raw;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    // The 10 seconds apply to each wait, not to the whole answer.
    if (poll(&p, 1, 10000) <= 0) break;
    char buf[4096];
    const ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    raw.append(buf, static_cast<size_t>(n));
  }
  close(fd);
  if (raw.rfind("HTTP/", 0) == 0) {
    // "HTTP/1.0 404 Not Found" gives 404: atoi starts after the first space and stops at the next.
    const auto sp = raw.find(' ');
    if (sp != std::string::npos) answer.status = std::atoi(raw.c_str() + sp + 1);
  }
  const auto end = raw.find("\r\n\r\n");
  if (end != std::string::npos) answer.body = raw.substr(end + 4);
  return answer;
}

int ClosedPort() {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return 9;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  int port = 9;  // discard: nothing listens there on a test machine
  // sin_port is still 0, so the kernel picks a free port and getsockname tells which. The socket
  // never listens.
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0) {
    port = ntohs(a.sin_port);
  }
  close(s);
  return port;
}

}  // namespace testsupport
