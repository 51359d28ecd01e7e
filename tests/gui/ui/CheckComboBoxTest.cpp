/*
 * Drives a drop-down list of check boxes with simulated keys and clicks, and checks the ticked
 * state in its tree against the text the closed control reports. The fixture builds one combo with
 * two groups in a shown frame, and each test opens the list before touching the tree, since the
 * tree exists only from the first opening. Input is handled later by the event loop, so a test
 * waits for the resulting state before it reads anything else. A counter fed by the close handler
 * shows how many times the list reported closing.
 */
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "ui/CheckComboBox.h"
#include "ui/CheckTreeCtrl.h"

namespace {

// Node indexes used by the tests count the root first: 0 is "*", 1 "Etat", 2 and 3 its entries, 4
// "Type", 5 and 6 its entries.
struct CheckComboBoxTest : testing::Test {
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "lots", wxPoint(50, 50), wxSize(400, 600));
    auto* panel = new wxPanel(frame);
    combo = new CCheckComboBox(panel, 1200, wxPoint(20, 20), wxSize(250, -1));
    // The second argument is the identifier GetCheck takes, -1 for a group; the third is the
    // depth, 1 for a group and 2 for an entry. The "*" root is not added here.
    combo->AddString("Etat", -1, 1);
    combo->AddString("vendu", 1, 2);
    combo->AddString("donn\xE9", 2, 2);
    combo->AddString("Type", -1, 1);
    combo->AddString("tirage", 101, 2);
    combo->AddString("instant", 102, 2);
    combo->CheckAll(1);
    // Counts closings, so a test can tell one call of the handler from none or two.
    combo->SetCloseHandler([this] { ++fermetures; });
    frame->Show();
    ASSERT_TRUE(guitest::WaitFor([&] { return combo->IsShownOnScreen(); }));
    // Keys go to the window under the pointer (no window manager): rest it on the frame.
    wxUIActionSimulator().MouseMove(frame->GetScreenRect().GetPosition() + wxPoint(200, 400));
    combo->SetFocus();
    guitest::Pump();
  }
  void TearDown() override {
    // The list is closed while its combo still exists; the frame's Destroy is deferred, and the
    // Pump after it lets the deletion happen before the next test.
    if (combo->IsPopupShown()) combo->HidePopup();
    frame->Destroy();
    guitest::Pump();
  }

  // Clicks the check box of a node in the open list.
  void ClicCoche(int index) {
    // A failed assertion here leaves only this helper, not the calling test, which then stops at
    // its own wait for the new state.
    CCheckTreeCtrl* tree = combo->GetTree();
    ASSERT_NE(tree, nullptr);
    tree->EnsureVisible(tree->GetItem(index));  // opens its group as a click on "+" would
    guitest::Pump();
    wxRect texte;
    ASSERT_TRUE(tree->GetBoundingRect(tree->GetItem(index), texte, true));
    const int y = texte.y + texte.height / 2;
    // The tree gives the rectangle of the text but not of the check box, so the scan walks left
    // from the text, pixel by pixel at mid-height, until the hit test reports this node's state
    // icon.
    for (int x = texte.x; x >= 0; --x) {
      int flags = 0;
      if (tree->HitTest(wxPoint(x, y), flags) == tree->GetItem(index) && (flags & wxTREE_HITTEST_ONITEMSTATEICON)) {
        wxUIActionSimulator sim;
        sim.MouseMove(tree->ClientToScreen(wxPoint(x, y)));
        sim.MouseClick();
        return;
      }
    }
    FAIL() << "no check box for node " << index;
  }

  wxFrame* frame = nullptr;
  CCheckComboBox* combo = nullptr;
  int fermetures = 0;
};

}  // namespace

TEST_F(CheckComboBoxTest, AltDownOpensAndAClickTicksAGroup) {
  EXPECT_EQ(combo->GetValue(), "*");
  EXPECT_EQ(combo->GetTree(), nullptr);  // built at the first opening

  wxUIActionSimulator sim;
  sim.Char(WXK_DOWN, wxMOD_ALT);
  ASSERT_TRUE(guitest::WaitFor([&] { return combo->IsPopupShown(); }));
  CCheckTreeCtrl* tree = combo->GetTree();
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(guitest::WaitFor([&] { return tree->IsShownOnScreen(); }));
  EXPECT_TRUE(tree->IsChecked(0));
  EXPECT_EQ(tree->GetItemText(tree->GetItem(0)), "*");
  const wxRect liste = tree->GetScreenRect();
  EXPECT_NEAR(liste.y, combo->GetScreenRect().GetBottom() + 1, 2);  // under the control

  ClicCoche(1);  // clear the group "Etat"
  ASSERT_TRUE(guitest::WaitFor([&] { return !tree->IsChecked(1); }));
  EXPECT_FALSE(tree->IsChecked(2));
  EXPECT_FALSE(tree->IsChecked(0));
  EXPECT_TRUE(tree->IsChecked(4));
  // A group that is wholly ticked lists its entries in parentheses, and the cleared group adds
  // nothing.
  EXPECT_EQ(combo->GetValue(), "(tirage, instant)");
  // GetCheck goes by identifier, not node index: 1 is "vendu" here, whereas IsChecked(1) above is
  // the group "Etat".
  EXPECT_EQ(combo->GetCheck(1), 0);
  EXPECT_EQ(combo->GetCheck(101), 1);

  ClicCoche(1);  // tick it again: everything is ticked
  ASSERT_TRUE(guitest::WaitFor([&] { return tree->IsChecked(0); }));
  EXPECT_EQ(combo->GetValue(), "*");
  EXPECT_TRUE(combo->IsPopupShown());  // clicks inside the list keep it open
  EXPECT_EQ(fermetures, 0);

  sim.Char(WXK_ESCAPE);
  ASSERT_TRUE(guitest::WaitFor([&] { return !combo->IsPopupShown(); }));
  EXPECT_EQ(fermetures, 1);
}

TEST_F(CheckComboBoxTest, ArrowsAndSpaceLeaveTheClosedControlAlone) {
  wxUIActionSimulator sim;
  sim.Char(WXK_DOWN);
  sim.Char(WXK_UP);
  sim.Char(WXK_SPACE);
  sim.Char(WXK_F4);  // opens: once it shows, the keys before it were handled
  ASSERT_TRUE(guitest::WaitFor([&] { return combo->IsPopupShown(); }));
  EXPECT_EQ(combo->GetValue(), "*");
  CCheckTreeCtrl* tree = combo->GetTree();
  ASSERT_TRUE(guitest::WaitFor([&] { return tree->IsShownOnScreen(); }));
  ClicCoche(0);  // clearing the root clears everything
  // Node 5, "tirage", lies two levels below the root, so its clearing shows that the change went
  // down through the groups.
  ASSERT_TRUE(guitest::WaitFor([&] { return !tree->IsChecked(5); }));
  EXPECT_EQ(combo->GetValue(), "");
  ClicCoche(2);
  ASSERT_TRUE(guitest::WaitFor([&] { return tree->IsChecked(2); }));
  // One entry of a group of two is ticked, so its name comes without parentheses.
  EXPECT_EQ(combo->GetValue(), "vendu");
  EXPECT_EQ(combo->GetToolTipText(), "");  // no tip while the list is open

  // A click on the frame outside the list closes it and calls the handler once.
  sim.MouseMove(frame->GetScreenRect().GetPosition() + wxPoint(350, 550));
  sim.MouseClick();
  ASSERT_TRUE(guitest::WaitFor([&] { return !combo->IsPopupShown(); }));
  EXPECT_EQ(fermetures, 1);
  EXPECT_EQ(combo->GetToolTipText(), "vendu");
}

TEST_F(CheckComboBoxTest, AnEmptyGroupDoesNotStopTheStar) {
  // The fixture's combo already has its entries, so a new frame and combo take over the same
  // members, and TearDown then destroys the new frame. This combo has no close handler.
  frame->Destroy();
  frame = new wxFrame(nullptr, wxID_ANY, "lots", wxPoint(50, 50), wxSize(400, 600));
  combo = new CCheckComboBox(new wxPanel(frame), wxID_ANY, wxPoint(20, 20), wxSize(250, -1));
  combo->AddString("Etat", -1, 1);
  combo->AddString("vendu", 1, 2);
  combo->AddString("Sites", -1, 1);  // no site yet
  combo->CheckAll(1);
  frame->Show();
  ASSERT_TRUE(guitest::WaitFor([&] { return combo->IsShownOnScreen(); }));
  combo->Popup();
  ASSERT_TRUE(guitest::WaitFor([&] { return combo->GetTree() && combo->GetTree()->IsShownOnScreen(); }));
  // Node 3 is "Sites", which has no entries: clearing it takes the star away though "vendu", the
  // only entry, stays ticked.
  ClicCoche(3);
  ASSERT_TRUE(guitest::WaitFor([&] { return !combo->GetTree()->IsChecked(3); }));
  EXPECT_EQ(combo->GetValue(), "vendu");
  ClicCoche(3);
  ASSERT_TRUE(guitest::WaitFor([&] { return combo->GetTree()->IsChecked(3); }));
  EXPECT_EQ(combo->GetValue(), "*");
}

TEST_F(CheckComboBoxTest, AClickOnTheControlOpensAndClosesTheList) {
  wxUIActionSimulator sim;
  const wxRect r = combo->GetScreenRect();
  sim.MouseMove(r.GetPosition() + wxPoint(r.width / 2, r.height / 2));
  sim.MouseClick();
  ASSERT_TRUE(guitest::WaitFor([&] { return combo->IsPopupShown(); }));
  ASSERT_TRUE(guitest::WaitFor([&] { return combo->GetTree()->IsShownOnScreen(); }));
  EXPECT_EQ(combo->GetTree()->GetSize().y, CCheckComboBox::kHauteurListe);
  EXPECT_EQ(combo->GetTree()->GetSize().x, r.width);
  // The pointer has not moved, so this click lands on the control again; it must close the list
  // without opening it anew.
  sim.MouseClick();
  ASSERT_TRUE(guitest::WaitFor([&] { return !combo->IsPopupShown(); }));
  EXPECT_EQ(fermetures, 1);
  EXPECT_EQ(combo->GetValue(), "*");
}

TEST_F(CheckComboBoxTest, ImagesOfGroupsAndEntries) {
  wxImageList images(16, 16, true, 3);
  for (const wxColour& c : {*wxRED, *wxGREEN, *wxBLUE}) {
    wxBitmap b(16, 16, 24);
    {
      // The inner block ends the DC's hold on the bitmap before the bitmap is added to the image
      // list.
      wxMemoryDC dc(b);
      dc.SetBackground(wxBrush(c));
      dc.Clear();
    }
    images.Add(b);
  }
  // Set before the first opening, so the tree built by Popup must pick the images up.
  combo->SetImageList(&images);
  images.RemoveAll();  // the combo keeps its own copy
  combo->Popup();
  ASSERT_TRUE(guitest::WaitFor([&] { return combo->GetTree() && combo->GetTree()->IsShownOnScreen(); }));
  CCheckTreeCtrl* tree = combo->GetTree();
  ASSERT_NE(tree->GetImageList(), nullptr);
  EXPECT_EQ(tree->GetImageList()->GetImageCount(), 3);
  EXPECT_EQ(tree->GetItemImage(tree->GetItem(0)), 0);
  EXPECT_EQ(tree->GetItemImage(tree->GetItem(1)), 1);  // a closed group
  EXPECT_EQ(tree->GetItemImage(tree->GetItem(1), wxTreeItemIcon_Expanded), 0);
  EXPECT_EQ(tree->GetItemImage(tree->GetItem(2)), 2);  // an entry
}
