// A web view made inside the program's own process (the About box and the tips page make
// one): the browser engine starts and loads a page, however the program's
// own globals are named.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/webview.h>

#include "GuiTest.h"
#include "app/Config.h"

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
