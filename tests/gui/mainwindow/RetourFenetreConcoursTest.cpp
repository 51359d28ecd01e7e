// What a real contest window hands back to the real main window, checked in the base:
// site notes and the site's tie-breaker choice reach the site's record (made when the
// site has none), an unchanged notes OK leaves newer notes alone, Escape and the close
// box abandon the window's changes, and the daily switch drives the identities' cycle.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "contestwindow/FenetreConcours.h"
#include "contestwindow/IdsFenetreConcours.h"
#include "contestwindow/ListEditCtrl.h"
#include "contestwindow/ToolTipDlg.h"
#include "database/CleConcours.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/RivaxDlg.h"
#include "ui/DynamicIds.h"
#include "ui/InfoSiteDlg.h"
#include "ui/RepertoireFenetres.h"
#include "ui/WxText.h"

namespace {

using Etats = std::map<int32_t, int32_t>;

struct RetourFenetre : testing::Test {
  mwtest::Session s;
  mwtest::Fenetre f;
  CRivaxDlg* dlg = nullptr;
  std::vector<uint32_t> cles;  // the three contests, by their list key

  void SetUp() override {
    mwtest::EcrireSessionLancement(s.data.Path(), 3);
    dlg = f.Ouvrir();
    ASSERT_TRUE(dlg->DemarrageReussi());
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen() && dlg->Liste()->GetItemCount() == 3; }));
    for (int i = 0; i < 3; ++i) cles.push_back(dlg->Liste()->CleDeLigne(i));
    InstallerFenetreConcours(g_config);
  }
  void TearDown() override {
    for (wxWindow* w : wxTopLevelWindows)
      if (dynamic_cast<CToolTipDlg*>(w)) w->Destroy();
    guitest::Pump();
    DefinirFabriqueFenetreConcours({});
  }

  static CConcours Concours(uint32_t cle) { return g_pConcList->GetConcoursCle(CleDeListe(cle)); }

  // Launches one contest from its row; returns its contest window once it shows.
  CToolTipDlg* Lancer(uint32_t cle) {
    const int32_t ligne = dlg->Liste()->LigneDeCle(cle);
    if (ligne < 0 || !dlg->Liste()->SelectionnerLigne(ligne)) return nullptr;
    dlg->ExecuterCommande(IDM_LANCER_CONCOURS);
    CToolTipDlg* fc = nullptr;
    guitest::WaitFor([&] {
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* t = dynamic_cast<CToolTipDlg*>(w); t && t->IsShownOnScreen()) fc = t;
      return fc != nullptr;
    });
    if (fc) guitest::WaitFor([&] { return fc->Liste()->IsShownOnScreen() && fc->Liste()->GetItemCount() == 2; });
    return fc;
  }

  static void DoubleCliquer(CToolTipDlg* fc, int row) {
    wxRect r;
    ASSERT_TRUE(fc->Liste()->GetItemRect(row, r));
    wxUIActionSimulator sim;
    sim.MouseMove(fc->Liste()->ClientToScreen(wxPoint(r.x + 20, r.y + r.height / 2)));
    guitest::Pump();
    sim.MouseDblClick();
    guitest::Pump();
  }

  static std::string Statut(CToolTipDlg* fc, int row) { return FromWx(fc->Liste()->GetItemText(row, 1)); }

  // A command of the window's context menus, as the menu sends it.
  static void Menu(CToolTipDlg* fc, int id) {
    wxCommandEvent e(wxEVT_MENU, WxIdDeCommande(id));
    e.SetEventObject(fc);
    fc->ProcessWindowEvent(e);
  }

  // The site-notes button as the user clicks it; the dialog gets `notes` (or keeps its
  // text when none is given) and "Valider" is clicked.
  static void EditerNotes(CToolTipDlg* fc, const std::string* notes) {
    mwtest::Repondeur<CInfoSiteDlg> rep([&](CInfoSiteDlg& d) {
      auto* texte = dynamic_cast<wxTextCtrl*>(d.FindWindow(CInfoSiteDlg::IDC_NOTES));
      if (texte && notes) texte->SetValue(ToWx(*notes));
      mwtest::Clic(d.FindWindow(wxID_OK));
    });
    wxWindow* bouton = fc->FindWindow(idconc::kNotesSite);
    if (!bouton->IsShown()) bouton = fc->FindWindow(idconc::kNotesSiteVides);
    mwtest::Clic(bouton);
    ASSERT_TRUE(guitest::WaitFor([&] { return rep.Vu(); }));
    ASSERT_TRUE(guitest::WaitFor([&] {
      for (wxWindow* w : wxTopLevelWindows)
        if (dynamic_cast<CInfoSiteDlg*>(w) && w->IsShown()) return false;
      return true;
    }));
  }

  static void CliquerFait(CToolTipDlg* fc) {
    const int handle = fc->Handle();
    mwtest::Clic(fc->FindWindow(idconc::kFait));
    ASSERT_TRUE(guitest::WaitFor([&] { return !CRepertoireFenetres::Instance().Existe(handle); }));
  }
};

}  // namespace

// Adding a contest makes no site record: the notes typed and the tie-breaker chosen for
// every contest of the site in the contest window must still reach the base.
TEST_F(RetourFenetre, NotesAndSiteTieBreakerMakeTheMissingSiteRecord) {
  struct Cas {
    const char* comment;
    bool notes;
    bool qs;
  } cas[] = {{"notes", true, false}, {"q", false, true}, {"neither", false, false}};
  for (size_t i = 0; i < 3; ++i) {
    const Cas& c = cas[i];
    SCOPED_TRACE(c.comment);
    const std::string site = Concours(cles[i]).m_site.str();
    ASSERT_FALSE(g_pConcList->ExistsSite(site));
    CToolTipDlg* fc = Lancer(cles[i]);
    ASSERT_NE(fc, nullptr);
    const std::string tape = "code promo : HIVER\nune seule participation";
    if (c.notes) EditerNotes(fc, &tape);
    if (c.qs) {
      msgtest::ProchaineReponse(msgtest::Reponse::Oui);  // the tie-breaker for every contest of the site
      Menu(fc, idconc::kBasculerQS);
    }
    CliquerFait(fc);
    ASSERT_TRUE(guitest::WaitFor([&] { return (Concours(cles[i]).m_flags & CONC_FAIT) != 0; }));
    EXPECT_EQ((Concours(cles[i]).m_flags & CONC_QS) != 0, c.qs);
    ASSERT_EQ(g_pConcList->ExistsSite(site), c.notes || c.qs);
    if (!g_pConcList->ExistsSite(site)) continue;
    EXPECT_EQ(g_pConcList->GetSite(site).m_notes, c.notes ? "code promo : HIVER\r\nune seule participation" : "");
    EXPECT_EQ(g_pConcList->GetSite(site).m_bQS, c.qs);
  }
}

// The window's copy of the notes dates from the launch: an OK that changed nothing must
// not write it over notes changed since in the main window.
TEST_F(RetourFenetre, UnchangedNotesOkLeavesNewerNotesAlone) {
  const std::string site = Concours(cles[0]).m_site.str();
  CDonneesSite fiche(site);
  fiche.m_notes = "anciennes\r\nnotes";
  g_pConcList->SetSite(fiche);
  CToolTipDlg* fc = Lancer(cles[0]);
  ASSERT_NE(fc, nullptr);
  EditerNotes(fc, nullptr);
  fiche = g_pConcList->GetSite(site);
  fiche.m_notes = "notes du jour";
  g_pConcList->SetSite(fiche);
  CliquerFait(fc);
  ASSERT_TRUE(guitest::WaitFor([&] { return (Concours(cles[0]).m_flags & CONC_FAIT) != 0; }));
  EXPECT_EQ(g_pConcList->GetSite(site).m_notes, "notes du jour");
}

// Escape and the close box abandon what was done in the window; the main window still
// counts the window out.
TEST_F(RetourFenetre, EscapeAndCloseBoxLeaveTheBaseAsItWas) {
  struct Cas {
    const char* comment;
    std::function<void(CToolTipDlg*)> fermer;
  } cas[] = {
      {"Escape",
       [](CToolTipDlg* fc) {
         fc->Liste()->SetFocus();
         guitest::Pump();
         wxUIActionSimulator().Char(WXK_ESCAPE);
       }},
      {"close box", [](CToolTipDlg* fc) { fc->Close(); }},
  };
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(cas[i].comment);
    const CConcours avant = Concours(cles[i]);
    CToolTipDlg* fc = Lancer(cles[i]);
    ASSERT_NE(fc, nullptr);
    ASSERT_EQ(dlg->NbFenetresConcours(), 1);
    DoubleCliquer(fc, 0);  // free -> played
    ASSERT_TRUE(guitest::WaitFor([&] { return Statut(fc, 0) == "a jou\xE9"; }));
    Menu(fc, idconc::kLibresIgnore);
    Menu(fc, idconc::kBasculerPrio);
    ASSERT_EQ(Statut(fc, 1), "ignor\xE9");
    const int handle = fc->Handle();
    cas[i].fermer(fc);
    ASSERT_TRUE(guitest::WaitFor([&] { return !CRepertoireFenetres::Instance().Existe(handle); }));
    EXPECT_TRUE(guitest::WaitFor([&] { return dlg->NbFenetresConcours() == 0; }));
    guitest::Pump();
    const CConcours apres = Concours(cles[i]);
    EXPECT_EQ(Etats(apres.m_etatsLogins), Etats(avant.m_etatsLogins));
    EXPECT_EQ(apres.m_nbLoginsMarques, avant.m_nbLoginsMarques);
    EXPECT_EQ(apres.m_flags, avant.m_flags);
  }
}

// "Activer 'journalier'" makes the contest daily for the identities too: a played one goes
// to "désactivé" on its next change, the free ones to "ignoré (ajd)".
TEST_F(RetourFenetre, DailySwitchDrivesTheIdentitiesCycle) {
  CToolTipDlg* fc = Lancer(cles[0]);
  ASSERT_NE(fc, nullptr);
  DoubleCliquer(fc, 0);  // free -> played
  ASSERT_TRUE(guitest::WaitFor([&] { return Statut(fc, 0) == "a jou\xE9"; }));
  Menu(fc, idconc::kBasculerJournalier);
  // The space key on the selected row moves the state on as a double click does.
  fc->Liste()->SetFocus();
  guitest::Pump();
  wxUIActionSimulator().Char(WXK_SPACE);
  ASSERT_TRUE(guitest::WaitFor([&] { return Statut(fc, 0) != "a jou\xE9"; }));
  EXPECT_EQ(Statut(fc, 0), "d\xE9sactiv\xE9");
  Menu(fc, idconc::kLibresIgnore);
  EXPECT_EQ(Statut(fc, 1), "ignor\xE9 (ajd)");
  CliquerFait(fc);
  ASSERT_TRUE(guitest::WaitFor([&] { return (Concours(cles[0]).m_flags & CONC_FAIT) != 0; }));
  const CConcours c = Concours(cles[0]);
  EXPECT_NE(c.m_flags & CONC_JOURNALIER, 0);
  const int32_t idAlice = 1, idBruno = 2;  // rows in name order: alice, bruno
  EXPECT_EQ(c.m_etatsLogins.at(idAlice), -3);
  EXPECT_EQ(c.m_etatsLogins.at(idBruno), -2);
}
