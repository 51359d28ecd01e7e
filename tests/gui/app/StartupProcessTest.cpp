// The real program, started as a user starts it, seen from outside through the X server.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "GuiTest.h"
#include "support/TempDir.h"
#include "support/X11Windows.h"

extern char** environ;

namespace {

constexpr const char* kTitle = "Rivax v3.4";
constexpr int kStartMs = 30000;

pid_t StartRivax(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {RIVAX_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, RIVAX_EXE, nullptr, nullptr, cargv.data(), environ) != 0) return -1;
  return pid;
}

// Waits for the process to end; its exit status, or -1 when it did not end in time.
int WaitExit(pid_t pid, int timeoutMs) {
  int status = 0;
  if (!guitest::WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, timeoutMs)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

struct StartupProcess : testing::Test {
  testsupport::X11Session x;
  testsupport::TempDir data;
  std::vector<pid_t> started;

  // No outside service: the start-up's requests fail at once.
  void SetUp() override { setenv("RIVAX_URL_TL", "http://127.0.0.1:9/", 1); }

  // Closing asks whether to save: answers it with its default button (Yes).
  bool CloseAndAnswer(unsigned long win) {
    if (!x.RequestClose(win)) return false;
    unsigned long question = 0;
    guitest::WaitFor([&] {
      for (const auto& w : x.TopLevels())
        if (w.title == kTitle && w.id != win) question = w.id;
      return question != 0;
    }, kStartMs);
    return question != 0 && x.PressKey(question, "Return");
  }

  unsigned long WaitWindow(const std::string& title = kTitle) {
    unsigned long id = 0;
    guitest::WaitFor([&] { return (id = x.Find(title)) != 0; }, kStartMs);
    return id;
  }
  void TearDown() override {
    for (pid_t p : started) {
      if (kill(p, 0) == 0) {
        kill(p, SIGKILL);
        waitpid(p, nullptr, 0);
      }
    }
  }
};

}  // namespace

TEST_F(StartupProcess, ShowsItsMainWindowAndExitsCleanlyWhenClosed) {
  ASSERT_TRUE(x.Ok());
  const pid_t pid = StartRivax({data.Path()});
  ASSERT_GT(pid, 0);
  started.push_back(pid);
  const unsigned long win = WaitWindow();
  ASSERT_NE(win, 0u) << "no window titled " << kTitle;
  ASSERT_TRUE(CloseAndAnswer(win));
  EXPECT_EQ(WaitExit(pid, kStartMs), 0);
}

TEST_F(StartupProcess, NoArgumentCreatesTheUsersDataFolder) {
  const std::string folder = std::string(getenv("XDG_DATA_HOME")) + "/Rivax";
  const pid_t pid = StartRivax({});
  started.push_back(pid);
  const unsigned long win = WaitWindow();
  ASSERT_NE(win, 0u);
  EXPECT_TRUE(testsupport::FileExists(folder));
  EXPECT_TRUE(CloseAndAnswer(win));
  EXPECT_EQ(WaitExit(pid, kStartMs), 0);
}

TEST_F(StartupProcess, SecondStartRaisesTheFirstAndEnds) {
  const pid_t first = StartRivax({data.Path()});
  started.push_back(first);
  const unsigned long win = WaitWindow();
  ASSERT_NE(win, 0u);

  // Something else covers the first copy's window.
  const unsigned long cover = x.CreateCoveringWindow(0, 0, 1600, 1200);
  ASSERT_TRUE(guitest::WaitFor([&] { return x.StackIndex(cover) > x.StackIndex(win); }));

  const pid_t second = StartRivax({data.Path()});
  started.push_back(second);
  EXPECT_EQ(WaitExit(second, kStartMs), 0);
  EXPECT_TRUE(guitest::WaitFor([&] { return x.StackIndex(win) > x.StackIndex(cover); }, 10000))
      << "the first copy's window was not raised";
  int mainWindows = 0;
  for (const auto& w : x.TopLevels()) mainWindows += w.title == kTitle;
  EXPECT_EQ(mainWindows, 1);

  x.DestroyWindow(cover);
  EXPECT_TRUE(CloseAndAnswer(win));
  EXPECT_EQ(WaitExit(first, kStartMs), 0);
}

TEST_F(StartupProcess, KilledCopyDoesNotBlockTheNextStart) {
  const pid_t first = StartRivax({data.Path()});
  started.push_back(first);
  ASSERT_NE(WaitWindow(), 0u);
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
  ASSERT_TRUE(guitest::WaitFor([&] { return x.Find(kTitle) == 0; }));

  const pid_t next = StartRivax({data.Path()});
  started.push_back(next);
  const unsigned long win = WaitWindow();
  ASSERT_NE(win, 0u) << "a stale lock blocked the start";
  EXPECT_TRUE(CloseAndAnswer(win));
  EXPECT_EQ(WaitExit(next, kStartMs), 0);
}
