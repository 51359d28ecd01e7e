// The About box: version, support link with its subject encoded, only a web address as its
// page (loaded in a web view), and "Support" opening the support window and giving the
// focus back as it closes.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "ModalHelper.h"
#include "TouchesX11.h"
#include "app/AppTexts.h"
#include "app/Config.h"
#include "support/LocalPeer.h"
#include "support/TempDir.h"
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

// The news page comes in a web view of the program's module, which loads it.
TEST(AboutDlg, AWebAddressIsShownAndLoadedInAWebView) {
  if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) GTEST_SKIP() << "no web view backend";
  testsupport::TempDir pages;
  std::ofstream(pages.File("news.html")) << "<html><body><p>nouvelles</p></body></html>";
  std::string raison;
  auto pair = testsupport::LocalPeer::Start("http_files.py", {pages.Path()}, 15000, &raison);
  ASSERT_TRUE(pair) << raison;
  g_config.m_extref.fill("");
  g_config.m_extref[0] = pair->Url("/news.html");
  CAboutDlg dlg(nullptr);
  EXPECT_EQ(dlg.Page(), g_config.m_extref[0]);
  auto* web = dynamic_cast<wxWebView*>(dlg.FindWindow(IDC_ABOUT_NAVIGATEUR));
  ASSERT_NE(web, nullptr);
  bool demandee = false;
  const int rc = guitest::RunModal(dlg, [&] {
    demandee = guitest::WaitFor([&] { return pair->Output().find("GET /news.html") != std::string::npos; }, 60000);
    EXPECT_TRUE(web->IsShownOnScreen());
    dlg.EndModal(wxID_OK);
  }, 90000);
  EXPECT_EQ(rc, wxID_OK);
  EXPECT_TRUE(demandee);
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

// The support link opens through the desktop's own opener (xdg-open, which ./run installs):
// a stand-in mail program, made the default in this test's private XDG folders, receives
// the address the click sent. xdg-open looks for desktop entries in a list of folders it
// splits at blanks, so the stand-in's entry goes to a folder whose path has none (the
// test's folders have one, as a French user's may), named first in XDG_DATA_DIRS.
TEST(AboutDlg, TheSupportLinkOpensInTheDesktopsMailProgram) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* essais = std::getenv("RIVAX_TEST_SCRATCH");
  ASSERT_TRUE(config && essais) << "run through scripts/with-xvfb";
  const std::string racine = std::filesystem::path(essais).parent_path().string();
  ASSERT_EQ(racine.find(' '), std::string::npos) << racine;
  const std::string dossier = racine + "/sans-blanc";
  const char* systeme = std::getenv("XDG_DATA_DIRS");
  setenv("XDG_DATA_DIRS", (dossier + ":" + (systeme ? systeme : "/usr/local/share:/usr/share")).c_str(), 1);
  const char* data = dossier.c_str();
  const std::string recu = std::string(data) + "/adresse-recue";
  const std::string script = std::string(data) + "/messagerie";
  std::filesystem::create_directories(std::string(data) + "/applications");
  std::filesystem::create_directories(config);
  std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << recu << ".tmp' && mv '" << recu << ".tmp' '"
                        << recu << "'\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  std::ofstream(std::string(data) + "/applications/messagerie-test.desktop")
      << "[Desktop Entry]\nType=Application\nName=Messagerie\nExec=" << script
      << " %u\nMimeType=x-scheme-handler/mailto;\n";
  std::ofstream(std::string(config) + "/mimeapps.list")
      << "[Default Applications]\nx-scheme-handler/mailto=messagerie-test.desktop\n";

  AppTexts().m_titre2 = "Rivax v3.4";
  g_config.m_extref.fill("");
  CAboutDlg dlg(nullptr);
  const auto lue = [&] {
    std::ifstream f(recu);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  const int rc = guitest::RunModal(dlg, [&] {
    wxUIActionSimulator sim;
    sim.MouseMove(guitest::Centre(dlg.Lien()));
    sim.MouseClick();
    guitest::WaitFor([&] { return !lue().empty(); }, 15000);
    dlg.EndModal(wxID_OK);
  }, 30000);
  EXPECT_EQ(rc, wxID_OK);
  EXPECT_EQ(lue(), "mailto:support@rivax.fr?subject=Rivax%20v3.4");
}

// Under a window manager, a keyboard user closes the support window with Escape: the focus
// is back on "Support", and the next Escape closes the box.
TEST(AboutDlg, TheFocusComesBackToSupportWhenTheSupportWindowCloses) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  g_config.m_extref.fill("");
  auto* cadre = new wxFrame(nullptr, wxID_ANY, "cadre", wxPoint(100, 100), wxSize(300, 200));
  cadre->Show();
  int rc = 0;
  {
    CAboutDlg dlg(cadre);
    const auto support = [] {
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* s = dynamic_cast<CSupportDlg*>(w); s && s->IsShownOnScreen()) return s;
      return static_cast<CSupportDlg*>(nullptr);
    };
    bool vu = false, ferme = false;
    guitest::Surveillance surveillance;
    rc = guitest::RunModal(dlg, [&] {
      ASSERT_TRUE(guitest::WaitFor([&] { return dlg.IsActive(); }));
      surveillance.Quand([&] { return support() && support()->IsActive(); }, [&] {
        vu = true;
        guitest::AppuyerX11(XK_Escape);
      });
      guitest::Cliquer(dlg.FindWindow(IDC_ABOUT_SUPPORT));
      ASSERT_TRUE(guitest::WaitFor([&] { return vu && !support() && dlg.IsActive(); }))
          << "support window seen " << vu << ", still shown " << (support() != nullptr) << ", box active "
          << dlg.IsActive();
      EXPECT_TRUE(guitest::WaitFor([&] { return wxWindow::FindFocus() == dlg.FindWindow(IDC_ABOUT_SUPPORT); }))
          << "focus on " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetId() : -1);
      guitest::AppuyerX11(XK_Escape);
      ferme = guitest::WaitFor([&] { return !dlg.IsModal(); });
      EXPECT_TRUE(ferme) << "Escape did not reach the box";
    });
  }
  EXPECT_NE(rc, -1);
  cadre->Destroy();
  guitest::Pump();
}
