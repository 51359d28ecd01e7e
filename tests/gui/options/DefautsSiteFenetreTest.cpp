// The site-defaults and site-notes dialogs as a user meets them: identity states toggled
// by double clicks, notes cleared, an equivalent spelling renaming the contests, and the
// notes window's remembered size.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "SitesTestSupport.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "options/DonneesDefautSite.h"
#include "ui/InfoSiteDlg.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalHelper.h"
#include "ui/WxText.h"

using namespace sitestest;

TEST(DefautsSiteFenetre, DoubleClicksNotesAndAnEquivalentNameRenamingTheContests) {
  CConcList base;
  for (int32_t id : {1, 2}) {
    CDonneesLogin l;
    l.m_id = id;
    l.m_login = id == 1 ? "anne" : "bruno";
    l.m_flags = LOGIN_ACTIF;
    base.AddLogin(l);
  }
  CDonneesSite record("Jeux.fr");
  record.m_notes = "ancienne note";
  record.m_loginsDesactives = {2};
  base.SetSite(record);
  base.AddConcours(Concours(1, "jeux.fr"), false);
  base.AddConcours(Concours(2, "JEUX.FR"), false);
  base.AddConcours(Concours(3, "Autre"), false);
  CConfig config = Options();
  msgtest::Oublier();

  CDonneesDefautSite dlg(&base, &config, "jeux.fr", nullptr);
  EXPECT_EQ(FromWx(dlg.GetTitle()), "Site 'Jeux.fr'");
  const int rc = guitest::RunModal(dlg, [&] {
    auto* logins = guitest::Find<wxListCtrl>(&dlg, CDonneesDefautSite::IDC_LOGINS);
    ASSERT_NE(logins, nullptr);
    ASSERT_EQ(logins->GetItemCount(), 2);
    EXPECT_EQ(Cellule(logins, 0, 0).substr(0, 5), "anne ");
    EXPECT_EQ(Cellule(logins, 0, 1), "activ\xE9");
    EXPECT_EQ(Cellule(logins, 1, 1), "d\xE9sactiv\xE9");

    // Each double click turns its line's state over; the rows take turns so that no two
    // double clicks fall on the same place (they would make a triple click).
    wxUIActionSimulator sim;
    const char* const attendus[] = {"d\xE9sactiv\xE9", "activ\xE9", "activ\xE9", "d\xE9sactiv\xE9",
                                    "d\xE9sactiv\xE9", "activ\xE9"};
    for (int i = 0; i < 6; ++i) {
      const long ligne = i % 2;
      sim.MouseMove(CentreLigne(logins, ligne));
      sim.MouseDblClick();
      ASSERT_TRUE(guitest::WaitFor([&] { return Cellule(logins, ligne, 1) == attendus[i]; })) << i;
      EXPECT_EQ(logins->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), ligne) << "stays selected";
    }
    // Either state shows whole, "disabled" the longer, in a line that turned to it as in one
    // that held it: the list draws a cell's text within its column less 8 pixels, cut with
    // "..." beyond.
    for (long ligne : {0L, 1L}) {
      const wxString etat = ToWx(Cellule(logins, ligne, 1));
      EXPECT_GE(logins->GetColumnWidth(1) - 8, logins->GetTextExtent(etat).x) << FromWx(etat);
    }
    EXPECT_GE(logins->GetColumnWidth(1) - 8, logins->GetTextExtent(ToWx("d\xE9sactiv\xE9")).x);

    // The site has notes: their button shows; cleared, the other one does.
    wxWindow* notes = dlg.FindWindow(CDonneesDefautSite::IDC_NOTES);
    wxWindow* sansNotes = dlg.FindWindow(CDonneesDefautSite::IDC_NOTES_VIDES);
    EXPECT_TRUE(notes->IsShown());
    EXPECT_FALSE(sansNotes->IsShown());
    Agent<CInfoSiteDlg> editeur([](CInfoSiteDlg& d) {
      EXPECT_EQ(FromWx(d.GetTitle()), "Jeux.fr");
      EXPECT_EQ(FromWx(d.FindWindow(CInfoSiteDlg::IDC_INFOS)->GetLabel()),
                " 2 concours r\xE9" "f\xE9renc\xE9s pour ce site\naucun lot gagn\xE9 sur ce site");
      auto* texte = guitest::Find<wxTextCtrl>(&d, CInfoSiteDlg::IDC_NOTES);
      EXPECT_EQ(texte->GetValue(), "ancienne note");
      texte->SetFocus();
      texte->SelectAll();
      guitest::Pump();
      wxUIActionSimulator().Char(WXK_DELETE);
      EXPECT_TRUE(guitest::WaitFor([&] { return texte->IsEmpty(); }));
      Click(d.FindWindow(wxID_OK));
    });
    Click(notes);
    ASSERT_TRUE(guitest::WaitFor([&] { return editeur.fait && !Ouvert<CInfoSiteDlg>(); }, 10000));
    EXPECT_TRUE(guitest::WaitFor([&] { return sansNotes->IsShown() && !notes->IsShown(); }));
    EXPECT_EQ(base.GetSite("jeux.fr").m_notes, "ancienne note") << "stored with Valider only";

    Taper(guitest::Find<wxTextCtrl>(&dlg, CDonneesDefautSite::IDC_NOM), "JEUX.FR");
    msgtest::ProchaineReponse(msgtest::Reponse::Oui);
    Click(dlg.FindWindow(wxID_OK));
  });
  ASSERT_EQ(rc, wxID_OK);
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  EXPECT_EQ(msgtest::MessagesVus()[0], "Voulez-vous \xE9galement renommer tous les concours d\xE9j\xE0 en base pour ce site ?");
  const CDonneesSite stocke = base.GetSite("jeux.fr");
  EXPECT_EQ(stocke.m_nom, "JEUX.FR");
  EXPECT_EQ(stocke.m_notes, "");
  EXPECT_EQ(stocke.m_loginsDesactives, std::vector<int32_t>{1});
  EXPECT_EQ(base.GetConcours(0).m_site, "JEUX.FR");
  EXPECT_EQ(base.GetConcours(1).m_site, "JEUX.FR");
  EXPECT_EQ(base.GetConcours(2).m_site, "Autre");

  // A site whose identities are all active: the first one turned off shows its state whole
  // (the column was as wide as the active state's text and cut the other's after 3 letters).
  CDonneesDefautSite autre(&base, &config, "Autre", nullptr);
  guitest::RunModal(autre, [&] {
    auto* logins = guitest::Find<wxListCtrl>(&autre, CDonneesDefautSite::IDC_LOGINS);
    ASSERT_EQ(Cellule(logins, 0, 1), "activ\xE9");
    ASSERT_EQ(Cellule(logins, 1, 1), "activ\xE9");
    wxUIActionSimulator sim;
    sim.MouseMove(CentreLigne(logins, 0));
    sim.MouseDblClick();
    ASSERT_TRUE(guitest::WaitFor([&] { return Cellule(logins, 0, 1) == "d\xE9sactiv\xE9"; }));
    EXPECT_GE(logins->GetColumnWidth(1) - 8, logins->GetTextExtent(ToWx("d\xE9sactiv\xE9")).x);
    Click(autre.FindWindow(wxID_CANCEL));
  });
  msgtest::Oublier();
}

TEST(InfoSiteFenetre, OpensAtItsLastSizeNeverBelowTheSmallestAndKeepsItWhenCancelled) {
  CConfig config = Options();
  config.m_notecx = 100;
  config.m_notecy = 80;
  {
    CInfoSiteDlg dlg("jeux.fr", "", nullptr, &config, nullptr);
    const int rc = guitest::RunModal(dlg, [&] {
      EXPECT_GE(dlg.GetSize().x, CInfoSiteDlg::kLargeurMin);
      EXPECT_GE(dlg.GetSize().y, CInfoSiteDlg::kHauteurMin);
      EXPECT_EQ(dlg.FindWindow(CInfoSiteDlg::IDC_INFOS)->GetLabel(), "") << "no base, no info line";
      dlg.SetSize(460, 390);  // the user drags the border
      guitest::Pump();
      Taper(guitest::Find<wxTextCtrl>(&dlg, CInfoSiteDlg::IDC_NOTES), "perdu");
      Click(dlg.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(rc, wxID_CANCEL);
  }
  EXPECT_EQ(config.m_notecx, 460);
  EXPECT_EQ(config.m_notecy, 390);

  CInfoSiteDlg dlg("jeux.fr", "ligne 1\r\nligne 2", nullptr, &config, nullptr);
  const int rc = guitest::RunModal(dlg, [&] {
    EXPECT_EQ(dlg.GetSize(), wxSize(460, 390));
    auto* texte = guitest::Find<wxTextCtrl>(&dlg, CInfoSiteDlg::IDC_NOTES);
    EXPECT_EQ(texte->GetValue(), "ligne 1\nligne 2");
    texte->SetInsertionPointEnd();
    guitest::Pump();
    wxUIActionSimulator().Text("!");
    EXPECT_TRUE(guitest::WaitFor([&] { return texte->GetValue().EndsWith("!"); }));
    Click(dlg.FindWindow(wxID_OK));
  });
  ASSERT_EQ(rc, wxID_OK);
  EXPECT_EQ(dlg.m_strNotes, "ligne 1\r\nligne 2!") << "lines as the base keeps them";
}
