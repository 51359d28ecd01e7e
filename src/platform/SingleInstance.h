#pragma once
// One running copy per title. The first copy holds an advisory lock (released by the
// kernel however the process ends, so a killed copy never blocks the next start) and
// listens on a local socket that understands one request only: show your window.
#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace rivax {

class SingleInstance {
 public:
  // `runtimeDir` empty: $XDG_RUNTIME_DIR, else a private folder under /tmp.
  explicit SingleInstance(std::string title, std::string runtimeDir = {});
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this process is the first copy for the title (letter case ignored).
  bool TryAcquire();

  // Second copy: asks the first one to show its window. Retries for a short while,
  // since the first copy may still be starting. True when the request was accepted.
  bool AskFirstToShow(int timeoutMs = 3000);

  // First copy: answers show requests on a background thread; `onShow` runs there.
  bool Serve(std::function<void()> onShow);
  void Stop();

  const std::string& LockPath() const { return lockPath_; }
  const std::string& SocketPath() const { return socketPath_; }

  static constexpr const char* kRequest = "SHOW\n";
  static constexpr const char* kAnswer = "OK\n";

 private:
  void Loop();
  void Answer(int fd);

  std::string lockPath_;
  std::string socketPath_;
  int lockFd_ = -1;
  int listenFd_ = -1;
  int wakePipe_[2] = {-1, -1};
  std::thread thread_;
  std::function<void()> onShow_;
};

// The folder for per-user runtime files (lock, socket); created 0700 when missing.
std::string RuntimeFolder();

}  // namespace rivax
