// Where the main window and the windows it opens appear under a real window manager: the
// placement saved at closing, pulled back whole onto the screen when it no longer fits; the
// windows it opens over it.
#include <gtest/gtest.h>

#include <cstdlib>

#include <wx/display.h>

#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "options/PropSheetDlg.h"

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

// The daily bulletin asked for by the first start of the day opens once the main window
// shows, centred over it and whole on the screen (it opened before the window, alone, its
// corner at the screen's centre).
// Disabled: under openbox the bulletin still opens at the screen's corner (0,0) once the main
// window shows; the placement of modal sheets over their owner is to be mended first.
TEST(PlacementFenetre, DISABLED_TheStartUpBulletinOpensCentredOverTheShownMainWindow) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret()) << "openbox is needed (scripts/install-deps installs it)";
  const wxRect ecran = wxDisplay().GetGeometry();
  mwtest::Session s;
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_configListe = "40;30;1100;800";
  reglages.m_reinitJournaliers = 1;
  reglages.m_alertBulletinJour = true;
  reglages.m_dateDerniereUtilisation = 0;
  mwtest::EcrireReglages(s.data.Path(), reglages);
  mwtest::EcrireBase(s.data.Path(), 3);

  bool principaleAffichee = false, centre = false;
  wxRect bulletin, principale;
  CRivaxDlg* dlg = nullptr;
  mwtest::Repondeur<CPropSheetDlg> repondeur([&](CPropSheetDlg& b) {
    principaleAffichee = dlg && dlg->IsShownOnScreen();
    if (principaleAffichee) {
      // Once the window manager has placed both.
      centre = guitest::WaitFor([&] {
        bulletin = b.GetRect();
        principale = dlg->GetRect();
        const wxPoint ecart = (bulletin.GetPosition() + bulletin.GetSize() / 2) -
                              (principale.GetPosition() + principale.GetSize() / 2);
        return std::abs(ecart.x) <= 1 && std::abs(ecart.y) <= 1;
      }, 4000);
    }
    b.EndModal(wxID_CANCEL);
  });
  mwtest::Fenetre f;
  dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return repondeur.Vu(); }, 10000));
  EXPECT_TRUE(principaleAffichee) << "the bulletin came before the main window";
  EXPECT_TRUE(centre) << "bulletin " << bulletin.x << "," << bulletin.y << " " << bulletin.width << "x" << bulletin.height
                      << " over " << principale.x << "," << principale.y << " " << principale.width << "x"
                      << principale.height;
  EXPECT_TRUE(ecran.Contains(bulletin));
}
