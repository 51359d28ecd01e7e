// The options' maker-site account page on the two commonest screens, under a window manager:
// no two shown controls of the page meet and none runs past the page, before a test of the
// account and after one that fills the result box with the longest text it shows (the service
// out of reach). The taller box used to push the rows down after a test, and "réimporter" came
// over the last threshold's label.
//
// The test runs itself once per screen size, as a child process on a private X server with
// openbox; the child opens the options and reports on its error output.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include <wx/textctrl.h>

#include "EcranPrive.h"
#include "GuiTest.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "options/ComptesIds.h"
#include "options/PagesOptions.h"
#include "options/PropSheetDlg.h"
#include "support/LocalPeer.h"
#include "ui/ModalHelper.h"
#include "ui/WxText.h"

namespace {

constexpr const char* kVariableEcran = "RIVAX_PAGE_TIRELUNE_ECRAN";

// What is wrong with the page as it shows: controls over one another, past its edge, or with
// less room than they need (the toolkit then draws them whole, over their neighbours).
std::string Defauts(wxWindow* page) {
  std::string defauts = guitest::Chevauchements(page) + guitest::ControlesEcrases(page);
  const wxRect client(page->ClientToScreen(wxPoint(0, 0)), page->GetClientSize());
  for (wxWindow* w : page->GetChildren())
    if (w->IsShown() && !client.Contains(w->GetScreenRect()))
      defauts += "hors de la page : " + guitest::NomControle(w) + "\n";
  return defauts;
}

// Waits until no control of the page has moved for half a second, as a person would look at
// it (the toolkit may lay the page out again after the program did).
bool DispositionStable(wxWindow* page) {
  const auto places = [page] {
    std::string p;
    for (const guitest::ControleVu& c : guitest::ControlesVus(page))
      p += std::to_string(c.w->GetScreenRect().x) + "," + std::to_string(c.w->GetScreenRect().y) + " " +
           std::to_string(c.w->GetSize().x) + "x" + std::to_string(c.w->GetSize().y) + ";";
    return p;
  };
  std::string avant = places();
  auto depuis = std::chrono::steady_clock::now();
  return guitest::WaitFor([&] {
    const std::string maintenant = places();
    if (maintenant != avant) {
      avant = maintenant;
      depuis = std::chrono::steady_clock::now();
    }
    return std::chrono::steady_clock::now() - depuis >= std::chrono::milliseconds(500);
  });
}

void VerifierSurUnEcran(int largeur, int hauteur) {
  const std::string taille = std::to_string(largeur) + "x" + std::to_string(hauteur);
  const ecranprive::Enfant enfant =
      ecranprive::LancerSurUnEcran(largeur, hauteur, "PageTireluneEcrans.UnEcran", kVariableEcran, taille, 200);
  ASSERT_EQ(enfant.probleme, "");
  EXPECT_TRUE(enfant.reussi) << "on " << taille << ":\n" << enfant.sortie;
}

}  // namespace

TEST(PageTireluneEcrans, NothingOverlapsBeforeOrAfterATestOnALaptopScreen) {
  if (std::getenv(kVariableEcran)) GTEST_SKIP() << "the child's own run";
  VerifierSurUnEcran(1366, 768);
}

TEST(PageTireluneEcrans, NothingOverlapsBeforeOrAfterATestOnAFullHdScreen) {
  if (std::getenv(kVariableEcran)) GTEST_SKIP() << "the child's own run";
  VerifierSurUnEcran(1920, 1080);
}

// The child: the options open on the page, the account tested against a service out of reach
// (the built-in address on a closed port).
TEST(PageTireluneEcrans, UnEcran) {
  const char* ecran = std::getenv(kVariableEcran);
  if (!ecran) GTEST_SKIP() << "run by NothingOverlapsBeforeOrAfterATestOn*Screen on a screen of its own";
  setenv("RIVAX_URL_TL", ("http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/").c_str(), 1);
  CConfig config;
  config.m_loginTL = "joueur";
  config.m_pwdTL = "secret";
  CConcList base;
  CPropSheetDlg dlg(&base, &config, "Options", nullptr, static_cast<int>(PageOptions::CompteTirelune));
  const int rc = guitest::RunModal(dlg, [&] {
    ASSERT_TRUE(guitest::WaitForSteadySize(&dlg));
    wxWindow* test = dlg.FindWindow(IDC_TL_TEST);
    auto* resultat = guitest::Find<wxTextCtrl>(&dlg, IDC_TL_RESULTAT);
    ASSERT_TRUE(test && resultat);
    wxWindow* page = test->GetParent();
    ASSERT_TRUE(DispositionStable(page));
    EXPECT_EQ(Defauts(page), "") << "before a test, on " << ecran;
    guitest::SaveScreenshot(std::string("page-tirelune-") + ecran + "-avant");

    guitest::Cliquer(test);
    ASSERT_TRUE(guitest::WaitFor([&] { return !test->IsEnabled(); }));
    ASSERT_TRUE(guitest::WaitFor([&] { return test->IsEnabled() && resultat->IsShownOnScreen(); }));
    ASSERT_EQ(FromWx(resultat->GetValue()),
              "Impossible de contacter le serveur Tirelune (ou le temps de r\xE9ponse est trop long).");
    ASSERT_TRUE(DispositionStable(page));
    EXPECT_EQ(Defauts(page), "") << "after a test, on " << ecran;
    guitest::SaveScreenshot(std::string("page-tirelune-") + ecran + "-apres");
    guitest::Cliquer(dlg.FindWindow(wxID_CANCEL));
  });
  unsetenv("RIVAX_URL_TL");
  EXPECT_EQ(rc, wxID_CANCEL);
}
