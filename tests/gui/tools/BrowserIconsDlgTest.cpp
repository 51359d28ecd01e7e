// The smileys window as a user meets it, against a local peer serving the smiley pages:
// the page asked, the page buttons, "Copier" and the clipboard, the range check, and when
// the window may close (a page held by the site, a refused connection, a refused address).
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

#include "GuiTest.h"
#include "app/Config.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/RivaxIds.h"
#include "support/LocalPeer.h"
#include "tools/BrowserIconsDlg.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalHelper.h"
#include "ui/Utilitaires.h"
#include "ui/WxText.h"

namespace {

using guitest::Cliquer;

using guitest::TextePressePapiers;

// Opens CBrowserIconsDlg on pages served by a local peer and checks what it requests, what it
// copies and when Fermable lets it close. The configuration drives it: m_extref[1] is the address
// pattern and m_extref[2] the pattern of the copied code, so both are set before the window needs
// them. Demande searches the peer's output for a request, while Ouverte finds the live window by
// its id and lets Fermee tell when it is really gone. The last test goes through the main window's
// command and needs no peer.
CBrowserIconsDlg* Ouverte() { return dynamic_cast<CBrowserIconsDlg*>(wxWindow::FindWindowById(IDD_SMILEYS)); }

// The result is in the application's single-byte text, which is why the expected strings write
// their accents as \xE9 or \xEA.
std::string Statut(wxWindow* d) { return FromWx(guitest::Find<wxStaticText>(d, IDC_SMILEYS_STATUT)->GetLabel()); }

class Smileys : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here keeps the test body from running, but TearDown still runs and must cope with no
    // window and no peer.
    if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) GTEST_SKIP() << "no web view backend";
    std::string raison;
    peer = testsupport::LocalPeer::Start("smileys_pages.py", {}, 15000, &raison);
    ASSERT_TRUE(peer) << raison;
    g_config.m_extref[2] = "[smiley=%d]";
    msgtest::Oublier();
  }
  void TearDown() override {
    if (CBrowserIconsDlg* d = Ouverte()) d->Destroy();
    // Destroy only schedules the deletion of a top-level window; pumping the events carries it out
    // before the next test looks for a window by the same id.
    guitest::Pump();
    msgtest::Oublier();
  }
  // The output is accumulated in vu, so a request already seen is found again at once: this cannot
  // prove that a page was asked a second time. The newline after the path keeps "/smileys/1" from
  // matching "/smileys/12".
  bool Demande(const std::string& chemin) {
    return guitest::WaitFor([&] {
      vu += peer->Output();
      return vu.find("GET " + chemin + "\n") != std::string::npos;
    }, 20000);
  }
  bool Fermee() {
    return guitest::WaitFor([] { return Ouverte() == nullptr; });
  }

  std::unique_ptr<testsupport::LocalPeer> peer;
  std::string vu;
};

TEST_F(Smileys, LoadsThePagesAskedAndCopiesTheCodeTyped) {
  g_config.m_extref[1] = peer->Url("/smileys/%d");
  // Allocated with new and never deleted here, since a wx top-level window destroys itself once
  // its closing is accepted.
  auto* d = new CBrowserIconsDlg();
  d->Show();
  ASSERT_TRUE(Demande("/smileys/1"));
  // A request received by the peer is not yet a page loaded; Fermable turns true only when the
  // load has ended.
  ASSERT_TRUE(guitest::WaitFor([&] { return d->Fermable(); }, 20000));
  EXPECT_EQ(Statut(d), "");
  EXPECT_EQ(FromWx(d->GetTitle()), CBrowserIconsDlg::TitreFenetre());

  // The array counts from 0, so index 2 is the button of page 3.
  Cliquer(d->FindWindow(kIdsPagesSmileys[2]));
  ASSERT_TRUE(Demande("/smileys/3"));
  ASSERT_TRUE(guitest::WaitFor([&] { return d->Fermable(); }, 20000));

  auto* numero = guitest::Find<wxTextCtrl>(d, IDC_SMILEYS_NUMERO);
  EXPECT_EQ(numero->GetValue(), "1");
  numero->SetValue("12");
  Cliquer(d->FindWindow(wxID_OK));
  EXPECT_TRUE(guitest::WaitFor([&] { return TextePressePapiers() == "[smiley=12]"; }));
  EXPECT_EQ(Statut(d), "vous pouvez coller le smiley 12");
  EXPECT_TRUE(d->IsShown());  // stays open for the next smiley
  numero->SetValue("13");  // editing the number clears the status
  EXPECT_EQ(Statut(d), "");

  // Outside 1 to 999: refused with a message, the clipboard untouched.
  for (const char* refuse : {"0", "1000", ""}) {
    // Emptied on each round so that a count of 1 means this value's own refusal, not the previous
    // one's.
    msgtest::Oublier();
    msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    numero->SetValue(refuse);
    Cliquer(d->FindWindow(wxID_OK));
    EXPECT_TRUE(guitest::WaitFor([] { return msgtest::MessagesVus().size() == 1; })) << refuse;
    // The expectation above does not stop the test, so the first message is read only if there is
    // one.
    if (!msgtest::MessagesVus().empty()) {
      EXPECT_EQ(msgtest::MessagesVus()[0], "Entrez un nombre entier compris entre 1 et 999.");
    }
    EXPECT_EQ(TextePressePapiers(), "[smiley=12]") << refuse;
  }

  d->Close();
  EXPECT_TRUE(Fermee());
}

TEST_F(Smileys, NotClosableWhileTheSiteHoldsItsAnswerThenClosableAfterTheBound) {
  g_config.m_extref[1] = peer->Url("/attente/%d");
  // The bound is in milliseconds: two minutes, far longer than this part waits, so it cannot be
  // what makes the window closable.
  auto* d = new CBrowserIconsDlg(120000);
  d->Show();
  d->Close();  // the page is not there yet: the window stays
  guitest::Pump();
  ASSERT_EQ(Ouverte(), d);
  EXPECT_TRUE(d->IsShown());
  EXPECT_EQ(Statut(d).rfind("c", 0), 0u) << Statut(d);  // "connexion ..." or "chargement ..."
  ASSERT_TRUE(Demande("/attente/1"));
  // The click gives the number field the keyboard focus, without which the simulated Escape might
  // not reach this window.
  Cliquer(d->FindWindow(IDC_SMILEYS_NUMERO));
  wxUIActionSimulator().Char(WXK_ESCAPE);
  guitest::Pump();
  ASSERT_EQ(Ouverte(), d);
  EXPECT_FALSE(d->Fermable());
  // Destroy does not ask the window whether it may close, unlike Close, so it works while the page
  // is still held.
  d->Destroy();
  ASSERT_TRUE(Fermee());

  // With a short bound, the window may close once it has passed without an answer.
  d = new CBrowserIconsDlg(1000);
  d->Show();
  ASSERT_TRUE(guitest::WaitFor([&] { return d->Fermable(); }, 10000));
  EXPECT_EQ(Statut(d), "le site Rivax ne r\xE9pond pas ...");
  d->Close();
  EXPECT_TRUE(Fermee());
}

TEST_F(Smileys, ClosableAfterAFailedOrRefusedLoad) {
  // Only the first pattern is an http address with a single %d, so it alone reaches the web view
  // and fails there, on a port where nothing listens. The other three are turned down beforehand
  // and leave AdressePage empty.
  const struct {
    const char* quoi;
    std::string modele;
    const char* statut;
    bool demandee;  // the web view was asked to load it
  } cas[] = {
      {"connection refused", "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/%d",
       "les smileys n'ont pas pu \xEAtre charg\xE9s", true},
      {"not a web address", "file:///etc/passwd?%d", "les smileys ne sont pas disponibles", false},
      {"no pattern", "", "les smileys ne sont pas disponibles", false},
      {"two conversions", "http://127.0.0.1/%d/%s", "les smileys ne sont pas disponibles", false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    g_config.m_extref[1] = c.modele;
    auto* d = new CBrowserIconsDlg();
    d->Show();
    EXPECT_EQ(d->AdressePage().empty(), !c.demandee);
    // Both conditions are awaited together, as the window must be closable and already show its
    // final status.
    EXPECT_TRUE(guitest::WaitFor([&] { return d->Fermable() && Statut(d) == c.statut; }, 20000))
        << d->Fermable() << " " << Statut(d);
    Cliquer(d->FindWindow(IDC_SMILEYS_NUMERO));
    wxUIActionSimulator().Char(WXK_ESCAPE);
    EXPECT_TRUE(Fermee());
    // A window that Escape failed to close is removed, otherwise the next case's Ouverte could
    // find it instead of its own.
    if (Ouverte()) Ouverte()->Destroy();
  }
}

TEST(SmileysCommande, TwiceLeavesOneWindowBroughtForward) {
  mwtest::Session session;
  mwtest::EcrireReglages(session.data.Path(), mwtest::ReglagesParDefaut());
  mwtest::Fenetre fenetre;
  CRivaxDlg* dlg = fenetre.Ouvrir();
  ASSERT_TRUE(dlg && dlg->DemarrageReussi());
  g_config.m_extref[1] = "";  // nothing to load: the window opens empty
  // Counts over the top-level windows because a search by id returns one match and would hide a
  // duplicate. Windows awaiting deletion are left out.
  auto compter = [] {
    int n = 0;
    for (wxWindow* w : wxTopLevelWindows)
      if (dynamic_cast<CBrowserIconsDlg*>(w) && !w->IsBeingDeleted()) ++n;
    return n;
  };
  EXPECT_TRUE(dlg->ExecuterCommande(IDM_SMILEYS));
  CBrowserIconsDlg* d = Ouverte();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(guitest::WaitFor([&] { return d->IsShownOnScreen(); }));
  // Minimised so that the second command has something to restore: it must bring back this same
  // window, not merely leave it alone or replace it.
  d->Iconize(true);
  EXPECT_TRUE(dlg->ExecuterCommande(IDM_SMILEYS));
  guitest::Pump();
  EXPECT_EQ(compter(), 1);
  EXPECT_EQ(Ouverte(), d);
  EXPECT_FALSE(d->IsIconized());
  d->Close();
  EXPECT_TRUE(guitest::WaitFor([] { return Ouverte() == nullptr; }));
}

}  // namespace
