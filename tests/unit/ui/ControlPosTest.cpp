#include <gtest/gtest.h>

#include <vector>

#include "ui/ControlPos.h"

using ctrlpos::Bords;

namespace {

// Plays a sequence of parent client sizes over one control, as MoveControls does.
struct Simulation {
  int minW, minH;
  bool negatif = false;
  int oldW, oldH;
  ctrlpos::Manque manque;

  Simulation(int w, int h, bool neg = false) : minW(w), minH(h), negatif(neg), oldW(w), oldH(h) {}

  Bords Resize(Bords r, uint32_t flags, int w, int h) {
    const int dW = ctrlpos::Changement(w, oldW, minW, negatif);
    const int dH = ctrlpos::Changement(h, oldH, minH, negatif);
    const int dHDemi = ctrlpos::DemiChangement(h, oldH, minH, negatif);
    oldW = w;
    oldH = h;
    return ctrlpos::Appliquer(r, flags, dW, dH, dHDemi, manque);
  }
};

const Bords kCtrl{10, 20, 60, 40};  // 50 x 20

}  // namespace

TEST(ControlPos, WidthStepsAboveAndBelowTheMinimum) {
  struct Case {
    bool negatif;
    std::vector<int> widths;
    std::vector<int> lefts;  // left edge after each width
  };
  const Case cases[] = {
      // Below the minimum nothing moves further: back 100, not 150.
      {false, {500, 350, 450}, {110, 10, 60}},
      // With negative moves the control follows every change.
      {true, {500, 350, 450}, {110, -40, 60}},
      // Staying below the minimum never moves anything.
      {false, {300, 390, 200}, {10, 10, 10}},
  };
  for (const Case& c : cases) {
    Simulation sim(400, 300, c.negatif);
    Bords r = kCtrl;
    for (size_t i = 0; i < c.widths.size(); ++i) {
      r = sim.Resize(r, CTRLPOS_MOVE_X, c.widths[i], 300);
      EXPECT_EQ(r.left, c.lefts[i]) << "negatif=" << c.negatif << " step " << i;
      EXPECT_EQ(r.right - r.left, 50);
    }
  }
}

TEST(ControlPos, FlagsTable) {
  struct Case {
    uint32_t flags;
    int dW, dH;  // from a 400 x 300 minimum
    Bords expected;
  };
  const Case cases[] = {
      {0, 30, 30, kCtrl},                                     // flags 0: stays in place
      {CTRLPOS_MOVE_X, 30, 0, {40, 20, 90, 40}},
      {CTRLPOS_MOVE_Y, 0, 30, {10, 50, 60, 70}},
      {CTRLPOS_SIZE_X, 30, 30, {10, 20, 90, 40}},
      {CTRLPOS_SIZE_Y, 30, 30, {10, 20, 60, 70}},
      {CTRLPOS_MOVE_X | CTRLPOS_SIZE_X, 30, 0, {40, 20, 120, 40}},   // moves and grows
      {CTRLPOS_MOVE_Y | CTRLPOS_SIZE_Y, 0, 30, {10, 50, 60, 100}},   // bottom by twice
      {CTRLPOS_MOVE_Y_HALF, 0, 5, {10, 22, 60, 42}},                 // 5 / 2 = 2
      {CTRLPOS_SIZE_Y_HALF, 0, 31, {10, 20, 60, 55}},
      {0x40 | 0x80, 30, 30, kCtrl},                           // other bits ignored
  };
  for (const Case& c : cases) {
    Simulation sim(400, 300);
    EXPECT_EQ(sim.Resize(kCtrl, c.flags, 400 + c.dW, 300 + c.dH), c.expected) << c.flags;
  }
}

TEST(ControlPos, HalfMovesRoundTowardsZeroAndNeverDrift) {
  {
    Simulation sim(400, 300, true);
    const Bords r = sim.Resize(kCtrl, CTRLPOS_MOVE_Y_HALF, 400, 295);
    EXPECT_EQ(r.top, 18);  // -5 / 2 = -2
  }
  // One pixel at a time, up then down: the control goes exactly half the way and back.
  Simulation sim(400, 300);
  Bords r = kCtrl;
  for (int h = 301; h <= 401; ++h) r = sim.Resize(r, CTRLPOS_MOVE_Y_HALF | CTRLPOS_SIZE_Y_HALF, 400, h);
  EXPECT_EQ(r.top, 20 + 50);
  EXPECT_EQ(r.bottom, 40 + 100);
  for (int h = 400; h >= 300; --h) r = sim.Resize(r, CTRLPOS_MOVE_Y_HALF | CTRLPOS_SIZE_Y_HALF, 400, h);
  EXPECT_EQ(r, kCtrl);
}

TEST(ControlPos, SizeNeverNegativeAndComesBackWhole) {
  Simulation sim(400, 300, true);
  Bords r = kCtrl;
  r = sim.Resize(r, CTRLPOS_SIZE_X | CTRLPOS_SIZE_Y, 300, 250);  // -100 wide, -50 high
  EXPECT_EQ(r.right - r.left, 0);
  EXPECT_EQ(r.bottom - r.top, 0);
  r = sim.Resize(r, CTRLPOS_SIZE_X | CTRLPOS_SIZE_Y, 360, 290);
  EXPECT_EQ(r.right - r.left, 10);  // 50 - 100 + 60
  EXPECT_EQ(r.bottom - r.top, 10);  // 20 - 50 + 40
  r = sim.Resize(r, CTRLPOS_SIZE_X | CTRLPOS_SIZE_Y, 400, 300);
  EXPECT_EQ(r, kCtrl);
}
