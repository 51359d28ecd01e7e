#pragma once
// File permissions as an ordinary user meets them, also when the tests run as root (in a
// container): root reads a file of mode 000 through the capabilities that pass over the
// permissions of files. Those are set aside here, so that such a file cannot be read.
#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

// While it lives, the calling thread has no capability that passes over file permissions;
// they come back at its end. Nothing changes for an ordinary user.
class PermissionsAppliquees {
 public:
  PermissionsAppliquees();
  ~PermissionsAppliquees();
  PermissionsAppliquees(const PermissionsAppliquees&) = delete;
  PermissionsAppliquees& operator=(const PermissionsAppliquees&) = delete;
  // False when they could not be set aside: a file of mode 000 stays readable then.
  bool Ok() const { return ok_; }

 private:
  bool ok_ = false;
  bool rendre_ = false;
  unsigned effectives_[2] = {0, 0};
};

// Starts `exe` with `args` and this process's environment, the permissions of files applying
// to it even under root (those capabilities are out of its bounding set). -1 on failure.
pid_t SpawnSansPasseDroits(const std::string& exe, const std::vector<std::string>& args);

}  // namespace testsupport
