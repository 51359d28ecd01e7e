#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "database/TransfertFTP.h"
#include "support/LocalPeer.h"
#include "support/TempDir.h"

using namespace testsupport;

namespace {

const char* const kConnexion =
    "erreur dans l'ouverture de la connexion FTP, v\xE9rifiez les informations d'acc\xE8s vers votre compte FTP !";

// Bytes a text-mode transfer would damage: NUL, lone LF, CRLF, lone CR, and the upper half.
std::string ChargeBinaire() {
  std::string bytes("RIVAX\0\n\r\n\r", 10);
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(0x80 + (i * 7) % 128);
  bytes += "\n\n\r\r\n";
  return bytes;
}

// An account whose name and password would break an address they were put into.
const std::string kCompte = "jo@home:x";
const std::string kMotDePasse = "p@ss:w/rd#?";

class TransfertFTP : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(distant_.Path() + "/racine");
    std::string error;
    peer_ = LocalPeer::Start("ftp_server.py", {Racine(), kCompte, kMotDePasse}, 15000, &error);
    ASSERT_TRUE(peer_) << error;
    serveur_ = "127.0.0.1:" + std::to_string(peer_->Port());
  }
  std::string Racine() const { return distant_.Path() + "/racine"; }

  TempDir distant_;
  TempDir local_;
  std::unique_ptr<LocalPeer> peer_;
  std::string serveur_;
};

TEST_F(TransfertFTP, BinaryBytesMakeTheRoundTripUnchangedOverActiveConnections) {
  const std::string charge = ChargeBinaire();
  ASSERT_TRUE(WriteFile(local_.File("Rivax.DB"), charge));

  EXPECT_EQ(EnvoyerFichierFTP(local_.File("Rivax.DB"), "/Rivax.DB", serveur_, kCompte, kMotDePasse), "");
  EXPECT_EQ(ReadFile(Racine() + "/Rivax.DB"), charge);

  EXPECT_EQ(RecupererFichierFTP("/Rivax.DB", local_.File("copie.DB"), serveur_, kCompte, kMotDePasse), "");
  EXPECT_EQ(ReadFile(local_.File("copie.DB")), charge);

  const std::string log = peer_->Output();
  EXPECT_NE(log.find("CMD TYPE I"), std::string::npos) << log;
  const bool actif = log.find("CMD PORT") != std::string::npos || log.find("CMD EPRT") != std::string::npos;
  EXPECT_TRUE(actif) << log;
  EXPECT_NE(log.find("CMD USER " + kCompte), std::string::npos) << log;
}

TEST_F(TransfertFTP, PathsWithoutLeadingSlashStartAtTheAccountFolder) {
  std::filesystem::create_directory(Racine() + "/svg");
  WriteFile(Racine() + "/svg/ArcRivax.DB", "archive");
  EXPECT_EQ(RecupererFichierFTP("svg/ArcRivax.DB", local_.File("a.DB"), serveur_, kCompte, kMotDePasse), "");
  EXPECT_EQ(ReadFile(local_.File("a.DB")), "archive");
  // A folder given without its trailing slash runs into the file name.
  WriteFile(local_.File("b.DB"), "x");
  EXPECT_EQ(EnvoyerFichierFTP(local_.File("b.DB"), "/svgRivax.DB", serveur_, kCompte, kMotDePasse), "");
  EXPECT_TRUE(FileExists(Racine() + "/svgRivax.DB"));
}

TEST_F(TransfertFTP, EmptyRemoteFileGivesAnEmptyLocalFile) {
  WriteFile(Racine() + "/vide.DB", "");
  WriteFile(local_.File("vide.DB"), "ancien contenu");
  EXPECT_EQ(RecupererFichierFTP("/vide.DB", local_.File("vide.DB"), serveur_, kCompte, kMotDePasse), "");
  EXPECT_TRUE(FileExists(local_.File("vide.DB")));
  EXPECT_EQ(ReadFile(local_.File("vide.DB")), "");
}

TEST_F(TransfertFTP, RefusedAccountGivesTheConnectionText) {
  struct Cas {
    std::string serveur, compte, motDePasse;
  } cas[] = {
      {serveur_, kCompte, "faux"},       // 530
      {serveur_, "inconnu", kMotDePasse},  // 530
      {"", kCompte, kMotDePasse},        // no server
      {"127.0.0.1:1", kCompte, kMotDePasse},  // nobody listens
      {"jo@127.0.0.1", kCompte, kMotDePasse},  // not a host name
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.serveur + " " + c.compte);
    WriteFile(local_.File("Rivax.DB"), "garde");
    EXPECT_EQ(RecupererFichierFTP("/Rivax.DB", local_.File("Rivax.DB"), c.serveur, c.compte, c.motDePasse), kConnexion);
    EXPECT_EQ(EnvoyerFichierFTP(local_.File("Rivax.DB"), "/Rivax.DB", c.serveur, c.compte, c.motDePasse), kConnexion);
    EXPECT_EQ(ReadFile(local_.File("Rivax.DB")), "garde");
  }
  EXPECT_FALSE(FileExists(Racine() + "/Rivax.DB"));
}

TEST_F(TransfertFTP, MissingRemoteFileGivesTheDownloadTextAndKeepsTheLocalFile) {
  const std::string local = local_.File("Rivax.DB");
  WriteFile(local, "base locale");
  const std::string texte = RecupererFichierFTP("/absent.DB", local, serveur_, kCompte, kMotDePasse);
  const std::string attendu = "impossible de trouver le fichier /absent.DB ou impossible de le sauvegarder sous le nom " +
                              local + "\r\n(erreur 550 : fichier introuvable ou acc\xE8s refus\xE9 sur le serveur, "
                              "r\xE9ponse du serveur : \xAB ";
  EXPECT_EQ(texte.substr(0, attendu.size()), attendu) << texte;
  EXPECT_EQ(texte.substr(texte.size() - 3), " \xBB)") << texte;
  EXPECT_EQ(ReadFile(local), "base locale");
  // No stray file is left beside it.
  int fichiers = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(local_.Path())) ++fichiers;
  EXPECT_EQ(fichiers, 1);
}

TEST_F(TransfertFTP, RefusedUploadGivesTheUploadText) {
  const std::string local = local_.File("Rivax.DB");
  WriteFile(local, "contenu");
  const std::string texte = EnvoyerFichierFTP(local, "/pas/de/dossier/Rivax.DB", serveur_, kCompte, kMotDePasse);
  const std::string attendu =
      "erreur lors de l'enregistrement du fichier " + local + " vers /pas/de/dossier/Rivax.DB\r\n(erreur 550 : "
      "fichier introuvable ou acc\xE8s refus\xE9 sur le serveur, r\xE9ponse du serveur : \xAB ";
  EXPECT_EQ(texte.substr(0, attendu.size()), attendu) << texte;
}

TEST_F(TransfertFTP, LocalFileProblemsGiveTheTransferTexts) {
  // Upload of a file that does not exist.
  const std::string absent = local_.File("absent.DB");
  const std::string envoi = EnvoyerFichierFTP(absent, "/Rivax.DB", serveur_, kCompte, kMotDePasse);
  EXPECT_EQ(envoi, "erreur lors de l'enregistrement du fichier " + absent +
                       " vers /Rivax.DB\r\n(erreur 2 : fichier ou dossier introuvable)");
  // Download into a folder that does not exist.
  WriteFile(Racine() + "/Rivax.DB", "distant");
  const std::string cible = local_.File("pas/de/dossier.DB");
  const std::string recu = RecupererFichierFTP("/Rivax.DB", cible, serveur_, kCompte, kMotDePasse);
  EXPECT_EQ(recu, "impossible de trouver le fichier /Rivax.DB ou impossible de le sauvegarder sous le nom " + cible +
                      "\r\n(erreur 2 : fichier ou dossier introuvable)");
}

TEST(AdresseFTP, BuildsTheAddressOrRefusesTheServer) {
  struct Cas {
    const char* serveur;
    const char* distant;
    const char* attendu;
  } cas[] = {
      {"ftp.example.org", "/Rivax.DB", "ftp://ftp.example.org//Rivax.DB"},
      {"127.0.0.1:2121", "/svg/Rivax.DB", "ftp://127.0.0.1:2121//svg/Rivax.DB"},
      {"[::1]:2121", "Rivax.DB", "ftp://[::1]:2121/Rivax.DB"},
      {"h", "/mes bases/d\xE9j\xE0#?%.DB", "ftp://h//mes%20bases/d%C3%A9j%C3%A0%23%3F%25.DB"},
      {"", "/Rivax.DB", ""},
      {"user:pw@host", "/Rivax.DB", ""},
      {"host/x", "/Rivax.DB", ""},
      {"host name", "/Rivax.DB", ""},
      {"host", "/a\r\nDELE b", ""},
  };
  for (const auto& c : cas) EXPECT_EQ(rivax::AdresseFTP(c.serveur, c.distant), c.attendu) << c.serveur;
}

}  // namespace
