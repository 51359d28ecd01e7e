/*
 * Checks the screen copy dialog: which options are enabled, how its labels fit, what its OK button
 * accepts and how its icon looks. The first tests inspect the dialog without showing it. The
 * others run it modally and drive it from a lambda, with simulated input or by reading screen
 * pixels. What the lambda sees is kept in outer variables and checked once the dialog has closed.
 */
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "ModalHelper.h"
#include "ui/MessageBoxes.h"
#include "ui/ScreenshotDlg.h"

namespace {

void Click(wxWindow* w) { guitest::Cliquer(w, {.pompe = guitest::Pompe::Aucune}); }

// Simulated keys go to whichever window has the focus, so the focus is set and pumped first. The
// wait returns once the whole text is in; a timeout is not reported here and shows up in the
// caller's later checks. The window must be a wxTextCtrl, because the cast is unchecked.
void Taper(wxWindow* edit, const char* texte) {
  edit->SetFocus();
  guitest::Pump();
  wxUIActionSimulator sim;
  sim.Text(texte);
  guitest::WaitFor([&] { return static_cast<wxTextCtrl*>(edit)->GetValue() == texte; });
}

}  // namespace

TEST(ScreenshotDlg, OnlyTheSaveRouteIsOffered) {
  CScreenshotDlg dlg(nullptr);
  EXPECT_EQ(dlg.GetTitle(), wxString::FromUTF8("Copie d'écran"));
  for (int id : {IDC_SCREENSHOT_ENVOYER, IDC_SCREENSHOT_DESTINATAIRE, IDC_SCREENSHOT_EXPEDITEUR, IDC_SCREENSHOT_OBJET})
    EXPECT_FALSE(dlg.FindWindow(id)->IsEnabled()) << id;
  EXPECT_TRUE(dlg.FindWindow(IDC_SCREENSHOT_SAUVER)->IsEnabled());
  EXPECT_EQ(guitest::Find<wxButton>(&dlg, wxID_OK)->GetLabelText(), "Valider");
}

// The check boxes' labels are whole: the fields start after them, whatever the font.
TEST(ScreenshotDlg, TheLabelsEndBeforeTheirFields) {
  CScreenshotDlg dlg(nullptr);
  const int champs = dlg.FindWindow(IDC_SCREENSHOT_DESTINATAIRE)->GetPosition().x;
  EXPECT_EQ(dlg.FindWindow(IDC_SCREENSHOT_FICHIER)->GetPosition().x, champs);
  for (int id : {IDC_SCREENSHOT_SAUVER, IDC_SCREENSHOT_ENVOYER}) {
    wxWindow* libelle = dlg.FindWindow(id);
    // The best size is the width the text needs, so a label that was cut short to fit would still
    // fail.
    EXPECT_LE(libelle->GetPosition().x + libelle->GetBestSize().x, champs) << id;
  }
  wxWindow* annuler = dlg.FindWindow(wxID_CANCEL);
  EXPECT_LE(annuler->GetPosition().x + annuler->GetSize().x, dlg.GetClientSize().x);
}

TEST(ScreenshotDlg, ValiderChecksTheChoicesAndKeepsThePathAsTyped) {
  // The waits below count messages from zero, so those recorded earlier must be dropped first.
  msgtest::Oublier();
  CScreenshotDlg dlg(nullptr);
  bool resteOuvert = false;
  const int rc = guitest::RunModal(dlg, [&] {
    // The reply is set before the click, since the click is what brings up the message box.
    msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    Click(dlg.FindWindow(wxID_OK));
    // Each step waits for its effect before the next click; otherwise the second refusal could be
    // mixed up with the first.
    guitest::WaitFor([] { return msgtest::MessagesVus().size() == 1; });
    Click(dlg.FindWindow(IDC_SCREENSHOT_SAUVER));
    guitest::WaitFor([&] { return guitest::Find<wxCheckBox>(&dlg, IDC_SCREENSHOT_SAUVER)->GetValue(); });
    msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    Click(dlg.FindWindow(wxID_OK));  // checked, no path
    guitest::WaitFor([] { return msgtest::MessagesVus().size() == 2; });
    // Read while the dialog is still running: after the last click it closes, and the refusals
    // could no longer be told from an acceptance.
    resteOuvert = dlg.IsShown();
    Taper(dlg.FindWindow(IDC_SCREENSHOT_FICHIER), "/tmp/Copies/Ecran.BMP");
    Click(dlg.FindWindow(wxID_OK));
  });
  EXPECT_EQ(rc, wxID_OK);
  EXPECT_TRUE(resteOuvert);
  ASSERT_EQ(msgtest::MessagesVus().size(), 2u);
  EXPECT_EQ(msgtest::MessagesVus()[0], "Vous devez cocher au minimum une des deux options !");
  // The literals are split because a hex escape takes in every hex digit after it: the "c" of
  // "ciser" and the "e" of "er" would join \xE9.
  EXPECT_EQ(msgtest::MessagesVus()[1], "Vous devez pr\xE9" "ciser le nom du fichier BMP \xE0 cr\xE9" "er !");
  EXPECT_TRUE(dlg.m_choix.sauver);
  EXPECT_EQ(dlg.m_choix.fichier, "/tmp/Copies/Ecran.BMP");
  msgtest::Oublier();
}

TEST(ScreenshotDlg, ShowsTheScreenCopyIconBesideItsText) {
  CScreenshotDlg dlg(nullptr);
  auto* icone = guitest::Find<wxStaticBitmap>(&dlg, IDC_SCREENSHOT_ICONE);
  ASSERT_NE(icone, nullptr);
  ASSERT_TRUE(icone->GetBitmap().IsOk());
  wxColour centre, coin, fond;
  guitest::RunModal(dlg, [&] {
    guitest::Pump();
    const wxRect r = icone->GetScreenRect();
    // The blue screen of the monitor at the centre; the corner stays the dialog's own.
    guitest::WaitFor([&] {
      // Each try overwrites centre, so if the wait times out the checks at the end report the last
      // colour seen.
      centre = guitest::ScreenPixel({r.x + r.width / 2, r.y + r.height * 2 / 5});
      return centre.Blue() > 150 && centre.Red() < 120;
    });
    coin = guitest::ScreenPixel({r.x, r.y + r.height - 1});
    // Three pixels left of the icon on the same row, so the dialog's own background. An equal
    // corner means the icon lets it show through.
    fond = guitest::ScreenPixel({r.x - 3, r.y + r.height - 1});
    dlg.EndModal(wxID_CANCEL);
  });
  EXPECT_GT(centre.Blue(), 150) << centre.GetAsString().utf8_str();
  EXPECT_LT(centre.Red(), 120) << centre.GetAsString().utf8_str();
  EXPECT_EQ(coin, fond) << coin.GetAsString().utf8_str();
}
