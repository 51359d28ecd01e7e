// Dispatch of the main window's timers with a clock of the test's own.
#include <gtest/gtest.h>

#include <vector>

#include "mainwindow/Minuteries.h"

namespace {
struct Banc {
  int64_t maintenant = 0;
  bool occupe = false;
  std::vector<std::pair<int64_t, int32_t>> recus;  // (time, id)
  std::function<void(int32_t)> reaction;
  rivax::CMinuteries m{[this] { return maintenant; }, [this] { return occupe; },
                       [this](int32_t id) {
                         recus.emplace_back(maintenant, id);
                         if (reaction) reaction(id);
                       }};
  // Advances the clock in steps of `pas` up to `fin`, serving the timers at each step.
  void Avancer(int64_t fin, int64_t pas = 100) {
    while (maintenant < fin) {
      maintenant += pas;
      m.Traiter();
    }
  }
};
}  // namespace

TEST(Minuteries, RearmingAnIdReplacesItsDelay) {
  // Delayed start-up: timer 1 set to 3000 ms, then at once to 1500 ms.
  Banc b;
  b.reaction = [&](int32_t id) { b.m.Arreter(id); };
  b.m.Armer(1, 3000);
  b.m.Armer(1, 1500);
  b.Avancer(4000);
  ASSERT_EQ(b.recus.size(), 1u);
  EXPECT_EQ(b.recus[0], (std::pair<int64_t, int32_t>{1500, 1}));
}

TEST(Minuteries, RepeatingTimerAndNextCallDelay) {
  Banc b;
  b.m.Armer(2, 15 * 60000);
  EXPECT_EQ(b.m.Traiter(), 15 * 60000);
  b.Avancer(45 * 60000, 1000);
  ASSERT_EQ(b.recus.size(), 3u);
  EXPECT_EQ(b.recus[2].first, 45 * 60000);
  b.m.Arreter(2);
  EXPECT_EQ(b.m.Traiter(), -1);
}

TEST(Minuteries, WaitsWhileALongOperationRunsThenDeliversOnce) {
  Banc b;
  b.m.Armer(2, 1000);
  b.m.Armer(25, 1500);
  b.occupe = true;
  EXPECT_EQ(b.m.Traiter(), rivax::CMinuteries::kReessaiSiOccupeMs);
  b.Avancer(5000);
  EXPECT_TRUE(b.recus.empty()) << "a timer ran in the middle of a long operation";
  b.occupe = false;
  b.Avancer(5100);
  // Both come once, in the order they fell due, though several periods went by.
  ASSERT_EQ(b.recus.size(), 2u);
  EXPECT_EQ(b.recus[0].second, 2);
  EXPECT_EQ(b.recus[1].second, 25);
  b.Avancer(6600);
  EXPECT_EQ(b.recus.size(), 4u);
}

TEST(Minuteries, HandlersMayStopOthersAndNestTheLoop) {
  Banc b;
  b.m.Armer(1, 1500);
  b.m.Armer(20, 1500);
  b.m.Armer(21, 1500);
  b.reaction = [&](int32_t id) {
    // An alarm's box runs a nested loop that keeps serving timers: it must not ring again.
    if (id == 20) b.m.Traiter();
    b.m.Arreter(id);
    if (id == 1) b.m.Arreter(21);
  };
  b.Avancer(3000);
  ASSERT_EQ(b.recus.size(), 2u);
  EXPECT_EQ(b.recus[0].second, 1);
  EXPECT_EQ(b.recus[1].second, 20);
  EXPECT_FALSE(b.m.EstArme(21));
}
