#pragma once
// The page watchers' rule: a watcher fires when its keyword occurs at least (or fewer
// than) its threshold times in the page. A watcher whose condition holds alerts once per
// change of what it sees, not at every round.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/Espion.h"

enum class EtatEspion {
  Calme,         // the page was read and the condition does not hold
  Active,        // the condition holds
  Inaccessible,  // the page could not be read (or holds 10 characters or fewer)
};

// Occurrences of `mot` in `page`, case counting, overlapping ones included.
int32_t CompterOccurrences(std::string_view page, std::string_view mot);

// What watcher `e` sees in a page read (`ok`) or not.
EtatEspion EvaluerEspion(const CEspion& e, bool ok, std::string_view page);

class CSuiviEspions {
 public:
  // True when `etat` differs from what the watcher showed at the previous round (a
  // watcher seen for the first time was calm).
  bool Changement(const CEspion& e, EtatEspion etat);
  // Forgets the watchers no longer in `espions` (a watcher edited counts as a new one).
  void Oublier(const std::vector<CEspion>& espions);

 private:
  static std::string Cle(const CEspion& e);
  std::map<std::string, EtatEspion> m_etats;
};
