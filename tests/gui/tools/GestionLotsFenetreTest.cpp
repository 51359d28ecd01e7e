// The prize manager through the main window: the prizes button and "Nouveau lot pour ce
// concours".
#include <gtest/gtest.h>

#include <functional>

#include <wx/app.h>
#include <wx/textentry.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "database/ConcList.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/RivaxIds.h"
#include "tools/GestionLotsDlg.h"
#include "ui/ModalHelper.h"

namespace {

using guitest::Cliquer;

// The main window's prizes button and "Nouveau lot pour ce concours" open the manager on
// the current base; the latter creates the shown contest's prize as the window opens.
TEST(GestionLotsFenetre, BoutonEtNouveauLotDuConcours) {
  mwtest::Session session;
  mwtest::EcrireReglages(session.data.Path(), mwtest::ReglagesParDefaut());
  mwtest::EcrireBase(session.data.Path(), 1);
  mwtest::Fenetre fenetre;
  CRivaxDlg* dlg = fenetre.Ouvrir();
  ASSERT_TRUE(dlg && dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->Liste()->GetItemCount() == 1; }));
  // Runs `declencher`; `act` drives the manager once it shows, then closes it.
  auto executer = [&](const std::function<void()>& declencher, const std::function<void(CGestionLotsDlg&)>& act) {
    bool vu = false;
    // A manager left open ends after a bound, so a failure never hangs the run.
    wxTimer garde;
    garde.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* g = dynamic_cast<CGestionLotsDlg*>(w); g && g->IsModal()) g->EndModal(-1);
    });
    garde.StartOnce(20000);
    wxTheApp->CallAfter([&] {
      CGestionLotsDlg* g = nullptr;
      if (!guitest::WaitFor([&] {
            for (wxWindow* w : wxTopLevelWindows)
              if ((g = dynamic_cast<CGestionLotsDlg*>(w)) && g->IsShownOnScreen()) return true;
            return false;
          }))
        return;
      vu = true;
      act(*g);
      if (g->IsModal()) Cliquer(g->FindWindow(IDC_LOTS_FERMER));
    });
    declencher();
    return vu;
  };
  const int nbAvant = g_pConcList->GetNbLots();
  // The button's click as the toolkit sends it; the manager runs inside the handler.
  auto cliquerLots = [&] {
    wxCommandEvent clic(wxEVT_BUTTON, IDC_LOTS);
    clic.SetEventObject(dlg->FindWindow(IDC_LOTS));
    dlg->FindWindow(IDC_LOTS)->ProcessWindowEvent(clic);
  };
  EXPECT_TRUE(executer(cliquerLots, [&](CGestionLotsDlg& g) {
    EXPECT_EQ(g.Modele().Lignes().size(), static_cast<size_t>(nbAvant));
  }));
  EXPECT_EQ(g_pConcList->GetNbLots(), nbAvant);

  dlg->Liste()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  auto* site = dynamic_cast<wxTextEntry*>(dlg->FindWindow(IDC_SITE));
  ASSERT_TRUE(site);
  ASSERT_TRUE(guitest::WaitFor([&] { return site->GetValue() == "site 1"; }));
  EXPECT_TRUE(executer([&] { EXPECT_TRUE(dlg->ExecuterCommande(IDM_NOUVEAU_LOT)); }, [&](CGestionLotsDlg& g) {
    ASSERT_TRUE(guitest::WaitFor([&] { return g.IdLotCourant() > 0; }));
    // The description field holds two lines of its text whole, inside its frame.
    wxWindow* description = g.FindWindow(IDC_LOTS_DESCRIPTION);
    ASSERT_NE(description, nullptr);
    const int ligne = description->GetTextExtent("Ag").y;
    EXPECT_GE(description->GetClientSize().y, 2 * ligne + 8)
        << "size " << description->GetSize().y << " client " << description->GetClientSize().y << " best "
        << description->GetBestSize().y << " line " << ligne;
  }));
  ASSERT_EQ(g_pConcList->GetNbLots(), nbAvant + 1);
  const CLot lot = g_pConcList->GetLot(nbAvant);
  EXPECT_EQ(lot.m_site, "site 1");
  EXPECT_EQ(lot.m_typeConc, LOT_INTERNET);
  EXPECT_EQ(lot.m_categorie, "DIV");
}

}  // namespace
