/*
 * Checks the program's message dialog: its icon, link, text wrapping and optional action button,
 * and what each way of leaving it reports. Many tests build a CMessageDlg and read its controls
 * without showing it; those that need clicks, keys or pixels act from inside its modal loop
 * through RunModal. The result code tells OK from Cancel, and GetAction tells whether OK came from
 * the action button. Answers can also be queued so that boxes return without being shown, and that
 * queue is shared by the whole test program.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <wx/button.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "BoiteMessageLue.h"
#include "GuiTest.h"
#include "ModalHelper.h"
#include "app/AppTexts.h"
#include "fakes/RecordingLauncher.h"
#include "mainwindow/Demarrage.h"
#include "ui/HyperLink.h"
#include "ui/MessageBoxes.h"
#include "ui/MessageDlg.h"
#include "ui/WxText.h"

namespace {

// The queued answers and recorded messages outlive a test, so they are cleared on both sides:
// nothing is inherited from an earlier test or left to a later one. The launcher records the
// commands that opening a link would run.
struct MessageDlgTest : testing::Test {
  testsupport::RecordingLauncher launcher;
  void SetUp() override {
    AppTexts().m_titre2 = "Rivax v3.4";
    msgtest::Oublier();
  }
  void TearDown() override {
    msgtest::Oublier();
  }
};

void Click(wxWindow* w) { guitest::Cliquer(w, {.pompe = guitest::Pompe::Aucune}); }

}  // namespace

TEST_F(MessageDlgTest, InformationWithOkOnly) {
  // The arguments are the message, the link's text, its address, the action button's label and the
  // kind, which picks the icon.
  CMessageDlg dlg("Premi\xE8re ligne\nDeuxi\xE8me ligne & suite", "", "http://ignore.fr", "",
                  MSGDLG_INFO);
  EXPECT_EQ(dlg.GetTitle(), "Rivax v3.4");
  auto* action = guitest::Find<wxButton>(&dlg, IDC_MSG_ACTION);
  ASSERT_NE(action, nullptr);
  // Without a label the action button is still created but hidden, whereas an unwanted link or
  // icon is not created at all.
  EXPECT_FALSE(action->IsShown());
  EXPECT_EQ(dlg.FindWindow(IDC_MSG_LIEN), nullptr);  // a link needs its text
  EXPECT_NE(dlg.FindWindow(IDC_MSG_ICONE_INFO), nullptr);
  for (int other : {IDC_MSG_ICONE_ATTENTION, IDC_MSG_ICONE_QUESTION, IDC_MSG_ICONE_ERREUR}) {
    EXPECT_EQ(dlg.FindWindow(other), nullptr) << other;
  }
  auto* texte = guitest::Find<wxStaticText>(&dlg, IDC_MSG_TEXTE);
  ASSERT_NE(texte, nullptr);
  // GetLabelText removes mnemonic markers, so the ampersand survives only if the dialog doubled it
  // in the label.
  EXPECT_EQ(texte->GetLabelText(), wxString::FromUTF8("Première ligne\nDeuxième ligne & suite"));

  bool iconBlue = false;
  const int rc = guitest::RunModal(dlg, [&] {
    // Our drawn icon shows: the centre of the information disc is white "i" or blue.
    wxWindow* icon = dlg.FindWindow(IDC_MSG_ICONE_INFO);
    // The pixel is read while the dialog is on screen, a quarter of the way across at mid-height:
    // inside the disc but left of the central "i".
    const wxRect r = icon->GetScreenRect();
    const wxColour c = guitest::ScreenPixel(wxPoint(r.x + r.width / 4, r.y + r.height / 2));
    iconBlue = c.Blue() > 150 && c.Red() < 100;
    Click(dlg.FindWindow(wxID_OK));
  });
  EXPECT_EQ(rc, wxID_OK);
  EXPECT_FALSE(dlg.GetAction());
  EXPECT_TRUE(iconBlue);
}

TEST_F(MessageDlgTest, ALinkWithoutAnAddressIsNotShown) {
  // The damaged-base message gives the service's help page, unknown until it answered.
  for (const char* url : {"", "  \t"}) {
    // The literal is split after \xE9 because a hexadecimal escape takes in every hex digit that
    // follows, and "e" is one.
    CMessageDlg dlg("La base est endommag\xE9" "e.", "cliquez ici pour plus d'informations ...", url, "",
                    MSGDLG_ERREUR);
    EXPECT_EQ(dlg.FindWindow(IDC_MSG_LIEN), nullptr) << "address \"" << url << "\"";
  }
  CMessageDlg avec("La base est endommag\xE9" "e.", "cliquez ici pour plus d'informations ...",
                   "https://aide.example/base", "", MSGDLG_ERREUR);
  EXPECT_NE(avec.FindWindow(IDC_MSG_LIEN), nullptr);
}

TEST_F(MessageDlgTest, LongMessagesWrapAndKeepTheirAmpersands) {
  std::string texte;
  // Each of the 12 repetitions holds one ampersand, hence the count of 12 expected below.
  for (int i = 0; i < 12; ++i) texte += "Jeux & concours du mois, lots et gagnants ";
  CMessageDlg dlg(texte, "", "", "", MSGDLG_INFO);
  auto* label = guitest::Find<wxStaticText>(&dlg, IDC_MSG_TEXTE);
  const wxString shown = label->GetLabelText();
  EXPECT_GT(shown.Freq('\n'), 2);          // wrapped into lines
  EXPECT_EQ(shown.Freq('&'), 12);          // no "&" taken as a mnemonic
  // The label keeps its fixed size in dialog units, which scale with the font, however long the
  // text is.
  EXPECT_EQ(label->GetSize(), dlg.ConvertDialogToPixels(wxSize(216, 67)));  // cut at the bottom
}

TEST_F(MessageDlgTest, AFrenchQuestionMarkNeverStartsALine) {
  // Questions of every length: wherever the wrap falls, "?" stays on its word's line.
  std::string texte = "Voulez-vous";
  // Each turn adds one word, so the space before the "?" falls at a different place in the line
  // each time.
  for (int mots = 0; mots < 40; ++mots) {
    texte += mots % 3 ? " vraiment" : " archiver";
    CMessageDlg dlg(texte + " ?", "", "", "", MSGDLG_QUESTION);
    const wxString shown = guitest::Find<wxStaticText>(&dlg, IDC_MSG_TEXTE)->GetLabelText();
    // Passing '\0' as the escape character makes wxSplit cut at every line break. Leading blanks
    // are stripped so that a line made of a space and "?" is caught as well.
    for (const wxString& ligne : wxSplit(shown, '\n', '\0'))
      EXPECT_FALSE(ligne.Strip(wxString::leading).StartsWith("?")) << "\"" << shown << "\"";
  }
}

TEST_F(MessageDlgTest, ActionButtonEndsWithOkAndAction) {
  const std::string texte = "Archiver les anciens concours";  // 29 characters
  CMessageDlg dlg("La base est grande.", "", "", texte, MSGDLG_ATTENTION);
  auto* ok = dlg.FindWindow(wxID_OK);
  auto* action = guitest::Find<wxButton>(&dlg, IDC_MSG_ACTION);
  ASSERT_TRUE(action->IsShown());
  EXPECT_EQ(action->GetLabelText(), ToWx(texte));
  // Widened towards the left: its right edge stays where the narrow button's was.
  const int baseWidth = dlg.ConvertDialogToPixels(wxSize(40, 14)).x;
  EXPECT_GE(action->GetSize().x, baseWidth + 95);
  // GetRight is inclusive, hence the - 1: a button starting at x = 100 and 50 wide ends at 149.
  EXPECT_EQ(action->GetRect().GetRight(),
            dlg.ConvertDialogToPixels(wxPoint(169, 0)).x + baseWidth - 1);
  EXPECT_LT(action->GetRect().GetRight(), ok->GetRect().x);
  // The starting "?" differs from the empty string expected at the end, so the test fails if the
  // lambda never runs.
  std::string ecrases = "?";
  const int rc = guitest::RunModal(dlg, [&] {
    ecrases = guitest::ControlesEcrases(&dlg);
    Click(action);
  });
  // The action button gives the same code as OK; only GetAction tells them apart.
  EXPECT_EQ(rc, wxID_OK);
  EXPECT_TRUE(dlg.GetAction());
  EXPECT_EQ(ecrases, "") << "both buttons whole";
}

TEST_F(MessageDlgTest, EscapeAndTheCloseButtonGiveCancel) {
  {
    // Both dialogs have an action button, so a false GetAction shows that leaving by Escape or by
    // closing does not count as choosing it.
    CMessageDlg dlg("Restaurer la sauvegarde ?", "", "", "Restaurer", MSGDLG_QUESTION);
    const int rc = guitest::RunModal(dlg, [&] {
      wxUIActionSimulator sim;
      sim.MouseMove(guitest::Centre(&dlg));  // no window manager: the key goes under the pointer
      guitest::Pump();
      sim.Char(WXK_ESCAPE);
    });
    EXPECT_EQ(rc, wxID_CANCEL);
    EXPECT_FALSE(dlg.GetAction());
  }
  {
    CMessageDlg dlg("Erreur de lecture", "", "", "Restaurer", MSGDLG_ERREUR);
    const int rc = guitest::RunModal(dlg, [&] { dlg.Close(); });  // what the title bar's close does
    EXPECT_EQ(rc, wxID_CANCEL);
    EXPECT_FALSE(dlg.GetAction());
  }
}

TEST_F(MessageDlgTest, LinkOpensItsAddressAndTheDialogStays) {
  CMessageDlg dlg("Voir l'aide.", "cliquez ici pour plus d'informations ...",
                  "https://aide.exemple.fr/base", "", 0);
  for (int id : {IDC_MSG_ICONE_INFO, IDC_MSG_ICONE_ATTENTION, IDC_MSG_ICONE_QUESTION,
                 IDC_MSG_ICONE_ERREUR}) {
    EXPECT_EQ(dlg.FindWindow(id), nullptr);  // kind 0: no icon
  }
  CHyperLink* link = dlg.GetLink();
  ASSERT_NE(link, nullptr);
  bool stillOpen = false;
  const int rc = guitest::RunModal(dlg, [&] {
    wxUIActionSimulator sim;
    const wxRect r = link->GetScreenRect();
    sim.MouseMove(wxPoint(r.x + 5, r.y + r.height / 2));
    sim.MouseClick();
    // The result of the wait is not needed: if no call came, the size check after the dialog
    // reports it.
    guitest::WaitFor([&] { return !launcher.calls.empty(); });
    // Read after the link has acted and before OK is clicked, the only moment that shows the link
    // did not close the dialog.
    stillOpen = dlg.IsModal();
    Click(dlg.FindWindow(wxID_OK));
  });
  EXPECT_EQ(rc, wxID_OK);
  EXPECT_TRUE(stillOpen);
  ASSERT_EQ(launcher.calls.size(), 1u);
  // The address is an argument of its own, so no shell quoting is involved.
  EXPECT_EQ(launcher.calls[0], (std::vector<std::string>{"xdg-open", "https://aide.exemple.fr/base"}));
  EXPECT_TRUE(link->GetVisited());
}

TEST_F(MessageDlgTest, TestsAnswerBoxesWithoutShowingThem) {
  // Each box takes the oldest queued answer: the first gets Action, the second Annuler and the
  // question Oui. CMessageDlg and QuestionRivax draw on the same queue.
  msgtest::ProchaineReponse(msgtest::Reponse::Action);
  msgtest::ProchaineReponse(msgtest::Reponse::Annuler);
  msgtest::ProchaineReponse(msgtest::Reponse::Oui);
  CMessageDlg a("Restaurer ?", "", "", "Restaurer", MSGDLG_QUESTION);
  EXPECT_EQ(a.ShowModal(), wxID_OK);
  EXPECT_TRUE(a.GetAction());
  CMessageDlg b("Encore ?", "", "", "Restaurer", MSGDLG_QUESTION);
  EXPECT_EQ(b.ShowModal(), wxID_CANCEL);
  EXPECT_FALSE(b.GetAction());
  EXPECT_TRUE(QuestionRivax("Voulez-vous sauvegarder les modifications ?"));
  // Messages are recorded in the order the boxes were asked for, even though none was displayed.
  EXPECT_EQ(msgtest::MessagesVus(),
            (std::vector<std::string>{"Restaurer ?", "Encore ?",
                                      "Voulez-vous sauvegarder les modifications ?"}));
}

// A message written as one long line (the start-up's warning about the program's name) is
// broken at its spaces: the box stays whole on its monitor and shows every word.
TEST_F(MessageDlgTest, ALongLineIsBrokenAndTheBoxStaysWholeOnScreen) {
  auto* cadre = new wxFrame(nullptr, wxID_ANY, "Rivax", wxPoint(40, 40), wxSize(500, 300));
  cadre->Show();
  ASSERT_TRUE(guitest::WaitFor([&] { return cadre->IsShownOnScreen(); }));
  const std::string texte = rivax::CDemarrage::AvertissementNomProgramme("rivax-copie-du-bureau");
  // Guards the premise: a short warning would fit on one line and prove nothing about breaking.
  ASSERT_GT(texte.size(), 200u);
  // The reader must exist before MessageRivax, which returns only once the box is closed; what it
  // read is fetched afterwards.
  guitest::BoiteMessageLue boite;
  EXPECT_EQ(MessageRivax(texte, wxOK | wxICON_WARNING, cadre), wxOK);
  ASSERT_TRUE(boite.Vue());
  const wxRect rect = boite.Rect();
  std::string lu = boite.Texte();
  if (!lu.empty()) lu.pop_back();  // the last label's line break
  const wxRect ecran = wxDisplay(wxDisplay::GetFromWindow(cadre)).GetClientArea();
  EXPECT_TRUE(ecran.Contains(rect)) << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
  // The box may take at most three quarters of the usable width, for instance 960 pixels out of
  // 1280.
  EXPECT_LE(rect.width, ecran.width * 3 / 4);
  EXPECT_NE(lu.find('\n'), std::string::npos) << lu;
  // Turning the breaks back into spaces must give the exact message, so each break stands for one
  // space and no word is lost or cut.
  std::replace(lu.begin(), lu.end(), '\n', ' ');
  EXPECT_EQ(lu, texte);
  cadre->Destroy();
}
