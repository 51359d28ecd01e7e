// The quick form over a real web page: a small HTML form file shown in a browser view in
// a window of its own, a macro handle dragged from the quick form onto the form's first
// field, and the identity's data typed into the fields by the program's own keystroke
// sender (XTest on this test's X server). The fields are read back from the page.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "GuiTest.h"
#include "app/Config.h"
#include "contestwindow/ModeleQuickform.h"
#include "contestwindow/QuickFormDlg.h"
#include "platform/EnvoiTouches.h"
#include "ui/WxText.h"

namespace {

const char* const kPage =
    "<!DOCTYPE html><html><head><meta charset='utf-8'><title>Inscription</title></head>"
    "<body style='margin:0'><form>"
    "<input id='nom' style='position:absolute;left:20px;top:20px;width:220px;height:26px'>"
    "<input id='ville' style='position:absolute;left:20px;top:70px;width:220px;height:26px'>"
    "<input id='email' style='position:absolute;left:20px;top:120px;width:220px;height:26px'>"
    "</form></body></html>";

class PrincipaleFixe : public IPrincipaleQuickform {
 public:
  bool Disponible() override { return true; }
  std::string Titre() override { return "Rivax test"; }
  int32_t NiemeLogin(int n, CDonneesLogin& login) override {
    if (n != 0) return -1;
    login.m_id = 1;
    login.m_login = "elise";
    // Brackets and "+" are macro syntax: they must be typed as they are.
    login.m_nom = "Martin (ain\xE9" "e)";
    login.m_ville = "Saint-\xC9tienne";
    login.m_email = "elise+jeux@exemple.fr";
    return 1;
  }
  std::vector<std::string> InfosSuppl() override { return {}; }
  bool ConcoursSelectionne(CConcours&) override { return false; }
};

std::string Valeur(wxWebView* web, const std::string& id) {
  wxString out;
  const wxString script = "(document.getElementById('" + id + "') || {value: '<absent>'}).value";
  if (!web->RunScript(script, &out)) return "<erreur>";
  return FromWx(out);
}

std::string EcrirePage() {
  const char* scratch = std::getenv("RIVAX_TEST_SCRATCH");
  const std::string chemin = std::string(scratch ? scratch : "/tmp") + "/formulaire.html";
  std::ofstream(chemin) << kPage;
  return chemin;
}

}  // namespace

TEST(QuickformPageWeb, DroppedMacroFillsTheFormFields) {
  if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) GTEST_SKIP() << "no web view backend";
  auto* cadre = new wxFrame(nullptr, wxID_ANY, "Formulaire", wxPoint(0, 0), wxSize(420, 320));
  wxWebView* web = wxWebView::New(cadre, wxID_ANY);
  bool charge = false;
  web->Bind(wxEVT_WEBVIEW_LOADED, [&](wxWebViewEvent&) { charge = true; });
  cadre->Show();
  web->LoadURL(wxFileName::FileNameToURL(wxFileName(wxString::FromUTF8(EcrirePage()))));
  // The view loads a blank page of its own first: the form is there once its field is.
  ASSERT_TRUE(guitest::WaitFor([&] { return charge && cadre->IsShownOnScreen() && Valeur(web, "nom").empty(); }, 20000));

  CConfig config;
  config.m_qfnbseries = 1;
  config.m_quickformTemplates.assign(8, QuickformTemplate());
  config.m_quickformTemplates[0] = {"form", "[[login.nom]]{TAB}[[login.ville]]{TAB}[[login.email]]"};
  config.m_qfcoord = "700;500";
  config.m_qfloginactif = 0;
  auto* q = new CQuickFormDlg(config, std::make_shared<PrincipaleFixe>());
  q->Show();
  ASSERT_TRUE(guitest::WaitFor([&] { return q->IsShownOnScreen(); }));
  wxWindow* poignee = q->FindWindow(CQuickFormDlg::IDC_PREMIERE_POIGNEE);
  ASSERT_NE(poignee, nullptr);

  // The handle is dragged from the quick form and let go over the first field.
  wxUIActionSimulator sim;
  sim.MouseMove(poignee->GetScreenRect().GetPosition() + poignee->GetSize() / 2);
  guitest::Pump();
  sim.MouseDown();
  guitest::Pump();
  sim.MouseMove(web->ClientToScreen(wxPoint(60, 33)));
  guitest::Pump();
  sim.MouseUp();

  const bool rempli = guitest::WaitFor([&] { return Valeur(web, "email") == "elise+jeux@exemple.fr"; }, 15000);
  EXPECT_TRUE(rempli);
  EXPECT_TRUE(rivax::EnvoiTouches().AttendreFin(5000));
  EXPECT_EQ(Valeur(web, "nom"), "Martin (ain\xE9" "e)");
  EXPECT_EQ(Valeur(web, "ville"), "Saint-\xC9tienne");
  EXPECT_EQ(Valeur(web, "email"), "elise+jeux@exemple.fr");
  q->Destroy();
  cadre->Destroy();
  guitest::Pump();
}
