/*
 * Runs TelechargerFichier against a local HTTP peer started afresh for each test and checks both
 * the returned text and what is left on disk. An empty return means success, and other text
 * describes the failure. Targets live in a temporary folder, so counting its files afterwards also
 * reveals stray partial downloads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <dirent.h>
#include <memory>
#include <thread>

#include "net/Telechargement.h"
#include "support/LocalPeer.h"
#include "support/TempDir.h"

namespace {

// Byte i is i % 256. Since 4000 % 256 is 160, losing or repeating a 4000-byte block shifts the
// sequence and breaks the comparison.
std::string Pattern(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>(i % 256));
  return s;
}

// Names starting with a dot are skipped, which drops "." and ".." but also hidden files. A folder
// that cannot be opened counts as 0.
int CountFiles(const std::string& folder) {
  int n = 0;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) n += e->d_name[0] != '.';
    closedir(d);
  }
  return n;
}

struct TelechargementTest : testing::Test {
  std::unique_ptr<testsupport::LocalPeer> peer;
  testsupport::TempDir tmp;
  void SetUp() override {
    std::string err;
    peer = testsupport::LocalPeer::Start("http_download.py", {}, 15000, &err);
    // A fatal failure here keeps the test body from running with a null peer.
    ASSERT_TRUE(peer) << err;
  }
};

}  // namespace

TEST_F(TelechargementTest, WritesTheWholeBodyWhateverItsSize) {
  // 4000 is one full block of the old reader, 4001 one byte more; a slow body arrives in
  // small pieces, each a short read that is not the end.
  struct Case {
    std::string path;
    size_t size;
  };
  const Case cases[] = {{"/size/0", 0},          {"/size/4000", 4000},   {"/size/4001", 4001},
                        {"/size/100000", 100000}, {"/slow/9000/30", 9000}, {"/redirect/4001", 4001}};
  for (const Case& c : cases) {
    const std::string file = tmp.File("out.bin");
    // Without truncation, old x bytes would remain after a shorter body; /size/0 must leave an
    // empty file.
    testsupport::WriteFile(file, std::string(50000, 'x'));  // longer than most bodies
    EXPECT_EQ(TelechargerFichier(peer->Url(c.path), file), "") << c.path;
    EXPECT_EQ(testsupport::ReadFile(file), Pattern(c.size)) << c.path;
  }
  EXPECT_EQ(CountFiles(tmp.Path()), 1);  // no leftover beside the target
}

TEST_F(TelechargementTest, FailuresLeaveTheOldFileWhole) {
  const std::string file = tmp.File("outil.bin");
  testsupport::WriteFile(file, "ancien contenu");
  // The literal is split because a hex escape takes every hex digit that follows, so "\xE9e" would
  // read as one oversized value.
  const std::string contact = "Impossible de contacter l'URL indiqu\xE9" "e";
  struct Case {
    std::string url;
    std::string expectedPrefix;
  };
  const Case cases[] = {
      {"", "aucune URL ?!"},
      {peer->Url("/status/404"), contact + " (erreur 404)"},  // an error page is no file
      {peer->Url("/status/500"), contact + " (erreur 500)"},
      {peer->Url("/drop/8000"), "T\xE9l\xE9" "chargement interrompu"},  // body cut short
      {"http://127.0.0.1:1/rien", contact},  // nobody listens
      {"file:///etc/hostname", contact},     // only http and https
      {"ftp://127.0.0.1/x", contact},
  };
  for (const Case& c : cases) {
    const std::string r = TelechargerFichier(c.url, file);
    // Only the prefix is compared, so details may follow it; a shorter or empty result simply
    // mismatches.
    EXPECT_EQ(r.substr(0, c.expectedPrefix.size()), c.expectedPrefix) << c.url << " -> " << r;
    EXPECT_EQ(testsupport::ReadFile(file), "ancien contenu") << c.url;
  }
  EXPECT_EQ(CountFiles(tmp.Path()), 1);
}

TEST_F(TelechargementTest, UnwritableTargetIsAFailureText) {
  const std::string r = TelechargerFichier(peer->Url("/size/10"), tmp.File("absent/sous/f.bin"));
  EXPECT_FALSE(r.empty());
}

TEST_F(TelechargementTest, AStopRequestEndsASlowTransfer) {
  std::atomic<bool> stop{false};
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    stop = true;
  });
  const auto start = std::chrono::steady_clock::now();
  const std::string r = TelechargerFichier(peer->Url("/slow/100000/100"), tmp.File("f.bin"), &stop);
  // Joined before stop, which the thread holds by reference, goes out of scope.
  stopper.join();
  EXPECT_FALSE(r.empty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_FALSE(testsupport::FileExists(tmp.File("f.bin")));
}
