/*
 * Runs several copies inside one process, each test in a temporary folder of its own. The copies
 * meet only through a shared title and folder: one takes the lock and then serves a local socket,
 * and another, refused the lock, asks it to show itself. Raw socket clients and a leftover file
 * test the listener from outside.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "platform/SingleInstance.h"
#include "support/TempDir.h"

using rivax::SingleInstance;

TEST(SingleInstance, SecondCopyOfTheSameTitleIsRefusedWhateverTheCase) {
  testsupport::TempDir dir;
  SingleInstance first("Rivax v3.4", dir.Path());
  ASSERT_TRUE(first.TryAcquire());
  SingleInstance second("RIVAX V3.4", dir.Path());
  EXPECT_FALSE(second.TryAcquire());
  SingleInstance other("Jeux v3.4", dir.Path());
  EXPECT_TRUE(other.TryAcquire());
}

TEST(SingleInstance, LockIsFreedWhenTheFirstCopyGoes) {
  testsupport::TempDir dir;
  {
    SingleInstance first("Rivax v3.4", dir.Path());
    ASSERT_TRUE(first.TryAcquire());
  }
  SingleInstance next("Rivax v3.4", dir.Path());
  EXPECT_TRUE(next.TryAcquire());
}

TEST(SingleInstance, ShowRequestReachesTheFirstCopy) {
  testsupport::TempDir dir;
  SingleInstance first("Rivax v3.4", dir.Path());
  ASSERT_TRUE(first.TryAcquire());
  // Atomic because the callback runs on another thread while this one waits for the answer.
  std::atomic<int> shown{0};
  ASSERT_TRUE(first.Serve([&] { ++shown; }));
  SingleInstance second("Rivax v3.4", dir.Path());
  ASSERT_FALSE(second.TryAcquire());
  EXPECT_TRUE(second.AskFirstToShow());
  // Read with no wait, so the callback must have finished before the answer is sent.
  EXPECT_EQ(shown.load(), 1);
}

TEST(SingleInstance, AnythingButTheRequestIsIgnored) {
  testsupport::TempDir dir;
  SingleInstance first("Rivax v3.4", dir.Path());
  ASSERT_TRUE(first.TryAcquire());
  std::atomic<int> shown{0};
  ASSERT_TRUE(first.Serve([&] { ++shown; }));

  for (const char* junk : {"QUIT\n", "SHOW", "SHOWX", "\x00\x01\x02\x03\x04"}) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, first.SocketPath().c_str());
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // The last string starts with a zero byte, so strlen gives 0 and its 5 bytes are counted by
    // hand.
    send(fd, junk, std::strlen(junk) ? std::strlen(junk) : 5, MSG_NOSIGNAL);
    // Ends the sending side, so that after the 4 bytes of "SHOW" the listener meets end of input
    // instead of waiting for more.
    shutdown(fd, SHUT_WR);
    char buf[8] = {};
    EXPECT_LE(recv(fd, buf, sizeof buf, 0), 0) << junk;  // closed without an answer
    close(fd);
  }
  EXPECT_EQ(shown.load(), 0);
  // The listener still answers a real request afterwards.
  SingleInstance second("Rivax v3.4", dir.Path());
  EXPECT_TRUE(second.AskFirstToShow());
  EXPECT_EQ(shown.load(), 1);
}

TEST(SingleInstance, AskingWithNobodyListeningGivesUpInTime) {
  testsupport::TempDir dir;
  SingleInstance lonely("Rivax v3.4", dir.Path());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(lonely.AskFirstToShow(300));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(SingleInstance, StaleSocketFileIsReplaced) {
  testsupport::TempDir dir;
  SingleInstance first("Rivax v3.4", dir.Path());
  // An existing file at that path makes bind fail, so Serve succeeds only if it is cleared first.
  testsupport::WriteFile(first.SocketPath(), "left by a killed copy");
  ASSERT_TRUE(first.TryAcquire());
  EXPECT_TRUE(first.Serve([] {}));
  SingleInstance second("Rivax v3.4", dir.Path());
  EXPECT_TRUE(second.AskFirstToShow());
}
