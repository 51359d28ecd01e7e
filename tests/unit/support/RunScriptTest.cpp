// The ./run script starts the program in the caller's folder, so that a relative data
// folder given on its command line is the caller's and never lands in the source tree.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/Chemins.h"
#include "platform/ProcessLauncher.h"
#include "support/TempDir.h"

using namespace testsupport;

namespace {

void Executable(const std::string& path, const std::string& text) {
  ASSERT_TRUE(WriteFile(path, text));
  chmod(path.c_str(), 0755);
}

}  // namespace

TEST(RunScript, ARelativeDataFolderIsTheCallersOne) {
  TempDir root;
  // A copy of the script beside stand-ins of what it calls: the set-up and build steps do
  // nothing, and the "program" records the folder it starts in and its arguments.
  const std::string proj = root.File("proj");
  const std::string caller = root.File("caller");
  for (const std::string& d : {proj, proj + "/scripts", proj + "/build", proj + "/build/release", caller})
    ASSERT_EQ(mkdir(d.c_str(), 0755), 0) << d;
  const std::string script = ReadFile(std::string(RIVAX_SOURCE_DIR) + "/run");
  ASSERT_FALSE(script.empty());
  Executable(proj + "/run", script);
  Executable(proj + "/scripts/install-deps", "#!/bin/sh\nexit 0\n");
  Executable(proj + "/scripts/build", "#!/bin/sh\nexit 0\n");
  Executable(proj + "/build/release/rivax",
             "#!/bin/sh\n{ pwd; printf '%s\\n' \"$@\"; } > \"" + root.File("seen") + "\"\n");

  const int rc = rivax::RunAndWait(
      {"/bin/sh", "-c", "cd \"$1\" && ../proj/run reldata", "sh", caller});
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(ReadFile(root.File("seen")), caller + "\nreldata\n");
}
