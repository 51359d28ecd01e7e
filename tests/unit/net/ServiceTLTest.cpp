/*
 * Drives the web service client against a fake HTTP service run as a local child process, and
 * against a closed port for the failures. The suite shares one peer process, while the client
 * objects are built from its address whenever a test needs one. The answers go through the same
 * parsing functions that have their own tests elsewhere, so the checks here are about requests,
 * return values and what a failed call leaves in its output arguments. Some tests change the
 * global g_config or the environment, and undo it by hand, so their order of steps matters.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <dirent.h>

#include "app/Config.h"
#include "net/ElementsTL.h"
#include "net/ServiceTL.h"
#include "support/LocalPeer.h"
#include "support/TempDir.h"

using namespace testsupport;

namespace {

// The fake web service with the account "j\xE9r\xF4me" / "p&ss=w\xE9#1" (cp1252 here,
// UTF-8 on its command line).
class ServiceTL : public ::testing::Test {
 protected:
  // googletest calls this once before the first test of the suite and TearDownTestSuite once after
  // the last, so the process outlives the single fixture objects. release() gives the peer up to
  // the raw static pointer, which makes the delete in TearDownTestSuite necessary.
  static void SetUpTestSuite() {
    std::string erreur;
    peer_ = LocalPeer::Start("fake_service.py", {"--pseudo", "j\xC3\xA9r\xC3\xB4me", "--password", "p&ss=w\xC3\xA9#1"},
                             15000, &erreur)
                .release();
    ASSERT_TRUE(peer_) << erreur;
  }
  static void TearDownTestSuite() {
    delete peer_;
    peer_ = nullptr;
  }
  static CServiceTL Service() { return CServiceTL(peer_->Url("/"), {}); }
  // The port comes from ClosedPort(), so a call fails at the connection and needs no outside host.
  static CServiceTL Injoignable() {
    CParamsConnexion params;
    params.delaiConnexionS = 5;
    return CServiceTL("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", params);
  }

  // These two must stay the same account as the arguments in SetUpTestSuite: the byte \xE9 here is
  // the pair \xC3\xA9 there. Changing one side alone makes the login tests fail.
  static constexpr const char* kPseudo = "j\xE9r\xF4me";
  static constexpr const char* kMotDePasse = "p&ss=w\xE9#1";
  static LocalPeer* peer_;
};
LocalPeer* ServiceTL::peer_ = nullptr;

// The accented letters must travel as single cp1252 bytes, %E9 and %F4, not as UTF-8 pairs. In the
// password "&" becomes %26, "=" %3D and "#" %23.
TEST_F(ServiceTL, LoginWithAnAccountWhoseTextsNeedEncoding) {
  CReponseLoginTLN r;
  ASSERT_TRUE(Service().Login(kPseudo, kMotDePasse, r));
  EXPECT_EQ(r.statut, 2);
  EXPECT_TRUE(r.idTrouve);
  EXPECT_EQ(r.id, 4242);
  // The service saw the password as a whole value, never the raw "&" or "#".
  EXPECT_NE(peer_->Output().find("pseudo=j%E9r%F4me&password=p%26ss%3Dw%E9%231"), std::string::npos);
}

TEST_F(ServiceTL, LoginRefusedOrUnreachable) {
  CReponseLoginTLN r;
  // No answer expected here gives 9, so reading 0 afterwards shows that Login overwrote the field.
  // The return value tells whether an answer came, not whether the account was accepted: a refusal
  // is true with statut 0, an unreachable service is false with statut 0.
  r.statut = 9;
  ASSERT_TRUE(Service().Login(kPseudo, "p&ss", r));  // a password cut at its "&" is wrong
  EXPECT_EQ(r.statut, 0);
  EXPECT_FALSE(r.idTrouve);
  r.statut = 9;
  EXPECT_FALSE(Injoignable().Login(kPseudo, kMotDePasse, r));
  EXPECT_EQ(r.statut, 0);
  EXPECT_FALSE(r.idTrouve);
}

// The shared peer answers 2 for its account, so this case needs a second process with its own
// setting; the unique_ptr ends it with the test.
TEST_F(ServiceTL, LoginValidButImportNotEnabled) {
  std::string erreur;
  auto autre = LocalPeer::Start("fake_service.py", {"--statut", "1"}, 15000, &erreur);
  ASSERT_TRUE(autre) << erreur;
  CReponseLoginTLN r;
  ASSERT_TRUE(CServiceTL(autre->Url("/"), {}).Login("joueur", "secret", r));
  EXPECT_EQ(r.statut, 1);
}

// The news address is taken from link 23 of the first answer and handed to the second call, which
// is why the link is checked with ASSERT before it is used.
TEST_F(ServiceTL, ExternalLinksThenTheNewsTheyPointAt) {
  std::array<std::string, kNbExtRef> liens;
  ASSERT_TRUE(Service().ExtRef(liens));
  EXPECT_EQ(liens[11], "http://rivax.example/lien11.html");
  EXPECT_EQ(liens[12], "http://rivax.example/nouvelle-version.html");
  ASSERT_EQ(liens[23], peer_->Url("/Rivax/news.xml"));
  std::vector<CInfoRivax> news;
  ASSERT_TRUE(Service().News(liens[23], news));
  ASSERT_EQ(news.size(), 3u);
  EXPECT_EQ(news[1].id, 31);
  EXPECT_EQ(news[1].message, "Nouveaut\xE9 : <strong>les vues</strong>");
  // No news address: nothing is fetched.
  EXPECT_FALSE(Service().News("", news));
  EXPECT_EQ(news.size(), 3u);
}

// The output arguments are filled beforehand so that a failed call which touched them would show.
// NbNew and AdresseEcho have no separate success flag: failure reads as 0 and as an empty string,
// the same as an answer with nothing in it.
TEST_F(ServiceTL, UnreachableServiceReadsAsNothing) {
  const CServiceTL s = Injoignable();
  std::array<std::string, kNbExtRef> liens;
  liens[3] = "garde";
  EXPECT_FALSE(s.ExtRef(liens));
  EXPECT_EQ(liens[3], "garde");  // the links keep their values
  EXPECT_EQ(s.NbNew(0), 0);
  std::set<int32_t> ids = {5};
  EXPECT_FALSE(s.ListeNotes(ids));
  EXPECT_EQ(ids, std::set<int32_t>{5});
  std::vector<CInfoSiteTLN> sites(1);
  EXPECT_FALSE(s.ListeSites(sites));
  EXPECT_EQ(sites.size(), 1u);
  std::string texte = "garde";
  EXPECT_FALSE(s.Commentaires(1001, texte));
  EXPECT_FALSE(s.InfosSite(12, 1, texte));
  EXPECT_EQ(texte, "garde");
  EXPECT_FALSE(s.VersionExe(texte));
  EXPECT_EQ(s.AdresseEcho(), "");
  EXPECT_FALSE(s.Feedback(1, {{7, 1, 1}}));
  std::string reponse;
  EXPECT_FALSE(s.ListNew(kPseudo, kMotDePasse, 1, 2, false, reponse));
  EXPECT_EQ(reponse, "");
}

TEST_F(ServiceTL, CountsAndListsOfTheService) {
  const CServiceTL s = Service();
  // The argument is an exclusive lower bound: 3 contests come after 0, 2 after 501 and none after
  // 503. The last test of the suite adds the step between, 1 after 502.
  EXPECT_EQ(s.NbNew(0), 3);
  EXPECT_EQ(s.NbNew(501), 2);
  EXPECT_EQ(s.NbNew(503), 0);
  std::set<int32_t> ids;
  ASSERT_TRUE(s.ListeNotes(ids));
  EXPECT_EQ(ids, (std::set<int32_t>{1001, 1002}));
  std::vector<CInfoSiteTLN> sites;
  ASSERT_TRUE(s.ListeSites(sites));
  ASSERT_EQ(sites.size(), 3u);
  EXPECT_EQ(sites[0].m_idSite, 12);
  EXPECT_EQ(sites[0].m_nom, "Jeux &amp; Cadeaux");
  EXPECT_EQ(sites[1].m_nom, "Caf\xE9 Gourmand");
  EXPECT_EQ(sites[1].m_statutIP, 2);
  EXPECT_EQ(sites[2].m_idSite, 999999);
  EXPECT_EQ(sites[2].m_statutIP, 3);
  EXPECT_TRUE(sites[2].m_bInfos);
}

TEST_F(ServiceTL, CommentsAndSiteInformation) {
  const CServiceTL s = Service();
  std::string notes = "ancien";
  ASSERT_TRUE(s.Commentaires(1001, notes));
  EXPECT_EQ(notes,
            "[b][u]alice[/u] - 12/12/2026 10:15[/b][nl][soul]Gagn\xE9 un v\xE9lo ![nl]Merci[nl][nl]"
            "[b][u]bob[/u] - 13/12/2026 08:00[/b][nl][soul]Rien re\xE7u[nl][nl]");
  ASSERT_TRUE(s.Commentaires(1002, notes));  // only empty texts
  EXPECT_EQ(notes, "");
  ASSERT_TRUE(s.Commentaires(4, notes));     // no comment at all: an empty answer
  EXPECT_EQ(notes, "");
  std::string infos;
  ASSERT_TRUE(s.InfosSite(12, 4242, infos));
  EXPECT_EQ(infos, "Site [b]Jeux & Cadeaux[/b] (membre 4242)[nl][u]Attention[/u] :[nl]une seule participation par foyer[nl]");
  infos = "garde";
  // An empty page counts as a failure here and leaves the text alone, whereas Commentaires above
  // takes an empty answer as success and clears its text.
  EXPECT_FALSE(s.InfosSite(77, 4242, infos));  // unknown site: empty page
  EXPECT_EQ(infos, "garde");
}

TEST_F(ServiceTL, FeedbackAddressEchoAndVersion) {
  const CServiceTL s = Service();
  // Each entry is packed into one decimal number followed by the letter l: the second value times
  // 1000000000, plus the third times 10000000, plus the first. {12345, 2, 3} gives 2030012345 and
  // {7, 1, 1} gives 1010000007.
  EXPECT_TRUE(s.Feedback(4242, {{12345, 2, 3}, {7, 1, 1}}));
  EXPECT_NE(peer_->Output().find("GET /import/feedback.php?uid=4242&fb1=2030012345l&fb2=1010000007l&"),
            std::string::npos);
  EXPECT_EQ(s.AdresseEcho(), "127.0.0.1");
  std::string v;
  ASSERT_TRUE(s.VersionExe(v));
  EXPECT_EQ(v, "v3.4");
}

TEST_F(ServiceTL, NewContestListAndReimport) {
  const CServiceTL s = Service();
  std::string reponse;
  // With false, the bounds apply to m_rivaxId and include the lower one, so 502 itself comes back
  // as the record with m_id 1002. With true, further down, 1001 to 1001 selects by m_id instead.
  ASSERT_TRUE(s.ListNew(kPseudo, kMotDePasse, 502, 999999999, false, reponse));
  auto recs = LireImportTLN(reponse);
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[0].m_id, 1002);
  EXPECT_EQ(recs[0].m_rivaxId, "502");
  EXPECT_EQ(recs[0].m_site, "Caf\xE9 Gourmand");
  EXPECT_EQ(recs[0].m_url, "http://cafe.example/jeu?a=1&b=2");
  EXPECT_EQ(recs[0].m_comm, "Attention : tirage mensuel");
  EXPECT_EQ(recs[0].m_qs, "1");
  EXPECT_EQ(recs[1].m_id, 1003);
  EXPECT_EQ(recs[1].m_support, "9");

  ASSERT_TRUE(s.ListNew(kPseudo, kMotDePasse, 1001, 1001, true, reponse));
  recs = LireImportTLN(reponse);
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(recs[0].m_id, 1001);
  EXPECT_EQ(recs[0].m_lot, "Un v\xE9lo");

  // A refused account still gives true, because an answer was received; the refusal shows only in
  // the absence of records.
  ASSERT_TRUE(s.ListNew(kPseudo, "faux", 1, 999999999, false, reponse));  // refused account
  EXPECT_TRUE(LireImportTLN(reponse).empty());
}

// Every log line of the loader and of the import shows the address with the password hidden.
TEST_F(ServiceTL, LogLinesNeverHoldThePassword) {
  TempDir dossier;
  const int32_t niveau = g_config.m_debug;
  const std::string chemin = g_config.m_cheminLog;
  g_config.m_debug = -9;
  g_config.InitLog(dossier.Path());
  ASSERT_FALSE(g_config.m_cheminLog.empty());

  CReponseLoginTLN r;
  EXPECT_TRUE(Service().Login(kPseudo, kMotDePasse, r));
  std::string reponse;
  EXPECT_TRUE(Service().ListNew(kPseudo, kMotDePasse, 1, 999999999, false, reponse));
  EXPECT_FALSE(Injoignable().Login(kPseudo, kMotDePasse, r));
  // The log has to be read before the old path is put back, since the file is found through
  // m_cheminLog. The checks below then work on the copy.
  const std::string log = ReadFile(g_config.m_cheminLog);
  g_config.m_debug = niveau;
  g_config.m_cheminLog = chemin;

  const std::string racine = peer_->Url("/");
  EXPECT_NE(log.find("ouverture de l'URL : " + racine + "import/login.php?pseudo=j%E9r%F4me&password=********\r\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("IMPORT DES CONCOURS TIRELUNE : " + racine +
                     "import/listnew.php?pseudo=j%E9r%F4me&password=********&min=1&max=999999999"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("##### ERREUR 1 ("), std::string::npos) << log;
  EXPECT_NE(log.find("/import/login.php?pseudo=j%E9r%F4me&password=******** "), std::string::npos) << log;
  EXPECT_NE(log.find("##### ERREUR 2"), std::string::npos) << log;
  // The password is searched in halves, on both sides of its "=", encoded and raw, so that a leak
  // of one part is caught too.
  for (const char* secret : {"p%26ss", "p&ss", "w%E9%231", "w\xE9#1"}) EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(ServiceTL, TheOptionsGiveRootAndConnection) {
  CConfig config;
  config.m_urlTL = peer_->Url("/");
  EXPECT_EQ(CServiceTL::DepuisConfig(config).Racine(), peer_->Url("/"));
  EXPECT_EQ(CServiceTL::DepuisConfig(config).NbNew(501), 2);
  // An empty option falls back on the built-in root, which the environment replaces.
  config.m_urlTL.clear();
  setenv("RIVAX_URL_TL", peer_->Url("/").c_str(), 1);
  EXPECT_EQ(CServiceTL::DepuisConfig(config).Racine(), peer_->Url("/"));
  unsetenv("RIVAX_URL_TL");
  // The proxy options reach the loader: the fake service also answers as a proxy.
  config.m_urlTL = "http://service.invalid/";
  // Names under .invalid never resolve, so the count of 3 can only have come through the proxy.
  // With m_useProxy at 2 the same request fails and reads as 0.
  config.m_useProxy = 1;
  config.m_proxyName = "127.0.0.1";
  config.m_proxyPort = std::to_string(peer_->Port());
  EXPECT_EQ(CServiceTL::DepuisConfig(config).NbNew(0), 3);
  config.m_useProxy = 2;
  EXPECT_EQ(CServiceTL::DepuisConfig(config).NbNew(0), 0);
}

TEST_F(ServiceTL, APlainLoaderTakesTheProxyOfTheOptions) {
  const CConfig avant = g_config;
  g_config.m_useProxy = 1;
  g_config.m_proxyName = "127.0.0.1";
  g_config.m_proxyPort = std::to_string(peer_->Port());
  // The loader must be built while g_config still holds the proxy, because it takes the options in
  // its constructor; GetPage runs after they are put back.
  CPageWeb p("http://service.invalid/import/nbnew.php?lastid=502");
  g_config = avant;  // the loader keeps what it copied
  std::string page, erreur;
  EXPECT_TRUE(p.GetPage(page, erreur));
  EXPECT_EQ(LireNbNew(page), 1);
}

}  // namespace
