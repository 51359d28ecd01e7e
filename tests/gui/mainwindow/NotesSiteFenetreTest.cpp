// The site-notes buttons of the main window's detail panel: the notes dialog opens on the
// site shown, counts its contests, and "Valider" stores the notes in the site's record
// (made when missing) and swaps the two buttons.
#include <gtest/gtest.h>

#include <wx/textctrl.h>
#include <wx/textentry.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "database/ConcList.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/RivaxDlg.h"
#include "ui/InfoSiteDlg.h"
#include "ui/ModalHelper.h"
#include "ui/WxText.h"

namespace {

// Finds the shown notes dialog among the top-level windows, or null when there is none. The test
// calls it from the timer to know the dialog has opened, and again afterwards to know it has
// closed.
CInfoSiteDlg* NotesOuvertes() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<CInfoSiteDlg*>(w); d && d->IsShownOnScreen()) return d;
  return nullptr;
}

}  // namespace

TEST(NotesSiteFenetre, TheNotesButtonEditsTheShownSitesNotes) {
  mwtest::Session s;
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_recapDroite = false;
  mwtest::EcrireReglages(s.data.Path(), reglages);
  mwtest::EcrireBase(s.data.Path(), 3);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen() && dlg->Liste()->GetItemCount() == 3; }));
  ASSERT_TRUE(dlg->Liste()->SelectionnerLigne(1));
  wxWindow* notes = dlg->FindWindow(IDC_NOTES_SITE);
  wxWindow* sansNotes = dlg->FindWindow(IDC_NOTES_SITE2);
  ASSERT_TRUE(notes && sansNotes);
  ASSERT_TRUE(guitest::WaitFor([&] { return sansNotes->IsShownOnScreen() && sansNotes->IsEnabled(); }));
  EXPECT_FALSE(notes->IsShown());
  auto* champSite = dynamic_cast<wxTextEntry*>(dlg->FindWindow(IDC_SITE));
  ASSERT_NE(champSite, nullptr);
  const std::string site = FromWx(champSite->GetValue());
  ASSERT_EQ(site.rfind("site ", 0), 0u);
  // With no record for this site beforehand, the check after "Valider" proves that the dialog made
  // one.
  ASSERT_FALSE(g_pConcList->ExistsSite(site));

  // Answered from a timer, which fires inside the dialog's own loop.
  std::string titre, infos;
  // The timer ticks every 50 ms and may tick again while the dialog is closing, so this flag lets
  // only the first tick that finds the dialog answer it.
  bool fait = false;
  wxTimer reponse;
  reponse.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CInfoSiteDlg* d = NotesOuvertes();
    if (!d || fait) return;
    fait = true;
    titre = FromWx(d->GetTitle());
    infos = FromWx(d->FindWindow(CInfoSiteDlg::IDC_INFOS)->GetLabel());
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    guitest::Find<wxTextCtrl>(d, CInfoSiteDlg::IDC_NOTES)->ChangeValue("code promo\nle lundi");
    wxUIActionSimulator sim;
    sim.MouseMove(guitest::Centre(d->FindWindow(wxID_OK)));
    sim.MouseClick();
  });
  // Started before the click, because once the modal dialog is open nothing after the click is
  // sure to run until it is answered.
  reponse.Start(50);
  wxUIActionSimulator sim;
  sim.MouseMove(guitest::Centre(sansNotes));
  sim.MouseClick();
  // Both conditions are needed: before the dialog opens there is no notes window either, so its
  // absence alone would end the wait too early.
  ASSERT_TRUE(guitest::WaitFor([&] { return fait && !NotesOuvertes(); }, 10000));
  reponse.Stop();

  EXPECT_EQ(titre, site);
  // The literal is cut after \xE9 because the following "f" is a hexadecimal digit and would be
  // read as part of the escape.
  EXPECT_EQ(infos, " 1 concours r\xE9" "f\xE9renc\xE9 pour ce site\naucun lot gagn\xE9 sur ce site");
  ASSERT_TRUE(g_pConcList->ExistsSite(site)) << "the record is made for the site shown";
  // The line break typed as \n is stored as \r\n.
  EXPECT_EQ(g_pConcList->GetSite(site).m_notes, "code promo\r\nle lundi");
  EXPECT_TRUE(guitest::WaitFor([&] { return notes->IsShown() && notes->IsEnabled() && !sansNotes->IsShown(); }));
}
