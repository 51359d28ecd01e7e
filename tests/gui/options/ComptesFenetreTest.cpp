// The "Tirelune" and "Logins" pages in the real options sheet: identities added and edited
// through their dialogs (kept when the sheet is cancelled), extra fields, the number of
// identities shown at once, and the account test against the local fake service.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "BoiteMessageLue.h"
#include "GuiTest.h"
#include "SheetTestSupport.h"
#include "ui/ModalHelper.h"
#include "app/Config.h"
#include "app/TextUtils.h"
#include "database/ConcList.h"
#include "options/ComptesIds.h"
#include "options/Login.h"
#include "options/LoginInfosSuppl.h"
#include "options/LoginInfosSupplInstanc.h"
#include "options/OptLoginTireluneDlg.h"
#include "options/PagesOptions.h"
#include "options/PropSheetDlg.h"
#include "support/LocalPeer.h"
#include "ui/InfoSupp.h"
#include "ui/MessageBoxes.h"
#include "ui/WxText.h"

namespace {

using sheettest::Click;

// Double click on a row of a list control, as a user opens it.
void DoubleClick(wxListCtrl* liste, long item) {
  ASSERT_NE(liste, nullptr);
  wxRect r;
  // The row's rectangle is relative to the list while the simulator works in screen coordinates,
  // hence the conversion. The point aimed at is 10 pixels inside the row and halfway down: a row
  // at y 20 and 18 high is hit at y 29. The pointer is moved first because the double click
  // happens where it stands.
  ASSERT_TRUE(liste->GetItemRect(item, r));
  const wxPoint p = liste->ClientToScreen(wxPoint(r.x + 10, r.y + r.height / 2));
  wxUIActionSimulator sim;
  sim.MouseMove(p);
  sim.MouseDblClick();
}

// Acts on the dialog of type D once it shows, from a timer, which fires inside that
// dialog's own loop. `fait` tells when the action ran.
template <class D>
struct Quand {
  // The handler captures `this`, so a Quand must stay where it was built, and live until its
  // dialog has closed. Destroying it destroys the timer, which stops the ticks.
  wxTimer timer;
  bool fait = false;
  // Ticks counted while a dialog of type D is still open after the action began. Beyond 300 ticks
  // of 50 ms, about 15 seconds, the dialog is ended with -1 and the test can go on to report its
  // failures.
  int tours = 0;
  explicit Quand(std::function<void(D&)> action) {
    timer.Bind(wxEVT_TIMER, [this, action](wxTimerEvent&) {
      // The search asks for a modal dialog as well as a visible one, because EndModal is valid on
      // a dialog being run modally and not on another.
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<D*>(w); d && d->IsShownOnScreen() && d->IsModal()) {
          if (fait) {
            if (++tours > 300) d->EndModal(-1);  // a dialog left open never hangs the test
            return;
          }
          // Raised before the action, not after: the action waits for things, which lets the timer
          // tick again, and those ticks must not start it a second time. So `fait` says that the
          // action began, not that it ended.
          fait = true;
          action(*d);
          return;
        }
    });
    timer.Start(50);
  }
};

// Goes with `Quand::fait` in the waits below. `fait && !Ouvert<D>()` means that the dialog came,
// was acted on and has closed; !Ouvert alone would already hold before it opened, and `fait` alone
// while the action is still at work.
template <class D>
bool Ouvert() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<D*>(w); d && d->IsShownOnScreen()) return true;
  return false;
}

// An active identity with a fixed surname, so the list shows "oui" for it. Extra fields are given
// as name and value pairs, none by default.
CDonneesLogin Identite(int32_t id, const char* login, std::map<std::string, std::string> infos = {}) {
  CDonneesLogin l;
  l.m_id = id;
  l.m_login = login;
  l.m_nom = "Nom";
  l.m_flags = LOGIN_ACTIF;
  l.m_infosSuppl = std::move(infos);
  return l;
}

wxString Cellule(wxListCtrl* liste, long item, int colonne) { return liste->GetItemText(item, colonne); }

// Options the other pages accept, so that "Valider" goes through.
CConfig Options() {
  // Needed by the tests that click "Valider"; a sheet closed by "Annuler" also runs with a default
  // CConfig, as several tests here do.
  CConfig c;
  c.m_nbsvg = 10;
  c.m_freqDaemons = 5;
  return c;
}

}  // namespace

TEST(PageLogins, AnIdentityAddedStaysWhenTheSheetIsCancelled) {
  CConfig config;
  // Far above the single identity of the base, and still shown as 99 when the page opens: the
  // number is bounded when its text changes, not when it is loaded.
  config.m_nblogmax = 99;
  CConcList base;
  ASSERT_TRUE(base.AddLogin(Identite(1, "anne")));
  CPropSheetDlg dlg(&base, &config, "Options", nullptr, static_cast<int>(PageOptions::Logins));
  const int rc = guitest::RunModal(dlg, [&] {
    auto* liste = guitest::Find<wxListCtrl>(&dlg, IDC_LOGINS_LISTE);
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->GetItemCount(), 1);
    EXPECT_EQ(Cellule(liste, 0, 0), "anne");
    EXPECT_EQ(Cellule(liste, 0, 3), "oui");
    EXPECT_FALSE(dlg.FindWindow(IDC_LOGINS_SUPPRIMER)->IsEnabled()) << "one identity";
    EXPECT_EQ(guitest::Find<wxTextCtrl>(&dlg, IDC_LOGINS_NBLOGMAX)->GetValue(), "99");

    bool okAuDebut = true, autresGrises = false;
    // Built before the click on "ajouter", so that its timer is already ticking when the dialog
    // opens. It writes to the two flags declared above it, which therefore outlive it.
    Quand<CLogin> saisie([&](CLogin& d) {
      okAuDebut = d.FindWindow(wxID_OK)->IsEnabled();
      guitest::Find<wxTextCtrl>(&d, IDC_LOGIN_LOGIN)->SetValue(wxString::FromUTF8("b\xC3\xA9" "a"));
      guitest::Find<wxTextCtrl>(&d, IDC_LOGIN_NOM)->SetValue("Martin");
      guitest::Find<wxTextCtrl>(&d, IDC_LOGIN_VILLE)->SetValue("Nancy");
      // Ticked before the identity is disabled, while the box is still live. The flags checked at
      // the end hold LOGIN_DESACTIVE_FB without LOGIN_ACTIF: greying the box does not clear it.
      guitest::Find<wxCheckBox>(&d, IDC_LOGIN_DESACTIVE_FB)->SetValue(true);
      Click(d.FindWindow(IDC_LOGIN_DESACTIVE));
      // The effect of the click is awaited on one control, then the two others are read. Reading
      // them right after the click could find them not yet greyed.
      guitest::WaitFor([&] { return !d.FindWindow(IDC_LOGIN_AUTOMATISE)->IsEnabled(); });
      autresGrises = !d.FindWindow(IDC_LOGIN_DESACTIVE_FB)->IsEnabled() &&
                     !d.FindWindow(IDC_LOGIN_DESACTIVE_TW)->IsEnabled();
      Click(d.FindWindow(wxID_OK));
    });
    Click(dlg.FindWindow(IDC_LOGINS_AJOUTER));
    ASSERT_TRUE(guitest::WaitFor([&] { return saisie.fait && !Ouvert<CLogin>(); }, 10000));
    EXPECT_FALSE(okAuDebut) << "no login and no surname yet";
    EXPECT_TRUE(autresGrises);

    ASSERT_EQ(liste->GetItemCount(), 2);
    // The row is added with the login in column 0, an "X" in column 1 for the box ticked above,
    // and "non" in column 3 since the identity was disabled.
    EXPECT_EQ(Cellule(liste, 1, 0), wxString::FromUTF8("b\xC3\xA9" "a"));
    EXPECT_EQ(Cellule(liste, 1, 1), "X");
    EXPECT_EQ(Cellule(liste, 1, 3), "non");
    EXPECT_TRUE(dlg.FindWindow(IDC_LOGINS_SUPPRIMER)->IsEnabled());

    // The number shown at once: 0 becomes 1, more than the identities becomes their number.
    auto* nb = guitest::Find<wxTextCtrl>(&dlg, IDC_LOGINS_NBLOGMAX);
    // SetValue sends a text event as typing does, and the page corrects the field within the call,
    // so the next line can read the result without waiting. With two identities the accepted range
    // is 1 to 2: 0 becomes 1 and 7 becomes 2.
    nb->SetValue("0");
    EXPECT_EQ(nb->GetValue(), "1");
    nb->SetValue("7");
    EXPECT_EQ(nb->GetValue(), "2");
    Click(dlg.FindWindow(wxID_CANCEL));
  }, 30000);
  EXPECT_EQ(rc, wxID_CANCEL);
  EXPECT_EQ(config.m_nblogmax, 99) << "Annuler writes no option";
  ASSERT_TRUE(base.ExistsLogin(2)) << "the identity was added at once";
  const CDonneesLogin l = base.GetLogin(2);
  // The controls hold Unicode and the base one byte per letter: the "é" entered above as the UTF-8
  // pair C3 A9 is stored as the single byte E9.
  EXPECT_EQ(l.m_login, "b\xE9" "a");
  EXPECT_EQ(l.m_ville, "Nancy");
  EXPECT_EQ(l.m_flags, LOGIN_DESACTIVE_FB) << "disabled, the greyed box kept";
}

TEST(PageLogins, DeletingAsksFirstAndStopsAtTheLastIdentity) {
  CConfig config;
  CConcList base;
  ASSERT_TRUE(base.AddLogin(Identite(1, "anne")));
  ASSERT_TRUE(base.AddLogin(Identite(2, "bruno")));
  msgtest::Oublier();
  // One answer for each click on "supprimer", in order: No leaves both rows, then Yes removes the
  // first.
  msgtest::ProchaineReponse(msgtest::Reponse::Non);
  msgtest::ProchaineReponse(msgtest::Reponse::Oui);
  CPropSheetDlg dlg(&base, &config, "Options", nullptr, static_cast<int>(PageOptions::Logins));
  const int rc = guitest::RunModal(dlg, [&] {
    auto* liste = guitest::Find<wxListCtrl>(&dlg, IDC_LOGINS_LISTE);
    ASSERT_EQ(liste->GetItemCount(), 2);
    // Nothing in this test clicks a row: the deletion falls on "anne" because the page opens with
    // row 0 selected.
    EXPECT_EQ(liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 0) << "the first row is selected";
    Click(dlg.FindWindow(IDC_LOGINS_SUPPRIMER));
    ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 1; }));
    EXPECT_EQ(liste->GetItemCount(), 2) << "answered No";
    Click(dlg.FindWindow(IDC_LOGINS_SUPPRIMER));
    ASSERT_TRUE(guitest::WaitFor([&] { return liste->GetItemCount() == 1; }));
    EXPECT_EQ(Cellule(liste, 0, 0), "bruno");
    EXPECT_FALSE(dlg.FindWindow(IDC_LOGINS_SUPPRIMER)->IsEnabled());
    Click(dlg.FindWindow(wxID_CANCEL));
  });
  EXPECT_EQ(rc, wxID_CANCEL);
  EXPECT_FALSE(base.ExistsLogin(1));
  ASSERT_EQ(msgtest::MessagesVus().size(), 2u);
  EXPECT_EQ(msgtest::MessagesVus()[0],
            "Attention : si vous supprimez ce pr\xEAte-nom, vous perdrez\r\ntoutes les informations associ\xE9" "es "
            "(et en particulier les QS) !\r\nConfirmez-vous la suppression ?");
  msgtest::Oublier();
}

TEST(PageLogins, ARemovedFieldNameLeavesEveryIdentityAndValiderWritesTheNumber) {
  CConfig config = Options();
  config.m_nblogmax = 5;
  CConcList base;
  base.m_infosSuppl = {"taille", "club"};
  // Both identities carry "taille", one of them nothing else. Removing that name has to leave the
  // first with its "club" and the second with an empty map.
  ASSERT_TRUE(base.AddLogin(Identite(1, "anne", {{"taille", "38"}, {"club", "ASN"}})));
  ASSERT_TRUE(base.AddLogin(Identite(2, "bruno", {{"taille", "44"}})));
  CPropSheetDlg dlg(&base, &config, "Options", nullptr, static_cast<int>(PageOptions::Logins));
  const int rc = guitest::RunModal(dlg, [&] {
    Quand<CLoginInfosSuppl> noms([&](CLoginInfosSuppl& d) {
      auto* liste = guitest::Find<wxListBox>(&d, IDC_INFOS_SUPPL_LISTE);
      // The row is looked up by its text, so the test does not depend on the order in which the
      // dialog lists the names.
      const int i = liste->FindString("taille");
      liste->SetSelection(i);
      Click(d.FindWindow(IDC_INFOS_SUPPL_SUPPRIMER));
      // The dialog is validated once the row has gone; clicking OK earlier could close it before
      // the removal was handled.
      guitest::WaitFor([&] { return liste->GetCount() == 1; });
      Click(d.FindWindow(wxID_OK));
    });
    Click(dlg.FindWindow(IDC_LOGINS_INFOS_SUPP));
    ASSERT_TRUE(guitest::WaitFor([&] { return noms.fait && !Ouvert<CLoginInfosSuppl>(); }, 10000));
    // 2 is also the number of identities, so the bound leaves it alone, and "Valider" replaces the
    // earlier 5 with it.
    guitest::Find<wxTextCtrl>(&dlg, IDC_LOGINS_NBLOGMAX)->SetValue("2");
    Click(dlg.FindWindow(wxID_OK));
  });
  ASSERT_EQ(rc, wxID_OK);
  EXPECT_EQ(config.m_nblogmax, 2);
  EXPECT_EQ(base.m_infosSuppl, std::vector<std::string>{"club"});
  EXPECT_EQ(base.GetLogin(1).m_infosSuppl, (std::map<std::string, std::string>{{"club", "ASN"}}));
  EXPECT_TRUE(base.GetLogin(2).m_infosSuppl.empty());
}

// A first identity added to a base that had none, the number shown at once left at 0 by an
// earlier run: the page shows 1, and "Valider" saves 1, so the contest window shows it.
TEST(PageLogins, TheFirstIdentityAddedIsShownAtOnce) {
  CConfig config = Options();
  config.m_nblogmax = 0;
  CConcList base;
  CPropSheetDlg dlg(&base, &config, "Options", nullptr, static_cast<int>(PageOptions::Logins));
  // Filled while the sheet is open and checked after it has closed, to tell what the page
  // displayed from what "Valider" saved.
  std::string affiche;
  const int rc = guitest::RunModal(dlg, [&] {
    Quand<CLogin> saisie([&](CLogin& d) {
      guitest::Find<wxTextCtrl>(&d, IDC_LOGIN_LOGIN)->SetValue("anne");
      guitest::Find<wxTextCtrl>(&d, IDC_LOGIN_NOM)->SetValue("Martin");
      Click(d.FindWindow(wxID_OK));
    });
    Click(dlg.FindWindow(IDC_LOGINS_AJOUTER));
    ASSERT_TRUE(guitest::WaitFor([&] { return saisie.fait && !Ouvert<CLogin>(); }, 10000));
    affiche = FromWx(guitest::Find<wxTextCtrl>(&dlg, IDC_LOGINS_NBLOGMAX)->GetValue());
    Click(dlg.FindWindow(wxID_OK));
  }, 30000);
  ASSERT_EQ(rc, wxID_OK);
  EXPECT_EQ(affiche, "1");
  EXPECT_EQ(config.m_nblogmax, 1);
  EXPECT_EQ(base.GetNbLogins(), 1);
}

// On a base without identities whatever is typed in the number shown at once bounds to none:
// "Valider" saves "every identity" instead, so that the identities added later all show.
TEST(PageLogins, TheNumberShownIsNeverSavedAsNone) {
  CConfig config = Options();
  config.m_nblogmax = 99;
  CConcList base;
  CPropSheetDlg dlg(&base, &config, "Options", nullptr, static_cast<int>(PageOptions::Logins));
  const int rc = guitest::RunModal(dlg, [&] {
    auto* nb = guitest::Find<wxTextCtrl>(&dlg, IDC_LOGINS_NBLOGMAX);
    // With no identity in the base the 3 typed here is saved neither as 3 nor as 0: the option
    // reads 99 after "Valider".
    nb->SetValue("3");
    Click(dlg.FindWindow(wxID_OK));
  }, 30000);
  ASSERT_EQ(rc, wxID_OK);
  EXPECT_EQ(config.m_nblogmax, 99);
}

// "Valider" refuses a postcode, an e-mail or a birth date their form excludes: a message
// says what is expected, the window stays with the faulty field focused, and the identity
// goes in once the field is mended.
TEST(PageLogins, IdentityFieldsRefuseWhatTheirFormExcludes) {
  // Each row gives a field, a value that is refused, the start of the message expected, and a
  // value then accepted. The pairs sit close to the limits: a postcode of three digits fails while
  // one of four passes, an address needs a dot after the "@", and 31 February is refused where 29
  // February 1984 passes, a leap year.
  const struct {
    int champ;
    const char* saisi;
    const char* message;
    const char* corrige;
  } cas[] = {
      {IDC_LOGIN_CP, "ABCDE", "Le code postal s'\xE9" "crit en chiffres", "54000"},
      {IDC_LOGIN_CP, "540", "Le code postal s'\xE9" "crit en chiffres", "1000"},
      {IDC_LOGIN_EMAIL, "pas-un-mail", "L'adresse e-mail est incorrecte", "anne@exemple.fr"},
      {IDC_LOGIN_EMAIL, "anne@exemple", "L'adresse e-mail est incorrecte", "anne.martin@exemple.fr"},
      {IDC_LOGIN_DATENAISS, "31/02/1985", "La date de naissance est incorrecte", "28/02/1985"},
      {IDC_LOGIN_DATENAISS, "1985-03-07", "La date de naissance est incorrecte", "29/02/1984"},
  };
  // A new base and sheet for each row: the identity added is then number 2 each time, and the
  // messages are counted from zero.
  for (const auto& k : cas) {
    CConfig config = Options();
    CConcList base;
    ASSERT_TRUE(base.AddLogin(Identite(1, "anne")));
    msgtest::Oublier();
    CPropSheetDlg dlg(&base, &config, "Options", nullptr, static_cast<int>(PageOptions::Logins));
    bool resteOuvert = false, focusSurChamp = false, libelle = false;
    const int rc = guitest::RunModal(dlg, [&] {
      Quand<CLogin> saisie([&](CLogin& d) {
        // The postcode and town row has its label, on the fields' left.
        auto* cp = d.FindWindow(IDC_LOGIN_CP);
        // The label is recognised by its place as well as its text: it must end left of the
        // postcode field, with its middle less than one field height from the field's middle. For
        // a field at y 100 and 30 high, middle 115, a label 20 high at y 105 also has its middle
        // at 115 and passes.
        for (wxWindow* w : d.GetChildren())
          if (w->GetLabel() == "CP / Ville : " && w->GetScreenRect().GetRight() < cp->GetScreenRect().GetLeft() &&
              std::abs(w->GetScreenRect().GetTop() + w->GetSize().y / 2 - cp->GetScreenRect().GetTop() -
                       cp->GetSize().y / 2) < cp->GetSize().y)
            libelle = true;
        // Login and surname are filled in because OK stays greyed without them; the field under
        // test is then the one thing left to refuse.
        guitest::Find<wxTextCtrl>(&d, IDC_LOGIN_LOGIN)->SetValue("bruno");
        guitest::Find<wxTextCtrl>(&d, IDC_LOGIN_NOM)->SetValue("Martin");
        guitest::Find<wxTextCtrl>(&d, k.champ)->SetValue(k.saisi);
        msgtest::ProchaineReponse(msgtest::Reponse::Ok);
        Click(d.FindWindow(wxID_OK));
        guitest::WaitFor([&] { return !msgtest::MessagesVus().empty(); });
        // The focus may come back a little after the message has closed, so it is awaited. The
        // result of the wait is not used: the state is read again below and judged after the sheet
        // has closed, with the refused value in the failure text.
        guitest::WaitFor([&] { return wxWindow::FindFocus() == d.FindWindow(k.champ); });
        resteOuvert = d.IsShownOnScreen();
        focusSurChamp = wxWindow::FindFocus() == d.FindWindow(k.champ);
        // The mended value goes into the same dialog, and the second click on OK is the one that
        // closes it and adds the identity.
        guitest::Find<wxTextCtrl>(&d, k.champ)->SetValue(k.corrige);
        Click(d.FindWindow(wxID_OK));
      });
      Click(dlg.FindWindow(IDC_LOGINS_AJOUTER));
      ASSERT_TRUE(guitest::WaitFor([&] { return saisie.fait && !Ouvert<CLogin>(); }, 10000)) << k.saisi;
      Click(dlg.FindWindow(wxID_CANCEL));
    }, 30000);
    EXPECT_EQ(rc, wxID_CANCEL);
    // Exactly one message means that the faulty value was refused and that the mended one raised
    // no objection.
    ASSERT_EQ(msgtest::MessagesVus().size(), 1u) << k.saisi;
    EXPECT_EQ(msgtest::MessagesVus()[0].rfind(k.message, 0), 0u) << k.saisi << ": " << msgtest::MessagesVus()[0];
    EXPECT_TRUE(resteOuvert) << k.saisi;
    EXPECT_TRUE(focusSurChamp) << k.saisi;
    EXPECT_TRUE(libelle);
    ASSERT_TRUE(base.ExistsLogin(2)) << k.saisi;
    const CDonneesLogin l = base.GetLogin(2);
    // Picks the stored member that matches the field under test; the last branch serves the birth
    // date.
    const std::string enregistre = k.champ == IDC_LOGIN_CP ? l.m_cp : k.champ == IDC_LOGIN_EMAIL ? l.m_email : l.m_datenaiss;
    EXPECT_EQ(enregistre, k.corrige);
  }
}

// "modifier" and "supprimer" act on the selected identity: greyed while no row is selected
// (an empty base, right after a deletion), live again once the user picks a row.
TEST(PageLogins, ModifierAndSupprimerWaitForASelectedIdentity) {
  CConfig config;
  CConcList vide;
  {
    // The inner block destroys this first sheet before the second one is built on another base.
    CPropSheetDlg dlg(&vide, &config, "Options", nullptr, static_cast<int>(PageOptions::Logins));
    guitest::RunModal(dlg, [&] {
      EXPECT_FALSE(dlg.FindWindow(IDC_LOGINS_MODIFIER)->IsEnabled()) << "no identity";
      EXPECT_FALSE(dlg.FindWindow(IDC_LOGINS_SUPPRIMER)->IsEnabled()) << "no identity";
      EXPECT_TRUE(dlg.FindWindow(IDC_LOGINS_AJOUTER)->IsEnabled());
      Click(dlg.FindWindow(wxID_CANCEL));
    });
  }

  CConcList base;
  ASSERT_TRUE(base.AddLogin(Identite(1, "anne")));
  ASSERT_TRUE(base.AddLogin(Identite(2, "bruno")));
  ASSERT_TRUE(base.AddLogin(Identite(3, "chloe")));
  msgtest::Oublier();
  msgtest::ProchaineReponse(msgtest::Reponse::Oui);
  CPropSheetDlg dlg(&base, &config, "Options", nullptr, static_cast<int>(PageOptions::Logins));
  std::string edite;
  const int rc = guitest::RunModal(dlg, [&] {
    auto* liste = guitest::Find<wxListCtrl>(&dlg, IDC_LOGINS_LISTE);
    wxWindow* modifier = dlg.FindWindow(IDC_LOGINS_MODIFIER);
    wxWindow* supprimer = dlg.FindWindow(IDC_LOGINS_SUPPRIMER);
    // Row number of the first selected identity, or -1 when none is selected.
    const auto selection = [&] { return liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); };
    ASSERT_EQ(selection(), 0);
    EXPECT_TRUE(modifier->IsEnabled());
    EXPECT_TRUE(supprimer->IsEnabled());

    // Deletes "anne" in row 0, which moves "bruno" to row 0 and "chloe" to row 1.
    Click(supprimer);
    ASSERT_TRUE(guitest::WaitFor([&] { return liste->GetItemCount() == 2; }));
    ASSERT_EQ(selection(), -1) << "the deleted row took the selection with it";
    EXPECT_FALSE(modifier->IsEnabled());
    EXPECT_FALSE(supprimer->IsEnabled());

    // A click on a row brings both back.
    wxRect r;
    // Measured after the deletion, since the rows have moved up. Row 1 is "chloe": finding that
    // name in the dialog later shows that "modifier" follows the row clicked and not the first
    // one.
    ASSERT_TRUE(liste->GetItemRect(1, r));
    guitest::CliquerEn(liste->ClientToScreen(wxPoint(r.x + 10, r.y + r.height / 2)));
    ASSERT_TRUE(guitest::WaitFor([&] { return selection() == 1; }));
    EXPECT_TRUE(modifier->IsEnabled());
    EXPECT_TRUE(supprimer->IsEnabled());

    // A click below the rows: whatever the list makes of it, the buttons follow its selection.
    guitest::CliquerEn(liste->ClientToScreen(wxPoint(r.x + 10, liste->GetClientSize().y - 6)));
    guitest::Pump();
    // Compared with the selection instead of a fixed value, because a click on the blank part of
    // the list may either clear the selection or keep it.
    EXPECT_EQ(modifier->IsEnabled(), selection() >= 0);
    EXPECT_EQ(supprimer->IsEnabled(), selection() >= 0);

    // If that click cleared the selection, row 1 is picked again, since a greyed "modifier" would
    // open nothing.
    if (selection() < 0) {
      guitest::CliquerEn(liste->ClientToScreen(wxPoint(r.x + 10, r.y + r.height / 2)));
      ASSERT_TRUE(guitest::WaitFor([&] { return selection() == 1; }));
    }
    Quand<CLogin> identite([&](CLogin& d) {
      edite = FromWx(guitest::Find<wxTextCtrl>(&d, IDC_LOGIN_LOGIN)->GetValue());
      Click(d.FindWindow(wxID_CANCEL));
    });
    Click(modifier);
    ASSERT_TRUE(guitest::WaitFor([&] { return identite.fait && !Ouvert<CLogin>(); }, 10000));
    Click(dlg.FindWindow(wxID_CANCEL));
  }, 30000);
  EXPECT_EQ(rc, wxID_CANCEL);
  EXPECT_EQ(edite, "chloe");
  EXPECT_FALSE(base.ExistsLogin(1));
  // The one message is the question before the deletion; opening and cancelling the identity
  // dialog adds none.
  EXPECT_EQ(msgtest::MessagesVus().size(), 1u);
  msgtest::Oublier();
}

// The refusal of a field is a box of a few short lines, as the program's other messages,
// not one long line stretched across the screen.
TEST(PageLogins, AFieldRefusedIsSaidInABoxOfShortLines) {
  const struct {
    int champ;
    const char* saisi;
  } cas[] = {{IDC_LOGIN_DATENAISS, "31/02/2000"}, {IDC_LOGIN_EMAIL, "pas-un-mail"}, {IDC_LOGIN_CP, "ABCDE"}};
  for (const auto& k : cas) {
    SCOPED_TRACE(k.saisi);
    CConfig config;
    CConcList base;
    ASSERT_TRUE(base.AddLogin(Identite(1, "anne")));
    msgtest::Oublier();
    CPropSheetDlg dlg(&base, &config, "Options", nullptr, static_cast<int>(PageOptions::Logins));
    // Must exist before the refusal so that it can catch the box. The test later reads the box's
    // size and text from it, after the box and the sheet are gone.
    guitest::BoiteMessageLue boite;
    wxRect fenetre;
    guitest::RunModal(dlg, [&] {
      Quand<CLogin> saisie([&](CLogin& d) {
        fenetre = d.GetScreenRect();
        guitest::Find<wxTextCtrl>(&d, IDC_LOGIN_LOGIN)->SetValue("bruno");
        guitest::Find<wxTextCtrl>(&d, IDC_LOGIN_NOM)->SetValue("Martin");
        guitest::Find<wxTextCtrl>(&d, k.champ)->SetValue(k.saisi);
        Click(d.FindWindow(wxID_OK));
        guitest::WaitFor([&] { return boite.Vue(); });
        // The refused identity is dropped by cancelling its dialog, which is why number 2 must be
        // absent from the base afterwards.
        Click(d.FindWindow(wxID_CANCEL));
      });
      Click(dlg.FindWindow(IDC_LOGINS_AJOUTER));
      ASSERT_TRUE(guitest::WaitFor([&] { return saisie.fait && !Ouvert<CLogin>(); }, 15000));
      Click(dlg.FindWindow(wxID_CANCEL));
    }, 30000);
    ASSERT_TRUE(boite.Vue());
    EXPECT_FALSE(base.ExistsLogin(2));
    const wxRect r = boite.Rect();
    EXPECT_LE(r.width, 520) << r.width << "x" << r.height << " for: " << boite.Texte();
    // Measures each line that a newline ends, 60 characters at most. With a first newline at
    // position 40, that line counts 40 and the next one starts at 41.
    size_t debut = 0;
    for (size_t fin; (fin = boite.Texte().find('\n', debut)) != std::string::npos; debut = fin + 1)
      EXPECT_LE(fin - debut, 60u) << boite.Texte().substr(debut, fin - debut);
  }
}

// A value given through the identity's extra fields reaches the base only when the
// identity dialog is validated.
TEST(PageLogins, ExtraFieldValuesNeedTheIdentityValidated) {
  // The two runs differ by one click, the button that closes the identity dialog. The sheet itself
  // is cancelled in both, so a difference in the base comes from that button.
  for (const bool valider : {false, true}) {
    SCOPED_TRACE(valider ? "Valider" : "Annuler");
    CConfig config;
    CConcList base;
    base.m_infosSuppl = {"taille", "club"};
    ASSERT_TRUE(base.AddLogin(Identite(1, "anne", {{"taille", "38"}})));
    CPropSheetDlg dlg(&base, &config, "Options", nullptr, static_cast<int>(PageOptions::Logins));
    const int rc = guitest::RunModal(dlg, [&] {
      wxString nomVu;
      bool nomGrise = false;
      // Three dialogs open one on top of another, and their helpers are declared innermost first
      // because each later one refers to the `fait` of the one before it. All three timers tick
      // from the start, each waiting for its own type of dialog.
      Quand<CInfoSupp> valeur([&](CInfoSupp& d) {
        nomVu = guitest::Find<wxTextCtrl>(&d, IDC_INFOSUPP_NOM)->GetValue();
        nomGrise = !d.FindWindow(IDC_INFOSUPP_NOM)->IsEnabled();
        guitest::Find<wxTextCtrl>(&d, IDC_INFOSUPP_VALEUR)->SetValue("ASN");
        Click(d.FindWindow(wxID_OK));
      });
      wxString colonnes;
      Quand<CLoginInfosSupplInstanc> champs([&](CLoginInfosSupplInstanc& d) {
        auto* liste = guitest::Find<wxListCtrl>(&d, IDC_INFOS_SUPPL_LISTE);
        DoubleClick(liste, 0);  // "club", the name the identity lacks, sorts first
        // The double click opens the value dialog, which `valeur` fills in and validates. The
        // cells are read once it has closed, to see that the list already shows the new value.
        guitest::WaitFor([&] { return valeur.fait && !Ouvert<CInfoSupp>(); });
        // Read before this dialog is validated. The rows are the field names of the base in
        // alphabetical order, including the one for which the identity had no value yet.
        colonnes = Cellule(liste, 0, 0) + "|" + Cellule(liste, 0, 1) + "|" + Cellule(liste, 1, 0) + "|" +
                   Cellule(liste, 1, 1);
        Click(d.FindWindow(wxID_OK));
      });
      Quand<CLogin> identite([&](CLogin& d) {
        Click(d.FindWindow(IDC_LOGIN_INFOS_SUPPL));
        guitest::WaitFor([&] { return champs.fait && !Ouvert<CLoginInfosSupplInstanc>(); });
        Click(d.FindWindow(valider ? wxID_OK : wxID_CANCEL));
      });
      Click(dlg.FindWindow(IDC_LOGINS_MODIFIER));
      // Longer than the other waits, since it covers the three dialogs one inside another.
      ASSERT_TRUE(guitest::WaitFor([&] { return identite.fait && !Ouvert<CLogin>(); }, 15000));
      EXPECT_EQ(nomVu, "club");
      EXPECT_TRUE(nomGrise) << "the name is shown, not edited";
      EXPECT_EQ(colonnes, "club|ASN|taille|38");
      Click(dlg.FindWindow(wxID_CANCEL));
    }, 30000);
    EXPECT_EQ(rc, wxID_CANCEL);
    // Cancelling the identity gives back "taille" alone, even though the value dialog and the
    // field list were both validated.
    const std::map<std::string, std::string> attendu =
        valider ? std::map<std::string, std::string>{{"club", "ASN"}, {"taille", "38"}}
                : std::map<std::string, std::string>{{"taille", "38"}};
    EXPECT_EQ(base.GetLogin(1).m_infosSuppl, attendu);
  }
}

// ---- "Tirelune" ----------------------------------------------------------------------

namespace {

// One account test: which service answers, what is typed, and the exact text the page must show.
// The strings use one byte per letter and go through ToWx before they reach the controls.
struct CasCompte {
  const char* quoi;
  int service;  // 0: the account "jérôme" / "p& w", 1: a service answering status 1, 2: none
  const char* pseudo;
  const char* motDePasse;
  const char* resultat;  // shown in the result box
};

}  // namespace

// The service out of reach is the options' built-in address ($RIVAX_URL_TL, the options' own
// left empty) on a closed port: the page says it could not be reached, in the import's words,
// instead of "login invalide", which sent the user retyping a right password.
TEST(PageTirelune, TheAccountTestShowsWhatTheServiceSays) {
  std::string erreur;
  // The service is given the pseudo in UTF-8 on its command line, while the cases below write the
  // same name with one byte per letter.
  auto compte = testsupport::LocalPeer::Start(
      "fake_service.py", {"--pseudo", "j\xC3\xA9r\xC3\xB4me", "--password", "p& w"}, 15000, &erreur);
  ASSERT_TRUE(compte) << erreur;
  auto inactif = testsupport::LocalPeer::Start("fake_service.py", {"--statut", "1"}, 15000, &erreur);
  ASSERT_TRUE(inactif) << erreur;
  const std::string ferme = "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/";
  const CasCompte cas[] = {
      // Blanks around the pseudo go; the "&" and the blank inside the password arrive whole.
      {"valid", 0, "  j\xE9r\xF4me ", "p& w", "\nlogin valide"},
      {"wrong password", 0, "j\xE9r\xF4me", "p&", "\nlogin invalide"},
      {"import not enabled", 1, "joueur", "secret", "activez l'import\nRivax dans votre\nprofil Tirelune"},
      {"unreachable", 2, "joueur", "secret",
       "Impossible de contacter le serveur Tirelune (ou le temps de r\xE9ponse est trop long)."},
  };
  for (const CasCompte& c : cas) {
    SCOPED_TRACE(c.quoi);
    CConfig config;
    config.m_urlTL = c.service == 0 ? compte->Url("/") : c.service == 1 ? inactif->Url("/") : "";
    // Set in all the cases but used when the options give no address: the first three have their
    // own and still get their service's answer.
    setenv("RIVAX_URL_TL", ferme.c_str(), 1);
    // A marker that differs from every pseudo typed here, so that a test storing what was typed
    // would show.
    config.m_loginTL = "avant";
    CConcList base;
    CPropSheetDlg dlg(&base, &config, "Options", nullptr, static_cast<int>(PageOptions::CompteTirelune));
    const int rc = guitest::RunModal(dlg, [&] {
      auto* pseudo = guitest::Find<wxTextCtrl>(&dlg, IDC_TL_PSEUDO);
      auto* resultat = guitest::Find<wxTextCtrl>(&dlg, IDC_TL_RESULTAT);
      wxWindow* test = dlg.FindWindow(IDC_TL_TEST);
      ASSERT_TRUE(pseudo && resultat && test);
      // The result box and the picture take turns: the picture is shown until a test has been run,
      // the box afterwards. Both states are checked, here and after the answer.
      EXPECT_FALSE(resultat->IsShown());
      EXPECT_TRUE(dlg.FindWindow(IDC_TL_IMAGE)->IsShown());
      pseudo->SetValue(ToWx(c.pseudo));
      guitest::Find<wxTextCtrl>(&dlg, IDC_TL_PASSWORD)->SetValue(ToWx(c.motDePasse));
      Click(test);
      // Two waits in a row: the button goes grey when the test starts and comes back when it ends.
      // Without the first, the second could pass before the test had begun, and the old result
      // would be read.
      ASSERT_TRUE(guitest::WaitFor([&] { return !test->IsEnabled(); }));
      EXPECT_FALSE(dlg.FindWindow(IDC_TL_REIMPORTER)->IsEnabled()) << "the page's buttons wait for the test";
      ASSERT_TRUE(guitest::WaitFor([&] { return test->IsEnabled(); }));
      EXPECT_TRUE(resultat->IsShownOnScreen());
      EXPECT_FALSE(dlg.FindWindow(IDC_TL_IMAGE)->IsShown());
      EXPECT_EQ(resultat->GetValue(), ToWx(c.resultat));
      // The trimmed pseudo is also written back to the field: "  jérôme " becomes "jérôme".
      EXPECT_EQ(pseudo->GetValue(), ToWx(std::string(SansBlancsAuxBouts(c.pseudo))));
      Click(dlg.FindWindow(wxID_CANCEL));
    }, 30000);
    // Removed after each case so that later tests do not inherit the closed address. A failed
    // ASSERT in the lambda above still leads here, since it leaves the lambda alone.
    unsetenv("RIVAX_URL_TL");
    EXPECT_EQ(rc, wxID_CANCEL);
    EXPECT_EQ(config.m_loginTL, "avant") << "a test stores nothing";
  }
  // The service's output shows the request as it arrived: "é" and "ô" as the single bytes E9 and
  // F4, the "&" as %26 so that it does not end the password, and the blank as %20.
  EXPECT_NE(compte->Output().find("pseudo=j%E9r%F4me&password=p%26%20w"), std::string::npos);
}

TEST(PageTirelune, ReimportStaysAfterAnnulerAndThresholdsKeepTheirIndex) {
  CConfig config = Options();
  // Different from 0, the choice made in the first sheet, so that a value written in spite of
  // "Annuler" would be seen.
  config.m_ratingprioTL = 2;
  config.m_ratingignofb = 1;
  CConcList base;
  base.m_dernierIdImport = 4321;
  msgtest::Oublier();
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  {
    CPropSheetDlg dlg(&base, &config, "Options", nullptr, static_cast<int>(PageOptions::CompteTirelune));
    const int rc = guitest::RunModal(dlg, [&] {
      // An option changed next to an action done at once: after "Annuler" the option is still 2,
      // while the import number has gone from 4321 to 0.
      guitest::Find<wxChoice>(&dlg, IDC_TL_RATING_PRIO)->SetSelection(0);
      Click(dlg.FindWindow(IDC_TL_REIMPORTER));
      ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 1; }));
      Click(dlg.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(rc, wxID_CANCEL);
  }
  EXPECT_EQ(base.m_dernierIdImport, 0) << "done in the base at once";
  EXPECT_EQ(config.m_ratingprioTL, 2);
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  EXPECT_EQ(msgtest::MessagesVus()[0],
            "R\xE9importez maintenant les concours de Tirelune sans vous inqui\xE9ter du nombre indiqu\xE9 : seuls les "
            "concours qui ne sont pas d\xE9j\xE0 en base seront r\xE9" "ellement ajout\xE9s !");
  msgtest::Oublier();

  CPropSheetDlg dlg(&base, &config, "Options", nullptr, static_cast<int>(PageOptions::CompteTirelune));
  const int rc = guitest::RunModal(dlg, [&] {
    auto* fb = guitest::Find<wxChoice>(&dlg, IDC_TL_RATING_FB);
    // The option is the position in the list, with no conversion: the 1 stored is row 1 of six,
    // and choosing the last row, 5, saves 5.
    EXPECT_EQ(fb->GetSelection(), 1);
    EXPECT_EQ(fb->GetCount(), 6u);
    fb->SetSelection(5);  // "(TOUS)"
    guitest::Find<wxChoice>(&dlg, IDC_TL_RATING_PRIO)->SetSelection(0);  // "( jamais )"
    Click(dlg.FindWindow(wxID_OK));
  });
  ASSERT_EQ(rc, wxID_OK);
  EXPECT_EQ(config.m_ratingignofb, 5);
  EXPECT_EQ(config.m_ratingprioTL, 0);
}

// Closing the sheet while the service has not answered stops the test: nothing comes back
// to the page once it is gone, and the close does not wait for the service.
TEST(PageTirelune, ClosingTheSheetDuringATestStopsIt) {
  std::string erreur;
  auto lent = testsupport::LocalPeer::Start("fake_service.py", {}, 15000, &erreur);
  ASSERT_TRUE(lent) << erreur;
  CConfig config;
  // The address ends in "r=" so that whatever path the program adds to it becomes a parameter's
  // value and leaves the slow page's own path unchanged.
  config.m_urlTL = lent->Url("/test/slow-headers?s=30&r=");  // the login request waits there
  CConcList base;
  // Taken before the sheet is built and compared after the block has destroyed it, so the time
  // covers a wait in the page's destruction as well as in the click on "Annuler".
  const auto debut = std::chrono::steady_clock::now();
  {
    CPropSheetDlg dlg(&base, &config, "Options", nullptr, static_cast<int>(PageOptions::CompteTirelune));
    const int rc = guitest::RunModal(dlg, [&] {
      wxWindow* test = dlg.FindWindow(IDC_TL_TEST);
      Click(test);
      ASSERT_TRUE(guitest::WaitFor([&] { return !test->IsEnabled(); }));
      // Waits until the service has noted the request, so that the sheet closes with an answer
      // pending and not before anything was sent.
      EXPECT_TRUE(guitest::WaitFor([&] { return lent->Output().find("slow-headers") != std::string::npos; }));
      Click(dlg.FindWindow(wxID_CANCEL));
    }, 30000);
    EXPECT_EQ(rc, wxID_CANCEL);
  }
  // Runs the events still queued now that the page is gone: a late result addressed to it would
  // come out here.
  guitest::Pump();
  // 20 seconds is below the 30 asked of the service in the address, so a close that waited for the
  // answer would go over the limit.
  EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(20)) << "the service never answered";
  EXPECT_EQ(config.m_loginTL, "");
}
