/*
 * Checks the arithmetic behind rotated labels and message boxes without opening a window. For
 * labels, text is cut into lines, style switches become alignment flags, flags become indexes from
 * 0 to 2, and these place the rendered block inside the label. The last test covers button width
 * and icon choice.
 */
#include <gtest/gtest.h>

#include "ui/MessageDlg.h"
#include "ui/NewLabel.h"

using namespace textrot;

TEST(TextRotatorLogic, LinesDropEmptyPieces) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Lignes("Jeu\n\nConcours"), (V{"Jeu", "Concours"}));
  EXPECT_EQ(Lignes("\nA\n"), (V{"A"}));
  EXPECT_EQ(Lignes(""), V{});
  EXPECT_EQ(Lignes("\n\n"), V{});
}

TEST(TextRotatorLogic, AlignmentFromTheStyle) {
  EXPECT_EQ(FlagsDepuisStyle(false, false, false), kGauche | kHaut);
  EXPECT_EQ(FlagsDepuisStyle(true, false, false), kCentreH | kHaut);
  EXPECT_EQ(FlagsDepuisStyle(true, true, false), kDroite | kHaut);  // right wins
  EXPECT_EQ(FlagsDepuisStyle(false, false, true), kGauche | kCentreV);
  // With both bits set the farther edge wins: right over centre here, bottom over centre below.
  EXPECT_EQ(IndexHorizontal(kCentreH | kDroite), 2);
  EXPECT_EQ(IndexVertical(kCentreV | kBas), 2);
  EXPECT_EQ(IndexVertical(kHaut), 0);
}

TEST(TextRotatorLogic, PlacementOfTheRenderedBlock) {
  // A quickbar label: centred, top; a 90-degree block 13 wide and 60 high.
  const wxSize label(32, 66);
  const wxSize bloc = TailleTournee(wxSize(60, 13), 90);
  EXPECT_EQ(bloc, wxSize(13, 60));
  // Across, (32 - 13) / 2 gives 9 in whole pixels; index 0 keeps the block at the top.
  EXPECT_EQ(Placement(label, bloc, 1, 0), wxRect(9, 0, 13, 60));  // centred across, from the top
  EXPECT_EQ(TailleTournee(wxSize(60, 13), 45), wxSize(60, 13));
  EXPECT_EQ(TailleTournee(wxSize(60, 13), 180), wxSize(60, 13));
  // A block larger than the label is cut at its right and bottom edges.
  EXPECT_EQ(Placement(wxSize(20, 10), wxSize(50, 30), 1, 2), wxRect(0, 0, 20, 10));
  // Index 2 leaves the whole remainder in front: 100 - 50 = 50 and 40 - 10 = 30.
  EXPECT_EQ(Placement(wxSize(100, 40), wxSize(50, 10), 2, 2), wxRect(50, 30, 50, 10));
  EXPECT_EQ(Placement(wxSize(100, 40), wxSize(50, 10), 0, 1), wxRect(0, 15, 50, 10));
}

TEST(MessageDlgLogic, ActionButtonWidthAndIcons) {
  EXPECT_EQ(msgdlg::LargeurBoutonAction(60, 9), 60);   // "Restaurer"
  EXPECT_EQ(msgdlg::LargeurBoutonAction(60, 10), 60);
  // The width stays at 60 up to ten characters; the 19 beyond that account for the other 95, five
  // each.
  EXPECT_EQ(msgdlg::LargeurBoutonAction(60, 29), 155);  // "Archiver les anciens concours"
  EXPECT_EQ(msgdlg::IdIcone(MSGDLG_INFO), IDC_MSG_ICONE_INFO);
  EXPECT_EQ(msgdlg::IdIcone(MSGDLG_ERREUR), IDC_MSG_ICONE_ERREUR);
  EXPECT_EQ(msgdlg::IdIcone(0), 0);
  EXPECT_EQ(msgdlg::IdIcone(7), 0);
}
