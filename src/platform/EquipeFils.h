#pragma once
// A few threads kept for the whole run that share a long loop with the thread asking for
// it. A search over a large base made its threads anew for each term: each time their
// stacks to map, and the first time the loader's lock to wait for while a library loads
// on another thread; the threads of the team wait between two loops instead.
//
//   CEquipeFils::Commune().Demarrer();   // once the start-up is over (later calls do nothing)
//   CEquipeFils::Commune().Partager(n, n / 8192, [&](size_t a, size_t b) { ... });
//
// One loop at a time: a second thread asking meanwhile waits for the first loop to end (a
// loop's work must therefore not ask the same team for another). The threads end when the
// team is destroyed (at exit for the shared one).
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class CEquipeFils {
 public:
  // `nbFils`: threads beside the one asking; negative, one fewer than the machine's
  // processors, at most seven. Not fewer for a process held to some of them: while other
  // programs take those, a share of the time goes to each thread.
  explicit CEquipeFils(int nbFils = -1);
  ~CEquipeFils();
  CEquipeFils(const CEquipeFils&) = delete;
  CEquipeFils& operator=(const CEquipeFils&) = delete;

  // The team of the process.
  static CEquipeFils& Commune();

  // Starts the threads when they are not yet; Partager starts them too when it needs them.
  void Demarrer();
  // Threads running (0 before Demarrer, or when none could be had).
  int NbFils() const;

  // Runs `travail(a, b)` over stretches that together cover [0, n) once each, at most
  // `nbTranchesMax` of them, shared between the calling thread and the team; returns once
  // every stretch is done. Below two stretches, or with no thread in the team, the calling
  // thread runs `travail(0, n)` alone. `travail` must not throw.
  void Partager(size_t n, size_t nbTranchesMax, const std::function<void(size_t, size_t)>& travail);

 private:
  size_t NbFilsApresDemarrage();
  void Boucle();
  // Takes and runs stretches of the current loop until none is left.
  void Travailler();

  const int m_nbVoulus;
  mutable std::mutex m_verrou;
  std::condition_variable m_reveil;  // a new loop, or the end
  std::condition_variable m_fini;    // the last stretch done, or the last thread gone
  std::vector<std::thread> m_fils;
  bool m_demarre = false;
  bool m_arret = false;

  std::mutex m_unALaFois;  // held by the thread whose loop runs
  // The current loop, set under m_verrou; read by a thread only while it is counted in
  // m_presents, so that it stays valid until the thread leaves.
  const std::function<void(size_t, size_t)>* m_travail = nullptr;
  size_t m_n = 0;
  size_t m_nbTranches = 0;
  unsigned m_tour = 0;            // counts the loops, so that a thread joins each once
  std::atomic<size_t> m_suivante{0};
  std::atomic<size_t> m_restantes{0};
  int m_presents = 0;             // threads of the team inside the current loop
};
