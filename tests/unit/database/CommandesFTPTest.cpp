/*
 * Runs the FTP export and import commands against a local server process, then checks the files on
 * both sides, the texts shown and the base in memory. Each fixture test has two temporary folders,
 * one holding the root the peer serves and one standing as the folder of the bases. The commands
 * come from Ops(), built over the global configuration and a scripted fake user. Answers, cancels
 * and typed values go into the fake before a command runs, and what was shown is read from it
 * afterwards. A last kind of test, outside the fixture, covers leftover downloads and needs no
 * server.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AppTexts.h"
#include "app/Config.h"
#include "database/CommandesFTP.h"
#include "database/ConcList.h"
#include "database/Sauvegarde.h"
#include "database/SauvegardeBase.h"
#include "fakes/DemandesUtilisateurFake.h"
#include "support/LocalPeer.h"
#include "support/TempDir.h"

using namespace testsupport;

namespace {

// Callers pass `dossier` with its trailing slash. The function returns void because ASSERT_TRUE
// needs it; a failed write leaves only this helper, and the calling test goes on.
void EcrireBase(const std::string& dossier, const std::string& nom, int nb) {
  CConcList b;
  b.m_nomFichier = nom;
  // Idents run from 1 to nb under the same source, so the records stay distinct and the import
  // question can be checked against nb.
  for (int i = 1; i <= nb; ++i) {
    CConcours c;
    c.m_source = 16;
    c.m_ident = i;
    c.m_site = "Site";
    c.m_lots = "un voyage";
    b.AddConcours(c, false);
  }
  ASSERT_TRUE(b.Write(dossier, nom, SVG_TOUT));
}

// Subfolders are neither counted nor entered, so a leftover is seen only directly in `dossier`.
int FichiersDans(const std::string& dossier) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dossier)) n += e.is_regular_file() ? 1 : 0;
  return n;
}

class CommandesFTP : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root must exist before the peer starts, since its path is one of the server's arguments.
    std::filesystem::create_directory(Racine());
    std::string error;
    peer_ = LocalPeer::Start("ftp_server.py", {Racine(), "compte", "motdepasse"}, 15000, &error);
    // A fatal failure in SetUp keeps the test body from running, and the return here keeps
    // peer_->Port() below from being called on a null pointer.
    ASSERT_TRUE(peer_) << error;
    // The slash at the end matters: the tests append file names straight to m_repSvg.
    g_config.m_repSvg = local_.Path() + "/";
    // The port is asked of the running peer, so this line has to follow the start.
    g_config.m_serverFTP = "127.0.0.1:" + std::to_string(peer_->Port());
    g_config.m_loginFTP = "compte";
    g_config.m_pwdFTP = "motdepasse";
    g_config.m_folderFTP = "/";
    base_.m_nomFichier = "Rivax.DB";
    base_.m_repertoire = g_config.m_repSvg;
  }
  std::string Racine() const { return distant_.Path() + "/racine"; }
  // A test may change g_config or demandes_ between two calls: each call builds a new command
  // object from their current state.
  CCommandesFTP Ops() { return CCommandesFTP(g_config, demandes_); }

  // Members are destroyed in reverse order, so peer_ goes before the folder it serves.
  TempDir distant_;
  TempDir local_;
  std::unique_ptr<LocalPeer> peer_;
  CConcList base_;
  DemandesUtilisateurFake demandes_;
};

TEST_F(CommandesFTP, ExportSendsTheFileAsSaved) {
  EcrireBase(g_config.m_repSvg, "Rivax.DB", 3);
  EXPECT_TRUE(Ops().OnExporterBaseFTP());
  EXPECT_EQ(ReadFile(Racine() + "/Rivax.DB"), ReadFile(g_config.m_repSvg + "Rivax.DB"));
  EXPECT_EQ(demandes_.nbComptesFTP, 0) << "a stored password asks nothing";
  // Behind the wait window, on a worker: the window keeps painting and offers "Annuler".
  EXPECT_EQ(demandes_.attentesReseau,
            (std::vector<std::string>{"  Export de la base Rivax sur " + g_config.m_serverFTP + " ..."}));
  ASSERT_EQ(demandes_.vus.size(), 1u);
  EXPECT_EQ(demandes_.vus[0].titre, AppTexts().m_titre2 + " - export FTP");
  // Expected texts are single-byte cp1252: \xE9 is an e with an acute accent.
  EXPECT_EQ(demandes_.vus[0].texte, "Export termin\xE9 avec succ\xE8s");
}

TEST_F(CommandesFTP, WithoutAStoredPasswordTheDialogAsksEachTime) {
  EcrireBase(g_config.m_repSvg, "ArcRivax.DB", 2);
  std::filesystem::create_directory(Racine() + "/svg");
  // An empty stored password is what makes the command open the account dialog; the fake then
  // supplies the password and folder set below.
  g_config.m_pwdFTP.clear();
  demandes_.motDePasseSaisi = "motdepasse";
  demandes_.dossierSaisi = "/svg/";
  EXPECT_TRUE(Ops().OnExporterArchiveFTP());
  EXPECT_TRUE(FileExists(Racine() + "/svg/ArcRivax.DB"));
  EXPECT_EQ(g_config.m_folderFTP, "/svg/") << "the typed folder is kept";
  EXPECT_TRUE(g_config.m_pwdFTP.empty()) << "the typed password is not";

  // m_pwdFTP is still empty, so the dialog opens again, and this time it is cancelled. That makes
  // two account questions in all.
  demandes_.compteConfirme = false;
  demandes_.vus.clear();
  EXPECT_FALSE(Ops().OnExporterArchiveFTP());
  EXPECT_EQ(demandes_.nbComptesFTP, 2);
  EXPECT_TRUE(demandes_.vus.empty()) << "cancelling the dialog ends the command silently";
}

TEST_F(CommandesFTP, AFailedExportShowsTheTransferText) {
  EcrireBase(g_config.m_repSvg, "Rivax.DB", 3);
  // A wrong password is still a stored one: no dialog opens and the server itself refuses the
  // login with reply 530.
  g_config.m_pwdFTP = "faux";
  EXPECT_FALSE(Ops().OnExporterBaseFTP());
  ASSERT_EQ(demandes_.vus.size(), 1u);
  EXPECT_EQ(demandes_.vus[0].texte,
            "Rivax n'a pas pu exporter la base :\r\n\r\nerreur dans l'ouverture de la connexion FTP, v\xE9rifiez les "
            "informations d'acc\xE8s vers votre compte FTP !\r\n(erreur 530 : compte ou mot de passe refus\xE9 par le "
            "serveur, r\xE9ponse du serveur : \xAB Authentication failed. \xBB)");
  EXPECT_EQ(demandes_.vus[0].icone, static_cast<int>(IconeMessage::Attention));
}

// "Annuler" in the wait window before anything changed on the server: nothing changes on
// either side and no download stays in the folder of the bases. The imports stop quietly; the
// export says the server keeps its former copy.
TEST_F(CommandesFTP, ACancelledTransferChangesNothingAndTheExportSaysSo) {
  // The local base, the server's base and its archive hold 3, 12 and 5 records, so a copy made in
  // either direction would change the bytes or the counts checked below.
  EcrireBase(g_config.m_repSvg, "Rivax.DB", 3);
  EcrireBase(Racine() + "/", "Rivax.DB", 12);
  EcrireBase(Racine() + "/", "ArcRivax.DB", 5);
  const std::string distant = ReadFile(Racine() + "/Rivax.DB");
  base_.AddConcours(CConcours(), false);
  // One cancel for each of the three commands that follow.
  demandes_.annulationsReseau = {true, true, true};
  // Yes is ready for both imports, so if one got as far as its question it would replace the
  // content and the checks would fail.
  demandes_.reponsesQuestions = {true, true};
  EXPECT_FALSE(Ops().OnExporterBaseFTP());
  EXPECT_FALSE(Ops().OnImporterBaseFTP(base_));
  EXPECT_FALSE(Ops().OnImporterArchiveFTP());
  EXPECT_EQ(demandes_.attentesReseau.size(), 3u);
  // Three commands ran but a single text is expected, the export's. The literals are cut after
  // some \xE9 because a hex escape swallows every hex digit behind it: \xE9c would be read as one
  // number.
  EXPECT_EQ(demandes_.Textes(),
            std::vector<std::string>{"Rivax n'a pas pu exporter la base :\r\n\r\nerreur lors de l'enregistrement du "
                                     "fichier " + g_config.m_repSvg + "Rivax.DB vers /Rivax.DB\r\n(erreur 42 : transfert "
                                     "annul\xE9)\r\nLa copie pr\xE9" "c\xE9" "dente sur le serveur, s'il y en a une, reste "
                                     "inchang\xE9" "e."});
  EXPECT_EQ(ReadFile(Racine() + "/Rivax.DB"), distant);
  // Still the one record added above, not the 12 of the server.
  EXPECT_EQ(base_.GetNbConcours(), 1);
  EXPECT_EQ(FichiersDans(g_config.m_repSvg), 1) << "only the base";
  EXPECT_EQ(FichiersDans(Racine()), 2);
}

// A server that will not rename over a file: once its former copy is being deleted the export
// no longer stops. "Annuler" clicked at that moment changes nothing: the server ends with the
// new base under its own name, the wait window said it was finishing, and the message says the
// cancel came too late.
TEST_F(CommandesFTP, AnnulerOnceTheFormerCopyIsBeingDeletedIsTooLate) {
  // The peer of SetUp accepts a rename over a file, so it is replaced by one that refuses. The new
  // peer has its own port, and m_serverFTP must be rebuilt from it.
  peer_.reset();
  std::string error;
  peer_ = LocalPeer::Start("ftp_server.py", {Racine(), "compte", "motdepasse", "--no-rename-over"}, 15000, &error);
  ASSERT_TRUE(peer_) << error;
  g_config.m_serverFTP = "127.0.0.1:" + std::to_string(peer_->Port());
  for (const char* nom : {"Rivax.DB", "ArcRivax.DB"}) {
    SCOPED_TRACE(nom);
    EcrireBase(g_config.m_repSvg, nom, 3);
    // A former copy has to exist under each name; without one the server would have nothing to
    // delete before the rename.
    WriteFile(Racine() + "/" + nom, "copie d'hier");
  }
  demandes_.annulerSansRetour = true;
  EXPECT_TRUE(Ops().OnExporterBaseFTP());
  EXPECT_TRUE(Ops().OnExporterArchiveFTP());
  EXPECT_EQ(ReadFile(Racine() + "/Rivax.DB"), ReadFile(g_config.m_repSvg + "Rivax.DB"));
  EXPECT_EQ(ReadFile(Racine() + "/ArcRivax.DB"), ReadFile(g_config.m_repSvg + "ArcRivax.DB"));
  EXPECT_EQ(FichiersDans(Racine()), 2) << "no upload left under another name";
  const std::string serveur = g_config.m_serverFTP;
  EXPECT_EQ(demandes_.attentesSansAnnulation,
            (std::vector<std::string>{"  Fin de l'export de la base Rivax sur " + serveur + " ...",
                                      "  Fin de l'export de l'archive Rivax sur " + serveur + " ..."}));
  const std::string reussite = "Export termin\xE9 avec succ\xE8s\r\n\r\nAnnulation trop tardive : le serveur a d\xE9j\xE0 "
                               "la nouvelle copie de /";
  // Both exports return true and report success; the late cancel only adds a paragraph to the
  // message.
  EXPECT_EQ(demandes_.Textes(), (std::vector<std::string>{reussite + "Rivax.DB.", reussite + "ArcRivax.DB."}));
}

// What a killed import left beside the bases goes at the next start; other files stay.
TEST(NettoyageFTP, RemovesOnlyTheLeftoversOfAnImport) {
  // The two names to delete carry one or two parts of six characters after the prefix: abc123, or
  // Zx81aB then q9W2e1. The near misses differ in length: "notes" has five characters and "txt"
  // three.
  TempDir dossier;
  struct Cas {
    const char* nom;
    bool efface;
  } cas[] = {
      {"RivaxFTP.abc123", true},         // a download
      {"RivaxFTP.Zx81aB.q9W2e1", true},  // the file it was receiving
      {"RivaxFTP.notes", false},         // not ours
      {"RivaxFTP.abc123.txt", false},
      {"Rivax.DB", false},
      {"ArcRivax.DB", false},
  };
  // All the files are created before the single cleaning call, so the names to keep sit beside
  // those to delete.
  for (const Cas& c : cas) WriteFile(dossier.File(c.nom), "x");
  CCommandesFTP::NettoyerTemporaires(dossier.Path() + "/");
  for (const Cas& c : cas) EXPECT_EQ(FileExists(dossier.File(c.nom)), !c.efface) << c.nom;
}

TEST_F(CommandesFTP, ImportReplacesTheBaseContentOnYesAndKeepsItsFolder) {
  EcrireBase(Racine() + "/", "Rivax.DB", 12);
  base_.AddConcours(CConcours(), false);
  // Source 16, ident 3 is also one of the 12 records EcrireBase put on the server, so the launched
  // mark can be checked against the imported content.
  base_.AddLance({16, 3});
  // The first import is answered no, the second yes.
  demandes_.reponsesQuestions = {false, true};
  EXPECT_FALSE(Ops().OnImporterBaseFTP(base_));
  EXPECT_EQ(base_.GetNbConcours(), 1);
  EXPECT_EQ(FichiersDans(g_config.m_repSvg), 0) << "the download is deleted";

  // The first download was deleted with the refusal, so this call fetches the file again.
  EXPECT_TRUE(Ops().OnImporterBaseFTP(base_));
  EXPECT_EQ(base_.GetNbConcours(), 12);
  EXPECT_EQ(base_.m_nomFichier, "Rivax.DB");
  EXPECT_EQ(base_.m_repertoire, g_config.m_repSvg);
  EXPECT_TRUE(base_.EstLance({16, 3})) << "the launched set stays";
  EXPECT_EQ(FichiersDans(g_config.m_repSvg), 0);
  char attendu[300];
  // The size is in units of 1024 bytes with one decimal: 1536 bytes would read 1.5 ko. The current
  // base counts 1 because the refused import left it alone.
  std::snprintf(attendu, sizeof attendu,
                "Rivax a import\xE9 une base avec succ\xE8s :\n    taille : %.1f ko\n    12 concours (base actuelle : 1)"
                "\n\nSouhaitez-vous que Rivax remplace la base actuelle par ce fichier ?",
                static_cast<double>(rivax::TailleFichier(Racine() + "/Rivax.DB")) / 1024.0);
  EXPECT_EQ(demandes_.vus[1].texte, attendu);
  EXPECT_EQ(demandes_.vus[1].titre, AppTexts().m_titre2 + " - import FTP");
  // Two imports ran but one series of calls is recorded: the refused one touches nothing on
  // screen. The order is checked too.
  EXPECT_EQ(demandes_.appels, (std::vector<std::string>{"SetNbNew -1", "QuitterTriIntelligent", "RemplirListe"}));
}

TEST_F(CommandesFTP, ImportOfAMissingOrDamagedFileLeavesTheBase) {
  base_.AddConcours(CConcours(), false);
  // Nothing was put on the server, so the download itself fails.
  EXPECT_FALSE(Ops().OnImporterBaseFTP(base_));
  ASSERT_EQ(demandes_.vus.size(), 1u);
  // The local name is the base's own, not the download's temporary file.
  EXPECT_EQ(demandes_.vus[0].texte.rfind("Rivax n'a pas pu importer la base :\r\n\r\nimpossible de trouver le fichier "
                                         "/Rivax.DB ou impossible de le sauvegarder sous le nom " +
                                             g_config.m_repSvg + "Rivax.DB\r\n(erreur 550 : ",
                                         0),
            0u)
      << demandes_.vus[0].texte;

  // The length 10 is given because of the zero bytes: built from the bare literal, the string
  // would stop after its first byte.
  WriteFile(Racine() + "/Rivax.DB", std::string("\x18\0\0\0abcdef", 10));
  demandes_.vus.clear();
  EXPECT_FALSE(Ops().OnImporterBaseFTP(base_));
  ASSERT_EQ(demandes_.vus.size(), 1u);
  // The file arrives but cannot be read as a base, so the error takes the place of the question
  // and no answer is needed.
  EXPECT_EQ(demandes_.vus[0].texte,
            "Rivax n'a pas pu importer la base :\r\n\r\nle fichier re\xE7u n'est pas une base Rivax lisible");
  EXPECT_EQ(base_.GetNbConcours(), 1);
  EXPECT_EQ(FichiersDans(g_config.m_repSvg), 0);
}

TEST_F(CommandesFTP, ArchiveImportCreatesTheArchiveWhenThereIsNone) {
  EcrireBase(Racine() + "/", "ArcRivax.DB", 4);
  demandes_.reponsesQuestions = {true};
  EXPECT_TRUE(Ops().OnImporterArchiveFTP());
  // The local folder has no archive yet, which the question shows as 0 records.
  EXPECT_NE(demandes_.vus[0].texte.find("    4 concours (archive actuelle : 0)\n"), std::string::npos)
      << demandes_.vus[0].texte;
  // The archive is installed byte for byte as received, and the count of one file shows that no
  // temporary copy stayed.
  EXPECT_EQ(ReadFile(g_config.m_repSvg + "ArcRivax.DB"), ReadFile(Racine() + "/ArcRivax.DB"));
  EXPECT_EQ(FichiersDans(g_config.m_repSvg), 1);

  demandes_.reponsesQuestions = {false};
  EcrireBase(Racine() + "/", "ArcRivax.DB", 6);
  EXPECT_FALSE(Ops().OnImporterArchiveFTP());
  // `vus` was not cleared, so index 1 is the question of the second import. It counts 4 records in
  // the archive installed by the first.
  EXPECT_NE(demandes_.vus[1].texte.find("    6 concours (archive actuelle : 4)\n"), std::string::npos);
  // The archive import takes no base in memory, so the proof that the refusal kept the old archive
  // is read back from disk.
  CConcList archive;
  EXPECT_EQ(LireBase(archive, g_config.m_repSvg, "ArcRivax.DB", false), LectureBase::Ok);
  EXPECT_EQ(archive.GetNbConcours(), 4);
}

}  // namespace
