// Where the main window opens from its saved placement and the monitors present.
#include <gtest/gtest.h>

#include "mainwindow/Placement.h"

using rivax::CalculerPlacement;
using rivax::Rect;

namespace {
// A Rect is x, y, width, height. The primary monitor has its corner at 0,0, so a monitor on its
// left has negative x.
const Rect kPrincipal{0, 0, 1600, 1200};
const Rect kAGauche{-1600, 0, 1600, 1200};
const Rect kADroite{1600, 0, 1920, 1080};
}  // namespace

TEST(Placement, ReadsAndWritesTheSavedText) {
  EXPECT_EQ(rivax::LirePlacement("10;20;700;600"), (Rect{10, 20, 700, 600}));
  // A negative x is a valid position on a left monitor; only -1 in all four fields stands for no
  // placement.
  EXPECT_EQ(rivax::LirePlacement("-500;0;800;600"), (Rect{-500, 0, 800, 600}));
  EXPECT_EQ(rivax::LirePlacement("-1;-1;-1;-1"), (Rect{-1, -1, -1, -1}));
  // Damaged texts never give half a placement.
  EXPECT_EQ(rivax::LirePlacement(""), (Rect{-1, -1, -1, -1}));
  // Reading stops at the first field that is not a number, so the good 700 and 600 after it are
  // dropped too.
  EXPECT_EQ(rivax::LirePlacement("10;abc;700;600"), (Rect{10, -1, -1, -1}));
  EXPECT_EQ(rivax::EcrirePlacement(Rect{-3, 4, 700, 580}), "-3;4;700;580");
  EXPECT_EQ(rivax::LirePlacement(rivax::EcrirePlacement(Rect{123, 45, 900, 700})), (Rect{123, 45, 900, 700}));
}

TEST(Placement, PullsTheWindowOntoTheMonitorsPresent) {
  struct Cas {
    const char* pourquoi;
    Rect sauve;
    std::vector<Rect> ecrans;
    // With 0 only the primary monitor counts, even if others are present; the rows with 1 or 2 let
    // a second one count.
    int dual;
    Rect attendu;
  };
  // The overhanging window ends at 1200 + 700 = 1900, past 1600, so x becomes 1600 - 700 = 900,
  // and y becomes 1200 - 600 = 600 likewise. At 1580,1190 only 20 by 10 pixels would show, so the
  // corner returns to 0,0. The size limits are 2 x 1600 and 2 x 1200: 3201 or 2401 gives 0, which
  // stands for the minimum size.
  const Cas cas[] = {
      {"no saved placement: top left at the minimum size", {-1, -1, -1, -1}, {kPrincipal}, 0, {0, 0, 0, 0}},
      {"a normal placement stays", {100, 50, 900, 700}, {kPrincipal}, 0, {100, 50, 900, 700}},
      {"second screen on the left used: x = -500 stays", {-500, 10, 800, 600}, {kPrincipal, kAGauche}, 1,
       {-500, 10, 800, 600}},
      {"second screen present but not used: back on the primary", {-500, 10, 800, 600},
       {kPrincipal, kAGauche}, 0, {0, 10, 800, 600}},
      {"the screen on the left was removed", {-500, 10, 800, 600}, {kPrincipal}, 1, {0, 10, 800, 600}},
      {"a window on the right screen stays there", {1700, 100, 1000, 800}, {kPrincipal, kADroite}, 2,
       {1700, 100, 1000, 800}},
      {"the right screen was removed", {1700, 100, 1000, 800}, {kPrincipal}, 2, {0, 100, 1000, 800}},
      {"less than 40 pixels left on screen", {1580, 1190, 700, 600}, {kPrincipal}, 0, {0, 0, 700, 600}},
      {"a height over twice the screen gives the minimum height", {10, 10, 700, 2401}, {kPrincipal}, 0,
       {10, 10, 700, 0}},
      {"a width over twice the screen gives the minimum width", {10, 10, 3201, 700}, {kPrincipal}, 0,
       {10, 10, 0, 700}},
      {"an overhanging window moves back inside", {1200, 900, 700, 600}, {kPrincipal}, 0, {900, 600, 700, 600}},
      {"a lower monitor keeps its own y", {100, 1300, 800, 600}, {kPrincipal, Rect{0, 1200, 1600, 900}}, 1,
       {100, 1300, 800, 600}},
      {"no monitor reported", {10, 10, 700, 600}, {}, 0, {10, 10, 700, 600}},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(CalculerPlacement(c.sauve, c.ecrans, c.dual), c.attendu) << c.pourquoi;
  }
}

TEST(Placement, AFirstStartTakesMostOfTheWorkAreaCentred) {
  EXPECT_TRUE(rivax::PlacementAbsent(rivax::LirePlacement("-1;-1;-1;-1")));
  EXPECT_TRUE(rivax::PlacementAbsent(rivax::LirePlacement("")));
  // The minimum size at the top left corner is a real saved placement, not an absent one.
  EXPECT_FALSE(rivax::PlacementAbsent(rivax::LirePlacement("0;0;728;580")));
  EXPECT_FALSE(rivax::PlacementAbsent(rivax::LirePlacement("10;10;3201;700"))) << "a saved size, even absurd";

  struct Cas {
    const char* pourquoi;
    Rect zone;
    Rect attendu;
  };
  // With the panel, the height is 1053 x 4 / 5 = 842, rounded down, and y is 27 + (1053 - 842) / 2
  // = 132. On 640 x 480 centring would give x = -44, so the corner is held at the edge of the
  // area.
  const Cas cas[] = {
      {"four fifths of each side", {0, 0, 1600, 1200}, {160, 120, 1280, 960}},
      {"a panel at the top of the screen", {0, 27, 1920, 1053}, {192, 132, 1536, 842}},
      {"a large monitor: no larger than 1600 x 1200", {0, 0, 3840, 2160}, {1120, 480, 1600, 1200}},
      {"a primary monitor right of another", {1920, 0, 1600, 1200}, {2080, 120, 1280, 960}},
      {"a small screen: the minimum size, centred", {0, 0, 800, 600}, {36, 10, 728, 580}},
      {"smaller than the minimum: top-left corner in view", {0, 0, 640, 480}, {0, 0, 728, 580}},
  };
  // The minimum size is passed in; it wins over the four fifths, as 800 x 4 / 5 = 640 becomes 728.
  for (const Cas& c : cas) EXPECT_EQ(rivax::PlacementInitial(c.zone, 728, 580), c.attendu) << c.pourquoi;
}
