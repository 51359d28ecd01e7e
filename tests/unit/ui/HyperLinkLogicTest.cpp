/*
 * Checks link handling in two layers: the plain functions of the hyperlink namespace, which accept
 * an address, word an error and place the label, then CHyperLink::OpenUrl with a launcher that
 * records what it is asked to run. The launcher is a member of the fixture, so its list of calls
 * and its ok flag start afresh in each test. A result above 32 means the link was launched; 32 or
 * less is an error code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/RecordingLauncher.h"
#include "ui/HyperLink.h"

TEST(HyperLinkAdresse, OnlyWebAndMailAddresses) {
  struct Case {
    const char* url;
    bool accepted;
  };
  const Case cases[] = {
      {"http://www.exemple.fr/page?a=1&b=2", true},
      {"HTTPS://exemple.fr", true},
      {"mailto:support@exemple.fr", true},
      {"", false},
      {"-http://x", false},                  // would read as an option of the opener
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://exemple.fr", false},
      {"/usr/bin/xterm", false},
      {"http://", false},                    // no host
      {"http:///etc", false},
      {"http://a.fr/\nrm", false},           // control characters never reach an argument
      {"mailto:", false},
      {"exemple.fr", false},
  };
  for (const Case& c : cases) EXPECT_EQ(hyperlink::AdresseAcceptee(c.url), c.accepted) << c.url;
}

TEST(HyperLinkErreur, TextsOfTheErrorBox) {
  EXPECT_EQ(hyperlink::TexteErreur(26), "Unable to open hyperlink:\n\nA sharing violation occurred. ");
  EXPECT_EQ(hyperlink::TexteErreur(7), "Unable to open hyperlink:\n\nUnknown Error (7) occurred.");
  EXPECT_EQ(hyperlink::TexteErreur(0),
            "Unable to open hyperlink:\n\nThe operating system is out\nof memory or resources.");
  EXPECT_EQ(hyperlink::TexteErreur(31),
            "Unable to open hyperlink:\n\nThere is no application associated\n"
            "with the given filename extension.");
  EXPECT_EQ(hyperlink::TexteErreur(40), "Unable to open hyperlink:\n\nUnknown Error (40) occurred.");
}

// The right edge is 40 + 124 = 164, so right alignment starts at 164 - 60 = 104, and centring adds
// (124 - 60) / 2 = 32 to the left. The last argument centres vertically: (20 - 13) / 2 is 3 in
// whole numbers, hence 86.
TEST(HyperLinkAjuster, FitsTheTextKeepingTheAlignedEdge) {
  const wxRect box(40, 83, 124, 20);
  const wxSize text(60, 13);
  EXPECT_EQ(hyperlink::AjusterAuTexte(box, text, wxALIGN_LEFT, false), wxRect(40, 83, 60, 13));
  EXPECT_EQ(hyperlink::AjusterAuTexte(box, text, wxALIGN_RIGHT, false), wxRect(104, 83, 60, 13));
  EXPECT_EQ(hyperlink::AjusterAuTexte(box, text, wxALIGN_CENTRE_HORIZONTAL, false),
            wxRect(72, 83, 60, 13));
  EXPECT_EQ(hyperlink::AjusterAuTexte(box, text, wxALIGN_LEFT, true), wxRect(40, 86, 60, 13));
  // A text wider than the box grows it.
  EXPECT_EQ(hyperlink::AjusterAuTexte(box, wxSize(200, 13), wxALIGN_RIGHT, false),
            wxRect(-36, 83, 200, 13));
}

namespace {

struct OpenUrlTest : testing::Test {
  testsupport::RecordingLauncher launcher;
};

}  // namespace

TEST_F(OpenUrlTest, OpensThroughTheDesktopOpenerAsOneArgument) {
  // Blanks and shell characters stay inside one argument, so nothing splits or interprets them.
  EXPECT_GT(CHyperLink::OpenUrl("http://exemple.fr/a b;rm -rf ~", SW_SHOW), 32);
  EXPECT_GT(CHyperLink::OpenUrl("  mailto:moi@exemple.fr "), 32);
  EXPECT_GT(CHyperLink::OpenUrl("https://exemple.fr/\xE9t\xE9"), 32);
  // An assertion, since the indexing below needs three recorded calls.
  ASSERT_EQ(launcher.calls.size(), 3u);
  EXPECT_EQ(launcher.calls[0], (std::vector<std::string>{"xdg-open", "http://exemple.fr/a b;rm -rf ~"}));
  EXPECT_EQ(launcher.calls[1], (std::vector<std::string>{"xdg-open", "mailto:moi@exemple.fr"}));
  EXPECT_EQ(launcher.calls[2][1], "https://exemple.fr/\xC3\xA9t\xC3\xA9");  // UTF-8 for the desktop
}

TEST_F(OpenUrlTest, RefusedAddressesAndLaunchFailuresAreErrorCodes) {
  EXPECT_EQ(CHyperLink::OpenUrl("file:///etc/passwd"), hyperlink::kAdresseRefusee);
  EXPECT_EQ(CHyperLink::OpenUrl("--help"), hyperlink::kAdresseRefusee);
  // Must come before the next OpenUrl: it shows that a refused address never reaches the launcher.
  EXPECT_TRUE(launcher.calls.empty());
  launcher.ok = false;
  const int r = CHyperLink::OpenUrl("http://exemple.fr");
  EXPECT_LE(r, 32);
  EXPECT_EQ(r, hyperlink::kAucunProgramme);
}
