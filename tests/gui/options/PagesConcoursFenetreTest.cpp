// The "Concours", "Conc. spéciaux", "Alertes", "Recherche" and "Adresse IP" pages in the
// real options sheet: the boxes that enable their dependent controls, what "Valider"
// stores, "Alertes" refusing a number out of range, and the IP page following the
// stored title-bar option.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "SheetTestSupport.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "options/OptConcoursIds.h"
#include "options/OptPageDlg.h"
#include "options/OptionsIds.h"
#include "options/PagesOptions.h"
#include "options/PropSheetDlg.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalHelper.h"
#include "ui/WxText.h"

namespace {

// An ASSERT that fails here leaves Click only, so the caller carries on without a click. The click
// is asked for without any pumping of events, which is why callers follow it with WaitFor before
// reading the new state.
void Click(wxWindow* w) {
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->IsShownOnScreen());
  guitest::Cliquer(w, {.pompe = guitest::Pompe::Aucune});
}

using sheettest::Taper;

// Options every test starts from: valid values on every page.
CConfig Options() {
  // Built afresh for every sheet sequence, since validating a sheet writes into the configuration
  // it was given.
  CConfig c;
  c.m_nbsvg = 10;
  c.m_repSvg = "/data/copies/";
  c.m_freqDaemons = 5;
  // The literal is split after \xE9 because a hex escape takes every hex digit that follows: the
  // "f" of "faut" would otherwise become part of the character.
  c.m_browser = {
      "(par d\xE9"
      "faut)",
      "", "", "", ""};
  // This value and the next lie within the ranges the Alertes page accepts, 0 to 10 and 0 to 15.
  // Validating checks that page even when it was never opened, so a number out of range here would
  // make the sheet refuse "Valider" in the other tests too.
  c.m_offsetDLP = 3;
  c.m_secuDLPapprox = 7;
  c.m_doublonSensib = 15;
  return c;
}

// A control of one page (pages reuse control numbers).
template <typename T>
T* Ctrl(CPropSheetDlg& dlg, PageOptions page, int id) {
  // The page's enum value doubles as its tab index, so the search stays within that one panel. The
  // result can be null, hence the ASSERTs in the callers.
  return guitest::Find<T>(dlg.Panneau(static_cast<int>(page)), id);
}

// Clicks a check box and waits until it shows `coche`.
void Cocher(wxCheckBox* c, bool coche) {
  // A click toggles the box, so `coche` must be the opposite of its present state. On a box
  // already at `coche` the wait could succeed at once, before the click is handled, and prove
  // nothing.
  ASSERT_NE(c, nullptr);
  Click(c);
  EXPECT_TRUE(guitest::WaitFor([&] { return c->GetValue() == coche; }));
}

}  // namespace

// The dependent box keeps showing its stored tick while disabled, but the value written is that
// tick combined with the box it depends on. The same sheet checks that hiding the logins is stored
// inverted.
TEST(PagesConcoursFenetre, ThreeSizesEnableTheDefaultMiddlePosition) {
  CConfig config = Options();
  config.m_posInterm = false;
  config.m_posIntermDefaut = true;  // left from a settings file: shown, but stored off
  config.m_viewlogins = true;
  CPropSheetDlg dlg(nullptr, &config, "Options", nullptr, static_cast<int>(PageOptions::Concours));
  const int rc = guitest::RunModal(dlg, [&] {
    const auto p = PageOptions::Concours;
    auto* troisTailles = Ctrl<wxCheckBox>(dlg, p, IDC_GO2URL_POS_INTERM);
    auto* defaut = Ctrl<wxCheckBox>(dlg, p, IDC_GO2URL_POS_INTERM_DEFAUT);
    ASSERT_TRUE(troisTailles && defaut);
    EXPECT_FALSE(troisTailles->GetValue());
    EXPECT_TRUE(defaut->GetValue());
    EXPECT_FALSE(defaut->IsEnabled());
    // The box is the negation of m_viewlogins: true shows it unticked, and ticking it below stores
    // false.
    EXPECT_FALSE(Ctrl<wxCheckBox>(dlg, p, IDC_GO2URL_PAS_LOGINS)->GetValue());
    Cocher(troisTailles, true);
    EXPECT_TRUE(guitest::WaitFor([&] { return defaut->IsEnabled(); }));
    // Turned off again before validating, so that the dependent box is still ticked but disabled
    // when the sheet stores its values.
    Cocher(troisTailles, false);
    EXPECT_TRUE(guitest::WaitFor([&] { return !defaut->IsEnabled(); }));
    Cocher(Ctrl<wxCheckBox>(dlg, p, IDC_GO2URL_PAS_LOGINS), true);
    Cocher(Ctrl<wxCheckBox>(dlg, p, IDC_GO2URL_RECAP_DROITE), true);
    Click(dlg.FindWindow(wxID_OK));
  });
  ASSERT_EQ(rc, wxID_OK);
  EXPECT_FALSE(config.m_posInterm);
  EXPECT_FALSE(config.m_posIntermDefaut) << "the default middle position needs the three sizes";
  EXPECT_FALSE(config.m_viewlogins);
  EXPECT_TRUE(config.m_recapDroite);
}

// Ticking the semi-automatic box chooses no way of entry by itself. Validated with neither radio
// button set, it stores 0, the same as off; with minimum and maximum chosen it stores 2. Both runs
// also take the daily reset from 2 to 1.
TEST(PagesConcoursFenetre, SemiAutomaticEntryWithoutAWayAndTheDailyReset) {
  struct Cas {
    const char* quoi;
    bool choisirMinMax;
    int32_t qsEcrit;
  };
  for (const Cas& c : {Cas{"no way chosen", false, 0}, Cas{"minimum and maximum", true, 2}}) {
    SCOPED_TRACE(c.quoi);
    CConfig config = Options();
    config.m_QSsemiAuto = 0;
    // The two reset boxes share one number: 0 is no reset, 1 a reset without asking, 2 a reset
    // that asks first. Here 2 must show both boxes ticked.
    config.m_reinitJournaliers = 2;
    CPropSheetDlg dlg(nullptr, &config, "Options", nullptr, static_cast<int>(PageOptions::ConcoursSpeciaux));
    const int rc = guitest::RunModal(dlg, [&] {
      const auto p = PageOptions::ConcoursSpeciaux;
      auto* semiAuto = Ctrl<wxCheckBox>(dlg, p, IDC_QS_SEMI_AUTO);
      auto* pas = Ctrl<wxRadioButton>(dlg, p, IDC_QS_PAS_CONSTANT);
      auto* minMax = Ctrl<wxRadioButton>(dlg, p, IDC_QS_MIN_MAX);
      auto* reinit = Ctrl<wxCheckBox>(dlg, p, IDC_QS_REINIT);
      auto* confirmer = Ctrl<wxCheckBox>(dlg, p, IDC_QS_REINIT_CONFIRMER);
      ASSERT_TRUE(semiAuto && pas && minMax && reinit && confirmer);
      EXPECT_FALSE(semiAuto->GetValue());
      EXPECT_FALSE(pas->GetValue()) << "no way shown while the entry is off";
      EXPECT_FALSE(minMax->GetValue());
      EXPECT_FALSE(pas->IsEnabled());
      EXPECT_TRUE(reinit->GetValue());
      EXPECT_TRUE(confirmer->GetValue());
      EXPECT_TRUE(confirmer->IsEnabled());

      Cocher(semiAuto, true);
      EXPECT_TRUE(guitest::WaitFor([&] { return pas->IsEnabled() && minMax->IsEnabled(); }));
      // Enabling the radio buttons must not select one, or the first case would store a way the
      // user never chose.
      EXPECT_FALSE(pas->GetValue());
      EXPECT_FALSE(minMax->GetValue());
      if (c.choisirMinMax) {
        Click(minMax);
        EXPECT_TRUE(guitest::WaitFor([&] { return minMax->GetValue(); }));
      }
      // The reset box stays ticked and only the question goes, so the stored 2 becomes 1.
      Cocher(confirmer, false);
      Click(dlg.FindWindow(wxID_OK));
    });
    ASSERT_EQ(rc, wxID_OK);
    EXPECT_EQ(config.m_QSsemiAuto, c.qsEcrit);
    EXPECT_EQ(config.m_reinitJournaliers, 1);
  }
}

// The reset box decides alone whether 0 is written: the asking box stays ticked, yet 2 becomes 0
// and not 1. The semi-automatic value 1, shown as the constant step, must come through validation
// unchanged.
TEST(PagesConcoursFenetre, DailyResetOffDisablesAskingFirstAndStoresZero) {
  CConfig config = Options();
  config.m_reinitJournaliers = 2;
  config.m_QSsemiAuto = 1;
  CPropSheetDlg dlg(nullptr, &config, "Options", nullptr, static_cast<int>(PageOptions::ConcoursSpeciaux));
  const int rc = guitest::RunModal(dlg, [&] {
    const auto p = PageOptions::ConcoursSpeciaux;
    EXPECT_TRUE(Ctrl<wxRadioButton>(dlg, p, IDC_QS_PAS_CONSTANT)->GetValue());
    auto* confirmer = Ctrl<wxCheckBox>(dlg, p, IDC_QS_REINIT_CONFIRMER);
    Cocher(Ctrl<wxCheckBox>(dlg, p, IDC_QS_REINIT), false);
    EXPECT_TRUE(guitest::WaitFor([&] { return !confirmer->IsEnabled(); }));
    // Disabling leaves the tick in place, so the zero stored below comes from the reset box and
    // not from a cleared tick.
    EXPECT_TRUE(confirmer->GetValue());
    Click(dlg.FindWindow(wxID_OK));
  });
  ASSERT_EQ(rc, wxID_OK);
  EXPECT_EQ(config.m_reinitJournaliers, 0);
  EXPECT_EQ(config.m_QSsemiAuto, 1);
}

// The range is checked both on leaving the page and on validating, and a refusal must write no
// option at all. Once the number is corrected to 10, the upper bound, the same open sheet
// validates.
TEST(PagesConcoursFenetre, AlertesRefusesElevenByTabAndByValider) {
  CConfig config = Options();
  config.m_nbsvg = 12;
  // A copy to compare with, because the alert box is toggled from whatever its default is.
  const CConfig avant = config;
  msgtest::Oublier();
  // One answer is queued for each message expected, the first for the change of tab and the second
  // for "Valider". They must be queued before the sheet runs, as the message boxes open inside its
  // modal loop.
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  const std::string message =
      "La valeur de \xAB afficher l'ic\xF4ne \"date limite\" \xE0 partir de \xBB doit \xEAtre comprise entre 0 et 10.";
  CPropSheetDlg dlg(nullptr, &config, "Options", nullptr, static_cast<int>(PageOptions::Alertes));
  const int rc = guitest::RunModal(dlg, [&] {
    const auto p = PageOptions::Alertes;
    auto* offset = Ctrl<wxTextCtrl>(dlg, p, IDC_ALERT_OFFSET_DLP);
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->GetValue(), "3");
    EXPECT_EQ(Ctrl<wxTextCtrl>(dlg, p, IDC_ALERT_SECU_DLP)->GetValue(), "7");
    Taper(offset, "11");
    // A valid change on the same page as the bad number: it must stay unwritten while the sheet is
    // refused and be stored once 10 is accepted.
    Cocher(Ctrl<wxCheckBox>(dlg, p, IDC_ALERT_JOURNALIERS), !config.m_alertJournaliers);

    // Another tab: the page comes back, with the range message.
    dlg.Onglets()->SetSelection(0);
    ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 1; }));
    EXPECT_EQ(msgtest::MessagesVus()[0], message);
    EXPECT_TRUE(guitest::WaitFor([&] { return offset->IsShownOnScreen(); }));
    EXPECT_EQ(dlg.GetActiveIndex(), static_cast<int>(p));
    EXPECT_EQ(config.m_offsetDLP, 3);

    // "Valider": refused, the page still shown, nothing written.
    Click(dlg.FindWindow(wxID_OK));
    ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 2; }));
    EXPECT_EQ(msgtest::MessagesVus()[1], message);
    EXPECT_TRUE(dlg.IsModal());
    EXPECT_EQ(dlg.GetActiveIndex(), static_cast<int>(p));
    EXPECT_EQ(config.m_offsetDLP, 3);
    EXPECT_EQ(config.m_alertJournaliers, avant.m_alertJournaliers);
    // A value from another page, set to 12 to differ from the 10 in Options().
    EXPECT_EQ(config.m_nbsvg, 12);

    Taper(offset, "10");
    Click(dlg.FindWindow(wxID_OK));
  });
  ASSERT_EQ(rc, wxID_OK);
  // Still two: neither the accepted 10 nor the final validation brought up another message.
  EXPECT_EQ(msgtest::MessagesVus().size(), 2u);
  EXPECT_EQ(config.m_offsetDLP, 10);
  EXPECT_EQ(config.m_secuDLPapprox, 7);
  EXPECT_NE(config.m_alertJournaliers, avant.m_alertJournaliers);
  msgtest::Oublier();
}

// The sheet opens on its first page and Alertes is never visited, yet "Valider" checks its stored
// number, refuses, and brings that page forward so that the user sees what to correct.
TEST(PagesConcoursFenetre, AStoredNumberOutOfRangeShowsAlertesOnValider) {
  CConfig config = Options();
  config.m_secuDLPapprox = 16;  // a settings file edited by hand
  msgtest::Oublier();
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  CPropSheetDlg dlg(nullptr, &config, "Options", nullptr, 0);
  const int rc = guitest::RunModal(dlg, [&] {
    Click(dlg.FindWindow(wxID_OK));
    ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 1; }));
    EXPECT_EQ(msgtest::MessagesVus()[0],
              "La valeur de \xAB prolonger les DLP approximatives \xBB doit \xEAtre comprise entre 0 et 15.");
    EXPECT_EQ(dlg.GetActiveIndex(), static_cast<int>(PageOptions::Alertes));
    auto* secu = Ctrl<wxTextCtrl>(dlg, PageOptions::Alertes, IDC_ALERT_SECU_DLP);
    ASSERT_NE(secu, nullptr);
    EXPECT_TRUE(guitest::WaitFor([&] { return secu->IsShownOnScreen(); }));
    // The bad number is shown as stored, not brought back into range; 15, the upper bound, is then
    // accepted.
    EXPECT_EQ(secu->GetValue(), "16");
    Taper(secu, "15");
    Click(dlg.FindWindow(wxID_OK));
  });
  ASSERT_EQ(rc, wxID_OK);
  EXPECT_EQ(config.m_secuDLPapprox, 15);
  msgtest::Oublier();
}

// Position and stored value mirror each other: position = 26 - stored, held within 1 to 15, and
// stored = 26 - position on validating. The test also follows two separate chains of boxes, one
// enabling the slider and two boxes, the other the automatic change.
TEST(PagesConcoursFenetre, SearchBoxesEnableTheirControlsAndTheSliderStoresTwentySixMinusItsPosition) {
  struct Cas {
    const char* quoi;
    int32_t stocke;
    int vu;       // the slider's position shown
    int deplace;  // where the user puts it, 0 to leave it
    int32_t ecrit;
  };
  // Stored 5 would be position 21, is held at 15, and so is written back as 26 - 15 = 11 though
  // nobody moved the slider. Stored 15 shows 11 and, moved to 1, gives 25. Stored 20 shows 6 and,
  // moved to 15, gives 11.
  const Cas cas[] = {
      {"stored 5 shows at the end", 5, 15, 0, 11},
      {"fully left", 15, 11, 1, 25},
      {"fully right", 20, 6, 15, 11},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    CConfig config = Options();
    config.m_doublonSensib = c.stocke;
    // The box is ticked for 1 only, so 2 shows as unticked and validating writes 0.
    config.m_rechDefaut = 2;
    config.m_doublonRech = false;
    config.m_alertDoublons = false;
    config.m_chgtAutoSiDoublon = true;
    CPropSheetDlg dlg(nullptr, &config, "Options", nullptr, static_cast<int>(PageOptions::Recherche));
    const int rc = guitest::RunModal(dlg, [&] {
      const auto p = PageOptions::Recherche;
      auto* curseur = Ctrl<wxSlider>(dlg, p, IDC_RECH_SENSIB);
      auto* alerte = Ctrl<wxCheckBox>(dlg, p, IDC_RECH_DOUBLON_ALERTE);
      auto* comm = Ctrl<wxCheckBox>(dlg, p, IDC_RECH_DOUBLON_COMM);
      auto* chgtAuto = Ctrl<wxCheckBox>(dlg, p, IDC_RECH_CHGT_AUTO);
      ASSERT_TRUE(curseur && alerte && comm && chgtAuto);
      EXPECT_FALSE(Ctrl<wxCheckBox>(dlg, p, IDC_RECH_DEFAUT)->GetValue()) << "2 is not 1";
      EXPECT_EQ(curseur->GetMin(), 1);
      EXPECT_EQ(curseur->GetMax(), 15);
      EXPECT_EQ(curseur->GetValue(), c.vu);
      EXPECT_FALSE(curseur->IsEnabled());
      EXPECT_FALSE(alerte->IsEnabled());
      EXPECT_FALSE(comm->IsEnabled());
      EXPECT_TRUE(chgtAuto->GetValue());
      EXPECT_FALSE(chgtAuto->IsEnabled());

      Cocher(Ctrl<wxCheckBox>(dlg, p, IDC_RECH_DOUBLON_RECH), true);
      EXPECT_TRUE(guitest::WaitFor([&] { return curseur->IsEnabled() && alerte->IsEnabled() && comm->IsEnabled(); }));
      // The automatic change depends on the duplicate alert box, not on the search box just
      // ticked.
      EXPECT_FALSE(chgtAuto->IsEnabled());
      Cocher(Ctrl<wxCheckBox>(dlg, p, IDC_RECH_ALERT_DOUBLONS), true);
      EXPECT_TRUE(guitest::WaitFor([&] { return chgtAuto->IsEnabled(); }));
      if (c.deplace) {
        // The key goes to the focused window, so the slider needs the focus, and the pump lets it
        // take effect before the key is sent.
        curseur->SetFocus();
        guitest::Pump();
        // Home goes to the minimum, 1, and End to the maximum, 15, so `deplace` can only be 0, 1
        // or 15.
        wxUIActionSimulator().Char(c.deplace == 1 ? WXK_HOME : WXK_END);
        EXPECT_TRUE(guitest::WaitFor([&] { return curseur->GetValue() == c.deplace; }));
      }
      Click(dlg.FindWindow(wxID_OK));
    });
    ASSERT_EQ(rc, wxID_OK);
    EXPECT_EQ(config.m_doublonSensib, c.ecrit);
    EXPECT_EQ(config.m_rechDefaut, 0);
    EXPECT_TRUE(config.m_doublonRech);
    EXPECT_TRUE(config.m_alertDoublons);
    EXPECT_TRUE(config.m_chgtAutoSiDoublon);
  }
}

// The stored title-bar option governs all three alerts. While it is off the ticks remain visible,
// but validating writes false for each of them, including the box that still looks enabled.
TEST(PagesConcoursFenetre, IPAlertsStoredOffWhileTheTitleBarIPIsOff) {
  CConfig config = Options();
  config.m_afficheIP = false;
  config.m_alertIP = config.m_alertIPSitesOnly = config.m_alertIPSitesSurs = true;  // ticked earlier
  CPropSheetDlg dlg(nullptr, &config, "Options", nullptr, static_cast<int>(PageOptions::AdresseIP));
  const int rc = guitest::RunModal(dlg, [&] {
    const auto p = PageOptions::AdresseIP;
    auto* alerte = Ctrl<wxCheckBox>(dlg, p, IDC_IP_ALERTE);
    ASSERT_NE(alerte, nullptr);
    EXPECT_TRUE(alerte->GetValue());
    EXPECT_FALSE(alerte->IsEnabled());
    EXPECT_TRUE(Ctrl<wxCheckBox>(dlg, p, IDC_IP_SITES_ONLY)->IsEnabled()) << "follows the first box's tick";
    Click(dlg.FindWindow(wxID_OK));
  });
  ASSERT_EQ(rc, wxID_OK);
  EXPECT_FALSE(config.m_alertIP);
  EXPECT_FALSE(config.m_alertIPSitesOnly);
  EXPECT_FALSE(config.m_alertIPSitesSurs);
}

// The IP page reads the title-bar option from the configuration, not from the General page's box,
// so the new tick counts only after "Valider". A first sheet stores it and a second one finds the
// page enabled.
TEST(PagesConcoursFenetre, TitleBarIPTurnedOnEnablesTheIPPageOnceValidated) {
  CConfig config = Options();
  config.m_afficheIP = false;
  {
    CPropSheetDlg dlg(nullptr, &config, "Options", nullptr, 0);
    const int rc = guitest::RunModal(dlg, [&] {
      Cocher(guitest::Find<wxCheckBox>(dlg.Panneau(0), IDC_OPT_AFFICHE_IP), true);
      dlg.Onglets()->SetSelection(static_cast<size_t>(PageOptions::AdresseIP));
      // Looked up again at each call and allowed to be null, so the wait can begin before the page
      // has its control.
      const auto alerte = [&] { return Ctrl<wxCheckBox>(dlg, PageOptions::AdresseIP, IDC_IP_ALERTE); };
      ASSERT_TRUE(guitest::WaitFor([&] { return alerte() && alerte()->IsShownOnScreen(); }));
      EXPECT_FALSE(alerte()->IsEnabled()) << "the General page's tick is not stored yet";
      // Back and forth: each showing of the tab applies the stored option again.
      dlg.Onglets()->SetSelection(0);
      dlg.Onglets()->SetSelection(static_cast<size_t>(PageOptions::AdresseIP));
      ASSERT_TRUE(guitest::WaitFor([&] { return alerte()->IsShownOnScreen(); }));
      EXPECT_FALSE(alerte()->IsEnabled());
      Click(dlg.FindWindow(wxID_OK));
    });
    ASSERT_EQ(rc, wxID_OK);
    ASSERT_TRUE(config.m_afficheIP);
    EXPECT_FALSE(config.m_alertIP);
  }
  // A new sheet on the same configuration, which now holds the title-bar option as true.
  CPropSheetDlg dlg(nullptr, &config, "Options", nullptr, static_cast<int>(PageOptions::AdresseIP));
  const int rc = guitest::RunModal(dlg, [&] {
    const auto p = PageOptions::AdresseIP;
    auto* alerte = Ctrl<wxCheckBox>(dlg, p, IDC_IP_ALERTE);
    auto* surveilles = Ctrl<wxCheckBox>(dlg, p, IDC_IP_SITES_ONLY);
    auto* surs = Ctrl<wxCheckBox>(dlg, p, IDC_IP_SITES_SURS);
    ASSERT_TRUE(alerte && surveilles && surs);
    EXPECT_TRUE(alerte->IsEnabled());
    // The first box is enabled but unticked, and the other two follow its tick.
    EXPECT_FALSE(surveilles->IsEnabled());
    EXPECT_FALSE(surs->IsEnabled());
    Cocher(alerte, true);
    EXPECT_TRUE(guitest::WaitFor([&] { return surveilles->IsEnabled() && surs->IsEnabled(); }));
    // Only one of the two dependent boxes is ticked, to show below that each is stored on its own.
    Cocher(surs, true);
    Click(dlg.FindWindow(wxID_OK));
  });
  ASSERT_EQ(rc, wxID_OK);
  EXPECT_TRUE(config.m_alertIP);
  EXPECT_FALSE(config.m_alertIPSitesOnly);
  EXPECT_TRUE(config.m_alertIPSitesSurs);
}
