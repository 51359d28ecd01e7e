// The options sheet as a user meets it: the page it opens at, the tabs, a check box
// enabling its controls, "Valider" writing back (or refusing a value out of range) and
// "Annuler" writing nothing.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <X11/keysym.h>

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "LibelleGtk.h"
#include "TouchesX11.h"
#include "SheetTestSupport.h"
#include "ui/ModalHelper.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "options/OptPageDlg.h"
#include "options/OptionsIds.h"
#include "options/PagesOptions.h"
#include "options/PropSheetDlg.h"
#include "options/SaisiePasswordDlg.h"
#include "ui/Accessibilite.h"
#include "ui/MessageBoxes.h"
#include "ui/WxText.h"

using sheettest::Click;
using sheettest::Options;
using sheettest::Taper;

// AideMemoire is the last of the fifteen pages, so opening there also shows that the sheet does
// not build the pages before it.
TEST(PropSheetDlg, OpensAtTheAskedPageWithTheTabsInOrder) {
  CConfig config = Options();
  CConcList base;
  CPropSheetDlg dlg(&base, &config, "Options", nullptr, static_cast<int>(PageOptions::AideMemoire));
  const int rc = guitest::RunModal(dlg, [&] {
    EXPECT_EQ(dlg.Onglets()->GetSelection(), 14);
    ASSERT_EQ(dlg.Onglets()->GetPageCount(), 15u);
    for (size_t i = 0; i < 15; ++i) EXPECT_EQ(dlg.Onglets()->GetPageText(i), ToWx(TitresPagesOptions()[i])) << i;
    EXPECT_EQ(wxControl::RemoveMnemonics(dlg.FindWindow(wxID_OK)->GetLabel()), "Valider");
    EXPECT_EQ(dlg.FindWindow(wxID_HELP), nullptr);
    EXPECT_EQ(dlg.FindWindow(wxID_APPLY), nullptr);
    // Pages are built when their tab first shows.
    EXPECT_EQ(dlg.Panneau(0), nullptr);
    // Selecting the tab is what builds page 0, which was nullptr just above. The wait asks for the
    // panel first, then for it to be on screen.
    dlg.Onglets()->SetSelection(0);
    EXPECT_TRUE(guitest::WaitFor([&] { return dlg.Panneau(0) && dlg.Panneau(0)->IsShownOnScreen(); }));
    Click(dlg.FindWindow(wxID_CANCEL));
  });
  EXPECT_EQ(rc, wxID_CANCEL);
}

// The pages' buttons ("ajouter", "modifier", "test", "archiver"...) show letters of their own,
// none of another button of their page nor of "Valider" and "Annuler", and Alt with one
// presses it on the page shown (caught on the button before the page acts), never a button of
// a page hidden. Under a window manager, with real keys.
TEST(PropSheetDlg, EveryPagesButtonsShowLettersOfTheirOwnThatAltPresses) {
  // Declared before the sheet so that it is destroyed after it: the window manager must still be
  // there while the dialog closes.
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  CConfig config = Options();
  CConcList base;
  CPropSheetDlg dlg(&base, &config, "Options", nullptr, 0);
  guitest::RunModal(dlg, [&] {
    // Real key presses go to the active window, so none is sent before the sheet has become
    // active.
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg.IsActive(); }));
    // The letters of Valider and Annuler are taken on every page. Each page starts from a copy of
    // this set, so two pages may share a letter but no page may reuse one of these.
    std::set<char> feuille;
    for (int id : {wxID_OK, wxID_CANCEL}) feuille.insert(guitest::LibelleGtk(static_cast<wxButton*>(dlg.FindWindow(id))).lettre);
    std::pair<wxButton*, char> cache{nullptr, 0};  // a button of a page no longer shown
    int vus = 0;
    for (int page = 0; page < dlg.GetPageCount(); ++page) {
      dlg.Onglets()->SetSelection(static_cast<size_t>(page));
      ASSERT_TRUE(guitest::WaitFor([&] { return dlg.Panneau(page) && dlg.Panneau(page)->IsShownOnScreen(); })) << page;
      std::vector<wxButton*> boutons;
      // The search calls itself to go down through nested panels, which is why it is a named
      // std::function captured by reference and not a plain lambda.
      const std::function<void(wxWindow*)> chercher = [&](wxWindow* w) {
        for (wxWindow* e : w->GetChildren()) {
          // Buttons without text have no letter to show, and those not on screen cannot be pressed
          // by Alt, so both are left out.
          if (auto* b = dynamic_cast<wxButton*>(e); b && !rivax::SansTexte(b) && b->IsShownOnScreen()) boutons.push_back(b);
          chercher(e);
        }
      };
      chercher(dlg.Panneau(page));
      std::set<char> lettres = feuille;
      // Each press is caught on its button, before the page acts.
      std::vector<std::shared_ptr<bool>> presses;
      for (wxButton* bouton : boutons) {
        // The flag is shared with the handler because the handler stays bound to the button after
        // this page's vectors are gone.
        presses.push_back(std::make_shared<bool>(false));
        // The handler does not call Skip, so the event ends here and the page's own action, which
        // could open a dialog, does not run.
        bouton->Bind(wxEVT_BUTTON, [presse = presses.back()](wxCommandEvent&) { *presse = true; });
      }
      if (cache.first) {
        // The hidden page's button takes no key.
        auto presse = std::make_shared<bool>(false);
        // A second handler on a button that already has one from its own page. The last one bound
        // runs first, so this flag gets the press.
        cache.first->Bind(wxEVT_BUTTON, [presse](wxCommandEvent&) { *presse = true; });
        // The keysym is found by distance from A: for 'R' the distance is 17, and XK_a + 17 is
        // XK_r.
        ASSERT_TRUE(guitest::AppuyerX11(XK_a + (cache.second - 'A'), XK_Alt_L));
        // This passes only when nothing happens, so it waits out the whole delay. The delay is
        // kept short because it is paid on nearly every page.
        EXPECT_FALSE(guitest::WaitFor([&] { return *presse; }, 500)) << "Alt+" << cache.second << " pressed a hidden page's button";
        cache = {nullptr, 0};
        // The same letter may belong to a button of the page now shown, which was then rightly
        // pressed. Its flag is cleared so that the loop below sees only its own key.
        for (const auto& p : presses) *p = false;
      }
      for (size_t i = 0; i < boutons.size(); ++i) {
        wxButton* bouton = boutons[i];
        const std::string texte = bouton->GetLabelText().utf8_string();
        SCOPED_TRACE(texte);
        const guitest::LibelleAffiche vu = guitest::LibelleGtk(bouton);
        EXPECT_EQ(vu.texte, texte);
        // The two bounds also guard the keysym sum below, which makes sense only for a capital
        // from A to Z.
        ASSERT_GE(vu.lettre, 'A') << "no letter shown, page " << page;
        ASSERT_LE(vu.lettre, 'Z');
        // insert tells through second whether the letter was new: false means that Valider,
        // Annuler or an earlier button of this page has it.
        EXPECT_TRUE(lettres.insert(vu.lettre).second) << "the letter of another button: " << vu.lettre;
        ++vus;
        // A greyed button must still show a letter of its own, but Alt cannot press it, so it is
        // not tried and is not kept for the hidden-button check.
        if (!bouton->IsEnabled()) continue;
        ASSERT_TRUE(guitest::AppuyerX11(XK_a + (vu.lettre - 'A'), XK_Alt_L));
        EXPECT_TRUE(guitest::WaitFor([&] { return *presses[i]; })) << "Alt+" << vu.lettre << " pressed nothing";
        // Overwritten at each turn, so the page's last enabled button is the one tried once the
        // next page is shown. A page with no enabled button leaves it null and the next page skips
        // that check.
        cache = {bouton, vu.lettre};
      }
    }
    // Without a minimum the test would pass with an empty search, since every check sits inside
    // the loop over the buttons found.
    EXPECT_GE(vus, 10) << "the pages' buttons were not found";
    sheettest::Click(dlg.FindWindow(wxID_CANCEL));
  });
}

// The tabs do not all fit the sheet (the toolkit scrolls them): the keyboard still reaches
// every page from inside a page, each built and shown as it comes, and wraps round.
TEST(PropSheetDlg, CtrlPageDownReachesEveryTabInTurn) {
  CConfig config = Options();
  CConcList base;
  CPropSheetDlg dlg(&base, &config, "Options", nullptr, 0);
  const int rc = guitest::RunModal(dlg, [&] {
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg.Panneau(0) && dlg.Panneau(0)->IsShownOnScreen(); }));
    wxWindow* copies = dlg.Panneau(0)->FindWindow(IDC_OPT_NBSVG);
    ASSERT_NE(copies, nullptr);
    // The focus is put in a control of the page and not on the tabs, so the key has to travel from
    // the page up to the notebook.
    copies->SetFocus();
    guitest::Pump();
    wxUIActionSimulator clavier;
    // The loop goes one step past the last tab to see the wrap: with 15 pages, i = 14 expects page
    // 14 and i = 15 expects page 0.
    for (int i = 1; i <= dlg.GetPageCount(); ++i) {
      const int attendue = i % dlg.GetPageCount();
      clavier.Char(WXK_PAGEDOWN, wxMOD_CONTROL);
      ASSERT_TRUE(guitest::WaitFor([&] {
        return dlg.GetActiveIndex() == attendue && dlg.Panneau(attendue) && dlg.Panneau(attendue)->IsShownOnScreen();
      })) << "page " << attendue << ", at " << dlg.GetActiveIndex();
    }
    Click(dlg.FindWindow(wxID_CANCEL));
  });
  EXPECT_EQ(rc, wxID_CANCEL);
}

// Pages are built as their tabs first show; one larger than the first grows the sheet,
// so no page is cut at the right or the bottom.
TEST(PropSheetDlg, EveryPageFitsTheSheetOnceShown) {
  CConfig config = Options();
  CConcList base;
  CPropSheetDlg dlg(&base, &config, "Options", nullptr, 0);
  const int rc = guitest::RunModal(dlg, [&] {
    for (int i = 0; i < dlg.GetPageCount(); ++i) {
      dlg.Onglets()->SetSelection(static_cast<size_t>(i));
      ASSERT_TRUE(guitest::WaitFor([&] { return dlg.Panneau(i) && dlg.Panneau(i)->IsShownOnScreen(); })) << i;
      COptPageDlg* page = dlg.Panneau(i);
      // The result is left unused: the wait only gives the layout time to settle, and the two
      // checks after it report which side is too small.
      guitest::WaitFor([&] {
        const wxSize besoin = page->GetBestSize(), vu = page->GetSize();
        return vu.x >= besoin.x && vu.y >= besoin.y;
      });
      EXPECT_GE(page->GetSize().x, page->GetBestSize().x) << "page " << i;
      EXPECT_GE(page->GetSize().y, page->GetBestSize().y) << "page " << i;
    }
    Click(dlg.FindWindow(wxID_CANCEL));
  });
  EXPECT_EQ(rc, wxID_CANCEL);
}

namespace {
// Where the text of `page` that holds `mot` starts; -1 when none does.
int MargeGauche(wxWindow* page, const char* mot) {
  // Looks at the direct children only and stops at the first match. The position is relative to
  // the page, so two results from the same page can be compared.
  for (wxWindow* enfant : page->GetChildren())
    if (auto* t = dynamic_cast<wxStaticText*>(enfant); t && FromWx(t->GetLabel()).find(mot) != std::string::npos)
      return t->GetPosition().x;
  return -1;
}
}  // namespace

// The sheet takes its size once, from its largest page, before it shows: walking the tabs
// never moves them under the pointer, and no page has a control squeezed or cut, whichever
// page the sheet opens at and however often it is opened. The Internet page's FTP heading
// keeps the page's left margin.
TEST(PropSheetDlg, TheSheetKeepsOneSizeThatFitsEveryPageWhole) {
  CConfig config = Options();
  CConcList base;
  // General comes twice so that a second opening at the same page is measured as well, in case
  // something kept from the first changes the size.
  for (PageOptions premiere : {PageOptions::Sites, PageOptions::General, PageOptions::General}) {
    SCOPED_TRACE(static_cast<int>(premiere));
    CPropSheetDlg dlg(&base, &config, "Options", nullptr, static_cast<int>(premiere));
    const int rc = guitest::RunModal(dlg, [&] {
      ASSERT_TRUE(guitest::WaitFor([&] { return dlg.IsShownOnScreen(); }));
      // Taken once the sheet is on screen, before any tab is walked. Every page is compared with
      // this size, so even a growth that a later page would undo is caught.
      const wxSize taille = dlg.GetSize();
      for (int i = 0; i < dlg.GetPageCount(); ++i) {
        dlg.Onglets()->SetSelection(static_cast<size_t>(i));
        ASSERT_TRUE(guitest::WaitFor([&] { return dlg.Panneau(i) && dlg.Panneau(i)->IsShownOnScreen(); })) << i;
        // Lets a late resize or layout happen before the size is read. Without it a sheet about to
        // grow could still pass.
        guitest::Pump();
        EXPECT_EQ(dlg.GetSize(), taille) << "page " << i;
        EXPECT_EQ(guitest::ControlesEcrases(dlg.Panneau(i)), "") << "page " << i;
        if (i == static_cast<int>(PageOptions::Internet)) {
          const int ftp = MargeGauche(dlg.Panneau(i), "FTP");
          // MargeGauche gives -1 for a text it does not find, and two missing texts would compare
          // equal below. This check rules that out.
          EXPECT_GE(ftp, 0);
          EXPECT_EQ(ftp, MargeGauche(dlg.Panneau(i), "fr\xE9quence")) << "the FTP heading and the first text";
        }
      }
      Click(dlg.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(rc, wxID_CANCEL);
  }
}

TEST(PropSheetDlg, AnIndexOutsideTheTableOpensTheFirstPage) {
  CConfig config = Options();
  // The last page is 14, so 15 is the first index outside the table. The sheet is not run here:
  // falling back to page 0 and building it are the constructor's work.
  CPropSheetDlg dlg(nullptr, &config, "Options", nullptr, 15);
  EXPECT_EQ(dlg.GetActiveIndex(), 0);
  EXPECT_NE(dlg.Panneau(0), nullptr);
}

TEST(PropSheetDlg, ChecksEnableTheirControlsAndZeroMinutesStaysOff) {
  CConfig config = Options();
  CConcList base;
  CPropSheetDlg dlg(&base, &config, "Options", nullptr, 0);
  const int rc = guitest::RunModal(dlg, [&] {
    wxWindow* minutes = dlg.FindWindow(IDC_OPT_TIMER);
    ASSERT_NE(minutes, nullptr);
    // The save interval starts at 0, which the page shows as an unticked box with its edit and
    // spin button greyed.
    EXPECT_FALSE(minutes->IsEnabled());
    EXPECT_FALSE(dlg.FindWindow(IDC_OPT_TIMER_SPIN)->IsEnabled());
    EXPECT_FALSE(dlg.FindWindow(IDC_OPT_PASSWORD_MODIFIER)->IsEnabled());
    EXPECT_EQ(static_cast<wxTextCtrl*>(minutes)->GetValue(), "0");

    Click(dlg.FindWindow(IDC_OPT_TIMER_ACTIF));
    EXPECT_TRUE(guitest::WaitFor([&] { return minutes->IsEnabled(); }));
    EXPECT_TRUE(dlg.FindWindow(IDC_OPT_TIMER_SPIN)->IsEnabled());
    EXPECT_TRUE(dlg.FindWindow(IDC_OPT_TIMER_UNITE)->IsEnabled());
    // Ticking the timer enables its own edit, spin button and unit only; this control depends on
    // something else and stays greyed.
    EXPECT_FALSE(dlg.FindWindow(IDC_OPT_INCOMPRESS)->IsEnabled());

    Click(dlg.FindWindow(IDC_OPT_PROTEGE));
    EXPECT_TRUE(guitest::WaitFor([&] { return dlg.FindWindow(IDC_OPT_PASSWORD_MODIFIER)->IsEnabled(); }));
    Click(dlg.FindWindow(IDC_OPT_AFFICHE_DATE));
    // Waits for the tick to be in the box before Valider is clicked, so that the sheet does not
    // read the old value.
    EXPECT_TRUE(guitest::WaitFor([&] { return guitest::Find<wxCheckBox>(&dlg, IDC_OPT_AFFICHE_DATE)->GetValue(); }));
    Click(dlg.FindWindow(wxID_OK));
  });
  ASSERT_EQ(rc, wxID_OK);
  EXPECT_EQ(config.m_timer, 0) << "checked with the edit at 0: still no periodic save";
  EXPECT_TRUE(config.m_afficheDate);
  // The protection box was ticked but no password was given, so Valider leaves the base
  // unprotected instead of protecting it with an empty password.
  EXPECT_EQ(base.m_bProtege, 0) << "protection without a password";
  EXPECT_EQ(base.m_password, "");
}

TEST(PropSheetDlg, ValiderWritesTheShownPagesAndLeavesTheBrowserOfAnUnshownToolsPage) {
  CConfig config = Options();
  config.m_defaultBrowser = 3;  // not in the list: only a shown page would change it
  CPropSheetDlg dlg(nullptr, &config, "Options", nullptr, static_cast<int>(PageOptions::Internet));
  const int rc = guitest::RunModal(dlg, [&] {
    auto* dossier = guitest::Find<wxTextCtrl>(&dlg, IDC_OPT_FOLDER_FTP);
    ASSERT_NE(dossier, nullptr);
    EXPECT_EQ(dossier->GetValue(), "pub/");
    // Typed without the final slash, written back as "concours/": the page completes the folder
    // name, in the same form as the "pub/" it showed.
    Taper(dossier, "concours");
    Taper(guitest::Find<wxTextCtrl>(&dlg, IDC_OPT_LOGIN_FTP), "anne");
    Click(dlg.FindWindow(wxID_OK));
  });
  ASSERT_EQ(rc, wxID_OK);
  EXPECT_EQ(config.m_folderFTP, "concours/");
  EXPECT_EQ(config.m_loginFTP, "anne");
  EXPECT_EQ(config.m_freqDaemons, 5);
  // The Outils page was never shown, so the 3 survives. A shown page would have replaced it with
  // an entry of its list.
  EXPECT_EQ(config.m_defaultBrowser, 3);
  EXPECT_EQ(config.m_nbsvg, 10) << "an unshown page writes what it copied";
}

TEST(PropSheetDlg, AShownToolsPageWritesTheChosenBrowser) {
  CConfig config = Options();
  CPropSheetDlg dlg(nullptr, &config, "Options", nullptr, static_cast<int>(PageOptions::Outils));
  const int rc = guitest::RunModal(dlg, [&] {
    auto* browser = guitest::Find<wxChoice>(&dlg, IDC_OPT_BROWSER);
    ASSERT_NE(browser, nullptr);
    ASSERT_EQ(browser->GetCount(), 2u);  // the empty names are left out
    EXPECT_EQ(browser->GetSelection(), 0);
    // SetSelection called from code sends no choice event, so the 1 checked at the end cannot come
    // from a handler of that event.
    browser->SetSelection(1);
    Click(dlg.FindWindow(IDC_OPT_QFONTOP));
    EXPECT_TRUE(guitest::WaitFor([&] { return guitest::Find<wxCheckBox>(&dlg, IDC_OPT_QFONTOP)->GetValue(); }));
    Click(dlg.FindWindow(wxID_OK));
  });
  ASSERT_EQ(rc, wxID_OK);
  EXPECT_EQ(config.m_defaultBrowser, 1);
  EXPECT_TRUE(config.m_qfontop);
}

// Changes are made on two pages, one bound to the settings and one to the base, so that both
// targets are seen to stay as they were.
TEST(PropSheetDlg, AnnulerWritesNothing) {
  CConfig config = Options();
  CConcList base;
  base.m_bProtege = 1;
  base.m_password = "Secret";
  CPropSheetDlg dlg(&base, &config, "Options", nullptr, static_cast<int>(PageOptions::Internet));
  const int rc = guitest::RunModal(dlg, [&] {
    Taper(guitest::Find<wxTextCtrl>(&dlg, IDC_OPT_FOLDER_FTP), "ailleurs");
    guitest::Find<wxSlider>(&dlg, IDC_OPT_FREQ_DAEMONS)->SetValue(20);
    dlg.Onglets()->SetSelection(0);
    // The sheet opened at the Internet page, so the protection box does not exist until the first
    // tab has been shown.
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg.FindWindow(IDC_OPT_PROTEGE) != nullptr; }));
    // The base is protected, so the box starts ticked and this click takes the protection off, on
    // the page only.
    Click(dlg.FindWindow(IDC_OPT_PROTEGE));
    EXPECT_TRUE(guitest::WaitFor([&] { return !guitest::Find<wxCheckBox>(&dlg, IDC_OPT_PROTEGE)->GetValue(); }));
    Click(dlg.FindWindow(wxID_CANCEL));
  });
  EXPECT_EQ(rc, wxID_CANCEL);
  EXPECT_EQ(config.m_folderFTP, "pub/");
  EXPECT_EQ(config.m_freqDaemons, 5);
  EXPECT_EQ(base.m_bProtege, 1);
  EXPECT_EQ(base.m_password, "Secret");
}

TEST(PropSheetDlg, AValueOutOfRangeRefusesValiderAndShowsItsPage) {
  CConfig config = Options();
  config.m_freqDaemons = 30;  // a settings file edited by hand
  config.m_nbsvg = 12;
  msgtest::Oublier();
  // The answer is given ahead of the click, because the message box opens while Valider is being
  // handled and the test could not answer it from here.
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  CPropSheetDlg dlg(nullptr, &config, "Options", nullptr, 0);
  const int rc = guitest::RunModal(dlg, [&] {
    // The sheet is at page 0 and the Internet page has not been shown, yet its copied 30 is
    // checked: Valider looks at every page, not only those built.
    Click(dlg.FindWindow(wxID_OK));
    ASSERT_TRUE(guitest::WaitFor([&] { return !msgtest::MessagesVus().empty(); }));
    EXPECT_EQ(msgtest::MessagesVus().front(),
              "La valeur de \xAB fr\xE9quence de rafraichissement \xBB doit \xEAtre comprise entre 1 et 20.");
    EXPECT_TRUE(dlg.IsModal());
    // The refusal moves the sheet from page 0 to the page that holds the bad value, and the sheet
    // stays open.
    EXPECT_EQ(dlg.GetActiveIndex(), static_cast<int>(PageOptions::Internet));
    EXPECT_EQ(config.m_nbsvg, 12) << "nothing written by a refused Valider";
    // The page shows the value the slider can hold; a second Valider takes it.
    EXPECT_EQ(guitest::Find<wxSlider>(&dlg, IDC_OPT_FREQ_DAEMONS)->GetValue(), 20);
    Click(dlg.FindWindow(wxID_OK));
  });
  ASSERT_EQ(rc, wxID_OK);
  EXPECT_EQ(config.m_freqDaemons, 20);
  msgtest::Oublier();
}

TEST(SaisiePasswordDlg, AWrongOldPasswordIsAskedAgain) {
  CConcList base;
  base.m_bProtege = 1;
  base.m_password = "Secret";
  msgtest::Oublier();
  // One answer for each of the two message boxes to come: the wrong old password, then the
  // confirmation that differs.
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  CSaisiePasswordDlg dlg(&base, nullptr);
  auto* ancien = guitest::Find<wxTextCtrl>(&dlg, IDC_SAISIE_ANCIEN);
  auto* nouveau = guitest::Find<wxTextCtrl>(&dlg, IDC_SAISIE_NOUVEAU);
  auto* confirmation = guitest::Find<wxTextCtrl>(&dlg, IDC_SAISIE_CONFIRMATION);
  ASSERT_TRUE(ancien && nouveau && confirmation);
  EXPECT_TRUE(ancien->IsEnabled());
  const int rc = guitest::RunModal(dlg, [&] {
    ancien->ChangeValue("faux");
    nouveau->ChangeValue("Neuf");
    confirmation->ChangeValue("Neuf");
    Click(dlg.FindWindow(wxID_OK));
    ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 1; }));
    EXPECT_EQ(msgtest::MessagesVus()[0], "L'ancien mot de passe n'est pas correct ... veuillez recommencer !");
    // Only the wrong field is emptied; the new password and its confirmation stay, so the user
    // types just the old one again.
    EXPECT_EQ(ancien->GetValue(), "");
    EXPECT_EQ(nouveau->GetValue(), "Neuf");
    // The stored password is "Secret", so "sECRET" passes only because the old password is
    // compared without regard to case. The new one is stricter: "neuf" does not confirm "Neuf".
    ancien->ChangeValue("sECRET");
    confirmation->ChangeValue("neuf");
    Click(dlg.FindWindow(wxID_OK));
    ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 2; }));
    // This second message is about the new password, which shows that the old one was accepted.
    // Both new fields are emptied, since either could hold the typing mistake.
    EXPECT_EQ(msgtest::MessagesVus()[1], "Merci de recommencer la saisie du nouveau mot de passe");
    EXPECT_EQ(nouveau->GetValue(), "");
    EXPECT_EQ(confirmation->GetValue(), "");
    nouveau->ChangeValue("Neuf");
    confirmation->ChangeValue("Neuf");
    // The old password is not typed a third time: what was accepted is still in its field.
    Click(dlg.FindWindow(wxID_OK));
  });
  EXPECT_EQ(rc, wxID_OK);
  EXPECT_EQ(dlg.m_nouveau, "Neuf");
  EXPECT_EQ(base.m_password, "Secret") << "the dialog itself stores nothing";
  msgtest::Oublier();
}

TEST(SaisiePasswordDlg, ABaseWithoutPasswordAsksNoOldOne) {
  CConcList base;
  CSaisiePasswordDlg dlg(&base, nullptr);
  // Read without running the dialog, so the field is greyed by the constructor.
  EXPECT_FALSE(dlg.FindWindow(IDC_SAISIE_ANCIEN)->IsEnabled());
  EXPECT_EQ(wxControl::RemoveMnemonics(dlg.FindWindow(wxID_OK)->GetLabel()), "Valider");
  EXPECT_EQ(wxControl::RemoveMnemonics(dlg.FindWindow(wxID_CANCEL)->GetLabel()), "Annuler");
}

namespace {

// The new-password dialog opened from the sheet, or nullptr.
CSaisiePasswordDlg* DialoguePassword() {
  // The sheet itself and any other open window are in this list too, so the type picks the dialog
  // out. One that is built but hidden does not count.
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<CSaisiePasswordDlg*>(w); d && d->IsShownOnScreen()) return d;
  return nullptr;
}

// Answers the new-password dialog from a timer, which fires inside the dialog's own loop;
// `fait` tells when it was answered. A dialog still open long after is closed.
struct ReponsePassword {
  wxTimer timer;
  bool fait = false;
  // Counts the timer's ticks after the answer, not before, so a dialog that is slow to open is not
  // closed early.
  int tours = 0;
  explicit ReponsePassword(const wxString& nouveau) {
    // The handler keeps a pointer to this object, so the object must stay in place while the timer
    // runs. The timer stops when it is destroyed with the object.
    timer.Bind(wxEVT_TIMER, [this, nouveau](wxTimerEvent&) {
      CSaisiePasswordDlg* d = DialoguePassword();
      if (!d) return;
      if (!fait) {
        // Set before the click: if handling the click lets the timer fire again, the fields are
        // not filled and validated a second time.
        fait = true;
        guitest::Find<wxTextCtrl>(d, IDC_SAISIE_NOUVEAU)->ChangeValue(nouveau);
        guitest::Find<wxTextCtrl>(d, IDC_SAISIE_CONFIRMATION)->ChangeValue(nouveau);
        Click(d->FindWindow(wxID_OK));
      } else if (++tours > 100 && d->IsModal()) {
        // Reached at the 101st tick after the answer, about five seconds at 50 ms each. The code
        // -1 is neither OK nor Cancel, and the test then goes on instead of hanging in the
        // dialog's loop.
        d->EndModal(-1);
      }
    });
    timer.Start(50);
  }
};

}  // namespace

TEST(PropSheetDlg, ANewPasswordProtectsTheBaseOnlyOnceValidated) {
  // The same steps run twice with a fresh base, and only the last click differs, so any difference
  // in the base comes from Valider or Annuler.
  for (const bool valider : {true, false}) {
    SCOPED_TRACE(valider ? "Valider" : "Annuler");
    CConfig config = Options();
    CConcList base;
    CPropSheetDlg dlg(&base, &config, "Options", nullptr, 0);
    const int rc = guitest::RunModal(dlg, [&] {
      Click(dlg.FindWindow(IDC_OPT_PROTEGE));
      ASSERT_TRUE(guitest::WaitFor([&] { return dlg.FindWindow(IDC_OPT_PASSWORD_MODIFIER)->IsEnabled(); }));
      // The timer must be running before the next click, because the dialog it answers runs its
      // own loop and this code may not get control back until that ends.
      ReponsePassword reponse(wxString::FromUTF8("N\xC3\xA9uf"));
      Click(dlg.FindWindow(IDC_OPT_PASSWORD_MODIFIER));
      // Both halves are needed: no dialog is also true before it opens, and fait is already true
      // while it is still closing. The limit is longer than the five seconds after which a stuck
      // dialog is closed.
      ASSERT_TRUE(guitest::WaitFor([&] { return reponse.fait && DialoguePassword() == nullptr; }, 10000));
      EXPECT_TRUE(guitest::Find<wxCheckBox>(&dlg, IDC_OPT_PROTEGE)->GetValue());
      EXPECT_EQ(base.m_bProtege, 0) << "nothing stored before Valider";
      Click(dlg.FindWindow(valider ? wxID_OK : wxID_CANCEL));
    });
    if (valider) {
      EXPECT_EQ(rc, wxID_OK);
      EXPECT_EQ(base.m_bProtege, 1);
      // The accent went in as two UTF-8 bytes, C3 A9, and is stored as the single byte E9.
      EXPECT_EQ(base.m_password, "N\xE9uf");
    } else {
      EXPECT_EQ(rc, wxID_CANCEL);
      // The password dialog was validated but the sheet was cancelled: the new password was held
      // by the sheet and goes with it.
      EXPECT_EQ(base.m_bProtege, 0);
      EXPECT_EQ(base.m_password, "");
    }
  }
}
