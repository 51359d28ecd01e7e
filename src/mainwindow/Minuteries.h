#pragma once
// The main window's timers (start-up, size check, periodic backup, alarms) as plain
// data driven by an injected clock, so their dispatch is tested without a display.
//
// A timer repeats every `delai` until it is stopped, like a window timer; arming an id
// that is armed replaces it. While a long operation runs (the wait window is shown) no
// timer is delivered: those that fall due wait until it ends and are then delivered once.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace rivax {

class CMinuteries {
 public:
  using Horloge = std::function<int64_t()>;  // milliseconds, monotonic
  using Occupe = std::function<bool()>;
  using Echeance = std::function<void(int32_t id)>;

  CMinuteries(Horloge horloge, Occupe occupe, Echeance surEcheance);

  void Armer(int32_t id, int64_t delaiMs);
  void Arreter(int32_t id);
  bool EstArme(int32_t id) const { return m_minuteries.count(id) != 0; }
  // Period of an armed timer, -1 when it is not armed.
  int64_t Delai(int32_t id) const;

  // Delivers every timer that is due, earliest first (equal times by id), unless a long
  // operation runs. Each is delivered once and comes due again one period after now:
  // periods missed meanwhile are not made up. A handler may arm and stop timers, and may
  // run a nested event loop that calls Traiter again. Returns the milliseconds until the
  // next call is useful: -1 when no timer is armed, a short retry while busy.
  int64_t Traiter();

  static constexpr int64_t kReessaiSiOccupeMs = 200;

 private:
  struct Minuterie {
    int64_t delai = 0;
    int64_t echeance = 0;
  };
  Horloge m_horloge;
  Occupe m_occupe;
  Echeance m_surEcheance;
  std::map<int32_t, Minuterie> m_minuteries;
};

}  // namespace rivax
