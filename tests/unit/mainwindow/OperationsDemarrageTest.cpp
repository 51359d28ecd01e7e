// The start-up's requests to the web service, against the fake service: links and account
// id stored, nothing changed when the service is away or wrong, a bounded wait when it is
// slow.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/AppTexts.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "fakes/DemandesUtilisateurFake.h"
#include "mainwindow/OperationsDemarrage.h"
#include "platform/KeyStore.h"
#include "support/LocalPeer.h"
#include "support/TempDir.h"
#include "ui/Utilitaires.h"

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

// Each test runs in a process of its own, so the run's first call is this one.
TEST_F(OperationsDemarrage, TheSettingsFixTheFlashFolderForTheRun) {
  g_config.m_folderFlash = "/srv/flash";
  COperationsDemarrage ops(demandes);
  ops.FixerDossierFlash();
  g_config.m_folderFlash = "/ailleurs";
  EXPECT_EQ(GetDossierFlash(""), "/srv/flash/");
  EXPECT_EQ(GetDossierFlash("/autre"), "/srv/flash/");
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

// ---- the settings as the start-up reads them ----------------------------------------------

namespace {

// The real start-up on the real settings, bases and mirror; only the messages are recorded.
struct OpsReelles : COperationsDemarrage {
  using COperationsDemarrage::COperationsDemarrage;
  std::vector<std::string> avertissements;
  void Avertir(const std::string& texte) override { avertissements.push_back(texte); }
};

// Private mirrors, no outside service, and a current folder without settings.
struct ReglagesDemarrage : testing::Test {
  testsupport::DemandesUtilisateurFake demandes;
  testsupport::TempDir racine, courant;
  std::optional<std::string> anciens[2];
  static constexpr const char* kVariables[2] = {"RIVAX_CONFIG_HOME", "RIVAX_URL_TL"};
  char ancienCourant[4096] = "";

  void SetUp() override {
    for (int i = 0; i < 2; ++i) {
      if (const char* v = std::getenv(kVariables[i])) anciens[i] = v;
    }
    setenv("RIVAX_CONFIG_HOME", racine.Path().c_str(), 1);
    setenv("RIVAX_URL_TL", "http://127.0.0.1:9/", 1);
    ASSERT_TRUE(getcwd(ancienCourant, sizeof ancienCourant));
    ASSERT_EQ(chdir(courant.Path().c_str()), 0);
  }
  void TearDown() override {
    for (int i = 0; i < 2; ++i) {
      if (anciens[i]) setenv(kVariables[i], anciens[i]->c_str(), 1);
      else unsetenv(kVariables[i]);
    }
    EXPECT_EQ(chdir(ancienCourant), 0);
  }

  struct Demarrage {
    std::string cheminIni;
    int32_t nbConcours = 0;
    std::vector<std::string> avertissements;
  };
  // One start of the program on `dossier`, as its main window runs it.
  Demarrage Demarrer(const std::string& dossier) {
    AppTexts().m_dossier = dossier;
    g_config.UtiliserMiroir(nullptr);  // a new process reads its mirror afresh
    OpsReelles ops(demandes);
    CConcList principale, secondaire;
    CConcList* courante = nullptr;
    bool basePrincipale = false;
    rivax::CDemarrage d(ops, principale, secondaire);
    const rivax::ResultatDemarrage r = d.Executer(dossier, courante, basePrincipale);
    ops.Terminer(0);
    return {r.cheminIni, principale.GetNbConcours(), ops.avertissements};
  }
  static void EcrireBase(const std::string& dossier, int n) {
    CConcList base;
    base.m_nomFichier = "Rivax.DB";
    for (int i = 1; i <= n; ++i) {
      CConcours c;
      c.m_source = 3;
      c.m_ident = i;
      c.m_site = "site " + std::to_string(i);
      base.AddConcours(c, false);
    }
    ASSERT_TRUE(base.Write(dossier + "/", "", SVG_TOUT));
  }
};

}  // namespace

// `rivax A`, closed, then `rivax B` on a folder with a base but no settings: B starts as a
// first start of its own, and A's settings, lost later, come back from A's own mirror.
TEST_F(ReglagesDemarrage, EachDataFolderKeepsItsOwnSettings) {
  testsupport::TempDir a, b;
  EcrireBase(a.Path(), 2);
  EcrireBase(b.Path(), 3);

  Demarrage da = Demarrer(a.Path());
  EXPECT_EQ(da.cheminIni, a.File("Rivax.ini"));
  EXPECT_EQ(g_config.m_repSvg, a.Path() + "/");
  EXPECT_EQ(da.nbConcours, 2);
  g_config.m_nbaffichmax = 4321;
  g_config.m_firsttime = false;
  ASSERT_TRUE(g_config.WriteIni(da.cheminIni));  // as the closing does

  Demarrage db = Demarrer(b.Path());
  EXPECT_EQ(db.cheminIni, b.File("Rivax.ini"));
  EXPECT_EQ(g_config.m_repSvg, b.Path() + "/");
  EXPECT_EQ(db.nbConcours, 3) << "B's own base is shown";
  EXPECT_EQ(g_config.m_nbaffichmax, 1000);
  EXPECT_TRUE(g_config.m_firsttime);
  EXPECT_NE(testsupport::ReadFile(b.File("Rivax.ini")).find("repSvg=" + b.Path() + "/\r\n"), std::string::npos);
  ASSERT_TRUE(g_config.WriteIni(db.cheminIni));

  ASSERT_EQ(unlink(a.File("Rivax.ini").c_str()), 0);
  Demarrage encore = Demarrer(a.Path());
  EXPECT_EQ(encore.cheminIni, a.File("Rivax.ini"));
  EXPECT_EQ(g_config.m_repSvg, a.Path() + "/");
  EXPECT_EQ(g_config.m_nbaffichmax, 4321) << "rebuilt from A's mirror";
  EXPECT_FALSE(g_config.m_firsttime);
  EXPECT_EQ(encore.nbConcours, 2);
  EXPECT_TRUE(encore.avertissements.empty());
}

// A settings file garbled at its start: one warning at the start that meets it, none at the
// next, the placement and views read back, the damaged bytes kept.
TEST_F(ReglagesDemarrage, ADamagedSettingsFileIsSaidOnceAndKept) {
  testsupport::TempDir d;
  EcrireBase(d.Path(), 2);
  Demarrage premier = Demarrer(d.Path());
  g_config.m_configListe = "10;20;800;600";
  g_config.m_environnements[0].m_nomtab = "Mes concours";
  g_config.m_environnements[0].m_colTri = 5;
  g_config.m_firsttime = false;
  ASSERT_TRUE(g_config.WriteIni(premier.cheminIni));
  std::string abime = testsupport::ReadFile(d.File("Rivax.ini"));
  ASSERT_GT(abime.size(), 400u);
  for (size_t i = 0; i < 200; ++i) abime[i] = static_cast<char>((i * 151 + 7) & 0xFF);
  ASSERT_TRUE(testsupport::WriteFile(d.File("Rivax.ini"), abime));
  // The mirror would hide the damage: this start has only the file.
  ASSERT_EQ(unlink(rivax::KeyStore::FileForFolder(d.Path()).c_str()), 0);

  Demarrage apres = Demarrer(d.Path());
  EXPECT_EQ(apres.cheminIni, d.File("Rivax.ini"));
  ASSERT_EQ(apres.avertissements.size(), 1u);
  EXPECT_EQ(apres.avertissements[0],
            "Le fichier de r\xE9glages Rivax.ini \xE9tait endommag\xE9 : les r\xE9glages lisibles ont \xE9t\xE9 repris "
            "et une copie du fichier ab\xEEm\xE9 a \xE9t\xE9 gard\xE9" "e sous le nom Rivax.ini.illisible.");
  EXPECT_EQ(g_config.m_configListe, "10;20;800;600");
  EXPECT_EQ(g_config.m_environnements[0].m_nomtab, "Mes concours");
  EXPECT_EQ(g_config.m_environnements[0].m_colTri, 5);
  EXPECT_EQ(g_config.m_repSvg, d.Path() + "/");
  EXPECT_EQ(apres.nbConcours, 2);
  EXPECT_EQ(testsupport::ReadFile(d.File("Rivax.ini.illisible")), abime);

  Demarrage ensuite = Demarrer(d.Path());
  EXPECT_TRUE(ensuite.avertissements.empty());
  EXPECT_EQ(g_config.m_configListe, "10;20;800;600");
}
