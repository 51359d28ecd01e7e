#include "support/DroitsFichiers.h"

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

namespace {

// The capabilities that pass over the permissions of files.
constexpr int kPasseDroits[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH};

bool LireCapacites(__user_cap_data_struct (&donnees)[2]) {
  __user_cap_header_struct entete{_LINUX_CAPABILITY_VERSION_3, 0};  // 0: this thread
  return ::syscall(SYS_capget, &entete, donnees) == 0;
}

bool EcrireCapacites(__user_cap_data_struct (&donnees)[2]) {
  __user_cap_header_struct entete{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(SYS_capset, &entete, donnees) == 0;
}

}  // namespace

PermissionsAppliquees::PermissionsAppliquees() {
  __user_cap_data_struct donnees[2] = {};
  if (!LireCapacites(donnees)) return;
  effectives_[0] = donnees[0].effective;
  effectives_[1] = donnees[1].effective;
  for (int c : kPasseDroits) donnees[c / 32].effective &= ~(1u << (c % 32));
  if (donnees[0].effective == effectives_[0] && donnees[1].effective == effectives_[1]) {
    ok_ = true;  // none to set aside
    return;
  }
  // Only the effective set changes: the permitted one keeps them to be taken back.
  ok_ = EcrireCapacites(donnees);
  rendre_ = ok_;
}

PermissionsAppliquees::~PermissionsAppliquees() {
  if (!rendre_) return;
  __user_cap_data_struct donnees[2] = {};
  if (!LireCapacites(donnees)) return;
  donnees[0].effective = effectives_[0];
  donnees[1].effective = effectives_[1];
  EcrireCapacites(donnees);
}

pid_t SpawnSansPasseDroits(const std::string& exe, const std::vector<std::string>& args) {
  std::vector<std::string> mots = {exe};
  mots.insert(mots.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& m : mots) argv.push_back(m.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  // The program started keeps none of them, root or not: out of the bounding set, an exec
  // as root cannot give them back.
  for (int c : kPasseDroits) ::prctl(PR_CAPBSET_DROP, c, 0, 0, 0);
  ::execve(exe.c_str(), argv.data(), environ);
  ::_exit(127);
}

}  // namespace testsupport
