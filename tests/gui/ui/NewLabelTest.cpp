#include <gtest/gtest.h>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/settings.h>

#include "GuiTest.h"
#include "ui/NewLabel.h"

namespace {

wxImage Shown(wxWindow* w) {
  const wxSize s = w->GetClientSize();
  wxBitmap bmp(s.x, s.y, 24);
  {
    wxClientDC shown(w);
    wxMemoryDC dc(bmp);
    dc.Blit(0, 0, s.x, s.y, &shown, 0, 0);
  }
  return bmp.ConvertToImage();
}

// Bounding box of the pixels far from the background colour.
wxRect Ink(const wxImage& img, const wxColour& fond) {
  int x0 = img.GetWidth(), y0 = img.GetHeight(), x1 = -1, y1 = -1;
  for (int y = 0; y < img.GetHeight(); ++y) {
    for (int x = 0; x < img.GetWidth(); ++x) {
      const int d = std::abs(img.GetRed(x, y) - fond.Red()) + std::abs(img.GetGreen(x, y) - fond.Green()) +
                    std::abs(img.GetBlue(x, y) - fond.Blue());
      if (d > 120) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
    }
  }
  return x1 < 0 ? wxRect() : wxRect(wxPoint(x0, y0), wxPoint(x1, y1));
}

struct NewLabelTest : testing::Test {
  wxFrame* frame = nullptr;
  wxPanel* panel = nullptr;
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "etiquettes", wxPoint(30, 30), wxSize(500, 400));
    panel = new wxPanel(frame);
  }
  void TearDown() override { frame->Destroy(); }
  void Show() {
    frame->Show();
    ASSERT_TRUE(guitest::WaitFor([&] { return frame->IsShownOnScreen(); }));
    guitest::Pump();
  }
};

// The face a label paints on: its window's.
wxColour Face(wxWindow* label) { return wxGetTopLevelParent(label)->GetBackgroundColour(); }

}  // namespace

TEST_F(NewLabelTest, TurnedNinetyDegreesReadsDownwardsFromTheTopCentredAcross) {
  // A quickbar label: centred style, narrow and tall. "L" followed by a dot far away:
  // read downwards, the "L" is near the top and the dot near the bottom of the ink.
  auto* label = new CNewLabel(panel, wxID_ANY, "", wxPoint(20, 20), wxSize(40, 200),
                              wxALIGN_CENTRE_HORIZONTAL);
  Show();
  label->SetRotation(90).SetText("Quickbar");
  const wxRect ink = Ink(Shown(label), Face(label));
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_GT(ink.height, ink.width * 2);  // turned: taller than wide
  EXPECT_LE(ink.y, 6);                   // starts at the top edge
  EXPECT_NEAR(ink.x + ink.width / 2.0, 20, 4);  // centred across the 40 pixels

  // Reads top to bottom: the descender of "q" (start of the word) lies on the left side,
  // towards the baseline, and in the upper part of the ink.
  label->SetText("q");
  const wxRect q = Ink(Shown(label), Face(label));
  label->SetText("o");
  const wxRect o = Ink(Shown(label), Face(label));
  EXPECT_LT(q.x, o.x);  // the tail sticks out to the left: the glyph's bottom faces left

  label->SetRotation(270).SetText("q");
  const wxRect q270 = Ink(Shown(label), Face(label));
  label->SetText("o");
  const wxRect o270 = Ink(Shown(label), Face(label));
  EXPECT_GT(q270.GetRight(), o270.GetRight());  // at 270 the bottom faces right
}

TEST_F(NewLabelTest, OtherAnglesDrawUnrotatedAndEmptyLinesAreDropped) {
  auto* label = new CNewLabel(panel, wxID_ANY, "Concours", wxPoint(20, 20), wxSize(200, 100));
  Show();
  label->SetRotation(45);
  const wxRect flat = Ink(Shown(label), Face(label));
  EXPECT_GT(flat.width, flat.height * 2);
  EXPECT_LE(flat.x, 3);  // left and top by default
  label->SetRotation(0).SetText("Un\n\nDeux");
  const wxRect two = Ink(Shown(label), Face(label));
  label->SetText("Un\nDeux");
  EXPECT_EQ(Ink(Shown(label), Face(label)), two);  // no empty line between the words
  EXPECT_EQ(label->GetLabel(), "Un\nDeux");
}

namespace {
bool HasColour(const wxImage& img, const wxColour& c) {
  for (int y = 0; y < img.GetHeight(); ++y) {
    for (int x = 0; x < img.GetWidth(); ++x) {
      if (img.GetRed(x, y) == c.Red() && img.GetGreen(x, y) == c.Green() && img.GetBlue(x, y) == c.Blue()) {
        return true;
      }
    }
  }
  return false;
}
}  // namespace

TEST(TextRotator, EmbossedTextIsShadowOverAHighlightCopy) {
  wxBitmap target(100, 40, 24);
  wxMemoryDC dc(target);
  dc.SetFont(wxFontInfo(14).Bold());
  const wxColour fond(200, 200, 200), shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW),
                 light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
  CTextRotator plain(dc, "Jeu", 0, 0);
  plain.SetBackgroundColour(fond);
  plain.SetTextColour(wxColour(0, 0, 255));
  ASSERT_TRUE(plain.Render(0));
  const wxImage p = plain.GetRendu().ConvertToImage();
  EXPECT_TRUE(HasColour(p, wxColour(0, 0, 255)));

  CTextRotator emb(dc, "Jeu", 0, 0);
  emb.SetBackgroundColour(fond);
  emb.SetTextColour(wxColour(0, 0, 255));
  emb.SetEmbossed(true);
  ASSERT_TRUE(emb.Render(0));
  const wxImage e = emb.GetRendu().ConvertToImage();
  EXPECT_FALSE(HasColour(e, wxColour(0, 0, 255)));  // the text colour gives way to the shadow
  EXPECT_TRUE(HasColour(e, shadow));
  EXPECT_TRUE(HasColour(e, light));
  EXPECT_EQ(e.GetSize(), p.GetSize());

  // Nothing to draw: no rendering, and Draw reports it.
  CTextRotator empty(dc, "\n\n", 0, 0);
  EXPECT_FALSE(empty.Render(90));
  EXPECT_FALSE(empty.Draw(wxRect(0, 0, 100, 40)));
}

TEST_F(NewLabelTest, BigTextIsCutAtTheRightAndBottom) {
  Show();
  // Text larger than the label: drawn from the top left and cut, nothing outside it.
  auto* small = new CNewLabel(panel, wxID_ANY, "Un texte beaucoup trop long", wxPoint(20, 100),
                              wxSize(40, 8), wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL);
  guitest::Pump();
  const wxRect ink = Ink(Shown(small), Face(small));
  EXPECT_LE(ink.x, 2);  // cut at the right, so it starts at the left edge even when centred
}
