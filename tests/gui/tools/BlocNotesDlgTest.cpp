// The notepad as a user meets it: tabs clicked, the page menu's commands, "Sauver" and
// "Annuler" on a real base.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "MenusAuClavier.h"
#include "database/ConcList.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/RivaxIds.h"
#include "support/PopupsX11.h"
#include "tools/BlocNotesDlg.h"
#include "ui/DynamicIds.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalHelper.h"

namespace {

using guitest::Cliquer;

// Runs CBlocNotesDlg modally and compares the string its base holds before and after the dialog
// closes. In that string "|#|" parts the pages and "|%|" parts a page's title from its text, so
// "A|%|a|#|B|%|b" is page A with text "a", then page B with "b". A single text control serves the
// tabs, so its content has to follow the selected one. Most tests own a local CConcList; the one
// that goes through the main window reads g_pConcList instead.
wxTextCtrl* Edit(wxDialog& d) { return guitest::Find<wxTextCtrl>(&d, IDC_BLOCNOTES_TEXTE); }
wxNotebook* Onglets(wxDialog& d) { return guitest::Find<wxNotebook>(&d, IDC_BLOCNOTES_ONGLETS); }

TEST(BlocNotesDlg, TexteGardeEntreLesOngletsEtSauveParSauver) {
  wxFrame cadre(nullptr, wxID_ANY, "cadre");
  cadre.Show();
  CConcList base;
  base.SetBlocNotes("A|%|a|#|B|%|b");
  CBlocNotesDlg dlg(base, &cadre);
  const int code = guitest::RunModal(dlg, [&] {
    ASSERT_EQ(Onglets(dlg)->GetPageCount(), 2u);
    EXPECT_EQ(Edit(dlg)->GetValue(), "a");
    Edit(dlg)->SetValue(wxString::FromUTF8("a tap\xC3\xA9"));
    // SetSelection sends the page-change events, which ChangeSelection would not, so the dialog
    // gets its chance to swap the text. The text is then waited for, not read at once.
    Onglets(dlg)->SetSelection(1);  // as a click on the tab does
    ASSERT_TRUE(guitest::WaitFor([&] { return Edit(dlg)->GetValue() == "b"; }));
    Onglets(dlg)->SetSelection(0);
    ASSERT_TRUE(guitest::WaitFor([&] { return Edit(dlg)->GetValue() == wxString::FromUTF8("a tap\xC3\xA9"); }));
    EXPECT_EQ(base.GetBlocNotes(), "A|%|a|#|B|%|b");  // nothing stored before "Sauver"
    Cliquer(guitest::Find<wxButton>(&dlg, wxID_OK));
  });
  EXPECT_EQ(code, wxID_OK);
  // The base holds one byte per accented letter: the letter entered as C3 A9 in UTF-8 is stored as
  // E9. Page B, shown but not edited, comes back unchanged.
  EXPECT_EQ(base.GetBlocNotes(), "A|%|a tap\xE9|#|B|%|b");
}

TEST(BlocNotesDlg, MenuDesPagesEtSauverRefuse) {
  wxFrame cadre(nullptr, wxID_ANY, "cadre");
  cadre.Show();
  CConcList base;
  // The wait for exactly one message further down relies on an empty list here, and the answer
  // must be queued before the refusal box appears.
  msgtest::Oublier();
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  CBlocNotesDlg dlg(base, &cadre);
  const int code = guitest::RunModal(dlg, [&] {
    // An empty base opens with one page, so five of the six commands bring the count to 6 and the
    // last has no effect.
    for (int i = 0; i < 6; ++i) dlg.Commande(IDM_BLOCNOTES_AJOUTER);
    EXPECT_EQ(Onglets(dlg)->GetPageCount(), 6u);  // no seventh page
    EXPECT_EQ(Onglets(dlg)->GetPageText(5), "page 6");
    EXPECT_EQ(Onglets(dlg)->GetSelection(), 5);
    EXPECT_FALSE(dlg.MenuPages()->IsEnabled(WxIdDeCommande(IDM_BLOCNOTES_AJOUTER)));
    Onglets(dlg)->SetSelection(0);
    // What the delete command removes depends on the page displayed, so the model must have
    // followed the tab before the command is sent.
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg.Modele().PageAffichee() == 0; }));
    dlg.Commande(IDM_BLOCNOTES_SUPPRIMER);  // page 1 shown: the last goes
    EXPECT_EQ(Onglets(dlg)->GetPageCount(), 5u);
    EXPECT_EQ(Onglets(dlg)->GetSelection(), 0);
    // The text contains the page separator: once stored, it would be read back as two pages, hence
    // the refusal.
    Edit(dlg)->SetValue("x |#| y");
    Cliquer(guitest::Find<wxButton>(&dlg, wxID_OK));
    ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 1; }));
    EXPECT_TRUE(dlg.IsShown());  // refused, still open, text kept
    EXPECT_EQ(Edit(dlg)->GetValue(), "x |#| y");
    Cliquer(guitest::Find<wxButton>(&dlg, wxID_CANCEL));
  });
  EXPECT_EQ(code, wxID_CANCEL);
  EXPECT_NE(msgtest::MessagesVus()[0].find("page 1"), std::string::npos);
  // Neither the refused save nor the cancel wrote anything to the base.
  EXPECT_EQ(base.GetBlocNotes(), "");
  msgtest::Oublier();
}

TEST(BlocNotesDlg, CommandeDeLaFenetrePrincipaleSauveDansLaBase) {
  mwtest::Session session;
  mwtest::EcrireReglages(session.data.Path(), mwtest::ReglagesParDefaut());
  mwtest::Fenetre fenetre;
  CRivaxDlg* dlg = fenetre.Ouvrir();
  ASSERT_TRUE(dlg && dlg->DemarrageReussi());
  bool vu = false;
  // Queued before the command because ExecuterCommande blocks in the dialog's modal loop; that
  // loop is what runs this function. If the dialog never shows, vu stays false and the test fails
  // on it.
  wxTheApp->CallAfter([&] {
    wxDialog* d = nullptr;
    if (!guitest::WaitFor([&] {
          d = dynamic_cast<wxDialog*>(wxWindow::FindWindowById(IDD_BLOC_NOTES));
          return d && d->IsShownOnScreen();
        }))
      return;
    vu = true;
    Edit(*d)->SetValue("courses\nlait");
    Cliquer(guitest::Find<wxButton>(d, wxID_OK));
    // Ends the modal loop if the click did not, so that a failure cannot hang the test.
    if (d->IsModal()) d->EndModal(-1);
  });
  EXPECT_TRUE(dlg->ExecuterCommande(IDM_BLOC_NOTES));
  EXPECT_TRUE(vu);
  // The control's "\n" is stored as "\r\n", under the title given to the first page by default.
  EXPECT_EQ(g_pConcList->GetBlocNotes(), "page 1|%|courses\r\nlait");
}

// A keyboard user's page menu, under a window manager: the Menu key and Shift+F10 on the
// tabs open it at the tabs, wherever the pointer is; a right click on a tab opens it at the
// pointer.
TEST(BlocNotesDlg, LaToucheMenuOuvreLeMenuDesPagesAuxOnglets) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  testsupport::PopupsX11 x;
  ASSERT_TRUE(x.Ok());
  wxFrame cadre(nullptr, wxID_ANY, "cadre");
  cadre.Show();
  CConcList base;
  base.SetBlocNotes("A|%|a|#|B|%|b");
  CBlocNotesDlg dlg(base, &cadre);
  // The first entries expected, "-" standing for a separator. The entry renaming page A is
  // expected even though the second tab is selected.
  const std::vector<std::string> premiers{"Ajouter une page", "Supprimer une page", "-", "Renommer la page 'A'"};
  guitest::RunModal(dlg, [&] {
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg.IsActive(); }));
    wxNotebook* onglets = Onglets(dlg);
    onglets->SetSelection(1);
    guitest::MenusVus menus(x);
    for (const guitest::ToucheX11& t : {guitest::kToucheMenu, guitest::kShiftF10}) {
      SCOPED_TRACE(guitest::NomTouche(t));
      // With the pointer parked in the corner, a menu opened at the pointer would appear away from
      // the tabs and be noticed.
      x.DeplacerPointeur(guitest::kPointeurAuCoin.x, guitest::kPointeurAuCoin.y);
      // Focus is reached with the Tab key rather than set directly, which also proves that the
      // keyboard alone can get to the tabs.
      ASSERT_TRUE(guitest::FocaliserParTab(Edit(dlg), onglets)) << "Tab does not reach the tabs";
      guitest::AttendreMenuAuControle(menus.Touche(t), onglets, premiers);
    }
    const wxPoint ou = onglets->GetScreenPosition() + wxPoint(12, 10);
    guitest::AttendreMenuAuPointeur(menus.ClicDroit(ou), ou, premiers);
    guitest::Cliquer(guitest::Find<wxButton>(&dlg, wxID_CANCEL));
  });
}

}  // namespace
