/*
 * Keeps one running copy per title by means of a locked file, and lets a later copy ask the first
 * to show itself over a Unix socket. The first copy calls TryAcquire and then Serve, whose thread
 * runs Loop and passes each accepted connection to Answer. A copy that TryAcquire turned away
 * calls AskFirstToShow instead. Stop wakes the thread through a pipe and joins it before closing
 * the descriptors it uses, and the destructor gives up the lock last.
 */
#include "platform/SingleInstance.h"

#include "platform/DataFolder.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace rivax {
namespace {

// File names from the title, case folded, so "Rivax v3.4" and "RIVAX V3.4" share one lock.
std::string TitleKey(const std::string& title) {
  // Mixes the bytes into 64 bits and prints 16 hex digits, so a title with slashes or of great
  // length still gives a short file name. Only A to Z are folded. Copies must compute the same
  // number to find each other.
  std::uint64_t h = 1469598103934665603ULL;
  for (char c : title) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

bool MakeAddress(const std::string& path, sockaddr_un& addr) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  // An equal length is refused too, since the terminating zero needs a place.
  if (path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

bool WaitReadable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  int rc;
  while ((rc = poll(&p, 1, ms)) < 0 && errno == EINTR) {
  }
  return rc > 0;
}

}  // namespace

std::string RuntimeFolder() {
  if (const char* x = std::getenv("XDG_RUNTIME_DIR"); x && x[0] == '/') {
    struct stat st {};
    if (stat(x, &st) == 0 && S_ISDIR(st.st_mode)) return x;
  }
  const std::string dir = "/tmp/rivax-" + std::to_string(getuid());
  EnsureFolder(dir);
  // Refuse a folder another user made for us to use.
  struct stat st {};
  // lstat looks at the name itself, so a symbolic link does not pass as a folder.
  if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) return {};
  // Narrows a folder that already existed with a wider mode.
  chmod(dir.c_str(), 0700);
  return dir;
}

SingleInstance::SingleInstance(std::string title, std::string runtimeDir) {
  if (runtimeDir.empty()) runtimeDir = RuntimeFolder();
  const std::string key = TitleKey(title);
  lockPath_ = JoinPath(runtimeDir, "rivax-" + key + ".lock");
  socketPath_ = JoinPath(runtimeDir, "rivax-" + key + ".sock");
}

SingleInstance::~SingleInstance() {
  Stop();
  if (lockFd_ >= 0) close(lockFd_);
}

bool SingleInstance::TryAcquire() {
  if (lockFd_ >= 0) return true;
  const int fd = open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // `lockFd_` stays -1 in this case, so Serve will refuse to listen.
  if (fd < 0) return true;  // no lock possible: better to run than to refuse to start
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  // The lock lasts as long as this descriptor is open. The lock file is left in place: were it
  // deleted, another copy could lock a new file of the same name beside this one.
  lockFd_ = fd;
  return true;
}

bool SingleInstance::AskFirstToShow(int timeoutMs) {
  sockaddr_un addr{};
  if (!MakeAddress(socketPath_, addr)) return false;
  // Limits the connection attempts only; the answer then gets its own `timeoutMs`. With 3000, a
  // late connection and a slow answer can take about 6 s together.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
      const size_t len = std::strlen(kRequest);
      bool ok = send(fd, kRequest, len, MSG_NOSIGNAL) == static_cast<ssize_t>(len);
      char buf[8] = {};
      // The zeroed buffer and the byte held back keep the text terminated for strcmp.
      ok = ok && WaitReadable(fd, timeoutMs) && recv(fd, buf, sizeof buf - 1, 0) > 0 &&
           std::strcmp(buf, kAnswer) == 0;
      close(fd);
      return ok;
    }
    close(fd);
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // The first copy holds the lock but may not listen yet.
    struct timespec ts {0, 50 * 1000 * 1000};
    nanosleep(&ts, nullptr);
  }
}

bool SingleInstance::Serve(std::function<void()> onShow) {
  if (lockFd_ < 0 || listenFd_ >= 0) return false;
  sockaddr_un addr{};
  if (!MakeAddress(socketPath_, addr)) return false;
  // Holding the lock means no live copy owns the socket file: a leftover one is stale.
  unlink(socketPath_.c_str());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // bind creates the socket file with the umask applied, so only the owner gets access. The umask
  // belongs to the whole process and is put back at once.
  const mode_t old = umask(0077);
  const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  umask(old);
  if (!bound || listen(fd, 4) != 0 || pipe2(wakePipe_, O_CLOEXEC) != 0) {
    close(fd);
    return false;
  }
  // Loop reads these members without a lock, so they are set before the thread starts.
  listenFd_ = fd;
  onShow_ = std::move(onShow);
  thread_ = std::thread([this] { Loop(); });
  return true;
}

// May be called again, as each part checks and resets its state. It must not be called from
// `onShow`, which runs on the very thread joined here.
void SingleInstance::Stop() {
  if (thread_.joinable()) {
    const char c = 'x';
    (void)!write(wakePipe_[1], &c, 1);
    thread_.join();
  }
  if (listenFd_ >= 0) {
    close(listenFd_);
    listenFd_ = -1;
    unlink(socketPath_.c_str());
  }
  for (int& p : wakePipe_) {
    if (p >= 0) close(p);
    p = -1;
  }
}

void SingleInstance::Loop() {
  for (;;) {
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Tested before the socket, so a stop wins over a waiting request.
    if (fds[1].revents) return;
    if (!(fds[0].revents & POLLIN)) continue;
    const int c = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) continue;
    Answer(c);
    close(c);
  }
}

void SingleInstance::Answer(int fd) {
  // Only our own user may ask, and only the one request is understood.
  ucred cred{};
  socklen_t len = sizeof cred;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != getuid()) return;
  char buf[16] = {};
  size_t got = 0;
  const size_t want = std::strlen(kRequest);
  // A stream may deliver the request in pieces. A silent client is dropped after one second,
  // during which no other is served.
  while (got < want && WaitReadable(fd, 1000)) {
    const ssize_t n = recv(fd, buf + got, want - got, 0);
    if (n <= 0) return;
    got += static_cast<size_t>(n);
  }
  if (got != want || std::memcmp(buf, kRequest, want) != 0) return;
  // Runs before the answer is sent, so the asking copy waits for it within its timeout.
  if (onShow_) onShow_();
  send(fd, kAnswer, std::strlen(kAnswer), MSG_NOSIGNAL);
}

}  // namespace rivax
