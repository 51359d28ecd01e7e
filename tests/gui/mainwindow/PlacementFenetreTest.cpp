// Where the main window opens under a real window manager: the placement saved at closing,
// pulled back whole onto the screen when it no longer fits.
#include <gtest/gtest.h>

#include <wx/display.h>

#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "MainWindowTestSupport.h"

namespace {

struct CasPlacement {
  const char* sauve;
  wxPoint attendu;  // -1 for "the screen's size less the window's"
};

}  // namespace

TEST(PlacementFenetre, TheSavedPlacementIsRestoredWholeOnScreen) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret()) << "openbox is needed (scripts/install-deps installs it)";
  const wxRect ecran = wxDisplay().GetGeometry();
  const CasPlacement cas[] = {
      {"202;154;900;600", {202, 154}},
      // The window manager's own first choice would be this corner's neighbour.
      {"0;0;900;600", {0, 0}},
      {"350;90;900;600", {350, 90}},
      // Overhanging the bottom-right corner: moved back until whole.
      {"1200;900;900;600", {-1, -1}},
      // Saved on a monitor since removed: the top-left corner of the screen.
      {"99999;99999;900;600", {0, 0}},
  };
  for (const CasPlacement& c : cas) {
    mwtest::Session s;
    CConfig reglages = mwtest::ReglagesParDefaut();
    reglages.m_configListe = c.sauve;
    mwtest::EcrireReglages(s.data.Path(), reglages);
    mwtest::EcrireBase(s.data.Path(), 3);
    mwtest::Fenetre f;
    CRivaxDlg* dlg = f.Ouvrir();
    ASSERT_TRUE(dlg->DemarrageReussi());
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
    const wxSize taille = dlg->GetSize();
    const wxPoint attendu(c.attendu.x < 0 ? ecran.GetRight() + 1 - taille.x : c.attendu.x,
                          c.attendu.y < 0 ? ecran.GetBottom() + 1 - taille.y : c.attendu.y);
    EXPECT_TRUE(guitest::WaitFor([&] { return dlg->GetPosition() == attendu; }, 4000))
        << c.sauve << ": at " << dlg->GetPosition().x << "," << dlg->GetPosition().y;
    // Still there once the window manager is done with it.
    guitest::WaitFor([] { return false; }, 300);
    const wxRect r = dlg->GetRect();
    EXPECT_EQ(r.GetPosition(), attendu) << c.sauve;
    EXPECT_TRUE(ecran.Contains(r)) << c.sauve;
  }
}
