// The mouse wheel over the detail panel, showing the welcome text or a contest: the panel
// scrolls and GTK has nothing to complain of (its hidden controls are not moved along).
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <vector>

#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/RivaxIds.h"

namespace {

// Wheel steps at a screen point, through the X server as a real mouse sends them.
void Molette(const wxPoint& ecran, bool versLeBas, int crans) {
  Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  XTestFakeMotionEvent(d, -1, ecran.x, ecran.y, 0);
  for (int i = 0; i < crans; ++i) {
    XTestFakeButtonEvent(d, versLeBas ? 5 : 4, True, 0);
    XTestFakeButtonEvent(d, versLeBas ? 5 : 4, False, 0);
  }
  XFlush(d);
  XCloseDisplay(d);
}

}  // namespace

TEST(MoletteFenetre, TheWheelOverTheDetailPanelScrollsItWithoutGtkComplaints) {
  mwtest::Session s;
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_configListe = "0;0;1;1";  // the smallest window: the panel has more than it shows
  mwtest::EcrireReglages(s.data.Path(), reglages);
  mwtest::EcrireBase(s.data.Path(), 3);
  guitest::CaptureErreurs erreurs;
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
  CPanneauDetail* detail = dlg->Detail();
  wxWindow* texte = detail->FindWindow(IDC_MODE_EMPLOI);
  ASSERT_NE(texte, nullptr);
  auto* zone = dynamic_cast<wxScrolled<wxPanel>*>(texte->GetParent());
  ASSERT_NE(zone, nullptr);
  // The welcome text whole fits the smallest window in the test's font; in a user's larger
  // font it runs below the panel's bottom and the panel scrolls.
  texte->SetFont(texte->GetFont().Scaled(1.6f));

  const struct {
    const char* vue;
    bool contest;
  } cas[] = {{"welcome text", false}, {"a contest", true}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.vue);
    if (c.contest) {
      dlg->Liste()->SelectionnerLigne(0);
      ASSERT_TRUE(guitest::WaitFor([&] { return !detail->ModeEmploiAffiche(); }));
    } else {
      detail->AfficherModeEmploi(true);
    }
    guitest::Pump();
    ASSERT_TRUE(guitest::WaitFor([&] {
      return zone->GetVirtualSize().y > zone->GetClientSize().y;
    })) << "the panel has nothing to scroll at this size";
    const std::string avant = erreurs.Lu();
    const wxRect r = zone->GetScreenRect();
    const wxPoint milieu(r.x + r.width / 2, r.y + r.height / 2);
    // Where each shown control sits in the area's whole height: scrolling moves them all alike.
    auto places = [&] {
      std::vector<wxPoint> p;
      for (wxWindow* w : zone->GetChildren())
        if (w->IsShown()) p.push_back(zone->CalcUnscrolledPosition(w->GetPosition()));
      return p;
    };
    const std::vector<wxPoint> avantDefilement = places();
    Molette(milieu, true, 3);
    EXPECT_TRUE(guitest::WaitFor([&] { return zone->GetViewStart().y > 0; })) << "the wheel did not scroll";
    guitest::Pump();
    EXPECT_EQ(places(), avantDefilement);
    // Back up with the scrollbar's own moves.
    zone->Scroll(0, 0);
    guitest::Pump();
    EXPECT_EQ(places(), avantDefilement);
    const std::string tout = erreurs.Lu();
    EXPECT_EQ(guitest::PlaintesGtk(tout.substr(std::min(avant.size(), tout.size()))), "");
  }
}

// The welcome text read down with the wheel, then a first contest typed in by hand from
// the list's menu: the contest opens at its top, its organiser field in sight, instead
// of at the depth the welcome text was read to.
TEST(MoletteFenetre, AContestShownAfterTheWelcomeTextReadDownOpensAtItsTop) {
  mwtest::Session s;
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_configListe = "0;0;1;1";  // the smallest window
  mwtest::EcrireReglages(s.data.Path(), reglages);
  mwtest::EcrireBase(s.data.Path(), 0);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen() && dlg->m_bDemarre; }, 10000));
  CPanneauDetail* detail = dlg->Detail();
  ASSERT_TRUE(detail->ModeEmploiAffiche());
  wxWindow* texte = detail->FindWindow(IDC_MODE_EMPLOI);
  ASSERT_NE(texte, nullptr);
  auto* zone = dynamic_cast<wxScrolled<wxPanel>*>(texte->GetParent());
  ASSERT_NE(zone, nullptr);
  // A user's larger font: the welcome text runs below the panel's bottom (in the test's font
  // it fits the smallest window whole).
  texte->SetFont(texte->GetFont().Scaled(1.6f));
  detail->AfficherModeEmploi(true);
  ASSERT_TRUE(guitest::WaitFor([&] { return zone->GetVirtualSize().y > zone->GetClientSize().y; }))
      << "the welcome text has nothing to scroll at this size";
  const wxRect r = zone->GetScreenRect();
  Molette(wxPoint(r.x + r.width / 2, r.y + r.height / 2), true, 10);
  ASSERT_TRUE(guitest::WaitFor([&] { return zone->GetViewStart().y > 0; })) << "the wheel did not scroll";

  // The list's menu, its first item ("Nouveau concours simple") chosen with the keys.
  int ouvertures = 0;
  auto choisir = [&](wxMenuEvent& e) {
    e.Skip();
    if (e.GetMenu() && e.GetMenu()->GetParent()) return;
    ++ouvertures;
    dlg->CallAfter([] {
      wxUIActionSimulator sim;
      sim.Char(WXK_DOWN);
      sim.Char(WXK_RETURN);
    });
  };
  dlg->Bind(wxEVT_MENU_OPEN, choisir);
  guitest::Cliquer(dlg->Liste(), {.bouton = wxMOUSE_BTN_RIGHT});
  ASSERT_TRUE(guitest::WaitFor([&] { return !detail->ModeEmploiAffiche() && !detail->EnConsultation(); }))
      << ouvertures << " menu(s) opened";
  dlg->Unbind(wxEVT_MENU_OPEN, choisir);
  guitest::Pump();

  EXPECT_EQ(zone->GetViewStart().y, 0);
  wxWindow* site = detail->FindWindow(IDC_SITE);
  ASSERT_NE(site, nullptr);
  const wxRect champ = site->GetRect();
  EXPECT_GE(champ.y, 0) << "the organiser field is above the area's view";
  EXPECT_LE(champ.GetBottom(), zone->GetClientSize().y);
}
