#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/EquipeFils.h"

namespace {

// Counts, for each index of [0, n), how many stretches covered it.
std::vector<int> Couvertures(CEquipeFils& equipe, size_t n, size_t nbTranchesMax, int* nbAppels = nullptr) {
  std::vector<std::atomic<int>> vus(n);
  std::atomic<int> appels{0};
  equipe.Partager(n, nbTranchesMax, [&](size_t a, size_t b) {
    ++appels;
    EXPECT_LT(a, b);
    EXPECT_LE(b, n);
    for (size_t i = a; i < b; ++i) ++vus[i];
  });
  if (nbAppels) *nbAppels = appels;
  std::vector<int> r;
  for (const auto& v : vus) r.push_back(v);
  return r;
}

}  // namespace

TEST(EquipeFils, EveryIndexIsCoveredOnceWhateverTheTeamAndTheStretches) {
  struct Cas {
    int nbFils;
    size_t n;
    size_t nbTranchesMax;
    int appelsMax;  // stretches run, at most
  };
  const Cas cas[] = {
      {3, 100000, 12, 12},  // more stretches than threads
      {3, 100000, 2, 2},
      {3, 100000, 1000, 16},  // four stretches per thread at most
      {3, 5, 1000, 5},        // fewer indexes than stretches
      {3, 1, 1000, 1},
      {3, 100000, 1, 1},  // below two stretches: the caller alone
      {3, 100000, 0, 1},
      {0, 100000, 12, 1},  // no thread: the caller alone
      {7, 333, 40, 32},
  };
  for (const Cas& c : cas) {
    CEquipeFils equipe(c.nbFils);
    int appels = 0;
    const std::vector<int> vus = Couvertures(equipe, c.n, c.nbTranchesMax, &appels);
    EXPECT_EQ(vus, std::vector<int>(c.n, 1)) << c.nbFils << " threads, " << c.n << " indexes, " << c.nbTranchesMax;
    EXPECT_GE(appels, 1);
    EXPECT_LE(appels, c.appelsMax) << c.nbFils << " threads, " << c.n << " indexes, " << c.nbTranchesMax;
  }
  // Nothing to do: no call.
  CEquipeFils equipe(2);
  int appels = -1;
  EXPECT_TRUE(Couvertures(equipe, 0, 8, &appels).empty());
  EXPECT_EQ(appels, 0);
}

TEST(EquipeFils, TheThreadsServeLoopAfterLoopAndCallersOneAfterTheOther) {
  CEquipeFils equipe(3);
  EXPECT_EQ(equipe.NbFils(), 0);  // none until needed
  equipe.Demarrer();
  EXPECT_EQ(equipe.NbFils(), 3);
  equipe.Demarrer();
  EXPECT_EQ(equipe.NbFils(), 3);

  // Each loop sees only its own work, the threads joining every loop anew; two threads
  // asking at once each get theirs whole.
  std::set<std::thread::id> travailleurs;
  std::mutex verrouTravailleurs;
  auto boucles = [&](int graine) {
    for (int k = 0; k < 200; ++k) {
      const size_t n = 1000 + static_cast<size_t>((k * 7919 + graine) % 5000);
      std::vector<uint8_t> valeurs(n, 0);
      equipe.Partager(n, 16, [&](size_t a, size_t b) {
        for (size_t i = a; i < b; ++i) valeurs[i] = static_cast<uint8_t>(valeurs[i] + 1 + (i + k + graine) % 3);
        // The first loops long enough for the team's threads to wake and take a share.
        if (k < 20) std::this_thread::sleep_for(std::chrono::microseconds(300));
        const std::lock_guard<std::mutex> garde(verrouTravailleurs);
        travailleurs.insert(std::this_thread::get_id());
      });
      for (size_t i = 0; i < n; ++i)
        ASSERT_EQ(valeurs[i], 1 + (i + k + graine) % 3) << "loop " << k << ", index " << i;
    }
  };
  std::thread autre(boucles, 1);
  boucles(2);
  autre.join();
  // The two callers and at least one thread of the team took part.
  EXPECT_GE(travailleurs.size(), 3u);
}
