// The chronometer's stopwatch with an injected clock, and its saved position.
#include <gtest/gtest.h>

#include "tools/Chrono.h"

namespace {

// Runs a stopwatch on a clock the test owns: a lambda returns a local millisecond counter, so time
// passes only when the test changes it. Start, Stop and Zero are checked through the text shown
// and the queries telling which action is possible. The last test reads and writes the "x;y" text
// that keeps a screen position.
TEST(Chrono, ReprendDepuisLaValeurArretee) {
  int64_t maintenant = 1000;
  CChrono c([&] { return maintenant; });
  EXPECT_EQ(c.Texte(), "00:00:00");
  EXPECT_FALSE(c.ZeroPossible());  // already at zero
  c.Start();
  EXPECT_FALSE(c.StartPossible());
  EXPECT_TRUE(c.StopPossible());
  EXPECT_FALSE(c.ZeroPossible());  // not while running
  // 65,400 ms shows as 65 whole seconds; the fraction is cut, not rounded.
  maintenant += 65'400;
  EXPECT_EQ(c.Texte(), "00:01:05");
  c.Stop();
  maintenant += 3'600'000;  // stopped: the hour does not count
  EXPECT_EQ(c.Texte(), "00:01:05");
  EXPECT_TRUE(c.ZeroPossible());
  c.Start();
  // Added to the 65.4 seconds kept by Stop, this makes 3790.4 seconds: 1 h 3 min 10 s.
  maintenant += 3'725'000;
  EXPECT_EQ(c.Texte(), "01:03:10");
  c.Stop();
  c.Zero();
  EXPECT_EQ(c.Texte(), "00:00:00");
  EXPECT_FALSE(c.ZeroPossible());
  EXPECT_TRUE(c.StartPossible());
}

TEST(Chrono, VingtQuatreHeuresRepartentAZero) {
  int64_t maintenant = 0;
  CChrono c([&] { return maintenant; });
  c.Start();
  maintenant = (25LL * 3600 + 2) * 1000;
  EXPECT_EQ(c.Texte(), "01:00:02");
}

TEST(Chrono, PositionRameneeSurLEcran) {
  struct Cas {
    const char* coord;
    bool lue;
    int x, y;
  } cas[] = {
      {"100;200", true, 100, 200},
      {"1890;200", true, 0, 200},   // beyond the right edge minus 40
      {"1880;1040", true, 1880, 1040},
      {"-5;1041", true, 0, 0},
      {"", false, 0, 0},
      {"abc", false, 0, 0},
  };
  // Each axis is judged alone: 1041 exceeds 1080 - 40 and becomes 0, while 1040 is kept.
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.coord);
    int x = 0, y = 0;
    ASSERT_EQ(PositionChrono(c.coord, 1920, 1080, x, y), c.lue);
    if (!c.lue) continue;
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
  EXPECT_EQ(TexteCoordChrono(-3, 40), "-3;40");
}

}  // namespace
