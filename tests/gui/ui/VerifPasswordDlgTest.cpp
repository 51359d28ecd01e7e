/*
 * Drives the password dialog through a running modal loop and checks both its return code and the
 * text left in m_password. Each modal test passes a callback that types or clicks while the dialog
 * is up, then asserts once the loop has ended. The last test goes further: it writes a protected
 * base to a temporary folder and reads it back, so that the dialog is opened by the database code
 * through the prompt installed with SetPasswordPrompt.
 */
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "ModalHelper.h"
#include "database/ConcList.h"
#include "support/TempDir.h"
#include "ui/MessageBoxes.h"
#include "ui/VerifPasswordDlg.h"
#include "ui/WxText.h"

namespace {

void Click(wxWindow* w) { guitest::Cliquer(w, {.pompe = guitest::Pompe::Aucune}); }

// Simulated keys go to whichever window has the focus, so the focus is set and pumped through
// first. The keys arrive as later events, hence the wait for the whole text. `edit` must really be
// a wxTextCtrl, as the cast is unchecked.
void Taper(wxWindow* edit, const char* texte) {
  edit->SetFocus();
  guitest::Pump();
  wxUIActionSimulator sim;
  sim.Text(texte);
  guitest::WaitFor([&] { return static_cast<wxTextCtrl*>(edit)->GetValue() == texte; });
}

}  // namespace

TEST(VerifPasswordDlg, ShowsAHiddenEditAndValider) {
  CVerifPasswordDlg dlg(nullptr);
  EXPECT_EQ(dlg.GetTitle(), "Mot de passe Rivax");
  auto* edit = guitest::Find<wxTextCtrl>(&dlg, IDC_VERIF_PASSWORD_EDIT);
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->HasFlag(wxTE_PASSWORD));
  auto* valider = guitest::Find<wxButton>(&dlg, wxID_OK);
  ASSERT_NE(valider, nullptr);
  EXPECT_EQ(valider->GetLabelText(), "Valider");
  EXPECT_EQ(dlg.m_password, "");
}

// Shown, the label, the edit and the button each have the room GTK draws them in.
TEST(VerifPasswordDlg, EveryControlIsWhole) {
  CVerifPasswordDlg dlg(nullptr);
  // A start value other than "" makes the test fail if the callback never runs.
  std::string ecrases = "?";
  guitest::RunModal(dlg, [&] {
    ecrases = guitest::ControlesEcrases(&dlg);
    dlg.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(ecrases, "");
}

TEST(VerifPasswordDlg, ValiderGivesTheTypedAnswer) {
  CVerifPasswordDlg dlg(nullptr);
  const int rc = guitest::RunModal(dlg, [&] {
    Taper(dlg.FindWindow(IDC_VERIF_PASSWORD_EDIT), "Secret42");
    Click(dlg.FindWindow(wxID_OK));
  });
  EXPECT_EQ(rc, wxID_OK);
  EXPECT_EQ(dlg.m_password, "Secret42");
}

TEST(VerifPasswordDlg, EnterValidatesAndAccentsComeBackAsCp1252) {
  CVerifPasswordDlg dlg(nullptr);
  const int rc = guitest::RunModal(dlg, [&] {
    auto* edit = guitest::Find<wxTextCtrl>(&dlg, IDC_VERIF_PASSWORD_EDIT);
    edit->ChangeValue(wxString::FromUTF8("\xC3\xA9t\xC3\xA9"));  // "été"
    edit->SetFocus();
    guitest::Pump();
    wxUIActionSimulator().Char(WXK_RETURN);
  });
  EXPECT_EQ(rc, wxID_OK);
  EXPECT_EQ(dlg.m_password, "\xE9t\xE9");
}

TEST(VerifPasswordDlg, EscapeGivesAnEmptyAnswer) {
  CVerifPasswordDlg dlg(nullptr);
  const int rc = guitest::RunModal(dlg, [&] {
    // Text is typed first, so the empty m_password shows that Escape drops it.
    Taper(dlg.FindWindow(IDC_VERIF_PASSWORD_EDIT), "abc");
    wxUIActionSimulator().Char(WXK_ESCAPE);
  });
  EXPECT_EQ(rc, wxID_CANCEL);
  EXPECT_EQ(dlg.m_password, "");
}

// The database asks through the installed prompt: a wrong answer empties the base and
// shows "Mot de passe incorrect !".
TEST(VerifPasswordDlg, ReadingAProtectedBaseAsksThroughTheDialog) {
  testsupport::TempDir d;
  const std::string dossier = d.Programme() + "/";
  CConcList b;
  b.m_bProtege = 1;
  // Stored with a small e-acute (E9) and answered below with "CL\xC9", the capital one: the match
  // has to ignore case, accents included.
  b.m_password = "Cl\xE9";
  CConcours c;
  c.m_source = 3;
  c.m_ident = 1;
  b.AddConcours(c, false);
  ASSERT_TRUE(b.Write(dossier, "Rivax.DB", SVG_TOUT));

  SetPasswordPrompt(&PromptPasswordFenetres());
  msgtest::Oublier();
  for (const char* reponse : {"CL\xC9", "faux"}) {
    SCOPED_TRACE(reponse);
    const bool juste = reponse[0] == 'C';
    if (!juste) msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    bool vu = false;
    // Read blocks while the dialog is up, so the answer is queued beforehand and runs from the
    // dialog's own event loop. If no dialog appears, `vu` stays false and the check after Read
    // reports it.
    wxTheApp->CallAfter([&] {
      CVerifPasswordDlg* dlg = nullptr;
      guitest::WaitFor([&] {
        for (wxWindow* w : wxTopLevelWindows) {
          if ((dlg = dynamic_cast<CVerifPasswordDlg*>(w)) && dlg->IsShownOnScreen()) return true;
        }
        return false;
      });
      if (!dlg) return;
      vu = true;
      guitest::Find<wxTextCtrl>(dlg, IDC_VERIF_PASSWORD_EDIT)->ChangeValue(ToWx(reponse));
      Click(dlg->FindWindow(wxID_OK));
    });
    CConcList lu;
    EXPECT_EQ(lu.Read(dossier, "Rivax.DB", true), juste);
    EXPECT_TRUE(vu);
    EXPECT_EQ(lu.GetNbConcours(), juste ? 1 : 0);
    EXPECT_EQ(msgtest::MessagesVus(), juste ? std::vector<std::string>{}
                                            : std::vector<std::string>{"Mot de passe incorrect !"});
  }
  SetPasswordPrompt(nullptr);
  msgtest::Oublier();
}
