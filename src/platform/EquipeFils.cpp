/*
 * Splits a loop over [0, n) into stretches that the calling thread and waiting workers take from
 * one atomic counter. Partager publishes the loop under m_verrou, advances m_tour and wakes the
 * workers, who go from Boucle into Travailler just as the caller does. It returns only once
 * m_restantes and m_presents are both zero, so no worker still reads the fields when the next loop
 * sets them.
 */
#include "platform/EquipeFils.h"

#include <algorithm>
#include <system_error>

// hardware_concurrency may return 0; raising it to 1 first keeps the unsigned subtraction from
// wrapping. 4 processors give 3 threads, 16 give 7.
CEquipeFils::CEquipeFils(int nbFils)
    : m_nbVoulus(nbFils >= 0 ? nbFils : static_cast<int>(std::min(7u, std::max(1u, std::thread::hardware_concurrency()) - 1))) {}

CEquipeFils::~CEquipeFils() {
  {
    const std::lock_guard<std::mutex> garde(m_verrou);
    m_arret = true;
  }
  m_reveil.notify_all();
  for (std::thread& fil : m_fils) fil.join();
}

CEquipeFils& CEquipeFils::Commune() {
  static CEquipeFils equipe;
  return equipe;
}

void CEquipeFils::Demarrer() {
  const std::lock_guard<std::mutex> garde(m_verrou);
  if (m_demarre) return;
  m_demarre = true;
  for (int i = 0; i < m_nbVoulus; ++i) {
    try {
      m_fils.emplace_back([this] { Boucle(); });
    } catch (const std::system_error&) {
      break;  // the loops are shared among the threads had
    }
  }
}

size_t CEquipeFils::NbFilsApresDemarrage() {
  Demarrer();
  const std::lock_guard<std::mutex> garde(m_verrou);
  return m_fils.size();
}

int CEquipeFils::NbFils() const {
  const std::lock_guard<std::mutex> garde(m_verrou);
  return static_cast<int>(m_fils.size());
}

void CEquipeFils::Boucle() {
  unsigned vu = 0;
  std::unique_lock<std::mutex> verrou(m_verrou);
  for (;;) {
    // A thread waking after its loop has ended finds m_travail null and keeps waiting, although
    // m_tour differs from vu.
    m_reveil.wait(verrou, [&] { return m_arret || (m_travail && m_tour != vu); });
    if (m_arret) return;
    vu = m_tour;
    ++m_presents;
    verrou.unlock();
    Travailler();
    verrou.lock();
    if (--m_presents == 0) m_fini.notify_all();
  }
}

void CEquipeFils::Travailler() {
  for (;;) {
    const size_t i = m_suivante.fetch_add(1, std::memory_order_relaxed);
    if (i >= m_nbTranches) return;
    (*m_travail)(m_n * i / m_nbTranches, m_n * (i + 1) / m_nbTranches);
    if (m_restantes.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      // Without the lock, this wake-up could fall between the caller's test and its sleep, and be
      // lost.
      const std::lock_guard<std::mutex> garde(m_verrou);
      m_fini.notify_all();
    }
  }
}

void CEquipeFils::Partager(size_t n, size_t nbTranchesMax, const std::function<void(size_t, size_t)>& travail) {
  if (n == 0) return;
  if (nbTranchesMax < 2 || NbFilsApresDemarrage() == 0) {
    travail(0, n);
    return;
  }
  const std::lock_guard<std::mutex> seul(m_unALaFois);
  std::unique_lock<std::mutex> verrou(m_verrou);
  const size_t participants = m_fils.size() + 1;
  // A few stretches for each thread: one slowed down (its processor taken by another
  // program) then holds the others up for a short stretch only.
  m_nbTranches = std::min({nbTranchesMax, participants * 4, n});
  m_travail = &travail;
  m_n = n;
  m_suivante.store(0, std::memory_order_relaxed);
  m_restantes.store(m_nbTranches, std::memory_order_relaxed);
  ++m_tour;
  verrou.unlock();
  m_reveil.notify_all();
  Travailler();
  verrou.lock();
  m_fini.wait(verrou, [&] { return m_restantes.load(std::memory_order_acquire) == 0 && m_presents == 0; });
  m_travail = nullptr;
}
