/*
 * Checks the screen copy's steps around the capture itself: validating the user's choices, saving
 * the picture, wording the result and mailing the file. Valider returns an empty string when the
 * choices are acceptable and otherwise the message to show. The mail test first saves a tiny
 * picture with Enregistrer, then sends that file to a local SMTP peer and searches the peer's
 * output for the attachment.
 */
#include "net/CopieEcran.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "support/LocalPeer.h"
#include "support/TempDir.h"

namespace {

using namespace copieecran;

TEST(CopieEcran, ValidationTable) {
  const std::string options = "Vous devez cocher au minimum une des deux options !";
  const std::string adresses = "Vous devez saisir des adresses email valides pour le destinataire et l'\xE9metteur !";
  const std::string titre = "Vous devez saisir un titre pour le mail !";
  // The literals are split after \xE9 because a hex escape takes in every hex digit that follows:
  // the c of "ciser" would become part of the character code.
  const std::string fichier = "Vous devez pr\xE9" "ciser le nom du fichier BMP \xE0 cr\xE9" "er !";
  const struct {
    Choix choix;
    std::string attendu;
  } cas[] = {
      {{}, options},
      {{true, "", false, "", "", ""}, fichier},
      {{true, "/tmp/capture.txt", false, "", "", ""}, fichier},
      {{true, "/tmp/Copies/Ecran.BMP", false, "", "", ""}, ""},
      {{true, "capture.bmp.txt", false, "", "", ""}, ""},
      {{false, "", true, "a@b.fr", "c@d.fr", "objet"}, ""},
      {{false, "", true, "a@b.fr;x@y.fr", "c@d.fr", "objet"}, adresses},
      {{false, "", true, "a@bfr", "c@d.fr", "objet"}, adresses},
      {{false, "", true, "a@b.fr", "", "objet"}, adresses},
      {{false, "", true, "a.b.fr", "c@d.fr", "objet"}, adresses},
      {{false, "", true, "a@b.fr", "c@d.fr", ""}, titre},
  };
  // Each row is copied because Valider rewrites the choices it is given, as the lower-cased
  // addresses below show. In the table "capture.bmp.txt" passes while "capture.txt" does not, so
  // the extension need not come last.
  for (auto c : cas) EXPECT_EQ(Valider(c.choix), c.attendu) << c.choix.fichier << " " << c.choix.destinataire;
  Choix choix{true, "/tmp/Copies/Ecran.BMP", true, "A@B.FR", "Moi@Ici.Fr", "o"};
  EXPECT_EQ(Valider(choix), "");
  EXPECT_EQ(choix.fichier, "/tmp/Copies/Ecran.BMP") << "the path stays as typed";
  EXPECT_EQ(choix.destinataire, "a@b.fr");
  EXPECT_EQ(choix.expediteur, "moi@ici.fr");
}

// Two pixels of 4 bytes make a stride of 8, and two rows make the 16 bytes filled here.
ImageEcran Petite() {
  ImageEcran im;
  im.largeur = 2, im.hauteur = 2, im.bitsParPixel = 32, im.stride = 8;
  im.pixels.assign(16, 0x40);
  return im;
}

TEST(CopieEcran, SaveAndResultText) {
  testsupport::TempDir dossier;
  EXPECT_TRUE(Enregistrer(Petite(), dossier.File("Ecran.BMP")));
  EXPECT_TRUE(testsupport::FileExists(dossier.File("Ecran.BMP")));
  EXPECT_FALSE(testsupport::FileExists(dossier.File("ecran.bmp")));
  EXPECT_FALSE(Enregistrer(Petite(), dossier.File("absent/e.bmp")));
  EXPECT_EQ(Resultat(true, false, "/t/e.bmp", false, ""), "le fichier /t/e.bmp a \xE9t\xE9 correctement cr\xE9\xE9\r\n");
  EXPECT_EQ(Resultat(false, false, "/t/e.bmp", false, ""), "le fichier /t/e.bmp n'a pas pu \xEAtre cr\xE9\xE9\r\n");
  EXPECT_EQ(Resultat(true, true, "/tmp/x.bmp", true, "a@b.fr"),
            "la copie d'\xE9" "cran a \xE9t\xE9 envoy\xE9" "e \xE0 a@b.fr\r\n");
}

TEST(CopieEcran, MailRouteSendsThePictureAttached) {
  testsupport::TempDir dossier;
  ASSERT_TRUE(Enregistrer(Petite(), dossier.File("e.bmp")));
  std::string erreur;
  auto peer = testsupport::LocalPeer::Start("smtp_server.py", {}, 15000, &erreur);
  ASSERT_TRUE(peer) << erreur;
  // The file name in the choices is empty because saving is not selected; the picture to attach is
  // passed to Envoyer as a separate path.
  const Choix choix{false, "", true, "a@b.fr", "moi@ici.fr", "ma copie"};
  EXPECT_TRUE(Envoyer("127.0.0.1:" + std::to_string(peer->Port()), choix, dossier.File("e.bmp")));
  std::string sortie;
  // The peer's output can arrive after Envoyer returns, so it is gathered for up to 250 waits of
  // 20 ms, about 5 seconds.
  for (int i = 0; i < 250 && sortie.find("MESSAGE") == std::string::npos; ++i) {
    sortie += peer->Output();
    if (sortie.find("MESSAGE") == std::string::npos) usleep(20000);
  }
  // "filename" in hex, inside the logged content.
  EXPECT_NE(sortie.find("66696c656e616d653d22652e626d7022"), std::string::npos) << sortie;
}

}  // namespace
