/*
 * Saves a picture of the screen through CopieEcranApres and checks both the file on disk and the
 * message shown to the user. Each test hands a cp1252 path to Copier, which waits for the
 * completion callback and returns what it reported as an Issue. The recorded messages are shared
 * between tests, so they are cleared before each copy and again at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <wx/frame.h>

#include "GuiTest.h"
#include "mainwindow/CopieEcranFenetre.h"
#include "platform/Cp1252.h"
#include "support/TempDir.h"
#include "ui/MessageBoxes.h"

namespace {

uint32_t U32(const std::string& f, size_t pos) {
  // Little-endian: bytes 42 00 00 00 (hex) give 66. The top byte is made unsigned before its
  // shift, since 24 places could overflow a signed int.
  return static_cast<uint8_t>(f[pos]) | static_cast<uint8_t>(f[pos + 1]) << 8 | static_cast<uint8_t>(f[pos + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(f[pos + 3])) << 24;
}

struct Issue {
  // Stays false when the callback did not come in time, so tests assert it before trusting
  // `enregistre`.
  bool fini = false;
  bool enregistre = false;
};

// `chemin`: the file's name as the dialog hands it over (the program's cp1252 text).
Issue Copier(wxFrame* cadre, const std::string& chemin) {
  msgtest::Oublier();
  // The answer is queued before the copy starts, ready for the message box that ends it.
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  copieecran::Choix choix;
  choix.sauver = true;
  choix.fichier = chemin;
  Issue issue;
  CopieEcranApres(cadre, choix, [&issue](bool ok) { issue.fini = true, issue.enregistre = ok; });
  guitest::WaitFor([&] { return issue.fini; }, 15000);
  return issue;
}

TEST(CopieEcranFenetre, SavesThePrimaryScreenAndRestoresTheWindow) {
  testsupport::TempDir dossier;
  auto* cadre = new wxFrame(nullptr, wxID_ANY, "cadre", wxPoint(20, 20), wxSize(200, 150));
  cadre->Show();
  guitest::WaitFor([&] { return cadre->IsShownOnScreen(); });
  const std::string chemin = dossier.File("Ecran.BMP");
  const Issue issue = Copier(cadre, testsupport::NomProgramme(chemin));
  ASSERT_TRUE(issue.fini);
  EXPECT_TRUE(issue.enregistre);
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  EXPECT_EQ(msgtest::MessagesVus()[0],
            "le fichier " + testsupport::NomProgramme(chemin) + " a \xE9t\xE9 correctement cr\xE9\xE9\r\n");
  const std::string f = testsupport::ReadFile(chemin);
  // Guards the header reads below, and demands at least some pixel data after byte 66.
  ASSERT_GT(f.size(), 66u);
  EXPECT_EQ(f.substr(0, 2), "BM");
  // Pixels start after the 14-byte file header, the 40-byte info header and three 4-byte colour
  // masks: 14 + 40 + 12 = 66.
  EXPECT_EQ(U32(f, 10), 66u);
  EXPECT_EQ(static_cast<uint8_t>(f[28]), 32);
  EXPECT_EQ(U32(f, 18), 1600u);
  EXPECT_EQ(U32(f, 22), 1200u);
  EXPECT_FALSE(cadre->IsIconized());
  cadre->Destroy();
  msgtest::Oublier();
}

// The dialog hands over the name typed or chosen as the program's cp1252 text: a folder
// named as a French user names one holds the picture, and the message names it as typed.
TEST(CopieEcranFenetre, AFolderWithAnAccentAndASpaceHoldsThePicture) {
  testsupport::TempDir dossier;
  const std::string dossierFs = dossier.File("Copies d'\xC3\xA9" "cran");
  ASSERT_TRUE(std::filesystem::create_directory(dossierFs));
  // The literal is split because "c" would otherwise be read as another hex digit of the escape.
  // C9 is the cp1252 capital E acute, found on disk as UTF-8 C3 89.
  const std::string chemin = rivax::Utf8ToCp1252(dossierFs) + "/\xC9" "cran.bmp";
  const Issue issue = Copier(nullptr, chemin);
  ASSERT_TRUE(issue.fini);
  EXPECT_TRUE(issue.enregistre);
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  EXPECT_EQ(msgtest::MessagesVus()[0], "le fichier " + chemin + " a \xE9t\xE9 correctement cr\xE9\xE9\r\n");
  EXPECT_EQ(testsupport::ReadFile(dossierFs + "/\xC3\x89" "cran.bmp").substr(0, 2), "BM");
  msgtest::Oublier();
}

TEST(CopieEcranFenetre, AFailedSaveSaysSoAndNamesTheFile) {
  testsupport::TempDir dossier;
  // The folder "absent" is never created, so the file cannot be.
  const std::string chemin = dossier.File("absent/e.bmp");
  const Issue issue = Copier(nullptr, testsupport::NomProgramme(chemin));
  ASSERT_TRUE(issue.fini);
  EXPECT_FALSE(issue.enregistre);
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  EXPECT_EQ(msgtest::MessagesVus()[0],
            "le fichier " + testsupport::NomProgramme(chemin) + " n'a pas pu \xEAtre cr\xE9\xE9\r\n");
  msgtest::Oublier();
}

}  // namespace
