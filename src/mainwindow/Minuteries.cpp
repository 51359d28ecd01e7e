#include "mainwindow/Minuteries.h"

#include <algorithm>
#include <utility>

namespace rivax {

CMinuteries::CMinuteries(Horloge horloge, Occupe occupe, Echeance surEcheance)
    : m_horloge(std::move(horloge)), m_occupe(std::move(occupe)), m_surEcheance(std::move(surEcheance)) {}

void CMinuteries::Armer(int32_t id, int64_t delaiMs) {
  delaiMs = std::max<int64_t>(delaiMs, 0);
  m_minuteries[id] = Minuterie{delaiMs, m_horloge() + delaiMs};
}

void CMinuteries::Arreter(int32_t id) { m_minuteries.erase(id); }

int64_t CMinuteries::Delai(int32_t id) const {
  const auto it = m_minuteries.find(id);
  return it == m_minuteries.end() ? -1 : it->second.delai;
}

int64_t CMinuteries::Traiter() {
  if (m_minuteries.empty()) return -1;
  if (m_occupe && m_occupe()) return kReessaiSiOccupeMs;

  const int64_t maintenant = m_horloge();
  // Take the due ones first and move each to its next period, so that a nested call
  // made from a handler does not deliver them again.
  std::vector<std::pair<int64_t, int32_t>> dus;
  for (auto& [id, m] : m_minuteries) {
    if (m.echeance <= maintenant) {
      dus.emplace_back(m.echeance, id);
      m.echeance = maintenant + std::max<int64_t>(m.delai, 1);
    }
  }
  std::sort(dus.begin(), dus.end());
  for (const auto& [echeance, id] : dus) {
    (void)echeance;
    // An earlier handler may have stopped it.
    if (!EstArme(id)) continue;
    if (m_surEcheance) m_surEcheance(id);
  }

  if (m_minuteries.empty()) return -1;
  const int64_t apres = m_horloge();
  int64_t prochaine = INT64_MAX;
  for (const auto& [id, m] : m_minuteries) prochaine = std::min(prochaine, m.echeance);
  return std::max<int64_t>(prochaine - apres, 0);
}

}  // namespace rivax
