// The main window's chronometer command: each one opens another floating window.
#include <gtest/gtest.h>

#include <vector>

#include <wx/app.h>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "tools/ChronoDlg.h"

namespace {

// A closed wxWidgets window can stay in wxTopLevelWindows until its deferred deletion, so those
// already scheduled for it are left out.
std::vector<CChronoDlg*> Chronos() {
  std::vector<CChronoDlg*> liste;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* c = dynamic_cast<CChronoDlg*>(w); c && !wxTheApp->IsScheduledForDestruction(c)) liste.push_back(c);
  return liste;
}

}  // namespace

TEST(ChronoFenetre, ChaqueCommandeOuvreUnChronometre) {
  mwtest::Session s;
  mwtest::EcrireReglages(s.data.Path(), mwtest::ReglagesParDefaut());
  mwtest::EcrireBase(s.data.Path(), 1);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  EXPECT_TRUE(dlg->ExecuterCommande(IDM_CHRONOMETRE));
  EXPECT_TRUE(dlg->ExecuterCommande(IDM_CHRONOMETRE));
  // Two separate windows must be shown, so a second command that only raised the first one would
  // time out here.
  ASSERT_TRUE(guitest::WaitFor([] {
    const auto l = Chronos();
    return l.size() == 2 && l[0]->IsShown() && l[1]->IsShown();
  }));
  EXPECT_EQ(Chronos()[0]->GetTitle(), "Chrono");
  // Chronos returns a copy, so closing windows cannot disturb the list being walked.
  for (CChronoDlg* c : Chronos()) c->Close();
  EXPECT_TRUE(guitest::WaitFor([] { return Chronos().empty(); }));
}
