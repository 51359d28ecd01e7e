/*
 * Checks that controls anchored to a panel move or grow with it, by comparing their rectangles
 * after each resize. The helper window starts at a client size of 400 x 300; Anchor makes that the
 * reference and ties the panel's size event to the repositioning, so it has to run before controls
 * are added and before Resize.
 */
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "GuiTest.h"
#include "ui/ControlPos.h"

namespace {

// A resizable window whose size handler moves its anchored controls, as the windows do.
struct Fenetre : wxFrame {
  CControlPos pos;
  wxPanel* panel;
  Fenetre() : wxFrame(nullptr, wxID_ANY, "ancrage", wxPoint(20, 20), wxDefaultSize) {
    panel = new wxPanel(this);
    // Sets the client area, not the outer size, so that the expected positions don't depend on the
    // window's borders.
    SetClientSize(400, 300);
    panel->SetSize(GetClientSize());
  }
  void Anchor() {
    pos.SetParent(panel);
    panel->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
      // Lets the panel's normal size handling go on as well.
      e.Skip();
      pos.MoveControls();
    });
  }
  void Resize(int w, int h) {
    SetClientSize(w, h);
    panel->SetSize(w, h);
    // Waits for the size to settle, but a timeout is not reported here; the caller's position
    // checks would show it.
    guitest::WaitFor([&] { return panel->GetClientSize() == wxSize(w, h); });
  }
};

}  // namespace

TEST(ControlPosWindow, ControlsFollowTheirWindow) {
  auto* f = new Fenetre;
  auto* ok = new wxButton(f->panel, 1, "OK", wxPoint(300, 250), wxSize(80, 30));
  auto* liste = new wxPanel(f->panel, 2, wxPoint(10, 10), wxSize(380, 200));
  auto* note = new wxPanel(f->panel, 3, wxPoint(10, 220), wxSize(200, 20));
  f->Show();
  ASSERT_TRUE(guitest::WaitFor([&] { return f->IsShownOnScreen(); }));
  f->Anchor();
  EXPECT_TRUE(f->pos.AddControl(1, CTRLPOS_MOVE_X | CTRLPOS_MOVE_Y));
  EXPECT_TRUE(f->pos.AddControl(2, CTRLPOS_SIZE_X | CTRLPOS_SIZE_Y_HALF));
  EXPECT_TRUE(f->pos.AddControl(3, CTRLPOS_MOVE_Y_HALF));
  EXPECT_FALSE(f->pos.AddControl(99, CTRLPOS_MOVE_X));  // no such control: nothing added
  EXPECT_EQ(f->pos.GetCount(), 3u);

  f->Resize(500, 341);
  // The window grew by 100 and 41. A full share gives x 300 + 100 and y 250 + 41; a half share of
  // 41 is cut to 20, so the list's height becomes 220 and the note's y 240, keeping the 10 pixels
  // between them.
  EXPECT_EQ(ok->GetRect(), wxRect(400, 291, 80, 30));
  EXPECT_EQ(liste->GetRect(), wxRect(10, 10, 480, 220));
  EXPECT_EQ(note->GetPosition(), wxPoint(10, 240));

  f->Resize(350, 250);  // below the first size: back to where they started, no further
  EXPECT_EQ(ok->GetRect(), wxRect(300, 250, 80, 30));
  EXPECT_EQ(liste->GetRect(), wxRect(10, 10, 380, 200));
  EXPECT_EQ(note->GetPosition(), wxPoint(10, 220));

  f->Resize(450, 300);
  EXPECT_EQ(ok->GetPosition(), wxPoint(350, 250));
  f->Destroy();
}

TEST(ControlPosWindow, NothingMovesBeforeTheParentIsSet) {
  CControlPos pos;
  EXPECT_FALSE(pos.AddControl(1, CTRLPOS_MOVE_X));
  pos.MoveControls();  // a size change during creation: ignored
  auto* f = new Fenetre;
  auto* ok = new wxButton(f->panel, 1, "OK", wxPoint(300, 250), wxSize(80, 30));
  // The button exists, but this object never had a parent set, so it refuses it.
  EXPECT_FALSE(pos.AddControlWnd(ok, CTRLPOS_MOVE_X));
  f->Anchor();
  f->pos.AddControlWnd(ok, CTRLPOS_MOVE_X);
  f->pos.AddControlWnd(ok, CTRLPOS_MOVE_X);  // added twice: moves twice
  f->Show();
  f->Resize(410, 300);
  // Growth of 10, applied once per registration: 300 + 10 + 10.
  EXPECT_EQ(ok->GetPosition(), wxPoint(320, 250));
  EXPECT_EQ(f->pos.RemoveAllControls(), 0);
  f->Resize(420, 300);
  EXPECT_EQ(ok->GetPosition(), wxPoint(320, 250));
  // A control destroyed after it was anchored is skipped.
  f->pos.AddControlWnd(ok, CTRLPOS_MOVE_X);
  // A child control is deleted at once, so the resize that follows runs with an entry whose window
  // is gone; the test passes by getting through it.
  ok->Destroy();
  f->Resize(430, 300);
  f->Destroy();
}
