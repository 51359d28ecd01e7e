// A web view made inside the program's own process (the About box and the tips page make
// one): the browser engine starts and loads a page, however the program's
// own globals are named. The windows get theirs through the web view module, loaded on
// first use: what the page does reaches them through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/webview.h>

#include "GuiTest.h"
#include "app/Config.h"
#include "support/LocalPeer.h"
#include "support/TempDir.h"
#include "ui/VueWeb.h"
#include "ui/WxText.h"

TEST(VueWeb, StartsAndLoadsAPageInTheProgramsProcess) {
  if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) GTEST_SKIP() << "no web view backend";
  g_config.m_uid = 4242;  // the program's options stay its own once the engine has started
  auto* cadre = new wxFrame(nullptr, wxID_ANY, "Page", wxPoint(0, 0), wxSize(320, 200));
  wxWebView* web = wxWebView::New(cadre, wxID_ANY);
  ASSERT_NE(web, nullptr);
  bool charge = false;
  web->Bind(wxEVT_WEBVIEW_LOADED, [&](wxWebViewEvent&) { charge = true; });
  cadre->Show();
  web->SetPage("<html><body><p id='p'>bonjour</p></body></html>", "");
  EXPECT_TRUE(guitest::WaitFor([&] { return charge; }, 20000));
  EXPECT_EQ(g_config.m_uid, 4242);
  cadre->Destroy();
  guitest::Pump();
}

// The module's view: a real web view with the id asked, which reports the page it went to,
// the page loaded, and a page that could not be had, with its address.
TEST(VueWeb, TheModulesViewReportsWhatItsPageDoes) {
  if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) GTEST_SKIP() << "no web view backend";
  testsupport::TempDir pages;
  std::ofstream(pages.File("page.html")) << "<html><body><p>page</p></body></html>";
  std::string raison;
  auto pair = testsupport::LocalPeer::Start("http_files.py", {pages.Path()}, 15000, &raison);
  ASSERT_TRUE(pair) << raison;

  auto* cadre = new wxFrame(nullptr, wxID_ANY, "Page", wxPoint(0, 0), wxSize(320, 200));
  CVueWeb* vue = CreerVueWeb(cadre, 4321, wxString(), wxSize(300, 180));
  ASSERT_NE(vue, nullptr) << "the module beside the program gives a view";
  auto* web = dynamic_cast<wxWebView*>(vue->Fenetre());
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(web->GetId(), 4321);
  EXPECT_EQ(web->GetParent(), cadre);
  std::vector<std::string> navigues, charges, erreurs;
  vue->m_surNavigation = [&](const wxString& a) { navigues.push_back(FromWx(a)); };
  vue->m_surChargement = [&](const wxString& a) { charges.push_back(FromWx(a)); };
  vue->m_surErreur = [&](const wxString& a, bool annule, const wxString&) {
    erreurs.push_back((annule ? "annule " : "") + FromWx(a));
  };
  cadre->Show();

  const std::string adresse = pair->Url("/page.html");
  vue->Charger(wxString::FromUTF8(adresse));
  ASSERT_TRUE(guitest::WaitFor([&] { return !charges.empty() && charges.back() == adresse; }, 20000));
  EXPECT_NE(std::find(navigues.begin(), navigues.end(), adresse), navigues.end());
  EXPECT_TRUE(erreurs.empty()) << erreurs.front();
  EXPECT_NE(pair->Output().find("GET /page.html"), std::string::npos);

  const std::string ferme = "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/";
  vue->Charger(wxString::FromUTF8(ferme));
  ASSERT_TRUE(guitest::WaitFor([&] { return !erreurs.empty(); }, 20000));
  EXPECT_EQ(erreurs.front(), ferme);

  charges.clear();
  vue->AfficherHtml("<html><body><p>texte</p></body></html>");
  EXPECT_TRUE(guitest::WaitFor([&] { return !charges.empty(); }, 20000));
  cadre->Destroy();
  guitest::Pump();
}
