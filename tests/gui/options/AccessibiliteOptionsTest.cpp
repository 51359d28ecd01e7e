// The options sheet with a screen reader listening: GTK's accessibility bridge on, an AT-SPI
// bus and a listener of every event, as a user of a screen reader has them. Closing the
// sheet has GTK complain of nothing.
//
// The bridge is chosen when GTK starts, and the tests start without it: the sheet is opened
// by a child run of this program with the bridge on, whose error output the test reads.
#include <gtest/gtest.h>

#include <wx/notebook.h>

#include "GuiTest.h"
#include "LecteurEcran.h"
#include "SheetTestSupport.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "options/PropSheetDlg.h"
#include "ui/Accessibilite.h"
#include "ui/ModalHelper.h"

// The child: the sheet opened, each page shown, closed by "Annuler", twice.
TEST(AccessibiliteOptions, Enfant) {
  if (!guitest::EnfantAccessible()) GTEST_SKIP() << "run by the test below with the accessibility bridge on";
  rivax::SuivreAccessibilite();  // as the program does at its start
  CConfig config = sheettest::Options();
  CConcList base;
  for (int fois = 0; fois < 2; ++fois) {
    CPropSheetDlg dlg(&base, &config, "Options", nullptr, 0);
    const int rc = guitest::RunModal(dlg, [&] {
      for (size_t i = 0; i < dlg.Onglets()->GetPageCount(); ++i) {
        dlg.Onglets()->SetSelection(i);
        guitest::Pump();
      }
      sheettest::Click(dlg.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(rc, wxID_CANCEL);
    guitest::Pump();
  }
}

TEST(AccessibiliteOptions, ClosingTheSheetWithAScreenReaderListeningPrintsNoCritical) {
  if (guitest::EnfantAccessible()) GTEST_SKIP() << "the child's own run";
  // The screen reader's side: its buses and its listener.
  guitest::CLecteurEcran lecteur;
  ASSERT_FALSE(lecteur.Adresse().empty()) << "no accessibility bus (at-spi2-core and python3-pyatspi are needed): "
                                          << lecteur.Entendu();
  guitest::CEnfantAccessible enfant(lecteur, "AccessibiliteOptions.Enfant");
  ASSERT_NE(enfant.Pid(), -1);
  EXPECT_TRUE(enfant.Terminer()) << enfant.Erreurs();
  // The child was heard: the bridge was on and the listener got its events.
  lecteur.Ecouter(500);
  EXPECT_NE(lecteur.Entendu().find("EVENT "), std::string::npos) << "the listener heard nothing of the child";
  EXPECT_EQ(guitest::PlaintesGtk(enfant.Erreurs()), "");
}
