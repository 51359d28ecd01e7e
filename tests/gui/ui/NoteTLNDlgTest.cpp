#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "app/Config.h"
#include "ui/NoteTLNDlg.h"
#include "ui/WxText.h"

namespace {

void Cliquer(wxWindow* w) { guitest::Cliquer(w, {.pompe = guitest::Pompe::Aucune}); }

}  // namespace

// A forced reading: Escape, the window's close and the disabled button all leave the
// note open until the delay has passed; then "Fermer" closes it.
TEST(NoteTLNDlg, ForcedReadingCannotBeCutShort) {
  CConfig config;
  // Three seconds: on a loaded machine the window can take more than one to come up, and
  // the keys below must arrive while the reading is still forced.
  CNoteTLNDlg dlg("Nouvelles", &config, 3, nullptr);
  dlg.m_strTexte = "[b]Important[/b][nl]Lisez ceci.";
  bool pilote = false;
  wxTheApp->CallAfter([&] {
    auto* fermer = guitest::Find<wxButton>(&dlg, CNoteTLNDlg::IDC_FERMER);
    auto* vue = guitest::Find<wxCheckBox>(&dlg, CNoteTLNDlg::IDC_MISE_EN_FORME);
    auto* riche = guitest::Find<wxTextCtrl>(&dlg, CNoteTLNDlg::IDC_RICHEDIT);
    auto* brut = guitest::Find<wxTextCtrl>(&dlg, CNoteTLNDlg::IDC_TEXTE_BRUT);
    ASSERT_TRUE(fermer && vue && riche && brut);
    ASSERT_TRUE(guitest::WaitFor([&] { return riche->IsShownOnScreen(); }));
    EXPECT_FALSE(fermer->IsEnabled());
    EXPECT_FALSE(dlg.FermetureAutorisee());

    Cliquer(riche);
    wxUIActionSimulator sim;
    sim.Char(WXK_ESCAPE);
    Cliquer(fermer);  // disabled: nothing
    dlg.Close();      // what the window manager's close button does
    // The click on the check box comes after the keys: once it shows, they were handled.
    Cliquer(vue);
    EXPECT_TRUE(guitest::WaitFor([&] { return brut->IsShownOnScreen(); }));
    EXPECT_TRUE(dlg.IsShown());
    EXPECT_EQ(dlg.m_bMiseEnForme, 0);

    ASSERT_TRUE(guitest::WaitFor([&] { return fermer->IsEnabled(); }, 10000));
    EXPECT_TRUE(dlg.FermetureAutorisee());
    pilote = true;
    Cliquer(fermer);
    if (!guitest::WaitFor([&] { return !dlg.IsShown(); })) dlg.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(dlg.ShowModal(), wxID_CANCEL);
  EXPECT_TRUE(pilote);
  EXPECT_EQ(config.m_notecx, CNoteTLNDlg::kLargeurMin);  // "Fermer" keeps the size for the next note
  EXPECT_EQ(config.m_notecy, CNoteTLNDlg::kHauteurMin);
}

TEST(NoteTLNDlg, EscapeClosesWithoutDelayAndKeepsTheSize) {
  CConfig config;
  config.m_notecx = 500;
  config.m_notecy = 400;
  auto* dlg = new CNoteTLNDlg("Commentaires", &config, 0, nullptr);
  dlg->Show();
  auto* riche = guitest::Find<wxTextCtrl>(dlg, CNoteTLNDlg::IDC_RICHEDIT);
  ASSERT_TRUE(guitest::WaitFor([&] { return riche->IsShownOnScreen(); }));
  EXPECT_TRUE(guitest::Find<wxButton>(dlg, CNoteTLNDlg::IDC_FERMER)->IsEnabled());
  EXPECT_EQ(dlg->GetSize(), wxSize(500, 400));
  dlg->SetSize(450, 350);
  Cliquer(riche);
  wxUIActionSimulator().Char(WXK_ESCAPE);
  EXPECT_TRUE(guitest::WaitFor([&] { return !dlg->IsShown(); }));
  EXPECT_EQ(config.m_notecx, 450);
  EXPECT_EQ(config.m_notecy, 350);
  dlg->Destroy();
}

TEST(NoteTLNDlg, TheWindowsCloseKeepsThePreviousSize) {
  CConfig config;  // no stored size yet: the minimum
  auto* dlg = new CNoteTLNDlg("Infos", &config, -5, nullptr);  // a negative delay is none
  dlg->Show();
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
  EXPECT_EQ(dlg->GetSize(), wxSize(CNoteTLNDlg::kLargeurMin, CNoteTLNDlg::kHauteurMin));
  dlg->SetSize(600, 500);
  // A map notice of the server that arrives after the close marks the window shown again
  // in the toolkit, on a loaded machine: the close is asked again while it says so.
  EXPECT_TRUE(guitest::WaitFor([&] {
    if (dlg->IsShown()) dlg->Close();
    return !dlg->IsShown();
  }));
  EXPECT_EQ(config.m_notecx, 0);
  dlg->Destroy();
}

TEST(NoteTLNDlg, FormattedAndPlainViews) {
  CConfig config;
  auto* dlg = new CNoteTLNDlg("Note", &config, 0, nullptr);
  dlg->m_strTexte = "Un [b]gras[/b] et [u]soulign\xE9[/u][soul][NL] {\\b x}[/bleu] fin";
  dlg->m_bMiseEnForme = 0;
  dlg->Show();
  auto* riche = guitest::Find<wxTextCtrl>(dlg, CNoteTLNDlg::IDC_RICHEDIT);
  auto* brut = guitest::Find<wxTextCtrl>(dlg, CNoteTLNDlg::IDC_TEXTE_BRUT);
  ASSERT_TRUE(guitest::WaitFor([&] { return brut->IsShownOnScreen(); }));
  EXPECT_FALSE(riche->IsShown());
  EXPECT_EQ(dlg->m_strTexteBrut, "Un gras et soulign\xE9-------\r\n[NL] {\\b x} fin");
  EXPECT_EQ(brut->GetValue(), wxString::FromUTF8("Un gras et souligné-------\n[NL] {\\b x} fin"));
  // Every character of the formatted view, braces and all; the hyphens are plain only.
  EXPECT_EQ(riche->GetValue(), wxString::FromUTF8("Un gras et souligné[NL] {\\b x} fin"));

  wxTextAttr attr;
  ASSERT_TRUE(riche->GetStyle(4, attr));  // inside "gras"
  EXPECT_EQ(attr.GetFontWeight(), wxFONTWEIGHT_BOLD);
  ASSERT_TRUE(riche->GetStyle(12, attr));  // inside "souligné"
  EXPECT_TRUE(attr.GetFontUnderlined());
  EXPECT_NE(attr.GetFontWeight(), wxFONTWEIGHT_BOLD);

  Cliquer(guitest::Find<wxCheckBox>(dlg, CNoteTLNDlg::IDC_MISE_EN_FORME));
  EXPECT_TRUE(guitest::WaitFor([&] { return riche->IsShownOnScreen(); }));
  EXPECT_FALSE(brut->IsShown());
  EXPECT_EQ(dlg->m_bMiseEnForme, 1);
  dlg->Destroy();
}
