// The start-up's requests to the web service, against the fake service: links and account
// id stored, nothing changed when the service is away or wrong, a bounded wait when it is
// slow.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/Config.h"
#include "fakes/DemandesUtilisateurFake.h"
#include "mainwindow/OperationsDemarrage.h"
#include "support/LocalPeer.h"

namespace {

struct OperationsDemarrage : testing::Test {
  testsupport::DemandesUtilisateurFake demandes;
  void SetUp() override {
    g_config.m_extref = {};
    g_config.m_uid = 0;
    g_config.m_useProxy = 0;
    g_config.m_loginTL = "joueur";
    g_config.m_pwdTL = "secret";
  }
  // Both requests, then the wait of the start-up; its duration in milliseconds.
  int64_t Demarrer() {
    const auto debut = std::chrono::steady_clock::now();
    COperationsDemarrage ops(demandes);
    ops.LireLiensExternes();
    ops.ConnecterCompte();
    ops.Terminer(COperationsDemarrage::kAttenteMaxMs);
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - debut).count();
  }
};

}  // namespace

TEST_F(OperationsDemarrage, StoresTheLinksAndTheAccountId) {
  auto peer = testsupport::LocalPeer::Start("fake_service.py", {"--uid", "777"});
  ASSERT_TRUE(peer);
  g_config.m_urlTL = peer->Url("/");
  Demarrer();
  EXPECT_EQ(g_config.m_uid, 777);
  EXPECT_EQ(g_config.m_extref[12], "http://rivax.example/nouvelle-version.html");
  EXPECT_EQ(g_config.m_extref[11], "http://rivax.example/lien11.html");
  EXPECT_EQ(g_config.m_extref[23], peer->Url("/") + "Rivax/news.xml");
}

TEST_F(OperationsDemarrage, AWrongAccountLeavesTheIdAtZero) {
  auto peer = testsupport::LocalPeer::Start("fake_service.py", {"--uid", "777"});
  ASSERT_TRUE(peer);
  g_config.m_urlTL = peer->Url("/");
  g_config.m_pwdTL = "pas le bon";
  Demarrer();
  EXPECT_EQ(g_config.m_uid, 0);
  EXPECT_FALSE(g_config.m_extref[11].empty());
}

TEST_F(OperationsDemarrage, AnUnreachableServiceChangesNothing) {
  g_config.m_urlTL = "http://127.0.0.1:9/";
  EXPECT_LT(Demarrer(), 3000);
  EXPECT_EQ(g_config.m_uid, 0);
  for (const auto& lien : g_config.m_extref) EXPECT_TRUE(lien.empty());
  EXPECT_TRUE(demandes.vus.empty()) << "nothing is shown to the user";
}

TEST_F(OperationsDemarrage, ASilentServiceDoesNotHoldTheStartupLong) {
  // A server that takes the connection and never answers.
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(s, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(listen(s, 8), 0);
  socklen_t l = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &l);
  g_config.m_urlTL = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/";
  const int64_t ms = Demarrer();
  close(s);
  EXPECT_LT(ms, COperationsDemarrage::kAttenteMaxMs * 2 + 2500);
  EXPECT_EQ(g_config.m_uid, 0);
  EXPECT_TRUE(g_config.m_extref[11].empty());
}
