#pragma once
// Starting other programs. Arguments always travel as an argv vector: no shell
// ever sees them, so no text from a file or a web page can become a command.
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace rivax {

class IProcessLauncher {
 public:
  virtual ~IProcessLauncher() = default;

  // Starts argv[0] (looked up in PATH) with the given arguments and does not wait.
  // On failure returns false and, when `error` is given, a short reason.
  virtual bool Launch(const std::vector<std::string>& argv, std::string* error) = 0;

  // Like Launch, but waits up to `waitMs` for the program to end: an end with a non-zero
  // status is a failure; a program still running after that is taken as started.
  virtual bool LaunchChecked(const std::vector<std::string>& argv, std::string* error, int waitMs) {
    (void)waitMs;
    return Launch(argv, error);
  }

  // Like LaunchChecked, but the caller never waits: false at once when the program could
  // not be started; a failure it shows within `waitMs` is handed to `onLateFailure`, called
  // on a thread of its own. (This default, for stand-ins, waits as LaunchChecked does.)
  virtual bool LaunchWatched(const std::vector<std::string>& argv, std::string* error, int waitMs,
                             std::function<void(const std::string&)> onLateFailure) {
    (void)onLateFailure;
    return LaunchChecked(argv, error, waitMs);
  }

  // Opens a document or an address with the desktop's chosen program (xdg-open), which
  // ends at once after starting it, or with an error status when it found none.
  // xdg-open knows no "--", so a target that starts with '-' is refused.
  // A "mailto:" target is first cut down by MailtoNettoye (platform/AdresseMailto.h).
  bool OpenWithDesktop(const std::string& target, std::string* error);
  // The same without waiting for the opener (see LaunchWatched).
  bool OpenWithDesktopWatched(const std::string& target, std::string* error,
                              std::function<void(const std::string&)> onLateFailure);
};

class PosixProcessLauncher : public IProcessLauncher {
 public:
  bool Launch(const std::vector<std::string>& argv, std::string* error) override;
  bool LaunchChecked(const std::vector<std::string>& argv, std::string* error, int waitMs) override;
  bool LaunchWatched(const std::vector<std::string>& argv, std::string* error, int waitMs,
                     std::function<void(const std::string&)> onLateFailure) override;

 private:
  bool Spawn(const std::vector<std::string>& argv, std::string* error, pid_t* pid);
};

// Starts a program and waits for it; returns its exit status, or -1 when it could
// not be started or did not end normally. Standard output is captured when `out` is given.
int RunAndWait(const std::vector<std::string>& argv, std::string* out = nullptr);

// A variable this program set in its own environment for its own start alone (the toolkit
// reads it as it starts): the programs it launches get the environment without it, as the
// user had it. Called before any thread starts, as every change to the environment is.
void NePasTransmettre(const char* nom);

// The launcher the program uses; tests replace it with a recording fake.
IProcessLauncher& ProcessLauncher();
void SetProcessLauncher(IProcessLauncher* launcher);  // nullptr restores the real one

}  // namespace rivax
