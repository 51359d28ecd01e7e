// The About box: version, support link with its subject encoded, only a web address as its
// page, and "Support" opening the support window.
#include <gtest/gtest.h>

#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "ModalHelper.h"
#include "app/AppTexts.h"
#include "app/Config.h"
#include "ui/AboutDlg.h"
#include "ui/HyperLink.h"
#include "ui/SupportDlg.h"
#include "ui/WxText.h"

TEST(AboutDlg, ShowsTheVersionAndTheSupportLinkWithItsSubjectEncoded) {
  AppTexts().m_titre2 = "Rivax v3.4";
  g_config.m_extref.fill("");
  CAboutDlg dlg(nullptr);
  EXPECT_EQ(dlg.GetTitle(), "A propos de ...");
  EXPECT_EQ(dlg.FindWindow(IDC_ABOUT_VERSION)->GetLabel(), "Rivax v3.4");
  EXPECT_EQ(dlg.Lien()->GetURLText(), "mailto:support@rivax.fr?subject=Rivax%20v3.4");
  EXPECT_TRUE(dlg.Lien()->GetUnderline());
  const int rc = guitest::RunModal(dlg, [&] { dlg.EndModal(wxID_OK); });
  EXPECT_EQ(rc, wxID_OK);
}

TEST(AboutDlg, OnlyAWebAddressIsShownAsItsPage) {
  for (const char* adresse : {"", "javascript:alert(1)", "file:///etc/passwd", "mailto:x@y.fr"}) {
    g_config.m_extref.fill("");
    g_config.m_extref[0] = adresse;
    CAboutDlg dlg(nullptr);
    EXPECT_EQ(dlg.Page(), "") << adresse;
    EXPECT_EQ(dlg.FindWindow(IDC_ABOUT_NAVIGATEUR), nullptr) << adresse;
  }
}

TEST(AboutDlg, SupportOpensTheSupportWindowOverTheBox) {
  g_config.m_extref.fill("");
  CAboutDlg dlg(nullptr);
  bool vu = false, proprietaire = false;
  wxString titre;
  guitest::Surveillance surveillance;
  const auto support = [] {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* s = dynamic_cast<CSupportDlg*>(w); s && s->IsShownOnScreen()) return s;
    return static_cast<CSupportDlg*>(nullptr);
  };
  const auto cliquer = [](wxWindow* w) {
    wxUIActionSimulator sim;
    sim.MouseMove(guitest::Centre(w));
    sim.MouseClick();
  };
  const int rc = guitest::RunModal(dlg, [&] {
    surveillance.Quand([&] { return support() != nullptr; }, [&] {
      vu = true;
      proprietaire = support()->GetParent() == &dlg;
      titre = support()->GetTitle();
      cliquer(support()->FindWindow(wxID_CANCEL));
    });
    surveillance.Quand([&] { return vu && !support() && dlg.IsEnabled(); }, [&] { dlg.EndModal(wxID_OK); });
    cliquer(dlg.FindWindow(IDC_ABOUT_SUPPORT));
  });
  EXPECT_EQ(rc, wxID_OK);
  EXPECT_TRUE(vu);
  EXPECT_TRUE(proprietaire);
  EXPECT_EQ(titre, "Support Rivax");
}
