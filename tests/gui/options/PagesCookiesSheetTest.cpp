// The "Cookies", "Raccourcis" and "Aide-mémoire" pages on the real options sheet: the
// dependent controls follow clicks, and "Valider" writes what the user chose.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "SheetTestSupport.h"
#include "app/Config.h"
#include "options/OptPageDlg.h"
#include "options/OptionsCookiesIds.h"
#include "options/PagesOptions.h"
#include "options/PropSheetDlg.h"
#include "ui/ModalHelper.h"
#include "ui/WxText.h"

using sheettest::Click;
using sheettest::Dans;
using sheettest::Options;

// The settings start in a deliberate mix: an external cleaner with a path, always-run off but
// smart on, cookie checking on. Each click then flips one box or radio button, and the dependent
// controls are read again through WaitFor, since their state may change only after pending events
// have run.
TEST(PagesCookiesSheet, CookiesPageEnablesByClicksAndTheBuiltInCleanerDropsThePath) {
  CConfig config = Options();
  config.m_choixAntiCookie = 1;
  config.m_antiCookies = "/usr/local/bin/nettoie";
  config.m_tjrslancerAntiCookies = false;
  config.m_smartAntiCookies = true;
  config.m_checkCookies = true;
  config.m_autoeraseCookies = false;
  CPropSheetDlg dlg(nullptr, &config, "Options", nullptr, static_cast<int>(PageOptions::Cookies));
  // A failed ASSERT inside this lambda leaves only the lambda, so the test goes on after RunModal.
  // The later check on rc is what stops it before the settings are compared.
  const int rc = guitest::RunModal(dlg, [&] {
    const auto page = PageOptions::Cookies;
    ASSERT_NE(Dans(dlg, page, IDC_OPTC_CHEMIN), nullptr);
    EXPECT_EQ(static_cast<wxTextCtrl*>(Dans(dlg, page, IDC_OPTC_CHEMIN))->GetValue(), "/usr/local/bin/nettoie");
    EXPECT_TRUE(Dans(dlg, page, IDC_OPTC_CHEMIN)->IsEnabled());
    // The settings say smart is on, yet the box shows unticked: with always-run off, the page
    // drops the smart choice instead of showing it greyed and ticked.
    EXPECT_FALSE(static_cast<wxCheckBox*>(Dans(dlg, page, IDC_OPTC_SMART))->GetValue()) << "always-run was off";
    EXPECT_FALSE(Dans(dlg, page, IDC_OPTC_SMART)->IsEnabled());
    EXPECT_TRUE(Dans(dlg, page, IDC_OPTC_AUTOERASE)->IsEnabled());

    Click(Dans(dlg, page, IDC_OPTC_TJRS));
    EXPECT_TRUE(guitest::WaitFor([&] { return Dans(dlg, page, IDC_OPTC_SMART)->IsEnabled(); }));
    // The box starts ticked from m_checkCookies, so this click unticks it and the auto-erase box
    // is greyed with it.
    Click(Dans(dlg, page, IDC_OPTC_CHECK));
    EXPECT_TRUE(guitest::WaitFor([&] { return !Dans(dlg, page, IDC_OPTC_AUTOERASE)->IsEnabled(); }));
    Click(Dans(dlg, page, IDC_OPTC_INTEGRE));
    EXPECT_TRUE(guitest::WaitFor([&] { return !Dans(dlg, page, IDC_OPTC_CHEMIN)->IsEnabled(); }));
    EXPECT_FALSE(Dans(dlg, page, IDC_OPTC_PARCOURIR)->IsEnabled());
    Click(dlg.FindWindow(wxID_OK));
  });
  ASSERT_EQ(rc, wxID_OK);
  EXPECT_EQ(config.m_choixAntiCookie, 0);
  // Choosing the built-in cleaner does more than grey the path: Valider writes an empty string
  // over it, and the choice goes from 1 to 0.
  EXPECT_EQ(config.m_antiCookies, "");
  EXPECT_TRUE(config.m_tjrslancerAntiCookies);
  // Ticking always-run enabled the smart box but did not tick it again, so the true set at the
  // start comes back as false.
  EXPECT_FALSE(config.m_smartAntiCookies);
  EXPECT_FALSE(config.m_checkCookies);
}

// The external cleaner's browse button is a button one can aim at: as wide as it is high,
// inside the page with the margin the other rows keep, not a sliver against the edge.
TEST(PagesCookiesSheet, TheBrowseButtonIsWholeInsideThePage) {
  CConfig config = Options();
  config.m_choixAntiCookie = 1;
  CPropSheetDlg dlg(nullptr, &config, "Options", nullptr, static_cast<int>(PageOptions::Cookies));
  guitest::RunModal(dlg, [&] {
    const auto page = PageOptions::Cookies;
    wxWindow* bouton = Dans(dlg, page, IDC_OPTC_PARCOURIR);
    ASSERT_NE(bouton, nullptr);
    // The button has no useful rectangle until the page has been laid out, so the measures wait
    // for a height.
    ASSERT_TRUE(guitest::WaitFor([&] { return bouton->GetSize().y > 0; }));
    const wxRect b = bouton->GetRect();
    EXPECT_GE(b.width, b.height) << b.width << "x" << b.height;
    const int droite = bouton->GetParent()->GetClientSize().x;
    // GetRight is the last pixel inside the rectangle, counted from the parent's left edge. On a
    // page 400 wide the button may end at 392 at the latest.
    EXPECT_LE(b.GetRight(), droite - 8) << "page " << droite;
    const wxRect c = Dans(dlg, page, IDC_OPTC_CHECK)->GetRect();
    EXPECT_LE(b.GetRight(), c.GetRight()) << "rows end at " << c.GetRight();
    Click(dlg.FindWindow(wxID_CANCEL));
  });
}

// A key's slot in m_raccourciF is its number less one, while the control ids go up by two per key:
// F7 is slot 6 and IDC_OPTR_COMBO_F5 + 4. A slot at -1 is a key without a function.
TEST(PagesCookiesSheet, TickingAKeyOffersTheFirstFunctionAndTheMemoShowsItsPicture) {
  CConfig config = Options();
  config.m_raccourciF.fill(-1);
  config.m_raccourciF[4] = 9;
  config.m_raccourciF[7] = 77;
  config.m_activTips = false;
  CPropSheetDlg dlg(nullptr, &config, "Options", nullptr, static_cast<int>(PageOptions::Raccourcis));
  const int rc = guitest::RunModal(dlg, [&] {
    const auto page = PageOptions::Raccourcis;
    auto* f5 = dynamic_cast<wxChoice*>(Dans(dlg, page, IDC_OPTR_COMBO_F5));
    auto* f7 = dynamic_cast<wxChoice*>(Dans(dlg, page, IDC_OPTR_COMBO_F5 + 4));
    auto* f8 = dynamic_cast<wxChoice*>(Dans(dlg, page, IDC_OPTR_COMBO_F5 + 6));
    ASSERT_TRUE(f5 && f7 && f8);
    // FromWx gives one byte per accented letter here, hence \xEA for the circumflex e.
    EXPECT_EQ(FromWx(f5->GetStringSelection()), "pense-b\xEAte");
    EXPECT_EQ(f8->GetSelection(), 0) << "an index outside the list shows the first function";
    EXPECT_FALSE(f7->IsEnabled());
    Click(Dans(dlg, page, IDC_OPTR_CHECK_F5 + 4));
    EXPECT_TRUE(guitest::WaitFor([&] { return f7->IsEnabled(); }));
    // F7 was at -1, so ticking it selects entry 0 of the list, and that 0 is what Valider writes
    // to slot 6 below.
    EXPECT_EQ(FromWx(f7->GetStringSelection()), "bloc-notes");
    Click(Dans(dlg, page, IDC_OPTR_CHECK_F5));
    EXPECT_TRUE(guitest::WaitFor([&] { return !f5->IsEnabled(); }));

    dlg.Onglets()->SetSelection(static_cast<int>(PageOptions::AideMemoire));
    // The memo page is built when its tab first shows, so its controls are looked up only after
    // this wait.
    EXPECT_TRUE(guitest::WaitFor([&] { return Dans(dlg, PageOptions::AideMemoire, IDC_OPTL_TIPS) != nullptr; }));
    auto* image = dynamic_cast<wxStaticBitmap*>(Dans(dlg, PageOptions::AideMemoire, IDC_OPTL_IMAGE));
    ASSERT_NE(image, nullptr);
    EXPECT_GT(image->GetBitmap().GetWidth(), 200);
    Click(Dans(dlg, PageOptions::AideMemoire, IDC_OPTL_TIPS));
    EXPECT_TRUE(guitest::WaitFor(
        [&] { return static_cast<wxCheckBox*>(Dans(dlg, PageOptions::AideMemoire, IDC_OPTL_TIPS))->GetValue(); }));
    Click(dlg.FindWindow(wxID_OK));
  });
  ASSERT_EQ(rc, wxID_OK);
  EXPECT_EQ(config.m_raccourciF[4], -1) << "unticked";
  EXPECT_EQ(config.m_raccourciF[6], 0);
  // F8 was never touched: the 77 outside the list was shown as entry 0, and Valider writes what
  // was shown.
  EXPECT_EQ(config.m_raccourciF[7], 0);
  EXPECT_TRUE(config.m_activTips);
}
