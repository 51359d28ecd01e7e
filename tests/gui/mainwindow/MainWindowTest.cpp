// The main window in this process: start-up, closing, placement, keys.
#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/Placement.h"
#include "ui/WxText.h"

namespace {

// Drives a real CRivaxDlg inside the test process and checks what it shows, saves and asks. Each
// test creates a Session first, which sets up the data folder and forgets earlier message boxes,
// then writes settings or a base if it needs them, and only then opens the window through Fenetre,
// because start-up reads those files. Answers are queued with ProchaineReponse before the action
// that raises a box, and Vu then searches the boxes recorded. The window works on the globals
// g_concList and g_config, which tests also change directly.
bool Vu(const std::string& debut) {
  // With position 0, rfind can match only at the start, so "Voulez" finds a box beginning with it
  // but not one that has it further on.
  for (const auto& m : msgtest::MessagesVus())
    if (m.rfind(debut, 0) == 0) return true;
  return false;
}

const char* const kQuestion = "Voulez-vous sauvegarder les modifications ?";

}  // namespace

TEST(MainWindow, OpensOnItsBaseWithTitleAndUnlockedControls) {
  mwtest::Session s;
  mwtest::EcrireReglages(s.data.Path(), mwtest::ReglagesParDefaut());
  mwtest::EcrireBase(s.data.Path(), 5);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
  EXPECT_EQ(FromWx(dlg->GetTitle()), "Rivax v3.4");
  EXPECT_TRUE(dlg->IsEnabled());
  EXPECT_EQ(g_pConcList, &g_concList);
  EXPECT_EQ(g_concList.GetNbConcours(), 5);
  // Immediate mode: the start-up tasks ran inside the initialisation.
  EXPECT_TRUE(dlg->m_bDemarre);
  EXPECT_TRUE(dlg->FindWindow(IDC_FILTRE)->IsEnabled());
  EXPECT_TRUE(dlg->FindWindow(IDC_IMPORTER)->IsEnabled());
  // No secondary base: its switch is hidden and the filter takes its place.
  EXPECT_FALSE(dlg->FindWindow(IDC_CHANGER_BASE)->IsShown());
  EXPECT_EQ(dlg->FindWindow(IDC_FILTRE)->GetPosition().x, 8);
  // The list shows the base's rows as soon as the window is there.
  ASSERT_NE(dlg->Liste(), nullptr);
  EXPECT_EQ(dlg->Liste()->GetItemCount(), 5);
  // find returns 0 only when the cell begins with "site ", so the check holds whichever of the
  // five contests is sorted first.
  EXPECT_EQ(dlg->Liste()->TexteCellule(0, 0).find("site "), 0u);
  EXPECT_FALSE(FromWx(guitest::Find<wxStaticText>(dlg, IDC_COMPTEURS)->GetLabel()).empty());
  // The identities fill the identity filter.
  EXPECT_EQ(guitest::Find<wxChoice>(dlg, IDC_FILTRE_LOGIN)->GetCount(), 2u);
  // The start-up copy of the base is made (on a worker, while the window is made).
  EXPECT_TRUE(guitest::WaitFor([&] {
    // Both files are looked at again on each poll, since the copy comes from a worker; a base
    // under 10240 bytes ends the wait without one.
    return testsupport::FileExists(s.Fichier("Rivax.DB01")) ||
           testsupport::ReadFile(s.Fichier("Rivax.DB")).size() < 10240;
  }));
}

TEST(MainWindow, ClosingWithYesWritesTheBaseAndTheSettings) {
  mwtest::Session s;
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  // A first run: no base yet, settings created at once.
  EXPECT_TRUE(testsupport::FileExists(s.Fichier("Rivax.ini")));
  EXPECT_FALSE(testsupport::FileExists(s.Fichier("Rivax.DB")));
  CConcours c;
  c.m_source = 3;
  c.m_ident = 1;
  c.m_site = "nouveau site";
  // Added straight to the global list, not through the window, so that closing finds something
  // unsaved and asks.
  g_concList.AddConcours(c, false);

  msgtest::ProchaineReponse(msgtest::Reponse::Oui);
  dlg->Close();
  EXPECT_TRUE(Vu(kQuestion));
  EXPECT_FALSE(dlg->IsShown());
  // A separate list read back from disk: its count of 1 comes from the file, not from what
  // g_concList still holds in memory.
  CConcList relue;
  relue.m_nomFichier = "Rivax.DB";
  ASSERT_TRUE(relue.Read(s.data.Programme() + "/", "", false));
  EXPECT_EQ(relue.GetNbConcours(), 1);
  const std::string ini = testsupport::ReadFile(s.Fichier("Rivax.ini"));
  EXPECT_NE(ini.find("firsttime=0"), std::string::npos) << ini;
  // Close only hides the window here; Fenetre destroys it later, so its rectangle can still be
  // read.
  EXPECT_NE(ini.find("configListe=" + rivax::EcrirePlacement(rivax::Rect{dlg->GetRect().x, dlg->GetRect().y,
                                                                         dlg->GetRect().width,
                                                                         dlg->GetRect().height})),
            std::string::npos);
}

TEST(MainWindow, NoSavesOnlyTheSettingsAndCancelKeepsTheWindow) {
  mwtest::Session s;
  mwtest::EcrireReglages(s.data.Path(), mwtest::ReglagesParDefaut());
  mwtest::EcrireBase(s.data.Path(), 0);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  // Taken after Ouvrir, so that anything start-up writes is not mistaken for an effect of closing.
  const std::string avant = testsupport::ReadFile(s.Fichier("Rivax.ini"));
  const std::string base = testsupport::ReadFile(s.Fichier("Rivax.DB"));
  CConcours c;
  c.m_source = 3;
  c.m_ident = 77;
  g_concList.AddConcours(c, false);

  msgtest::ProchaineReponse(msgtest::Reponse::Annuler);
  dlg->Close();
  EXPECT_TRUE(Vu(kQuestion));
  EXPECT_TRUE(dlg->IsShown());
  EXPECT_EQ(testsupport::ReadFile(s.Fichier("Rivax.ini")), avant);

  // Moves the window to a position the settings must not contain after the No below.
  dlg->Move(140, 90);
  msgtest::ProchaineReponse(msgtest::Reponse::Non);
  // Cancel left the added contest unsaved, so this second close needs an answer of its own.
  dlg->Close();
  EXPECT_FALSE(dlg->IsShown());
  EXPECT_EQ(testsupport::ReadFile(s.Fichier("Rivax.DB")), base);
  // The settings are written, without the placement of this run.
  const std::string apres = testsupport::ReadFile(s.Fichier("Rivax.ini"));
  EXPECT_NE(apres, avant);
  EXPECT_NE(apres.find("firsttime=0"), std::string::npos) << apres;
  EXPECT_EQ(apres.find("configListe=140;90"), std::string::npos) << apres;
}

TEST(MainWindow, PlacementSurvivesARestart) {
  mwtest::Session s;
  {
    // The inner scope destroys the first window before the second is made, while the Session
    // outside it keeps the folder and its settings file.
    mwtest::Fenetre f;
    CRivaxDlg* dlg = f.Ouvrir();
    dlg->SetSize(130, 70, 900, 700);
    // The move may take effect later; closing before it has would save another rectangle.
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg->GetRect() == wxRect(130, 70, 900, 700); }));
    msgtest::ProchaineReponse(msgtest::Reponse::Oui);
    dlg->Close();
  }
  // Clears the options left in memory, so the placement can only come back from Rivax.ini.
  g_config = mwtest::ReglagesParDefaut();
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  EXPECT_TRUE(guitest::WaitFor([&] { return dlg->GetRect() == wxRect(130, 70, 900, 700); }))
      << dlg->GetRect().x << "," << dlg->GetRect().y << " " << dlg->GetRect().width << "x"
      << dlg->GetRect().height;
}

TEST(MainWindow, FirstStartTakesMostOfTheScreenCentred) {
  mwtest::Session s;
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  // The display tests' screen is 1600 x 1200, all of it work area.
  EXPECT_TRUE(guitest::WaitFor([&] { return dlg->GetRect() == wxRect(160, 120, 1280, 960); }))
      << dlg->GetRect().x << "," << dlg->GetRect().y << " " << dlg->GetRect().width << "x"
      << dlg->GetRect().height;
}

TEST(MainWindow, EnterDoesNothingAndEscapeAsksTheQuestion) {
  mwtest::Session s;
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  // Hands the key straight to the window's handlers, so no keyboard focus is needed and the result
  // can be checked as soon as the call returns.
  auto touche = [&](int code) {
    wxKeyEvent e(wxEVT_CHAR_HOOK);
    e.m_keyCode = code;
    e.SetEventObject(dlg);
    dlg->GetEventHandler()->ProcessEvent(e);
  };
  touche(WXK_RETURN);
  EXPECT_TRUE(msgtest::MessagesVus().empty());
  EXPECT_TRUE(dlg->IsShown());
  msgtest::ProchaineReponse(msgtest::Reponse::Annuler);
  touche(WXK_ESCAPE);
  EXPECT_TRUE(Vu(kQuestion));
  EXPECT_TRUE(dlg->IsShown());
  // The "Fermer" button asks too.
  msgtest::ProchaineReponse(msgtest::Reponse::Annuler);
  wxCommandEvent clic(wxEVT_BUTTON, IDC_FERMER);
  dlg->FindWindow(IDC_FERMER)->GetEventHandler()->ProcessEvent(clic);
  // One box for Escape and one for the button. The count is needed because Vu would still match
  // the first.
  EXPECT_EQ(msgtest::MessagesVus().size(), 2u);
}

TEST(MainWindow, NewContestsLabel) {
  mwtest::Session s;
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  auto* label = guitest::Find<wxStaticText>(dlg, IDC_NEW);
  ASSERT_NE(label, nullptr);
  dlg->SetNbNew(600);
  EXPECT_TRUE(label->IsShown());
  EXPECT_EQ(label->GetLabel(), "NEW >500");
  dlg->SetNbNew(12);
  EXPECT_EQ(label->GetLabel(), "NEW : 12");
  dlg->SetNbNew(0);
  EXPECT_FALSE(label->IsShown());
  // Asked of a service that cannot be reached: 0, the label hidden, the window never held.
  dlg->SetNbNew(600);
  // A negative number makes the window ask the service, which Session has pointed at a dead local
  // port. The 600 just before shows the label again, so its hiding comes from this call, and
  // later, hence the wait.
  dlg->SetNbNew(-1);
  EXPECT_TRUE(guitest::WaitFor([&] { return !label->IsShown(); }));
  EXPECT_EQ(dlg->GetNbNew(), 0);
}
