// The "Sites" options page as a user meets it: the list and its filters, a site opened,
// changed and validated from the page (and kept when the sheet is cancelled), a new site
// typed in.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "SitesTestSupport.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "options/DonneesDefautSite.h"
#include "options/OptSitesDlg.h"
#include "options/PagesOptions.h"
#include "options/PropSheetDlg.h"
#include "ui/InfoSiteDlg.h"
#include "ui/InfoSupp.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalHelper.h"
#include "ui/WxText.h"

using namespace sitestest;

// Each test builds a base and a config, opens the sheet on the Sites page and drives it from a
// lambda that runs while the sheet is modal. Dialogs opened from the page are answered by an
// Agent, which must exist before the click that opens them. The tests then compare two
// destinations: a site goes into the base when its own dialog is validated, whereas a page option
// reaches the config only when the whole sheet is validated. This one cancels the sheet to show
// that difference.
TEST(PageSitesFenetre, FiltersAndAnEditedSiteStayWhenTheSheetIsCancelled) {
  CConcList base;
  CDonneesSite record("Record Site");
  record.m_bIgnorer = true;
  base.SetSite(record);
  // Three spellings of one site and four of another, differing in case, spaces and punctuation,
  // must fold into two groups. With the record that has no contest this gives 3 sites and 3 + 4 +
  // 0 = 7 contests, and only the group of four reaches the minimum of 4.
  int32_t ident = 1;
  for (const char* site : {"Jeux.fr", "jeux.fr", "JEUX FR", "Concours Malin", "concours malin", "Concours  Malin ",
                           "CONCOURS MALIN"})
    base.AddConcours(Concours(ident++, site), false);
  CConfig config = Options();
  CPropSheetDlg dlg(&base, &config, "Options", nullptr, static_cast<int>(PageOptions::Sites));
  // A failed ASSERT inside the lambda returns from the lambda only, so the checks after the modal
  // run are still reached.
  const int rc = guitest::RunModal(dlg, [&] {
    wxWindow* page = dlg.Panneau(static_cast<int>(PageOptions::Sites));
    ASSERT_NE(page, nullptr);
    auto* liste = guitest::Find<wxListCtrl>(page, COptSitesDlg::IDC_LISTE);
    auto* resume = guitest::Find<wxStaticText>(page, COptSitesDlg::IDC_RESUME);
    ASSERT_TRUE(liste && resume);
    // "récurrents" only: the site of three contests and the record without any stay hidden.
    ASSERT_EQ(liste->GetItemCount(), 1);
    EXPECT_EQ(Cellule(liste, 0, 0), "Concours Malin");
    EXPECT_EQ(Cellule(liste, 0, 1), "4");
    // The normalised name the rows are grouped by is the list's own: its column stays hidden.
    ASSERT_EQ(liste->GetColumnCount(), 6);
    EXPECT_EQ(liste->GetColumnWidth(5), 0);
    // The literals are split after \xE9 where the next letter is a hexadecimal digit (f, c):
    // joined, the compiler would read it as part of the escape.
    EXPECT_EQ(FromWx(resume->GetLabel()), "3 sites r\xE9" "f\xE9renc\xE9s pour un total de 7 concours\n(dont 1 sites "
                                          "consid\xE9r\xE9s comme r\xE9" "currents, i.e. mini 4 occurrences)");
    EXPECT_FALSE(page->FindWindow(COptSitesDlg::IDC_SUPPRIMER)->IsEnabled());
    EXPECT_TRUE(page->FindWindow(COptSitesDlg::IDC_MODIFIER)->IsEnabled());

    // With the filter off the rows come in name order, so "Jeux.fr" is row 1 and "Record Site" row
    // 2; the row numbers used below rely on this.
    Click(page->FindWindow(COptSitesDlg::IDC_RECURRENTS));
    ASSERT_TRUE(guitest::WaitFor([&] { return liste->GetItemCount() == 3; }));
    EXPECT_EQ(Cellule(liste, 1, 0), "Jeux.fr");
    EXPECT_EQ(Cellule(liste, 1, 1), "3");
    EXPECT_EQ(Cellule(liste, 2, 0), "Record Site");
    EXPECT_EQ(Cellule(liste, 2, 1), "0");
    // The "X" in column 2 comes from the m_bIgnorer set on the record above; column 3 does the
    // same for m_bQS.
    EXPECT_EQ(Cellule(liste, 2, 2), "X");
    EXPECT_EQ(FromWx(resume->GetLabel()), "3 sites r\xE9" "f\xE9renc\xE9s pour un total de 7 concours");

    wxUIActionSimulator sim;
    // The simulator clicks wherever the pointer is, in screen coordinates, so the move has to come
    // first.
    sim.MouseMove(CentreLigne(liste, 1));
    sim.MouseClick();
    // The selection must have arrived before the edit button is clicked, since the dialog expected
    // next is that of row 1.
    ASSERT_TRUE(guitest::WaitFor(
        [&] { return liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) == 1; }));
    Agent<CDonneesDefautSite> site([](CDonneesDefautSite& d) {
      EXPECT_EQ(FromWx(d.GetTitle()), "Site 'Jeux.fr'");
      Click(d.FindWindow(CDonneesDefautSite::IDC_QS));
      // Waits for the tick before validating, so that OK cannot be handled with the box still
      // clear.
      EXPECT_TRUE(guitest::WaitFor([&] { return guitest::Find<wxCheckBox>(&d, CDonneesDefautSite::IDC_QS)->GetValue(); }));
      Click(d.FindWindow(wxID_OK));
    });
    Click(page->FindWindow(COptSitesDlg::IDC_MODIFIER));
    // An Agent sets `fait` before it acts, so that flag alone does not mean the dialog has closed;
    // both conditions are needed.
    ASSERT_TRUE(guitest::WaitFor([&] { return site.fait && !Ouvert<CDonneesDefautSite>(); }, 10000));
    EXPECT_TRUE(guitest::WaitFor([&] { return Cellule(liste, 1, 3) == "X"; }));
    EXPECT_EQ(Cellule(liste, 1, 1), "3");

    // A double click opens the site too; "Annuler" leaves its row as it was.
    Agent<CDonneesDefautSite> annule([](CDonneesDefautSite& d) {
      // This Agent is built only after the first dialog has closed, because both watch the same
      // type and would otherwise act on the same dialog. The earlier one is still alive but has
      // already acted: it now only counts its ticks, and would end the dialog after more than 200
      // of them.
      EXPECT_EQ(FromWx(d.GetTitle()), "Site 'Record Site'");
      Click(d.FindWindow(CDonneesDefautSite::IDC_QS));
      EXPECT_TRUE(guitest::WaitFor([&] { return guitest::Find<wxCheckBox>(&d, CDonneesDefautSite::IDC_QS)->GetValue(); }));
      Click(d.FindWindow(wxID_CANCEL));
    });
    sim.MouseMove(CentreLigne(liste, 2));
    sim.MouseDblClick();
    ASSERT_TRUE(guitest::WaitFor([&] { return annule.fait && !Ouvert<CDonneesDefautSite>(); }, 10000));
    EXPECT_EQ(Cellule(liste, 2, 3), "");
    EXPECT_FALSE(base.GetSite("recordsite").m_bQS);

    // Ticked so that the cancelled sheet has an option to drop; without it the check of
    // m_ignoreAuto below would prove nothing.
    Click(page->FindWindow(COptSitesDlg::IDC_IGNORE_AUTO));
    EXPECT_TRUE(guitest::WaitFor(
        [&] { return guitest::Find<wxCheckBox>(page, COptSitesDlg::IDC_IGNORE_AUTO)->GetValue(); }));
    Click(dlg.FindWindow(wxID_CANCEL));
  });
  EXPECT_EQ(rc, wxID_CANCEL);
  EXPECT_FALSE(config.m_ignoreAuto) << "Annuler writes no option";
  EXPECT_TRUE(base.GetSite("jeux.fr").m_bQS) << "a site validated in its dialog stays";
  EXPECT_EQ(base.GetNomSite("jeux.fr"), "Jeux.fr");
}

TEST(PageSitesFenetre, ANewSiteOpensItsDialogAndShowsInTheList) {
  CConcList base;
  CConfig config = Options();
  CPropSheetDlg dlg(&base, &config, "Options", nullptr, static_cast<int>(PageOptions::Sites));
  const int rc = guitest::RunModal(dlg, [&] {
    wxWindow* page = dlg.Panneau(static_cast<int>(PageOptions::Sites));
    ASSERT_NE(page, nullptr);
    auto* liste = guitest::Find<wxListCtrl>(page, COptSitesDlg::IDC_LISTE);
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->GetItemCount(), 0);
    EXPECT_FALSE(page->FindWindow(COptSitesDlg::IDC_MODIFIER)->IsEnabled()) << "nothing to edit in an empty base";

    // One click on the add button leads to two dialogs in turn, the name and then the site. Both
    // Agents are therefore started beforehand, each waiting for its own type.
    Agent<CInfoSupp> nom([](CInfoSupp& d) {
      EXPECT_EQ(FromWx(d.GetTitle()), "Nouveau site");
      Taper(guitest::Find<wxTextCtrl>(&d, IDC_INFOSUPP_NOM), "Mon Site");
      Click(d.FindWindow(wxID_OK));
    });
    Agent<CDonneesDefautSite> site([](CDonneesDefautSite& d) {
      EXPECT_EQ(FromWx(d.GetTitle()), "Site 'Mon Site'");
      Click(d.FindWindow(CDonneesDefautSite::IDC_IGNORER));
      EXPECT_TRUE(
          guitest::WaitFor([&] { return guitest::Find<wxCheckBox>(&d, CDonneesDefautSite::IDC_IGNORER)->GetValue(); }));
      Click(d.FindWindow(wxID_OK));
    });
    Click(page->FindWindow(COptSitesDlg::IDC_AJOUTER));
    ASSERT_TRUE(guitest::WaitFor([&] { return nom.fait && site.fait && !Ouvert<CDonneesDefautSite>(); }, 15000));
    // The new site has no contest, like the record the first test finds hidden when the sheet
    // opens, yet its row must show, selected, right after it is made.
    ASSERT_TRUE(guitest::WaitFor([&] { return liste->GetItemCount() == 1 && Cellule(liste, 0, 2) == "X"; }));
    EXPECT_EQ(Cellule(liste, 0, 0), "Mon Site");
    EXPECT_EQ(liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 0);
    EXPECT_TRUE(page->FindWindow(COptSitesDlg::IDC_MODIFIER)->IsEnabled());

    Click(page->FindWindow(COptSitesDlg::IDC_IGNORE_AUTO));
    EXPECT_TRUE(guitest::WaitFor(
        [&] { return guitest::Find<wxCheckBox>(page, COptSitesDlg::IDC_IGNORE_AUTO)->GetValue(); }));
    // A page refusing its value would stop Valider on a message box.
    for (int i = 0; i < dlg.GetPageCount(); ++i) ASSERT_EQ(dlg.GetPage(i).Verifier(), "") << i;
    Click(dlg.FindWindow(wxID_OK));
  });
  ASSERT_EQ(rc, wxID_OK);
  EXPECT_TRUE(config.m_ignoreAuto);
  EXPECT_TRUE(base.GetSite("monsite").m_bIgnorer);
}

// "ajouter" then "Annuler" in the site's dialog: the new site was never made, so the list
// does not show it and the base holds no record of it.
TEST(PageSitesFenetre, ANewSiteCancelledInItsDialogLeavesTheList) {
  CConcList base;
  CConfig config = Options();
  CPropSheetDlg dlg(&base, &config, "Options", nullptr, static_cast<int>(PageOptions::Sites));
  // Starts at a value no list can give, so leaving the lambda early cannot pass for an empty list.
  int lignes = -1;
  const int rc = guitest::RunModal(dlg, [&] {
    wxWindow* page = dlg.Panneau(static_cast<int>(PageOptions::Sites));
    ASSERT_NE(page, nullptr);
    auto* liste = guitest::Find<wxListCtrl>(page, COptSitesDlg::IDC_LISTE);
    ASSERT_NE(liste, nullptr);
    Agent<CInfoSupp> nom([](CInfoSupp& d) {
      Taper(guitest::Find<wxTextCtrl>(&d, IDC_INFOSUPP_NOM), "Mon Site");
      Click(d.FindWindow(wxID_OK));
    });
    Agent<CDonneesDefautSite> site([](CDonneesDefautSite& d) { Click(d.FindWindow(wxID_CANCEL)); });
    Click(page->FindWindow(COptSitesDlg::IDC_AJOUTER));
    ASSERT_TRUE(guitest::WaitFor([&] { return nom.fait && site.fait && !Ouvert<CDonneesDefautSite>(); }, 15000));
    // The list was empty at the start too, so there is no change to wait for; pending events are
    // handled before the rows are counted.
    guitest::Pump();
    lignes = liste->GetItemCount();
    EXPECT_FALSE(page->FindWindow(COptSitesDlg::IDC_MODIFIER)->IsEnabled()) << "no row left to edit";
    // Validates the sheet rather than cancelling it: even then the abandoned site must not reach
    // the base.
    Click(dlg.FindWindow(wxID_OK));
  });
  ASSERT_EQ(rc, wxID_OK);
  EXPECT_EQ(lignes, 0);
  EXPECT_FALSE(base.ExistsSite("Mon Site"));
}

// "ajouter" with the name of a site the list shows, written another way: no second row and
// no site dialog; the existing row is chosen and the user is told the site is there.
TEST(PageSitesFenetre, AnExistingSiteTypedAgainIsChosenInTheList) {
  CConcList base;
  // Four contests for each site, the minimum of the filter, so both rows show without touching it.
  int32_t ident = 1;
  for (const char* site : {"Jeux.fr", "Jeux.fr", "Jeux.fr", "Jeux.fr", "Concours Malin", "Concours Malin",
                           "Concours Malin", "Concours Malin"})
    base.AddConcours(Concours(ident++, site), false);
  CConfig config = Options();
  // The count of messages is checked exactly below, so any left by an earlier test are dropped
  // first, and the answer is set before the box can open.
  msgtest::Oublier();
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  CPropSheetDlg dlg(&base, &config, "Options", nullptr, static_cast<int>(PageOptions::Sites));
  int lignes = -1;
  long choisie = -1;
  bool dialogueSite = false;
  const int rc = guitest::RunModal(dlg, [&] {
    wxWindow* page = dlg.Panneau(static_cast<int>(PageOptions::Sites));
    ASSERT_NE(page, nullptr);
    auto* liste = guitest::Find<wxListCtrl>(page, COptSitesDlg::IDC_LISTE);
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->GetItemCount(), 2);
    ASSERT_EQ(Cellule(liste, 1, 0), "Jeux.fr");
    Agent<CInfoSupp> nom([](CInfoSupp& d) {
      Taper(guitest::Find<wxTextCtrl>(&d, IDC_INFOSUPP_NOM), "JEUX FR");
      Click(d.FindWindow(wxID_OK));
    });
    // Not expected to act. Should a site dialog open all the same, it notes the fact and cancels
    // it, so the test fails on its checks instead of staying blocked.
    Agent<CDonneesDefautSite> site([&](CDonneesDefautSite& d) {
      dialogueSite = true;
      Click(d.FindWindow(wxID_CANCEL));
    });
    Click(page->FindWindow(COptSitesDlg::IDC_AJOUTER));
    ASSERT_TRUE(guitest::WaitFor([&] { return nom.fait && !Ouvert<CInfoSupp>() && msgtest::MessagesVus().size() == 1; },
                                 15000));
    guitest::WaitFor([] { return false; }, 300);  // a site dialog would have come by now
    lignes = liste->GetItemCount();
    // GetNextItem gives -1 when no row is selected. The expected row is 1, not 0, so a selection
    // merely left on the first row would not pass.
    choisie = liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    Click(dlg.FindWindow(wxID_CANCEL));
  });
  EXPECT_EQ(rc, wxID_CANCEL);
  EXPECT_EQ(lignes, 2);
  EXPECT_EQ(choisie, 1);
  EXPECT_FALSE(dialogueSite);
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  // The message names the site as the list spells it, not as it was typed.
  EXPECT_EQ(msgtest::MessagesVus()[0], "Le site 'Jeux.fr' existe d\xE9j\xE0 : il est s\xE9lectionn\xE9 dans la liste.");
  EXPECT_FALSE(base.ExistsSite("JEUX FR")) << "no record made for it";
  msgtest::Oublier();
}
