#pragma once
// One alarm of the alarm tool; only daily ones are kept in the settings.
#include <cstdint>
#include <string>

struct CAlarme {
  int32_t m_heure = 0;          // minutes since 0:00; 0 = no alarm (removed)
  bool m_journaliere = false;   // rings again every day
  bool m_reserve = false;       // stored flag the program never sets; carried unchanged
  std::string m_texte;          // at most kLongueurTexte characters

  static constexpr size_t kLongueurTexte = 199;

  friend bool operator==(const CAlarme&, const CAlarme&) = default;
};
