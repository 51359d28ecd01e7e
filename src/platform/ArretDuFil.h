#pragma once
// The stop flag of the calling thread: a network request made on it whose parameters carry no
// flag of their own stops when this one turns true. A worker that runs the user's requests
// behind the wait window ("Annuler") sets it for its life.
#include <atomic>

class CArretDuFil {
 public:
  explicit CArretDuFil(const std::atomic<bool>* arret);
  ~CArretDuFil();
  CArretDuFil(const CArretDuFil&) = delete;
  CArretDuFil& operator=(const CArretDuFil&) = delete;
  static const std::atomic<bool>* Courant();

 private:
  const std::atomic<bool>* m_avant;
};
