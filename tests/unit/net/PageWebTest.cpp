/*
 * These tests run the page loader against a local fake service and check three results together:
 * the boolean, the page text and the error text. A failure before any answer empties the page and
 * sets the contact message; a failure once the body has begun empties the page but leaves the
 * error text alone; a 404 text returns false yet delivers the page. Strings are therefore seeded
 * with "ancien" or "intact" to tell "cleared" from "never touched". Most tests share one peer,
 * whose output shows which requests really arrived.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "app/Config.h"
#include "net/ClientHttp.h"
#include "net/PageWeb.h"
#include "net/UrlTexte.h"
#include "support/LocalPeer.h"
#include "support/TempDir.h"

using namespace testsupport;
using Clock = std::chrono::steady_clock;

namespace {

// Uses the steady clock, so a change of the system time cannot upset the limits tested below.
double Secondes(Clock::time_point debut) {
  return std::chrono::duration<double>(Clock::now() - debut).count();
}

// Starting the peer once for the suite saves a process start per test. Its output is shared as
// well, so tests that search it use request text of their own.
class PageWeb : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The folder comes first: the peer's arguments name files inside it.
    dossier_ = new TempDir();
    // Answers the service would never send, served as they are.
    WriteFile(dossier_->File("crlf.txt"), "ligne 1\r\nligne 2\r\n\r\nfin");
    WriteFile(dossier_->File("long.txt"), std::string(5000, 'a') + "\n" + std::string(1023, 'b') + "\nc");
    // The length of 27 is given because a string built from the bare literal would stop at the
    // zero byte after "avant".
    WriteFile(dossier_->File("nul.txt"), std::string("avant\0coupe\nligne suivante\n", 27));
    WriteFile(dossier_->File("cite404.txt"), "Ce site affiche parfois 404 Not Found, mais pas ici.");
    WriteFile(dossier_->File("vide.txt"), "");
    std::string erreur;
    // The smart pointer gives up ownership here; the raw pointer is then held until
    // TearDownTestSuite deletes it.
    peer_ = LocalPeer::Start("fake_service.py",
                             {"--answer", "/crlf=" + dossier_->File("crlf.txt"), "--answer",
                              "/long=" + dossier_->File("long.txt"), "--answer", "/nul=" + dossier_->File("nul.txt"),
                              "--answer", "/cite404=" + dossier_->File("cite404.txt"), "--answer",
                              "/vide=" + dossier_->File("vide.txt")},
                             15000, &erreur)
                .release();
    ASSERT_TRUE(peer_) << erreur;
  }
  static void TearDownTestSuite() {
    // The peer goes before the folder whose files it serves.
    delete peer_;
    delete dossier_;
    peer_ = nullptr;
    dossier_ = nullptr;
  }
  static std::string Url(const std::string& chemin) { return peer_->Url(chemin); }

  static TempDir* dossier_;
  static LocalPeer* peer_;
};
TempDir* PageWeb::dossier_ = nullptr;
LocalPeer* PageWeb::peer_ = nullptr;

TEST_F(PageWeb, ReadsThePageWithLineFeedsOnly) {
  CPageWeb p(Url("/crlf"));
  std::string page = "ancien", erreur = "intact";
  EXPECT_TRUE(p.GetPage(page, erreur));
  EXPECT_EQ(page, "ligne 1\nligne 2\n\nfin");
  // Success does not clear the error text, so a caller must go by the returned value.
  EXPECT_EQ(erreur, "intact");
  EXPECT_FALSE(p.Annule());
  EXPECT_FALSE(p.Close());
  // The same loader can fetch again (a poller keeps its loader).
  page.clear();
  EXPECT_TRUE(p.GetPage(page, erreur));
  EXPECT_EQ(page, "ligne 1\nligne 2\n\nfin");
}

TEST_F(PageWeb, LongLinesArriveWholeAndAZeroByteCutsItsLine) {
  std::string page, erreur;
  ASSERT_TRUE(CPageWeb(Url("/long")).GetPage(page, erreur));
  // The lines of 5000 and 1023 characters and the unterminated last one must come back with no
  // break added and no byte lost.
  EXPECT_EQ(page, std::string(5000, 'a') + "\n" + std::string(1023, 'b') + "\nc");
  ASSERT_TRUE(CPageWeb(Url("/nul")).GetPage(page, erreur));
  // The zero byte drops "coupe" but not the line feed after it, so the next line stays separate.
  EXPECT_EQ(page, "avant\nligne suivante\n");
}

TEST_F(PageWeb, EmptyBodyIsASuccess) {
  // The old text must be replaced by nothing, which separates an empty answer from no answer.
  std::string page = "ancien", erreur;
  EXPECT_TRUE(CPageWeb(Url("/vide")).GetPage(page, erreur));
  EXPECT_EQ(page, "");
}

TEST_F(PageWeb, A404TextFailsButTheTextIsDelivered) {
  std::string page, erreur = "intact";
  EXPECT_FALSE(CPageWeb(Url("/absent")).GetPage(page, erreur));
  EXPECT_NE(page.find("404 Not Found"), std::string::npos);
  EXPECT_EQ(erreur, "intact");
  // even a normal page that quotes it
  EXPECT_FALSE(CPageWeb(Url("/cite404")).GetPage(page, erreur));
  EXPECT_EQ(page, "Ce site affiche parfois 404 Not Found, mais pas ici.");
  EXPECT_EQ(erreur, "intact");
}

TEST_F(PageWeb, EmptyAddressFailsAtOnce) {
  std::string page = "ancien", erreur;
  EXPECT_FALSE(CPageWeb("").GetPage(page, erreur));
  EXPECT_EQ(erreur, "aucune URL ?!");
  // With no address the page is left as it was, unlike the unreachable addresses below, which
  // empty it.
  EXPECT_EQ(page, "ancien");
}

TEST_F(PageWeb, UnreachableOrRefusedAddresses) {
  const std::string cas[] = {
      "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/Rivax/extref.xml",  // nobody listens
      "file:///etc/passwd",                     // only http and https
      "ftp://127.0.0.1/x",
      "gopher://127.0.0.1/x",
      "pas une adresse",
      Url("/test/redirect?to=file:///etc/passwd"),  // not even through a redirection
  };
  for (const auto& url : cas) {
    std::string page = "ancien", erreur;
    EXPECT_FALSE(CPageWeb(url).GetPage(page, erreur)) << url;
    // The literal is split before the last letter because e is a hexadecimal digit and would join
    // the escape.
    EXPECT_EQ(erreur, "Impossible de contacter l'URL indiqu\xE9" "e") << url;
    EXPECT_EQ(page, "") << url;
  }
}

TEST_F(PageWeb, FollowsRedirectionsBetweenHttpAddresses) {
  std::string page, erreur;
  EXPECT_TRUE(CPageWeb(Url("/test/redirect?to=/crlf")).GetPage(page, erreur));
  EXPECT_EQ(page, "ligne 1\nligne 2\n\nfin");
}

TEST_F(PageWeb, SlowServerBeforeAnswering) {
  CParamsConnexion params;
  // One second of silence is tolerated while the server waits 20. The limit of 8 leaves room for a
  // loaded machine yet stays well under 20, so passing it shows that the loader gave up by itself.
  params.delaiLenteurS = 1;
  std::string page = "ancien", erreur;
  const auto debut = Clock::now();
  EXPECT_FALSE(CPageWeb(Url("/test/slow-headers?s=20"), params).GetPage(page, erreur));
  EXPECT_LT(Secondes(debut), 8.0);
  EXPECT_EQ(page, "");
  EXPECT_EQ(erreur, "Impossible de contacter l'URL indiqu\xE9" "e");
}

TEST_F(PageWeb, SlowServerWhileSendingTheBody) {
  CParamsConnexion params;
  params.delaiLenteurS = 1;
  std::string page = "ancien", erreur = "intact";
  const auto debut = Clock::now();
  EXPECT_FALSE(CPageWeb(Url("/test/slow-body?s=20"), params).GetPage(page, erreur));
  EXPECT_LT(Secondes(debut), 8.0);
  EXPECT_EQ(page, "");  // a failed read keeps nothing of the body
  // The answer had begun, so this is a failed read and not a failed contact: the contact message
  // of the previous test must not appear.
  EXPECT_EQ(erreur, "intact");
}

TEST_F(PageWeb, StopRequestEndsTheTransferWithinASecond) {
  for (const char* chemin : {"/test/slow-headers?s=30", "/test/slow-body?s=30"}) {
    std::atomic<bool> arret{false};
    CParamsConnexion params;
    // The loader is given a pointer, not a copy, so the flag must outlive the transfer; it is
    // declared before the loader for that reason.
    params.arret = &arret;
    CPageWeb p(Url(chemin), params);
    std::string page, erreur;
    // Starts as true so that the false checked later can come only from GetPage.
    bool resultat = true;
    std::thread t([&] { resultat = p.GetPage(page, erreur); });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // let the request start
    // Timed from just before the flag is raised, so the half second of start-up does not count.
    const auto debut = Clock::now();
    arret = true;
    // Joining comes before any check: the other thread writes the result, the page and the error
    // text without a lock.
    t.join();
    EXPECT_LT(Secondes(debut), 1.5) << chemin;
    EXPECT_FALSE(resultat) << chemin;
    EXPECT_TRUE(p.Annule()) << chemin;
    EXPECT_EQ(page, "") << chemin;
  }
}

TEST_F(PageWeb, StopAlreadyRequestedMakesNoRequest) {
  std::atomic<bool> arret{true};
  CParamsConnexion params;
  params.arret = &arret;
  std::string page, erreur;
  // The query has no effect on the answer; it is a marker to look for in the peer's output.
  EXPECT_FALSE(CPageWeb(Url("/crlf?jamais"), params).GetPage(page, erreur));
  // A request made after it reaches the service; the stopped one never did.
  EXPECT_TRUE(CPageWeb(Url("/crlf?apres")).GetPage(page, erreur));
  const std::string vus = peer_->Output();
  EXPECT_NE(vus.find("GET /crlf?apres"), std::string::npos);
  EXPECT_EQ(vus.find("jamais"), std::string::npos);
}

TEST_F(PageWeb, ProxyOptionOneGoesThroughTheProxyAnyOtherValueDoesNot) {
  // The fake service also answers as a proxy: it reads the path of an absolute address.
  const std::string url = "http://service.invalid/crlf";
  CParamsConnexion params;
  params.proxyName = "127.0.0.1";
  params.proxyPort = std::to_string(peer_->Port());
  params.delaiConnexionS = 5;
  std::string page, erreur;
  params.useProxy = 1;
  EXPECT_TRUE(CPageWeb(url, params).GetPage(page, erreur));
  EXPECT_EQ(page, "ligne 1\nligne 2\n\nfin");
  EXPECT_NE(peer_->Output().find("GET http://service.invalid/crlf"), std::string::npos);
  for (int autre : {0, 2}) {
    params.useProxy = autre;  // the system's settings: no proxy here, the name does not resolve
    EXPECT_FALSE(CPageWeb(url, params).GetPage(page, erreur)) << autre;
  }
}

// An accented host is asked for in its ASCII form, as a browser asks for it: through the
// loader's own path to a proxy, and straight to a server the name is mapped to.
TEST_F(PageWeb, AnAccentedHostIsAskedForInItsAsciiForm) {
  CParamsConnexion params;
  params.useProxy = 1;
  params.proxyName = "127.0.0.1";
  params.proxyPort = std::to_string(peer_->Port());
  params.delaiConnexionS = 5;
  std::string page, erreur;
  // The accents are single cp1252 bytes here. The proxy must see the Punycode form, soci\xE9t\xE9
  // becoming xn--socit-esab.
  EXPECT_TRUE(CPageWeb("http://jeu.soci\xE9t\xE9.fr/crlf", params).GetPage(page, erreur)) << erreur;
  EXPECT_EQ(page, "ligne 1\nligne 2\n\nfin");
  EXPECT_NE(peer_->Output().find("GET http://jeu.xn--socit-esab.fr/crlf"), std::string::npos);

  // The address as the loader prepares it, through the set-up every request shares, the
  // name mapped to the local server.
  const std::string port = std::to_string(peer_->Port());
  const std::string url = PreparerUrl("http://caf\xE9.fr:" + port + "/test/headers");
  // The library's global set-up comes before the first handle is created.
  InitialiserCurl();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  ASSERT_TRUE(curl);
  char message[CURL_ERROR_SIZE] = "";
  std::string corps;
  COptionsHttp options;
  // Only a pointer is stored, so the url string has to stay alive while the options are used.
  options.url = url.c_str();
  options.agent = kAgentUtilisateur;
  options.delaiConnexionS = 5;
  options.tamponErreur = message;
  // libcurl takes any count other than the one it passed as a write error and aborts, so n is
  // returned in full. The unnamed size is 1 by its contract.
  options.ecrire = [](char* data, size_t, size_t n, void* user) {
    static_cast<std::string*>(user)->append(data, n);
    return n;
  };
  // Returning zero lets the transfer go on; another value would abort it.
  options.progression = [](void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return 0; };
  options.transfert = &corps;
  PreparerHttp(curl.get(), options);
  // Entries read host:port:address. The host is given in ASCII, so the mapping applies only if the
  // prepared address was converted too. libcurl does not copy this list, so it must live until the
  // transfer is over.
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> resolution(
      curl_slist_append(nullptr, ("xn--caf-dma.fr:" + port + ":127.0.0.1").c_str()), &curl_slist_free_all);
  curl_easy_setopt(curl.get(), CURLOPT_RESOLVE, resolution.get());
  ASSERT_EQ(curl_easy_perform(curl.get()), CURLE_OK) << message;
  EXPECT_NE(corps.find("Host: xn--caf-dma.fr:" + port + "\n"), std::string::npos) << corps;
}

TEST_F(PageWeb, APlainGetWithTheProgramsUserAgentAndNothingElse) {
  std::string page, erreur;
  // This path sends the received request back as the page, which lets the test read what the
  // loader sent.
  ASSERT_TRUE(CPageWeb(Url("/test/headers")).GetPage(page, erreur));
  EXPECT_NE(page.find("User-Agent: Mozilla/5.0 (Windows; U; Windows NT 5.1; en-US; rv:1.8.1.2) Gecko/20070219 "
                      "Firefox/2.0.0.2\n"),
            std::string::npos)
      << page;
  EXPECT_EQ(page.find("Cookie"), std::string::npos) << page;
  EXPECT_EQ(page.find("Authorization"), std::string::npos) << page;
  // Searching backwards from position 0 can match only at the start, so this checks the request
  // line itself.
  EXPECT_EQ(page.rfind("GET /test/headers ", 0), 0u) << page;
}

TEST_F(PageWeb, AnAnswerBeyondTheSizeLimitIsAFailedRead) {
  std::string page, erreur = "intact";
  const std::string limite = std::to_string(CPageWeb::kTailleMax);
  // The limit is inclusive: exactly kTailleMax bytes pass, and one more fails and empties the page
  // instead of cutting it short.
  EXPECT_TRUE(CPageWeb(Url("/test/big?n=" + limite), CParamsConnexion{}).GetPage(page, erreur));
  EXPECT_EQ(page.size(), CPageWeb::kTailleMax);
  EXPECT_FALSE(CPageWeb(Url("/test/big?n=" + std::to_string(CPageWeb::kTailleMax + 1)), CParamsConnexion{})
                   .GetPage(page, erreur));
  EXPECT_EQ(page, "");
  EXPECT_EQ(erreur, "intact");
}

// A server that keeps sending a byte now and then is never stalled; the deadline ends it.
TEST_F(PageWeb, ATricklingServerIsGivenUpAtTheDeadline) {
  // The defaults, built directly or from a fresh configuration, must keep a total deadline of at
  // most 60.
  EXPECT_LE(CParamsConnexion{}.delaiTotalS, 60);
  EXPECT_LE(CParamsConnexion::DepuisConfig(CConfig{}).delaiTotalS, 60);
  CParamsConnexion params;
  // The page would trickle for 60 seconds; a deadline of 3 must end it, and the limit of 10 below
  // leaves slack without reaching 60.
  params.delaiTotalS = 3;
  std::string page = "ancien", erreur = "intact";
  const auto debut = Clock::now();
  EXPECT_FALSE(CPageWeb(Url("/test/trickle?s=60"), params).GetPage(page, erreur));
  EXPECT_LT(Secondes(debut), 10.0);
  EXPECT_EQ(page, "");
  EXPECT_EQ(erreur, "intact");  // the answer had begun: a failed read
}

// Bytes left out of the text (zero bytes, the rest of a line after one, carriage returns)
// count against the size cap: the transfer ends once that many came, whatever they were.
TEST_F(PageWeb, AFloodingServerIsCutOffAtTheSizeCap) {
  const struct {
    const char* quoi;
    std::string requete;
  } cas[] = {
      {"zero bytes", "octet=0"},
      {"a line cut by a zero byte", "octet=97&tete=%00"},
      {"carriage returns", "octet=13"},
      {"plain text", "octet=97"},
  };
  int id = 0;
  for (const auto& k : cas) {
    // The number ties the peer's report to its case, and the closing space keeps "FLOOD 1" from
    // matching a longer number such as 10.
    const std::string marque = "FLOOD " + std::to_string(++id) + " ";
    std::string page = "ancien", erreur = "intact";
    EXPECT_FALSE(CPageWeb(Url("/test/flood?id=" + std::to_string(id) + "&" + k.requete), CParamsConnexion{})
                     .GetPage(page, erreur))
        << k.quoi;
    EXPECT_EQ(page, "") << k.quoi;
    // The peer says how much it could send before the program hung up.
    std::string vus;
    const auto debut = Clock::now();
    // The report may be printed after GetPage has returned, so the output is read again every 20
    // ms for up to 20 seconds.
    while ((vus = peer_->Output()).find(marque) == std::string::npos && Secondes(debut) < 20)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const size_t p = vus.find(marque);
    ASSERT_NE(p, std::string::npos) << k.quoi;
    // The byte count follows the marker directly; the conversion stops at the first character that
    // is not a digit.
    const unsigned long long envoyes = std::stoull(vus.substr(p + marque.size()));
    // What sat in the socket buffers when the program hung up comes on top of the cap.
    EXPECT_LT(envoyes, CPageWeb::kTailleMax + (16u << 20)) << k.quoi;
  }
}

TEST_F(PageWeb, SeveralThreadsFetchAtOnce) {
  std::vector<std::thread> threads;
  // Atomic because six threads may add to it at once; the loader and strings are local to each
  // thread.
  std::atomic<int> reussis{0};
  for (int i = 0; i < 6; ++i)
    threads.emplace_back([&] {
      std::string page, erreur;
      if (CPageWeb(Url("/crlf"), CParamsConnexion{}).GetPage(page, erreur) && page == "ligne 1\nligne 2\n\nfin") ++reussis;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(reussis.load(), 6);
}

TEST(PageWebTls, AServerWhoseCertificateCannotBeCheckedIsRefused) {
  std::string erreur;
  // Needs a peer started with --tls, so it stands outside the fixture and owns its peer, which
  // ends with the test.
  auto tls = LocalPeer::Start("fake_service.py", {"--tls"}, 30000, &erreur);
  ASSERT_TRUE(tls) << erreur;
  std::string page = "ancien";
  // Cleared so that the message checked below can come only from the loader, not from starting the
  // peer.
  erreur.clear();
  EXPECT_FALSE(CPageWeb("https://127.0.0.1:" + std::to_string(tls->Port()) + "/Rivax/extref.xml", CParamsConnexion{})
                   .GetPage(page, erreur));
  EXPECT_EQ(erreur, "Impossible de contacter l'URL indiqu\xE9" "e");
  EXPECT_EQ(page, "");
  EXPECT_EQ(tls->Output().find("GET /Rivax/extref.xml"), std::string::npos);  // nothing was asked
}

}  // namespace
