/*
 * Starts a scripted local server on a temporary folder, fetches files from it over HTTP and checks
 * that destroying the peer stops it; a script that does not exist must give no peer and a reason.
 */
#include <gtest/gtest.h>

#include "support/LocalPeer.h"
#include "support/TempDir.h"

using namespace testsupport;

TEST(LocalPeer, ServesFilesOnAFreePortAndStops) {
  TempDir root;
  WriteFile(root.File("hello.txt"), "bonjour\r\n\x80");
  std::string error;
  auto peer = LocalPeer::Start("http_files.py", {root.Path()}, 15000, &error);
  ASSERT_TRUE(peer) << error;
  EXPECT_GT(peer->Port(), 0);

  HttpAnswer ok = HttpGet(peer->Port(), "/hello.txt");
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.body, "bonjour\r\n\x80");
  EXPECT_EQ(HttpGet(peer->Port(), "/missing").status, 404);
  EXPECT_NE(peer->Output().find("GET /hello.txt"), std::string::npos);

  // Copied first, since peer is null after the reset.
  const int port = peer->Port();
  peer.reset();
  EXPECT_EQ(HttpGet(port, "/hello.txt").status, 0);  // nobody listens any more
}

TEST(LocalPeer, MissingScriptFailsWithAReason) {
  std::string error;
  auto peer = LocalPeer::Start("no_such_peer.py", {}, 5000, &error);
  EXPECT_FALSE(peer);
  EXPECT_FALSE(error.empty());
}
