#pragma once
// A local peer for one test: a Python script of tests/servers run with Debian's
// /usr/bin/python3 on 127.0.0.1 and a free port. The script prints "PORT <n>" once
// it listens; Start waits for that line (bounded) and the destructor stops the peer.
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class LocalPeer {
 public:
  // `script` is a file name in tests/servers. Returns nullptr (and a reason) when the
  // peer does not announce its port within `timeoutMs`.
  static std::unique_ptr<LocalPeer> Start(const std::string& script,
                                          const std::vector<std::string>& args = {},
                                          int timeoutMs = 15000, std::string* error = nullptr);
  ~LocalPeer();

  int Port() const { return port_; }
  std::string Url(const std::string& path = "/") const;  // http://127.0.0.1:<port><path>
  // Lines the peer printed after the port line (requests it logs, for example).
  std::string Output();

 private:
  LocalPeer() = default;
  int pid_ = -1;
  int outFd_ = -1;
  int port_ = 0;
  std::string buffered_;
};

// A plain HTTP GET over a socket, for tests of the peers themselves: status and body.
struct HttpAnswer {
  int status = 0;
  std::string body;
};
HttpAnswer HttpGet(int port, const std::string& path);

// A loopback port nobody listens on (bound once by the system's choice, then closed), for
// tests of a refused connection.
int ClosedPort();

}  // namespace testsupport
