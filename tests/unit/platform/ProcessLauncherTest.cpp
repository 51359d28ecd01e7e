#include <gtest/gtest.h>

#include "platform/ProcessLauncher.h"

using namespace rivax;

TEST(ProcessLauncher, ArgumentsReachTheProgramUntouched) {
  // Shell syntax in an argument stays text: no shell runs.
  const std::vector<std::string> args = {"printf", "%s|", "a b", "$(touch /tmp/never)", "; ls", "'\"", ""};
  std::string out;
  ASSERT_EQ(RunAndWait(args, &out), 0);
  EXPECT_EQ(out, "a b|$(touch /tmp/never)|; ls|'\"||");
}

TEST(ProcessLauncher, ExitStatusAndMissingProgram) {
  EXPECT_EQ(RunAndWait({"false"}), 1);
  EXPECT_EQ(RunAndWait({"true"}), 0);
  EXPECT_EQ(RunAndWait({"/nonexistent/program"}), -1);
  EXPECT_EQ(RunAndWait({}), -1);
}

TEST(ProcessLauncher, LaunchReportsFailures) {
  PosixProcessLauncher launcher;
  std::string error;
  EXPECT_FALSE(launcher.Launch({"/nonexistent/program"}, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(launcher.Launch({}, &error));
  EXPECT_TRUE(launcher.Launch({"true"}, &error));
}

namespace {
struct Recorder : IProcessLauncher {
  std::vector<std::vector<std::string>> calls;
  bool Launch(const std::vector<std::string>& argv, std::string*) override {
    calls.push_back(argv);
    return true;
  }
};
}  // namespace

TEST(ProcessLauncher, OpenWithDesktopRefusesOptionLikeTargets) {
  Recorder rec;
  std::string error;
  EXPECT_FALSE(rec.OpenWithDesktop("--help", &error));
  EXPECT_FALSE(rec.OpenWithDesktop("", &error));
  EXPECT_TRUE(rec.OpenWithDesktop("https://example.org/?a=1&b=2", &error));
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(rec.calls[0], (std::vector<std::string>{"xdg-open", "https://example.org/?a=1&b=2"}));
}
