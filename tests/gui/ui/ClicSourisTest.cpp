// A click injected while one of the program's windows holds the mouse capture (a handle
// being dragged) must land in the window under the pointer, not in the capturing one.
#include <gtest/gtest.h>

#include <wx/frame.h>

#include "GuiTest.h"
#include "app/MacroTouches.h"
#include "platform/EnvoiTouches.h"
#include "ui/ClicSouris.h"

#include <X11/Xlib.h>

namespace {

// A plain window of another connection, as another program's, counting its clicks.
class FenetreCible {
 public:
  FenetreCible() : d_(XOpenDisplay(nullptr)) {
    if (!d_) return;
    w_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 700, 500, 300, 200, 0, 0, 0xFFFFFF);
    XSelectInput(d_, w_, ButtonPressMask);
    XMapRaised(d_, w_);
    XSync(d_, False);
  }
  ~FenetreCible() {
    if (d_) XCloseDisplay(d_);
  }
  bool Ok() const { return d_ != nullptr; }

  int Clics() {
    XSync(d_, False);
    while (XPending(d_)) {
      XEvent e;
      XNextEvent(d_, &e);
      if (e.type == ButtonPress && e.xbutton.button == 1) ++clics_;
    }
    return clics_;
  }

  bool Visible() {
    XWindowAttributes a{};
    return XGetWindowAttributes(d_, w_, &a) && a.map_state == IsViewable;
  }

  void PointerDessus() {
    XWarpPointer(d_, None, w_, 0, 0, 0, 0, 100, 100);
    XSync(d_, False);
  }

 private:
  Display* d_ = nullptr;
  Window w_ = 0;
  int clics_ = 0;
};

TEST(ClicSouris, ReleasesTheProgramsCaptureBeforeClicking) {
  FenetreCible cible;
  ASSERT_TRUE(cible.Ok());
  ASSERT_TRUE(guitest::WaitFor([&] { return cible.Visible(); }));
  auto* cadre = new wxFrame(nullptr, wxID_ANY, "Quickform", wxPoint(10, 10), wxSize(200, 150));
  cadre->Show();
  ASSERT_TRUE(guitest::WaitFor([&] { return cadre->IsShownOnScreen(); }));
  guitest::Pump();
  cible.PointerDessus();

  // The drag holds the capture: a click sent as it is goes to the capturing window.
  cadre->CaptureMouse();
  guitest::Pump();
  ASSERT_EQ(wxWindow::GetCapture(), cadre);
  CliquerSouris(0, 0);
  ASSERT_TRUE(rivax::EnvoiTouches().AttendreFin(5000));
  guitest::WaitFor([] { return false; }, 200);
  EXPECT_EQ(cible.Clics(), 0);

  // Released on the GUI thread first, the click reaches the window under the pointer.
  CliquerSourisLibre(0, 0);
  EXPECT_EQ(wxWindow::GetCapture(), nullptr);
  ASSERT_TRUE(rivax::EnvoiTouches().AttendreFin(5000));
  EXPECT_TRUE(guitest::WaitFor([&] { return cible.Clics() == 1; }));

  // A drop does the same: two clicks, then the typing.
  cadre->CaptureMouse();
  guitest::Pump();
  EXPECT_TRUE(DeposerMacro("x"));
  ASSERT_TRUE(rivax::EnvoiTouches().AttendreFin(5000));
  EXPECT_TRUE(guitest::WaitFor([&] { return cible.Clics() == 3; }));
  cadre->Destroy();
  guitest::Pump();
}

}  // namespace
