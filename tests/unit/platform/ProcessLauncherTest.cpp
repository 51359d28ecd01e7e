#include <gtest/gtest.h>

#include <csignal>
#include <pthread.h>

#include "platform/ProcessLauncher.h"

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

#include "support/TempDir.h"

using namespace rivax;

TEST(ProcessLauncher, ArgumentsReachTheProgramUntouched) {
  // Shell syntax in an argument stays text: no shell runs.
  const std::vector<std::string> args = {"printf", "%s|", "a b", "$(touch /tmp/never)", "; ls", "'\"", ""};
  std::string out;
  ASSERT_EQ(RunAndWait(args, &out), 0);
  EXPECT_EQ(out, "a b|$(touch /tmp/never)|; ls|'\"||");
}

// The program ignores SIGPIPE and may block signals in a thread; a launched program starts
// with every signal at its default and none blocked.
TEST(ProcessLauncher, LaunchedProgramsGetTheDefaultSignalsBack) {
  const auto avant = std::signal(SIGPIPE, SIG_IGN);
  sigset_t bloques, ancien;
  sigemptyset(&bloques);
  sigaddset(&bloques, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &bloques, &ancien);
  std::string out;
  // SigIgn and SigBlk of /proc/self/status: masks in hexadecimal, bit n-1 for signal n.
  const int rc = RunAndWait({"grep", "-E", "^Sig(Ign|Blk)", "/proc/self/status"}, &out);
  pthread_sigmask(SIG_SETMASK, &ancien, nullptr);
  std::signal(SIGPIPE, avant);
  ASSERT_EQ(rc, 0);
  const size_t blk = out.find("SigBlk:\t"), ign = out.find("SigIgn:\t");
  ASSERT_NE(blk, std::string::npos) << out;
  ASSERT_NE(ign, std::string::npos) << out;
  const unsigned long long bloquesFils = std::stoull(out.substr(blk + 8, 16), nullptr, 16);
  const unsigned long long ignoresFils = std::stoull(out.substr(ign + 8, 16), nullptr, 16);
  EXPECT_EQ(ignoresFils & (1ull << (SIGPIPE - 1)), 0u) << out;
  EXPECT_EQ(bloquesFils & (1ull << (SIGTERM - 1)), 0u) << out;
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

namespace {

// Puts a stand-in xdg-open, running `body`, first on the PATH for the life of the object.
class StandInOpener {
 public:
  explicit StandInOpener(const std::string& body) : old_(getenv("PATH") ? getenv("PATH") : "") {
    const std::string path = dir_.File("xdg-open");
    testsupport::WriteFile(path, "#!/bin/sh\n" + body + "\n");
    chmod(path.c_str(), 0755);
    setenv("PATH", (dir_.Path() + ":" + old_).c_str(), 1);
  }
  ~StandInOpener() { setenv("PATH", old_.c_str(), 1); }

 private:
  testsupport::TempDir dir_;
  std::string old_;
};

}  // namespace

TEST(ProcessLauncher, OpeningWithTheDesktopFailsWhenTheOpenerFails) {
  struct Case {
    const char* opener;
    bool opened;
    const char* why;
  } cases[] = {
      {"exit 0", true, "the opener handed the address over"},
      {"exit 3", false, "no program for the address: xdg-open says so by its status"},
      {"exit 4", false, "the program it chose could not open it"},
      {"kill -9 $$", false, "an opener that dies has opened nothing"},
      {"exec >/dev/null 2>&1; sleep 5", true, "an opener that runs the browser itself is not waited for"},
  };
  PosixProcessLauncher launcher;
  for (const Case& c : cases) {
    StandInOpener opener(c.opener);
    std::string error;
    EXPECT_EQ(launcher.OpenWithDesktop("https://example.org/", &error), c.opened) << c.why;
    EXPECT_EQ(error.empty(), c.opened) << c.why << ": " << error;
  }
}

// A variable the program set for its own start alone (GDK_GL) stays out of the environment
// of the programs it launches, waited for or not; the rest of its environment reaches them,
// a variable whose name merely begins the same included.
TEST(ProcessLauncher, AVariableKeptForTheProgramIsNotHandedOn) {
  setenv("RIVAX_ESSAI_GARDEE", "oui", 1);
  setenv("RIVAX_ESSAI_GARDEE_AUSSI", "oui", 1);
  setenv("RIVAX_ESSAI_TRANSMISE", "oui", 1);
  NePasTransmettre("RIVAX_ESSAI_GARDEE");
  const std::string lecture =
      "echo ${RIVAX_ESSAI_GARDEE-absente} ${RIVAX_ESSAI_GARDEE_AUSSI-absente} ${RIVAX_ESSAI_TRANSMISE-absente}";
  std::string out;
  ASSERT_EQ(RunAndWait({"sh", "-c", lecture}, &out), 0);
  EXPECT_EQ(out, "absente oui oui\n");

  testsupport::TempDir dir;
  const std::string fichier = dir.Path() + "/env";
  PosixProcessLauncher launcher;
  std::string error;
  // Waited for until it ends (within the bound), its file written.
  ASSERT_TRUE(launcher.LaunchChecked({"sh", "-c", lecture + " >\"$0\"", fichier}, &error, 30000)) << error;
  std::ifstream in(fichier);
  std::string lu;
  std::getline(in, lu);
  EXPECT_EQ(lu, "absente oui oui");
}
