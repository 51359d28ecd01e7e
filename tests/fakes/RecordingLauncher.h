#pragma once
// A process launcher for tests: records every argv instead of starting anything, and
// stands in for the real one for as long as it lives.
#include <string>
#include <vector>

#include "platform/ProcessLauncher.h"

namespace testsupport {

class RecordingLauncher : public rivax::IProcessLauncher {
 public:
  RecordingLauncher() { rivax::SetProcessLauncher(this); }
  ~RecordingLauncher() override { rivax::SetProcessLauncher(nullptr); }
  RecordingLauncher(const RecordingLauncher&) = delete;
  RecordingLauncher& operator=(const RecordingLauncher&) = delete;

  bool Launch(const std::vector<std::string>& argv, std::string* error) override {
    calls.push_back(argv);
    if (!ok && error) *error = "lancement impossible";
    return ok;
  }

  std::vector<std::vector<std::string>> calls;
  bool ok = true;  // false: every launch fails
};

}  // namespace testsupport
