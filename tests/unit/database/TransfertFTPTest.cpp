#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "database/TransfertFTP.h"
#include "support/LocalPeer.h"
#include "support/TempDir.h"

using namespace testsupport;

namespace {

const std::string kConnexion =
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

// Every failure to connect keeps the leading text, then says which one it was: a refused
// account with the server's own words, a closed port, an unknown name, no usable server.
TEST_F(TransfertFTP, EachConnectionFailureSaysWhatHappened) {
  const std::string fermee = "127.0.0.1:" + std::to_string(ClosedPort());
  struct Cas {
    std::string serveur, compte, motDePasse, detail;
  } cas[] = {
      {serveur_, kCompte, "faux", "\r\n(erreur 530 : compte ou mot de passe refus\xE9 par le serveur, r\xE9ponse du serveur : \xAB "},
      {serveur_, "inconnu", kMotDePasse, "\r\n(erreur 530 : compte ou mot de passe refus\xE9 par le serveur, r\xE9ponse du serveur : \xAB "},
      {fermee, kCompte, kMotDePasse, "\r\n(erreur 111 : le serveur " + fermee + " refuse la connexion : aucun serveur FTP ne r\xE9pond \xE0 cette adresse)"},
      {"serveur.invalid", kCompte, kMotDePasse, "\r\n(erreur 6 : le nom du serveur \xAB serveur.invalid \xBB est introuvable)"},
      {"", kCompte, kMotDePasse, "\r\n(aucun serveur FTP n'est indiqu\xE9 dans les options)"},
      {"jo@127.0.0.1", kCompte, kMotDePasse, "\r\n(nom de serveur invalide : \xAB jo@127.0.0.1 \xBB)"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.serveur + " " + c.compte);
    WriteFile(local_.File("Rivax.DB"), "garde");
    const std::string attendu = kConnexion + c.detail;
    for (const std::string& texte :
         {RecupererFichierFTP("/Rivax.DB", local_.File("Rivax.DB"), c.serveur, c.compte, c.motDePasse),
          EnvoyerFichierFTP(local_.File("Rivax.DB"), "/Rivax.DB", c.serveur, c.compte, c.motDePasse)}) {
      EXPECT_EQ(texte.substr(0, attendu.size()), attendu) << texte;
      if (c.serveur == serveur_) EXPECT_EQ(texte.substr(texte.size() - 3), " \xBB)") << texte;
      else EXPECT_EQ(texte, attendu);
    }
    EXPECT_EQ(ReadFile(local_.File("Rivax.DB")), "garde");
  }
  int fichiers = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(Racine())) ++fichiers;
  EXPECT_EQ(fichiers, 0) << "nothing reached the server";
  int locaux = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(local_.Path())) ++locaux;
  EXPECT_EQ(locaux, 1) << "no download left beside the local file";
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

std::vector<std::string> Noms(const std::string& dossier) {
  std::vector<std::string> noms;
  for (const auto& e : std::filesystem::directory_iterator(dossier)) noms.push_back(e.path().filename().string());
  std::sort(noms.begin(), noms.end());
  return noms;
}

TEST_F(TransfertFTP, UploadGoesToANewNameThenReplacesTheRemoteCopy) {
  WriteFile(Racine() + "/Rivax.DB", "ancienne copie");
  const std::string charge = ChargeBinaire();
  WriteFile(local_.File("Rivax.DB"), charge);
  EXPECT_EQ(EnvoyerFichierFTP(local_.File("Rivax.DB"), "/Rivax.DB", serveur_, kCompte, kMotDePasse), "");
  EXPECT_EQ(ReadFile(Racine() + "/Rivax.DB"), charge);
  EXPECT_EQ(Noms(Racine()), std::vector<std::string>{"Rivax.DB"});
  // Stored beside it, its size checked, then renamed over it; never written in place.
  const std::string log = peer_->Output();
  const size_t stor = log.find("CMD STOR /Rivax.DB.envoi-");
  const size_t size = log.find("CMD SIZE /Rivax.DB.envoi-", stor);
  const size_t rnfr = log.find("CMD RNFR /Rivax.DB.envoi-", size);
  const size_t rnto = log.find("CMD RNTO /Rivax.DB\n", rnfr);
  EXPECT_TRUE(stor != std::string::npos && size != std::string::npos && rnfr != std::string::npos &&
              rnto != std::string::npos)
      << log;
  EXPECT_EQ(log.find("CMD STOR /Rivax.DB\n"), std::string::npos) << log;
}

// The server refuses the rename (a folder stands at the name): the complete new copy it holds
// under the other name is deleted, and whatever stood at the name stays.
TEST_F(TransfertFTP, ARefusedRenameDeletesTheUploadedCopy) {
  std::filesystem::create_directory(Racine() + "/Rivax.DB");
  WriteFile(Racine() + "/Rivax.DB/dedans", "x");
  WriteFile(local_.File("Rivax.DB"), "nouvelle copie");
  const std::string texte = EnvoyerFichierFTP(local_.File("Rivax.DB"), "/Rivax.DB", serveur_, kCompte, kMotDePasse);
  EXPECT_EQ(texte.rfind("erreur lors de l'enregistrement du fichier " + local_.File("Rivax.DB") + " vers /Rivax.DB\r\n(erreur 550 : ", 0), 0u) << texte;
  const std::string fin = "\r\nLa copie pr\xE9" "c\xE9" "dente sur le serveur, s'il y en a une, reste inchang\xE9" "e.";
  EXPECT_EQ(texte.substr(texte.size() - fin.size()), fin) << texte;
  EXPECT_EQ(Noms(Racine()), std::vector<std::string>{"Rivax.DB"});
  EXPECT_EQ(ReadFile(Racine() + "/Rivax.DB/dedans"), "x");
  EXPECT_NE(peer_->Output().find("CMD DELE /Rivax.DB.envoi-"), std::string::npos) << peer_->Output();
}

// A good export deletes the program's own earlier uploads of the file, left under the names
// they were sent to by exports that failed after their upload, once they were last written
// before this export began: not one written since (another computer's export under way), not
// another file's, nor a name the program does not give.
TEST_F(TransfertFTP, AGoodExportDeletesItsOwnEarlierUploadsOfTheFileOnly) {
  std::filesystem::create_directory(Racine() + "/svg");
  struct Cas {
    const char* nom;
    int secondes;  // how long ago it was last written
    bool efface;
  } cas[] = {
      {"svg/Rivax.DB.envoi-ab12cd", 2 * 86400, true},  // an export that failed the day before yesterday
      {"svg/Rivax.DB.envoi-zz99z0", 60, true},          // a minute before this one
      {"svg/Rivax.DB.envoi-fr3sh0", 0, false},          // being written: another computer's export
      {"svg/ArcRivax.DB.envoi-ab12cd", 2 * 86400, false},  // another file's
      {"svg/Rivax.DB.envoi-AB12CD", 2 * 86400, false},     // names the program does not give
      {"svg/Rivax.DB.envoi-ab12c", 2 * 86400, false},
      {"svg/Rivax.DB.envoi-ab12cde", 2 * 86400, false},
      {"svg/Rivax.DB.bak", 2 * 86400, false},
      {"Rivax.DB.envoi-ab12cd", 2 * 86400, false},  // another folder's
  };
  const auto maintenant = std::filesystem::file_time_type::clock::now();
  for (const Cas& c : cas) {
    ASSERT_TRUE(WriteFile(Racine() + "/" + c.nom, "reste"));
    std::filesystem::last_write_time(Racine() + "/" + c.nom, maintenant - std::chrono::seconds(c.secondes));
  }
  WriteFile(local_.File("Rivax.DB"), ChargeBinaire());
  LimitesFTP l;
  l.fenetreMs = 2000;  // an upload under way writes within 2 s, or ends
  EXPECT_EQ(EnvoyerFichierFTP(local_.File("Rivax.DB"), "/svg/Rivax.DB", serveur_, kCompte, kMotDePasse, l), "");
  EXPECT_EQ(ReadFile(Racine() + "/svg/Rivax.DB"), ChargeBinaire());
  for (const Cas& c : cas) EXPECT_EQ(FileExists(Racine() + "/" + c.nom), !c.efface) << c.nom;
}

// An import that finds no file of the name, where exports left their uploads under the names
// they were sent to, names those uploads, newest first: the base another computer sent is there.
TEST_F(TransfertFTP, AnImportOfAMissingFileNamesTheUploadsLeftUnderOtherNames) {
  const std::string local = local_.File("Rivax.DB");
  const std::string debut = "impossible de trouver le fichier /Rivax.DB ou impossible de le sauvegarder sous le nom " +
                            local + "\r\n(erreur 550 : fichier introuvable ou acc\xE8s refus\xE9 sur le serveur, "
                            "r\xE9ponse du serveur : \xAB ";
  const auto maintenant = std::filesystem::file_time_type::clock::now();
  WriteFile(Racine() + "/Rivax.DB.envoi-ab12cd", std::string(6000, 'b'));
  WriteFile(Racine() + "/ArcRivax.DB.envoi-ab12cd", "archive");  // another file's
  std::filesystem::last_write_time(Racine() + "/Rivax.DB.envoi-ab12cd", maintenant - std::chrono::hours(3));
  std::string texte = RecupererFichierFTP("/Rivax.DB", local, serveur_, kCompte, kMotDePasse);
  EXPECT_EQ(texte.rfind(debut, 0), 0u) << texte;
  std::string fin = " \xBB)\r\nLe serveur n'a pas de fichier /Rivax.DB, mais il a /Rivax.DB.envoi-ab12cd (6 ko), une copie "
                    "envoy\xE9" "e par un export sous un nom provisoire et qui n'a pas \xE9t\xE9 renomm\xE9" "e : renommez-la "
                    "en /Rivax.DB sur le serveur pour l'importer.";
  ASSERT_GE(texte.size(), fin.size()) << texte;
  EXPECT_EQ(texte.substr(texte.size() - fin.size()), fin) << texte;

  WriteFile(Racine() + "/Rivax.DB.envoi-n0uv3l", std::string(7000, 'n'));
  texte = RecupererFichierFTP("/Rivax.DB", local, serveur_, kCompte, kMotDePasse);
  fin = " \xBB)\r\nLe serveur n'a pas de fichier /Rivax.DB, mais il a /Rivax.DB.envoi-n0uv3l (7 ko) et "
        "/Rivax.DB.envoi-ab12cd (6 ko), des copies envoy\xE9" "es par des exports sous un nom provisoire et qui n'ont pas "
        "\xE9t\xE9 renomm\xE9" "es (la plus r\xE9" "cente en premier) : renommez celle qui convient en /Rivax.DB sur le "
        "serveur pour l'importer.";
  ASSERT_GE(texte.size(), fin.size()) << texte;
  EXPECT_EQ(texte.substr(texte.size() - fin.size()), fin) << texte;
  EXPECT_FALSE(FileExists(local));
}

// Peers that misbehave: each transfer ends by one of its bounds, says which, and leaves no
// file behind. The bounds are small so the run takes seconds; the defaults are checked below.
class TransfertFTPHostile : public ::testing::Test {
 protected:
  void Demarrer(const std::vector<std::string>& mode) {
    std::filesystem::create_directory(Racine());
    std::vector<std::string> args = {Racine(), kCompte, kMotDePasse};
    args.insert(args.end(), mode.begin(), mode.end());
    std::string error;
    peer_ = LocalPeer::Start("ftp_server.py", args, 15000, &error);
    ASSERT_TRUE(peer_) << error;
    serveur_ = "127.0.0.1:" + std::to_string(peer_->Port());
  }
  std::string Racine() const { return distant_.Path() + "/racine"; }
  static LimitesFTP Limites() {
    LimitesFTP l;
    l.vitesseMin = 1024;
    l.fenetreMs = 1500;
    l.delaiTotalMs = 20000;
    l.tailleMax = 64 * 1024;
    return l;
  }
  std::string Recuperer(const LimitesFTP& l) {
    return RecupererFichierFTP("/Rivax.DB", local_.File("Rivax.DB"), serveur_, kCompte, kMotDePasse, l);
  }
  std::string Envoyer(const LimitesFTP& l) {
    return EnvoyerFichierFTP(local_.File("Rivax.DB"), "/Rivax.DB", serveur_, kCompte, kMotDePasse, l);
  }

  TempDir distant_;
  TempDir local_;
  std::unique_ptr<LocalPeer> peer_;
  std::string serveur_;
};

const char* const kDebutRecu = "impossible de trouver le fichier /Rivax.DB ou impossible de le sauvegarder sous le nom ";
// What the stall bound says first, before the transfer's own text and its code.
const std::string kLent = "le transfert n'avance plus : moins de 2 ko en 1.5 s\r\n\r\n";
const char* const kDelai = "\r\n(erreur 28 : d\xE9lai d\xE9pass\xE9)";

TEST_F(TransfertFTPHostile, ADripOfDataEndsAtTheStallBoundBothWays) {
  Demarrer({"--drip-data", "2"});
  WriteFile(Racine() + "/Rivax.DB", std::string(10000, 'd'));
  WriteFile(local_.File("Rivax.DB"), "base locale");
  const std::string recu = Recuperer(Limites());
  EXPECT_EQ(recu, kLent + kDebutRecu + local_.File("Rivax.DB") + kDelai) << recu;
  EXPECT_EQ(ReadFile(local_.File("Rivax.DB")), "base locale");
  EXPECT_EQ(Noms(local_.Path()), std::vector<std::string>{"Rivax.DB"}) << "the partial download is removed";

  // More than the socket buffers hold, so the peer's slowness reaches the sender.
  WriteFile(local_.File("Rivax.DB"), std::string(16 << 20, 'u'));
  const std::string envoi = Envoyer(Limites());
  EXPECT_EQ(envoi.rfind(kLent + "erreur lors de l'enregistrement du fichier ", 0), 0u) << envoi;
  EXPECT_NE(envoi.find("vers /Rivax.DB" + std::string(kDelai)), std::string::npos) << envoi;
  EXPECT_EQ(ReadFile(Racine() + "/Rivax.DB"), std::string(10000, 'd')) << "the remote copy stays";
}

TEST_F(TransfertFTPHostile, ADripOfRepliesEndsAtTheStallBoundBeforeTheLogin) {
  Demarrer({"--drip-control", "2"});
  WriteFile(local_.File("Rivax.DB"), "base locale");
  const std::string attendu =
      "le serveur " + serveur_ + " ne r\xE9pond pas ou trop lentement\r\n\r\n" + kConnexion + kDelai;
  EXPECT_EQ(Recuperer(Limites()), attendu);
  EXPECT_EQ(Envoyer(Limites()), attendu);
  EXPECT_EQ(ReadFile(local_.File("Rivax.DB")), "base locale");
  EXPECT_EQ(Noms(local_.Path()), std::vector<std::string>{"Rivax.DB"});
}

// Data that flows fast enough for every window still ends at the total deadline.
TEST_F(TransfertFTPHostile, ASteadyTransferEndsAtTheTotalDeadline) {
  Demarrer({"--drip-data", "20000"});
  WriteFile(Racine() + "/Rivax.DB", std::string(4 << 20, 'd'));
  LimitesFTP l = Limites();
  l.fenetreMs = 3000;
  l.delaiTotalMs = 4000;
  l.tailleMax = int64_t{1} << 30;
  const std::string recu = Recuperer(l);
  EXPECT_EQ(recu, "le transfert durait depuis 4 s sans \xEAtre termin\xE9\r\n\r\n" + std::string(kDebutRecu) +
                      local_.File("Rivax.DB") + kDelai)
      << recu;
  EXPECT_TRUE(Noms(local_.Path()).empty());
}

TEST_F(TransfertFTPHostile, EndlessDataIsRefusedAtTheSizeCap) {
  Demarrer({"--endless"});
  WriteFile(Racine() + "/Rivax.DB", "peu");  // what the peer says it sends; it sends zeros for ever
  WriteFile(local_.File("Rivax.DB"), "base locale");
  const std::string recu = Recuperer(Limites());
  EXPECT_EQ(recu, "le fichier d\xE9passe la taille maximale accept\xE9" "e (64 ko)\r\n\r\n" + std::string(kDebutRecu) +
                      local_.File("Rivax.DB") + "\r\n(erreur 63 : taille maximale d\xE9pass\xE9" "e)")
      << recu;
  EXPECT_EQ(ReadFile(local_.File("Rivax.DB")), "base locale");
  EXPECT_EQ(Noms(local_.Path()), std::vector<std::string>{"Rivax.DB"});
}

// A quota full on the server: the upload is refused part way; the former copy stays byte for
// byte and the partial one goes.
TEST_F(TransfertFTPHostile, AFullQuotaLeavesTheRemoteCopyWhole) {
  Demarrer({"--quota", "1000"});
  const std::string ancienne = ChargeBinaire().substr(0, 900);
  WriteFile(Racine() + "/Rivax.DB", ancienne);
  WriteFile(local_.File("Rivax.DB"), ChargeBinaire());
  const std::string texte = Envoyer(Limites());
  EXPECT_EQ(texte.rfind("erreur lors de l'enregistrement du fichier " + local_.File("Rivax.DB") + " vers /Rivax.DB\r\n(erreur ", 0), 0u) << texte;
  EXPECT_NE(texte.find("La copie pr\xE9" "c\xE9" "dente sur le serveur, s'il y en a une, reste inchang\xE9" "e."), std::string::npos) << texte;
  EXPECT_EQ(ReadFile(Racine() + "/Rivax.DB"), ancienne);
  EXPECT_EQ(Noms(Racine()), std::vector<std::string>{"Rivax.DB"});
}

// The server says it holds another size than the file's: no rename, and what it holds goes.
TEST_F(TransfertFTPHostile, AnUploadTheServerDoesNotHoldWholeIsNotRenamed) {
  Demarrer({"--wrong-size"});
  WriteFile(Racine() + "/Rivax.DB", "ancienne copie");
  WriteFile(local_.File("Rivax.DB"), ChargeBinaire());
  const std::string texte = Envoyer(Limites());
  EXPECT_NE(texte.find("vers /Rivax.DB\r\n(erreur 18 : le serveur n'a re\xE7u que 1 octets sur " +
                       std::to_string(ChargeBinaire().size()) + ")\r\nLa copie pr\xE9"),
            std::string::npos)
      << texte;
  EXPECT_EQ(ReadFile(Racine() + "/Rivax.DB"), "ancienne copie");
  EXPECT_EQ(Noms(Racine()), std::vector<std::string>{"Rivax.DB"});
  EXPECT_EQ(peer_->Output().find("CMD RNFR"), std::string::npos) << peer_->Output();
}

// pure-ftpd confirms an upload on two lines: the size check still reads the answer to SIZE,
// and an upload the server holds short is neither renamed nor said done.
TEST_F(TransfertFTPHostile, AnUploadHeldShortIsCaughtWhenTheServerAnswersOnSeveralLines) {
  Demarrer({"--multiline", "--short-upload", "100"});
  WriteFile(Racine() + "/Rivax.DB", "ancienne copie");
  const std::string charge = ChargeBinaire();
  WriteFile(local_.File("Rivax.DB"), charge);
  const std::string texte = Envoyer(Limites());
  EXPECT_NE(texte.find("vers /Rivax.DB\r\n(erreur 18 : le serveur n'a re\xE7u que " + std::to_string(charge.size() - 100) +
                       " octets sur " + std::to_string(charge.size()) + ")\r\nLa copie pr\xE9"),
            std::string::npos)
      << texte;
  EXPECT_EQ(ReadFile(Racine() + "/Rivax.DB"), "ancienne copie");
  EXPECT_EQ(Noms(Racine()), std::vector<std::string>{"Rivax.DB"});
  EXPECT_EQ(peer_->Output().find("CMD RNFR"), std::string::npos) << peer_->Output();
}

// Replies on several lines everywhere pure-ftpd sends them (greeting, login, confirmations):
// the login is seen, both directions work, a refusal still gives the server's words.
TEST_F(TransfertFTPHostile, AServerAnsweringOnSeveralLinesTakesBothDirections) {
  Demarrer({"--multiline"});
  const std::string charge = ChargeBinaire();
  WriteFile(Racine() + "/Rivax.DB", "ancienne copie");
  WriteFile(local_.File("Rivax.DB"), charge);
  EXPECT_EQ(Envoyer(Limites()), "");
  EXPECT_EQ(ReadFile(Racine() + "/Rivax.DB"), charge);
  EXPECT_EQ(Noms(Racine()), std::vector<std::string>{"Rivax.DB"});
  EXPECT_EQ(RecupererFichierFTP("/Rivax.DB", local_.File("copie.DB"), serveur_, kCompte, kMotDePasse, Limites()), "");
  EXPECT_EQ(ReadFile(local_.File("copie.DB")), charge);
  const std::string absent =
      RecupererFichierFTP("/absent.DB", local_.File("copie.DB"), serveur_, kCompte, kMotDePasse, Limites());
  EXPECT_EQ(absent.rfind("impossible de trouver le fichier /absent.DB ou impossible de le sauvegarder sous le nom " +
                             local_.File("copie.DB") + "\r\n(erreur 550 : fichier introuvable ou acc\xE8s refus\xE9 "
                             "sur le serveur, r\xE9ponse du serveur : \xAB ",
                         0),
            0u)
      << absent;
}

// Servers that refuse to rename onto an existing name (553): the former copy is deleted and
// the rename asked again; with no former copy the first rename is enough.
TEST_F(TransfertFTPHostile, AServerThatWillNotRenameOverAFileGetsTheFormerCopyDeletedFirst) {
  Demarrer({"--multiline", "--no-rename-over"});
  const std::string charge = ChargeBinaire();
  WriteFile(local_.File("Rivax.DB"), charge);
  EXPECT_EQ(Envoyer(Limites()), "");  // nothing to replace yet
  EXPECT_EQ(peer_->Output().find("CMD DELE"), std::string::npos) << peer_->Output();
  WriteFile(Racine() + "/Rivax.DB", "ancienne copie");
  EXPECT_EQ(Envoyer(Limites()), "");
  EXPECT_EQ(ReadFile(Racine() + "/Rivax.DB"), charge);
  EXPECT_EQ(Noms(Racine()), std::vector<std::string>{"Rivax.DB"});
  const std::string log = peer_->Output();
  const size_t refus = log.find("CMD RNTO /Rivax.DB\n");
  const size_t dele = log.find("CMD DELE /Rivax.DB\n", refus);
  const size_t rnfr = log.find("CMD RNFR /Rivax.DB.envoi-", dele);
  const size_t rnto = log.find("CMD RNTO /Rivax.DB\n", rnfr);
  EXPECT_TRUE(refus != std::string::npos && dele != std::string::npos && rnfr != std::string::npos &&
              rnto != std::string::npos)
      << log;
}

// When the rename fails again after the former copy went, the complete upload is all the
// server holds: it stays under its own name, and the message says the server has no file of
// the name the user knows and gives the name it has.
TEST_F(TransfertFTPHostile, WhenTheSecondRenameFailsTheUploadStaysUnderItsOwnName) {
  Demarrer({"--refuse-rename"});
  const std::string charge = ChargeBinaire();
  WriteFile(Racine() + "/Rivax.DB", "ancienne copie");
  WriteFile(local_.File("Rivax.DB"), charge);
  const std::string texte = Envoyer(Limites());
  const std::vector<std::string> noms = Noms(Racine());
  ASSERT_EQ(noms.size(), 1u);
  const std::string reste = noms[0];
  EXPECT_EQ(reste.rfind("Rivax.DB.envoi-", 0), 0u);
  EXPECT_EQ(ReadFile(Racine() + "/" + reste), charge);
  EXPECT_EQ(texte.rfind("erreur lors de l'enregistrement du fichier " + local_.File("Rivax.DB") +
                            " vers /Rivax.DB\r\n(erreur 553 : nom de fichier refus\xE9 par le serveur, r\xE9ponse du "
                            "serveur : \xAB Can't rename",
                        0),
            0u)
      << texte;
  const std::string fin = "\r\nLe serveur n'a plus de fichier /Rivax.DB : la copie pr\xE9" "c\xE9" "dente a \xE9t\xE9 "
                          "supprim\xE9" "e, et la nouvelle, compl\xE8te, y est rest\xE9" "e sous le nom /" + reste +
                          ". Relancez l'export, ou renommez ce fichier en /Rivax.DB sur le serveur.";
  ASSERT_GE(texte.size(), fin.size());
  EXPECT_EQ(texte.substr(texte.size() - fin.size()), fin) << texte;

  // With nothing to delete, the former state stands and the upload goes.
  std::filesystem::remove(Racine() + "/" + reste);
  const std::string sansAncienne = Envoyer(Limites());
  EXPECT_NE(sansAncienne.find("reste inchang\xE9" "e."), std::string::npos) << sansAncienne;
  EXPECT_TRUE(Noms(Racine()).empty());
}

// A server that cannot give sizes still takes the export: the byte count stands for the check.
TEST_F(TransfertFTPHostile, AServerWithoutSizeStillGetsTheUpload) {
  Demarrer({"--endless"});  // its SIZE says nothing
  WriteFile(Racine() + "/Rivax.DB", "ancienne copie");
  WriteFile(local_.File("Rivax.DB"), ChargeBinaire());
  EXPECT_EQ(Envoyer(Limites()), "");
  EXPECT_EQ(ReadFile(Racine() + "/Rivax.DB"), ChargeBinaire());
  EXPECT_EQ(Noms(Racine()), std::vector<std::string>{"Rivax.DB"});
}

// The stop flag ends a transfer in each phase: while the greeting drips, and while data does.
TEST_F(TransfertFTPHostile, TheStopFlagEndsTheTransferInEachPhase) {
  struct Cas {
    std::vector<std::string> mode;
    const char* attendu;  // the command the peer saw before the stop
  } cas[] = {{{"--drip-control", "2"}, nullptr}, {{"--drip-data", "2"}, "CMD RETR"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.mode[0]);
    peer_.reset();
    Demarrer(c.mode);
    WriteFile(Racine() + "/Rivax.DB", std::string(10000, 'd'));
    std::atomic<bool> arret{false};
    LimitesFTP l = Limites();
    l.fenetreMs = 60000;  // only the flag can end it within the test's time
    l.arret = &arret;
    std::thread utilisateur([&] {
      // The user clicks once the transfer is under way.
      for (int i = 0; i < 200 && c.attendu && peer_->Output().find(c.attendu) == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      arret = true;
    });
    const std::string recu = Recuperer(l);
    utilisateur.join();
    EXPECT_NE(recu.find("(erreur 42 : transfert annul\xE9)"), std::string::npos) << recu;
    EXPECT_TRUE(Noms(local_.Path()).empty());
  }
}

TEST(LimitesFTP, TheEnvironmentChangesABoundOnlyWithAPositiveNumber) {
  const LimitesFTP defaut;
  EXPECT_EQ(defaut.vitesseMin, 1024);
  EXPECT_EQ(defaut.fenetreMs, 30000);
  EXPECT_EQ(defaut.delaiTotalMs, 3600 * 1000);
  EXPECT_EQ(defaut.tailleMax, int64_t{1} << 30);
  struct Cas {
    const char* valeur;
    long attendu;
  } cas[] = {{"5000", 5000}, {"0", 30000}, {"-3", 30000}, {"abc", 30000}, {"12abc", 30000}, {"", 30000},
             {"99999999999999999999", 30000}};
  for (const Cas& c : cas) {
    setenv("RIVAX_FTP_FENETRE_MS", c.valeur, 1);
    EXPECT_EQ(LimitesFTP::Courantes().fenetreMs, c.attendu) << c.valeur;
  }
  unsetenv("RIVAX_FTP_FENETRE_MS");
  EXPECT_EQ(LimitesFTP::Courantes().fenetreMs, 30000);
  EXPECT_EQ(LimitesFTP::Courantes().tailleMax, defaut.tailleMax);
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

namespace {

const std::string kInchangee =
    "\r\nLa copie pr\xE9" "c\xE9" "dente sur le serveur, s'il y en a une, reste inchang\xE9" "e.";

// The files of a folder with their contents.
std::map<std::string, std::string> Contenu(const std::string& dossier) {
  std::map<std::string, std::string> fichiers;
  for (const auto& e : std::filesystem::directory_iterator(dossier))
    fichiers[e.path().filename().string()] = ReadFile(e.path().string());
  return fichiers;
}

// Every step of an export that changes or checks the server meets each way a reply goes
// wrong, against one peer told row by row where to fail. The message is checked against what
// the peer's folder holds afterwards: it never says the opposite of what is there, names every
// upload left on the server, and gives the failing step's own reason.
class TransfertFTPPannes : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(Racine());
    std::string error;
    peer_ = LocalPeer::Start("ftp_server.py", {Racine(), kCompte, kMotDePasse, "--control", Controle()}, 15000, &error);
    ASSERT_TRUE(peer_) << error;
    serveur_ = "127.0.0.1:" + std::to_string(peer_->Port());
  }
  std::string Racine() const { return distant_.Path() + "/racine"; }
  std::string Controle() const { return distant_.Path() + "/controle"; }
  // The peer's settings for the next case, replaced whole (a new content starts its counts).
  void Regler(const std::string& reglages) {
    ASSERT_TRUE(WriteFile(Controle() + ".tmp", reglages + "\n"));
    std::filesystem::rename(Controle() + ".tmp", Controle());
  }
  void Vider() {
    for (const auto& e : std::filesystem::directory_iterator(Racine())) std::filesystem::remove_all(e.path());
  }
  static LimitesFTP Limites() {
    LimitesFTP l;
    l.fenetreMs = 3000;
    l.delaiTotalMs = 20000;
    return l;
  }

  TempDir distant_;
  TempDir local_;
  std::unique_ptr<LocalPeer> peer_;
  std::string serveur_;
};

// What the peer's folder holds after a case.
enum class Tient {
  Nouvelle,         // the new copy under its name, nothing else
  Ancienne,         // the former copy, nothing else
  AncienneEtEnvoi,  // the former copy, and the whole upload under the name it was sent to
  EnvoiSeul,        // the whole upload under the name it was sent to, no file of the name
  ResteSeul,        // an earlier export's upload, left under the name it was sent to, alone
};

TEST_F(TransfertFTPPannes, EachStepAndEachLostOrRefusedReplyIsToldAsTheServerHoldsIt) {
  const std::string ancienne = "copie d'hier, plus courte";
  const std::string nouvelle = ChargeBinaire();
  const std::string fichier = local_.File("Rivax.DB");
  ASSERT_TRUE(WriteFile(fichier, nouvelle));
  const std::string debut = "erreur lors de l'enregistrement du fichier " + fichier + " vers /Rivax.DB\r\n";
  const std::string coupee = "(erreur 56 : la connexion avec le serveur a \xE9t\xE9 coup\xE9" "e)";
  const std::string ferme = "(erreur 421 : le serveur a ferm\xE9 la connexion, r\xE9ponse du serveur : \xAB Service "
                            "not available, closing control connection. \xBB)";
  const std::string refuse = "(erreur 550 : fichier introuvable ou acc\xE8s refus\xE9 sur le serveur, r\xE9ponse du "
                             "serveur : \xAB Not allowed by this server. \xBB)";
  const std::string quota = std::to_string(ancienne.size() + nouvelle.size() - 1);
  struct Cas {
    std::string reglages;  // where the peer fails
    Tient tient;
    std::string raison;       // the reason in brackets ("" on success)
    std::string aussi = {};   // a sentence the message holds besides
    const char* reste = nullptr;  // an earlier upload the folder holds before the export
  } cas[] = {
      // The upload (STOR): the former copy never changes, and the upload goes whatever came back.
      // Stored whole, its confirmation lost: the message says nothing of an upload that is gone.
      {"fault STOR after", Tient::Ancienne, coupee},
      // Dropped before storing: "unchanged" holds.
      {"fault STOR before", Tient::Ancienne, coupee},
      // 421: its own reason.
      {"fault STOR 421", Tient::Ancienne, ferme},
      // Refused: the server's refusal as the reason.
      {"fault STOR refuse", Tient::Ancienne, refuse},
      // Stored whole, its confirmation lost, its deletion refused: the upload left is named, not
      // said complete (the program never had the server's word).
      {"fault STOR after\nfault DELE refuse 1 0", Tient::AncienneEtEnvoi, coupee,
       "\r\nLe fichier envoy\xE9 est rest\xE9 sur le serveur sous le nom /"},
      // The size check (SIZE). Answered, the answer lost: the upload goes, "unchanged" holds.
      {"fault SIZE after", Tient::Ancienne, coupee},
      // Dropped before answering: the same.
      {"fault SIZE before", Tient::Ancienne, coupee},
      // 421: said as the server closing, not as a stall (a refused SIZE was passed over).
      {"fault SIZE 421", Tient::Ancienne, ferme},
      // Refused: a server without sizes still takes the export, the byte count standing.
      {"fault SIZE refuse", Tient::Nouvelle, ""},
      // The rename (RNFR): nothing changes on the server whatever it answers.
      {"fault RNFR after", Tient::Ancienne, coupee},
      {"fault RNFR 421", Tient::Ancienne, ferme},
      // The rename over the former copy (RNTO). Done, its reply lost: the new base is in place and
      // the export is done (it was said to leave the former copy unchanged).
      {"fault RNTO after", Tient::Nouvelle, ""},
      // Dropped before renaming: the upload goes, "unchanged" holds.
      {"fault RNTO before", Tient::Ancienne, coupee},
      // 421: its own reason.
      {"fault RNTO 421", Tient::Ancienne, ferme},
      // Refused: taken for a server that will not rename over a file, which the second connection
      // serves.
      {"fault RNTO refuse", Tient::Nouvelle, ""},
      // Done, its reply lost, the server not to be reached again: what may have happened, never
      // "unchanged".
      {"fault RNTO after\nclosed-after-fault", Tient::Nouvelle, coupee,
       "\r\nLa r\xE9ponse du serveur au renommage de la nouvelle copie en /Rivax.DB n'est pas arriv\xE9" "e, et Rivax n'a "
       "pas pu voir ce que le serveur contient : elle a peut-\xEAtre remplac\xE9 la copie pr\xE9" "c\xE9" "dente ; sinon, "
       "celle-ci reste inchang\xE9" "e et la nouvelle, compl\xE8te, est rest\xE9" "e sous le nom /"},
      // A server that will not rename over a file: its second connection refused at the login.
      // The reason is that 421, not the first rename's 553, and the former copy stays.
      {"no-rename-over\nfault PASS 421 2", Tient::Ancienne, ferme},
      // The deletion of the former copy (DELE). Done, its reply lost: the server looked at, and
      // said to have no Rivax.DB as a fact.
      {"no-rename-over\nfault DELE after", Tient::EnvoiSeul, coupee},
      // Dropped before deleting: looked at, the former copy found, "unchanged".
      {"no-rename-over\nfault DELE before", Tient::Ancienne, coupee},
      // 421 to every deletion: its own reason, not the refused rename's 553, and the upload that
      // could not be deleted named.
      {"no-rename-over\nfault DELE 421 1 0", Tient::AncienneEtEnvoi, ferme},
      // Every deletion refused: the same with the refusal.
      {"no-rename-over\nfault DELE refuse 1 0", Tient::AncienneEtEnvoi, refuse},
      // Done, its reply lost, the server not to be reached again: what may have happened.
      {"no-rename-over\nfault DELE after\nclosed-after-fault", Tient::EnvoiSeul, coupee,
       "\r\nLe serveur n'a peut-\xEAtre plus de fichier /Rivax.DB : sa suppression a \xE9t\xE9 demand\xE9" "e sans "
       "r\xE9ponse, et la nouvelle copie, compl\xE8te, y est rest\xE9" "e sous le nom /"},
      // The second rename, the former copy deleted. Done, its reply lost: the new base is in place
      // and the export is done (it was said to have left no Rivax.DB).
      {"no-rename-over\nfault RNTO after 2", Tient::Nouvelle, ""},
      // Dropped before renaming: no Rivax.DB, the upload named.
      {"no-rename-over\nfault RNTO before 2", Tient::EnvoiSeul, coupee},
      // 421: its own reason.
      {"no-rename-over\nfault RNTO 421 2", Tient::EnvoiSeul, ferme},
      // Refused: its own reason.
      {"no-rename-over\nfault RNTO refuse 2", Tient::EnvoiSeul, refuse},
      // Done, its reply lost, the server not to be reached again: what may have happened.
      {"no-rename-over\nfault RNTO after 2\nclosed-after-fault", Tient::Nouvelle, coupee,
       "\r\nLa copie pr\xE9" "c\xE9" "dente de /Rivax.DB a \xE9t\xE9 supprim\xE9" "e, puis la r\xE9ponse du serveur au "
       "renommage de la nouvelle n'est pas arriv\xE9" "e, et Rivax n'a pas pu voir ce que le serveur contient : la "
       "nouvelle copie, compl\xE8te, a peut-\xEAtre pris le nom /Rivax.DB, sinon elle est rest\xE9" "e sous le nom /"},
      // A quota that holds either copy but not both: the reason says why, with the base's size.
      {"quota " + quota, Tient::Ancienne,
       "(erreur 552 : espace insuffisant sur le serveur, r\xE9ponse du serveur : \xAB Quota exceeded. \xBB)",
       "\r\nLe temps du transfert, l'export a besoin sur le serveur de la place de deux copies : la nouvelle (5 ko) y "
       "arrive sous un autre nom avant de remplacer la pr\xE9" "c\xE9" "dente (25 octets)."},
      // The same quota, the server holding only an earlier export's upload: what it holds is
      // said, and the upload that takes the room is named.
      {"quota " + quota, Tient::ResteSeul,
       "(erreur 552 : espace insuffisant sur le serveur, r\xE9ponse du serveur : \xAB Quota exceeded. \xBB)",
       "\r\nLe serveur n'a pas de fichier /Rivax.DB.\r\nL'export a besoin sur le serveur de la place de la nouvelle "
       "copie (5 ko).\r\nLe serveur garde /Rivax.DB.envoi-hier01 (25 octets), une copie envoy\xE9" "e par un export sous un nom "
       "provisoire et qui n'a pas \xE9t\xE9 renomm\xE9" "e : elle prend de la place. Renommez-la en /Rivax.DB, ou "
       "supprimez-la avant de relancer l'export.",
       "Rivax.DB.envoi-hier01"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.reglages);
    Vider();
    ASSERT_TRUE(WriteFile(Racine() + "/" + (c.reste ? c.reste : "Rivax.DB"), ancienne));
    Regler(c.reglages);
    const size_t avant = peer_->Output().size();
    const std::string texte = EnvoyerFichierFTP(fichier, "/Rivax.DB", serveur_, kCompte, kMotDePasse, Limites());
    const std::string journal = peer_->Output().substr(avant);
    if (c.reglages.find("fault") != std::string::npos) {
      EXPECT_NE(journal.find("FAULT "), std::string::npos) << "the peer met no fault\n" << journal;
    }

    // What the folder holds.
    std::map<std::string, std::string> tient = Contenu(Racine());
    std::string envoi;
    for (const auto& [nom, contenu] : tient)
      if (nom.rfind("Rivax.DB.envoi-", 0) == 0) envoi = nom;
    std::map<std::string, std::string> attendu;
    switch (c.tient) {
      case Tient::Nouvelle: attendu = {{"Rivax.DB", nouvelle}}; break;
      case Tient::Ancienne: attendu = {{"Rivax.DB", ancienne}}; break;
      case Tient::AncienneEtEnvoi: attendu = {{"Rivax.DB", ancienne}, {envoi, nouvelle}}; break;
      case Tient::EnvoiSeul: attendu = {{envoi, nouvelle}}; break;
      case Tient::ResteSeul: attendu = {{c.reste, ancienne}}; break;
    }
    EXPECT_EQ(tient.size(), attendu.size()) << journal;
    EXPECT_TRUE(tient == attendu) << "the folder holds something else\n" << journal;

    // What the message says of it.
    if (c.raison.empty()) {
      EXPECT_EQ(texte, "") << journal;
      continue;
    }
    EXPECT_EQ(texte.rfind(debut + c.raison, 0), 0u) << texte << "\n" << journal;
    if (!c.aussi.empty()) {
      EXPECT_NE(texte.find(c.aussi), std::string::npos) << texte;
    }
    if (c.aussi.find("peut-\xEAtre") != std::string::npos) continue;  // the server could not be looked at
    const bool inchangee = texte.find(kInchangee) != std::string::npos;
    const bool plusDeFichier = texte.find("\r\nLe serveur n'a plus de fichier /Rivax.DB : ") != std::string::npos;
    EXPECT_EQ(inchangee, c.tient == Tient::Ancienne || c.tient == Tient::AncienneEtEnvoi) << texte;
    EXPECT_EQ(plusDeFichier, c.tient == Tient::EnvoiSeul) << texte;
    if (envoi.empty()) {
      EXPECT_EQ(texte.find(".envoi-"), std::string::npos) << "names an upload the server does not hold\n" << texte;
    } else {
      EXPECT_NE(texte.find(" /" + envoi), std::string::npos) << "the upload left is not named\n" << texte;
    }
    if (c.tient == Tient::AncienneEtEnvoi && c.aussi.empty()) {
      EXPECT_NE(texte.find("\r\nLa nouvelle copie, compl\xE8te, est rest\xE9" "e sur le serveur sous le nom /" + envoi +
                           " : un prochain export r\xE9ussi la supprimera."),
                std::string::npos)
          << texte;
    }
  }
}

}  // namespace
