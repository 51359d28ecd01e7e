#pragma once
// A keystroke sender for tests: records every list of actions instead of playing it, and
// stands in for the real one for as long as it lives.
#include <mutex>
#include <vector>

#include "platform/EnvoiTouches.h"

namespace testsupport {

class RecordingEnvoiTouches : public rivax::IEnvoiTouches {
 public:
  RecordingEnvoiTouches() { rivax::SetEnvoiTouches(this); }
  ~RecordingEnvoiTouches() override { rivax::SetEnvoiTouches(nullptr); }
  RecordingEnvoiTouches(const RecordingEnvoiTouches&) = delete;
  RecordingEnvoiTouches& operator=(const RecordingEnvoiTouches&) = delete;

  void Jouer(std::vector<rivax::ActionTouche> actions, std::function<void(rivax::FinJeu)> fin) override {
    {
      std::lock_guard<std::mutex> verrou(mutex_);
      listes.push_back(std::move(actions));
    }
    if (fin) fin(ok ? rivax::FinJeu::Raison::Jouee : rivax::FinJeu::Raison::Arretee);
  }
  void Arreter() override {
    std::lock_guard<std::mutex> verrou(mutex_);
    ++arrets;
  }
  bool AttendreFin(int) override { return true; }

  // Every action of every list, in order.
  std::vector<rivax::ActionTouche> Toutes() const {
    std::lock_guard<std::mutex> verrou(mutex_);
    std::vector<rivax::ActionTouche> r;
    for (const auto& l : listes) r.insert(r.end(), l.begin(), l.end());
    return r;
  }

  std::vector<std::vector<rivax::ActionTouche>> listes;
  int arrets = 0;
  bool ok = true;  // what `fin` is told

 private:
  mutable std::mutex mutex_;
};

}  // namespace testsupport
