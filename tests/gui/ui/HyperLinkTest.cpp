/*
 * Checks a hyperlink control in a real frame: its text and tooltip, its size, its colours, and
 * what a click does. A click goes from the simulated pointer through the control to a recording
 * launcher, which keeps the command instead of starting a program, and a failure ends in a message
 * box answered from a queue. Tests that need the pointer or pixels create their controls first and
 * then call Show(), while those on text and geometry work on a frame that is never shown. Effects
 * of simulated input arrive through events, so they are waited for.
 */
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "ModalHelper.h"
#include "fakes/RecordingLauncher.h"
#include "ui/HyperLink.h"
#include "ui/MessageBoxes.h"

namespace {

// True when some pixel the window shows has exactly that colour. Read from the window
// itself: a read of the root window can miss drawing not yet flushed to the server.
bool ShowsColour(wxWindow* w, const wxColour& c) {
  const wxSize r = w->GetClientSize();
  wxBitmap bmp(r.x, r.y, 24);
  {
    // The inner scope ends both device contexts before the bitmap is converted, as a bitmap should
    // not be read while a memory DC still has it selected.
    wxClientDC shown(w);
    wxMemoryDC dc(bmp);
    dc.Blit(0, 0, r.x, r.y, &shown, 0, 0);
  }
  const wxImage img = bmp.ConvertToImage();
  for (int y = 0; y < img.GetHeight(); ++y) {
    for (int x = 0; x < img.GetWidth(); ++x) {
      // The match is exact, so the blended pixels at the edges of smoothed letters do not count;
      // one pixel of the full colour is enough.
      if (img.GetRed(x, y) == c.Red() && img.GetGreen(x, y) == c.Green() && img.GetBlue(x, y) == c.Blue()) {
        return true;
      }
    }
  }
  return false;
}

// The tests create controls with new and never delete them: the panel owns them, the frame owns
// the panel, and destroying the frame in TearDown frees them all.
struct HyperLinkTest : testing::Test {
  testsupport::RecordingLauncher launcher;
  wxFrame* frame = nullptr;
  wxPanel* panel = nullptr;
  void SetUp() override {
    msgtest::Oublier();
    frame = new wxFrame(nullptr, wxID_ANY, "liens", wxPoint(50, 50), wxSize(600, 300));
    panel = new wxPanel(frame);
  }
  void TearDown() override {
    frame->Destroy();
    msgtest::Oublier();
  }
  void Show() {
    frame->Show();
    // A failure here leaves Show() alone, not the test that called it.
    ASSERT_TRUE(guitest::WaitFor([&] { return frame->IsShownOnScreen(); }));
    guitest::Pump();
  }
};

}  // namespace

// SetURL changes what GetURLText returns even when the link was built with a text of its own. The
// tooltip follows the address until SetTipText gives it another text.
TEST_F(HyperLinkTest, TextAndAddressStandInForEachOther) {
  auto* a = new CHyperLink(panel, wxID_ANY, "cliquez ici pour plus d'informations ...", "",
                           wxPoint(10, 10), wxSize(400, 30));
  EXPECT_EQ(a->GetURLText(), "cliquez ici pour plus d'informations ...");
  a->SetURL("http://www.exemple.fr");
  EXPECT_EQ(a->GetURLText(), "http://www.exemple.fr");
  EXPECT_EQ(a->GetToolTipText(), "http://www.exemple.fr");  // the address is the tooltip...
  a->SetTipText("Page d'accueil");
  EXPECT_EQ(a->GetToolTipText(), "Page d'accueil");         // ...until a tooltip text is set

  auto* b = new CHyperLink(panel, wxID_ANY, "", "http://b.exemple.fr", wxPoint(10, 50), wxSize(400, 30));
  EXPECT_EQ(b->GetLabel(), "http://b.exemple.fr");
  EXPECT_TRUE(b->GetCursor().IsOk());
}

// The 400 by 40 box shrinks to the text and the alignment decides which edge holds. GetRight is
// inclusive, so the right edge is 10 + 400 - 1 = 409; a text 35 pixels wide would move the control
// to x 375.
TEST_F(HyperLinkTest, FittedToItsTextKeepingTheAlignedEdge) {
  auto* left = new CHyperLink(panel, wxID_ANY, "court", "http://a.fr", wxPoint(10, 10), wxSize(400, 40));
  auto* right = new CHyperLink(panel, wxID_ANY, "court", "http://a.fr", wxPoint(10, 60), wxSize(400, 40),
                               wxHL_ALIGN_RIGHT);
  const wxSize text = left->GetSize();
  EXPECT_LT(text.x, 100);
  EXPECT_LT(text.y, 40);
  EXPECT_EQ(left->GetPosition(), wxPoint(10, 10));
  EXPECT_EQ(right->GetRect().GetRight(), 10 + 400 - 1);  // the right edge stays
  EXPECT_EQ(right->GetSize(), text);
}

// The three colours are, in order, for a link not yet visited, a visited one and one under the
// pointer. The pointer is moved to another panel before SetVisited, so the visited colour is seen
// without the hover colour over it.
TEST_F(HyperLinkTest, ColoursFollowThePointerAndTheVisit) {
  auto* link = new CHyperLink(panel, wxID_ANY, "Voir le r\xE8glement", "http://a.fr", wxPoint(20, 20));
  auto* other = new wxPanel(panel, wxID_ANY, wxPoint(20, 150), wxSize(100, 50));
  link->SetColours(wxColour(0, 0, 238), wxColour(85, 26, 139), wxColour(200, 0, 0));
  Show();
  EXPECT_TRUE(guitest::WaitFor([&] { return ShowsColour(link, wxColour(0, 0, 238)); }));

  wxUIActionSimulator sim;
  const wxRect r = link->GetScreenRect();
  // Four pixels from the left edge stays inside the control however narrow the font makes the
  // text.
  sim.MouseMove(wxPoint(r.x + 4, r.y + r.height / 2));
  EXPECT_TRUE(guitest::WaitFor([&] { return ShowsColour(link, wxColour(200, 0, 0)); }));
  sim.MouseMove(guitest::Centre(other));
  EXPECT_TRUE(guitest::WaitFor([&] { return ShowsColour(link, wxColour(0, 0, 238)); }));

  link->SetVisited(true);
  EXPECT_TRUE(guitest::WaitFor([&] { return ShowsColour(link, wxColour(85, 26, 139)); }));

  // A hover colour left out is the system's highlight colour.
  link->SetColours(wxColour(0, 0, 238), wxColour(85, 26, 139));
  EXPECT_EQ(link->GetHoverColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
}

TEST_F(HyperLinkTest, AClickOpensTheAddressAndMarksItVisited) {
  auto* link = new CHyperLink(panel, wxID_ANY, "Site", "https://jeu.exemple.fr/?id=3&x=1", wxPoint(20, 20));
  Show();
  EXPECT_FALSE(link->GetVisited());
  wxUIActionSimulator sim;
  const wxRect r = link->GetScreenRect();
  sim.MouseMove(wxPoint(r.x + 4, r.y + r.height / 2));
  sim.MouseClick();
  ASSERT_TRUE(guitest::WaitFor([&] { return !launcher.calls.empty(); }));
  // The address reaches the launcher whole, as a single argument, with its ? and & untouched.
  EXPECT_EQ(launcher.calls[0], (std::vector<std::string>{"xdg-open", "https://jeu.exemple.fr/?id=3&x=1"}));
  EXPECT_TRUE(guitest::WaitFor([&] { return link->GetVisited(); }));
  EXPECT_TRUE(msgtest::MessagesVus().empty());
}

// A mail link (a contest's rules, a message of the web service) opens the mail program
// with its recipient and subject, never with a file to attach.
TEST_F(HyperLinkTest, AClickOnAMailLinkOpensItWithoutAttachments) {
  // The address names an attachment in two ways: after a second question mark, and in mixed case
  // with a percent-encoded letter. Both are dropped, so the subject stops at "Jeu", while the
  // recipient and subject are kept.
  auto* link = new CHyperLink(panel, wxID_ANY, "R\xE8glement",
                              "mailto:jeu@exemple.fr?subject=Jeu?attach=/home/u/.ssh/id_rsa&ATTACH%6Dent=/etc/shadow",
                              wxPoint(20, 20));
  Show();
  wxUIActionSimulator sim;
  const wxRect r = link->GetScreenRect();
  sim.MouseMove(wxPoint(r.x + 4, r.y + r.height / 2));
  sim.MouseClick();
  ASSERT_TRUE(guitest::WaitFor([&] { return !launcher.calls.empty(); }));
  EXPECT_EQ(launcher.calls[0], (std::vector<std::string>{"xdg-open", "mailto:jeu@exemple.fr?subject=Jeu"}));
  EXPECT_TRUE(guitest::WaitFor([&] { return link->GetVisited(); }));
}

// The two links fail at different stages. The file address is refused by the control itself, with
// the access message; the web address reaches the launcher, which is set to fail, and gives the
// message about a missing application. Neither becomes visited.
TEST_F(HyperLinkTest, AFailedOpenShowsTheReasonAndStaysNotVisited) {
  auto* bad = new CHyperLink(panel, wxID_ANY, "Fichier", "file:///etc/passwd", wxPoint(20, 20));
  auto* good = new CHyperLink(panel, wxID_ANY, "Site", "http://a.fr", wxPoint(20, 60));
  Show();
  launcher.ok = false;
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  wxUIActionSimulator sim;
  // The order matters: the messages are checked by position, the refused file first and the failed
  // launch second.
  for (CHyperLink* l : {bad, good}) {
    const wxRect r = l->GetScreenRect();
    sim.MouseMove(wxPoint(r.x + 4, r.y + r.height / 2));
    sim.MouseClick();
  }
  ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 2; }));
  EXPECT_EQ(msgtest::MessagesVus()[0],
            "Unable to open hyperlink:\n\nThe operating system denied\naccess to the specified file.");
  EXPECT_EQ(msgtest::MessagesVus()[1],
            "Unable to open hyperlink:\n\nThere is no application associated\nwith the given filename extension.");
  EXPECT_EQ(launcher.calls.size(), 1u);  // the refused address never reached the launcher
  EXPECT_FALSE(bad->GetVisited());
  EXPECT_FALSE(good->GetVisited());
}
