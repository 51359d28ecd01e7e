/*
 * Runs the Tirelune contest import against a local fake web service and checks the count, the text
 * meant for the user, the contests stored and the requests received. One fake service is started
 * for the whole suite, while each test gets a new configuration, contest list and recorder of
 * prompts. Most tests go through Lire, which runs one import and returns its count and text,
 * leaving the contests in temp. The last test goes through CImportConcours instead and checks what
 * reaches the base list.
 */
#include <gtest/gtest.h>

#include <deque>

#include <memory>
#include <string>

#include "app/AppTexts.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "fakes/DemandesUtilisateurFake.h"
#include "net/ImportConcours.h"
#include "net/ImportTirelune.h"
#include "net/ServiceTL.h"
#include "support/LocalPeer.h"

using namespace testsupport;

namespace {

// The fake web service publishes 1001 (import number 501), 1002 (502) and 1003 (503),
// which ended yesterday, for the account "joueur" / "secret".
class ImportTirelune : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string erreur;
    // Ownership moves from the smart pointer to the static raw pointer, so TearDownTestSuite has
    // to delete it.
    peer_ = LocalPeer::Start("fake_service.py", {}, 15000, &erreur).release();
    ASSERT_TRUE(peer_) << erreur;
  }
  static void TearDownTestSuite() {
    delete peer_;
    peer_ = nullptr;
  }
  void SetUp() override {
    config.m_loginTL = "joueur";
    config.m_pwdTL = "secret";
  }

  // Outcome of one import: nb is the number of contests kept, 0 when there are none or the account
  // is refused, and -1 when the service can't be reached or the user cancels. The message is empty
  // only for a cancelled wait.
  struct Resultat {
    int32_t nb;
    std::string message;
  };
  // Runs one import to its end without pauses. The contests go into temp, which is not emptied
  // between calls, so a test that calls this several times sees them add up.
  Resultat Lire(const CServiceTL& service, int32_t minId, int32_t maxId) {
    CImportTirelune import(config, service, demandes, minId, maxId, temp);
    import.m_pauseMs = 0;
    import.Importer();
    return {import.m_nbConcours, import.m_message};
  }
  // The temporary service lives until the end of the full expression, so the reference stays valid
  // for the whole import.
  Resultat Lire(int32_t minId, int32_t maxId) { return Lire(CServiceTL(peer_->Url("/"), {}), minId, maxId); }

  static LocalPeer* peer_;
  CConfig config;
  CConcList temp;
  DemandesUtilisateurFake demandes;
};
LocalPeer* ImportTirelune::peer_ = nullptr;

TEST_F(ImportTirelune, NewContestsOfTheSite) {
  const Resultat r = Lire(501, 999999999);
  EXPECT_EQ(r.nb, 2);
  // Accented letters are written as single-byte hex escapes. Such an escape swallows every hex
  // digit that follows it, so text starting with a to f or a digit right after one needs a split
  // literal.
  EXPECT_EQ(r.message,
            "L'import s'est bien d\xE9roul\xE9 et 2 nouveaux concours\npeuvent \xEAtre import\xE9s.\n\n"
            "Voulez-vous importer ces concours ?");
  EXPECT_TRUE(temp.ExistsConcours({16, 1001}));
  EXPECT_TRUE(temp.ExistsConcours({16, 1002}));
  EXPECT_FALSE(temp.ExistsConcours({16, 1003}));  // ended yesterday
  // The last import number follows the records read, not those kept: 1003 was dropped, yet its
  // number 503 counts.
  EXPECT_EQ(temp.m_dernierIdImport, 503);
  // The key holds the source, 16, and the contest number 1002, not the import number 502.
  const CConcours c = temp.GetConcoursCle({16, 1002});
  EXPECT_EQ(c.m_site, "Caf\xE9 Gourmand");
  EXPECT_EQ(c.m_url, "http://cafe.example/jeu?a=1&b=2");
  EXPECT_EQ(c.m_comm, "Attention : tirage mensuel\r\n----\r\nhttps://www.tirelune.fr/\r\n(DLP APPROXIMATIVE)");
  EXPECT_EQ(demandes.attentes,
            (std::vector<std::string>{"  Connexion \xE0 Tirelune ...", "  Chargement des nouveaux concours depuis Tirelune ...",
                                      "  Analyse des nouveaux concours ..."}));
  EXPECT_FALSE(demandes.attenteOuverte);
  EXPECT_NE(peer_->Output().find("GET /import/listnew.php?pseudo=joueur&password=secret&min=501&max=999999999"),
            std::string::npos);
}

TEST_F(ImportTirelune, OneContestIsNotAFewContests) {
  const Resultat r = Lire(502, 999999999);  // 1002, and 1003 which ended
  EXPECT_EQ(r.nb, 1);
  // A count of one changes the verb, the noun and the closing question to the singular.
  EXPECT_EQ(r.message,
            "L'import s'est bien d\xE9roul\xE9 et 1 nouveau concours\npeut \xEAtre import\xE9.\n\n"
            "Voulez-vous importer ce concours ?");
}

TEST_F(ImportTirelune, EveryRecordEnded) {
  // Starting at 503 leaves only contest 1003, which has ended, so the import succeeds with nothing
  // to offer.
  const Resultat r = Lire(503, 999999999);
  EXPECT_EQ(r.nb, 0);
  EXPECT_EQ(r.message, "Il semblerait qu'aucun nouveau concours n'ait \xE9t\xE9\nmis en ligne depuis votre dernier import.");
  EXPECT_EQ(temp.GetNbConcours(), 0);
  EXPECT_EQ(temp.m_dernierIdImport, 503);  // read, so the next import asks after it
}

TEST_F(ImportTirelune, ReimportKeepsAnEndedContest) {
  // A maximum of -1 selects the re-import of one contest. The first number is then the contest
  // number 1003 rather than an import number, and the request carries it as both min and max.
  const Resultat r = Lire(1003, -1);
  EXPECT_EQ(r.nb, 1);
  EXPECT_EQ(r.message, "Le r\xE9-import du concours [1003] s'est bien d\xE9roul\xE9.\n\nVoulez-vous mettre \xE0 jour ce concours ?");
  // The end date drops this contest from a normal import but not from a re-import, as the user
  // named it.
  EXPECT_TRUE(temp.ExistsConcours({16, 1003}));
  EXPECT_EQ(demandes.attentes[1], "  Chargement du concours [1003] de Tirelune ...");
  EXPECT_NE(peer_->Output().find("min=1003&max=1003&reimport"), std::string::npos);
}

TEST_F(ImportTirelune, AccountAndServiceFailures) {
  const std::string incorrects =
      "Vos pseudo et/ou mot de passe Tirelune sont incorrects.\nV\xE9rifiez dans l'onglet 'Tirelune' des options.";
  std::string erreur;
  // A second service with its own login state; it is stopped when this pointer leaves the test.
  auto nonActive = LocalPeer::Start("fake_service.py", {"--statut", "1"}, 15000, &erreur);
  ASSERT_TRUE(nonActive) << erreur;
  CParamsConnexion vite;
  vite.delaiConnexionS = 5;
  // Nothing listens on this port, so the connection fails, and the 5 second limit bounds the wait.
  const CServiceTL injoignable("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", vite);
  const struct {
    const char* pseudo;
    const char* motDePasse;
    const CServiceTL* service;  // null: the usual fake service
    int32_t nb;
    std::string message;
  } cas[] = {
      {"", "secret", nullptr, 0,
       "Avant de pouvoir importer des concours, veuillez renseigner\nvos pseudo et mot de passe dans l'onglet "
       "'Tirelune' des options."},
      {"joueur", "", nullptr, 0,
       "Avant de pouvoir importer des concours, veuillez renseigner\nvos pseudo et mot de passe dans l'onglet "
       "'Tirelune' des options."},
      {"joueur", "faux", nullptr, 0, incorrects},  // login state 0
      {"joueur", "secret", &injoignable, -1,
       "Impossible de contacter le serveur (ou le temps de r\xE9ponse est trop long)."},
  };
  for (const auto& c : cas) {
    config.m_loginTL = c.pseudo;
    config.m_pwdTL = c.motDePasse;
    // Mixing an existing service with a temporary makes the conditional yield a temporary in both
    // cases, so Lire works on a copy that lasts for the call.
    const Resultat r = Lire(c.service ? *c.service : CServiceTL(peer_->Url("/"), {}), 501, 999999999);
    EXPECT_EQ(r.nb, c.nb) << c.pseudo << c.motDePasse;
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(temp.GetNbConcours(), 0);
    EXPECT_TRUE(demandes.attentes.empty());  // nothing was downloaded
  }
  // Login state 1: the account is right but the import is not enabled in the profile.
  config.m_loginTL = "joueur";
  config.m_pwdTL = "secret";
  const Resultat r = Lire(CServiceTL(nonActive->Url("/"), {}), 501, 999999999);
  EXPECT_EQ(r.nb, 0);
  EXPECT_EQ(r.message,
            "Vos pseudo et mot de passe Tirelune sont corrects mais vous n'avez pas activ\xE9 l'import depuis Rivax "
            "dans votre profil sur le site Tirelune.");
  // This service has served only this test, so its whole output can be searched: the import
  // stopped after the login.
  EXPECT_EQ(nonActive->Output().find("listnew"), std::string::npos);
}

// The whole run over the fake service: the records that all ended still move the base's
// last import number, then a later import finds nothing to ask for.
// Both requests run behind the wait window: "Annuler" during either ends the import
// quietly (no text, so no box), with nothing read.
TEST_F(ImportTirelune, CancelledWaitEndsQuietly) {
  const struct {
    const char* quoi;
    // One answer per network wait, in order: {false, true} lets the login through and cancels the
    // contest request.
    std::deque<bool> annulations;
    std::vector<std::string> attentes;
    bool listnew;  // the contest request reached the service
  } cas[] = {
      {"during the login", {true}, {"  Connexion \xE0 Tirelune ..."}, false},
      {"during the download", {false, true},
       {"  Connexion \xE0 Tirelune ...", "  Chargement des nouveaux concours depuis Tirelune ..."}, false},
  };
  for (const auto& c : cas) {
    // The shared service's output keeps growing over the suite, so its length is noted here and
    // only what comes after it is searched.
    const std::string avant = peer_->Output();
    demandes.annulationsReseau = c.annulations;
    demandes.attentesReseau.clear();
    const Resultat r = Lire(501, 999999999);
    // The count is the same as for an unreachable service; the empty message tells the two apart.
    EXPECT_EQ(r.nb, -1) << c.quoi;
    EXPECT_EQ(r.message, "") << c.quoi;
    EXPECT_EQ(temp.GetNbConcours(), 0) << c.quoi;
    EXPECT_EQ(demandes.attentesReseau, c.attentes) << c.quoi;
    EXPECT_FALSE(demandes.attenteOuverte) << c.quoi;
    EXPECT_EQ(peer_->Output().substr(avant.size()).find("listnew"), std::string::npos) << c.quoi;
  }
}

TEST_F(ImportTirelune, DriverOverTheService) {
  config.m_urlTL = peer_->Url("/");
  CConcList base;
  // With 502 as the last number read, only 503 remains to be asked for. That contest has ended, so
  // the base gains no contest but its number still moves to 503.
  base.m_dernierIdImport = 502;
  AppTexts().m_titre2 = "Rivax v3.4";
  config.m_sourceImport = 16;
  CImportConcours driver(config, base, demandes, SourcesImport(config, demandes, nullptr, nullptr, nullptr),
                         [](CConcList&) { return true; });
  driver.ImporterConcours();
  EXPECT_EQ(base.m_dernierIdImport, 503);
  EXPECT_EQ(base.GetNbConcours(), 0);
  // Stops the test here if no box was shown, as the next checks index the first one.
  ASSERT_EQ(demandes.vus.size(), 1u);
  EXPECT_EQ(demandes.vus[0].titre, "Rivax v3.4 - import Tirelune");
  EXPECT_EQ(demandes.vus[0].icone, static_cast<int>(IconeMessage::Information));

  // Moving the number back to 500 brings all three records into range again. The answer must be
  // queued before the run, which then adds 1001 and 1002 to the base.
  base.m_dernierIdImport = 500;
  demandes.reponsesTroisVoies.push_back(ReponseTroisVoies::Oui);
  driver.ImporterConcours();
  EXPECT_TRUE(base.ExistsConcours({16, 1001}));
  EXPECT_TRUE(base.ExistsConcours({16, 1002}));
  EXPECT_EQ(base.m_dernierIdImport, 503);
}

}  // namespace
