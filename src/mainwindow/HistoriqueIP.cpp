/*
 * Purges `m_map` when the address changes; entries with an empty address stay, and `erase`
 * supplies the next iterator.
 */
#include "mainwindow/HistoriqueIP.h"

namespace rivax {

const std::string& CHistoriqueIP::ChangementIP(const std::string& ip) {
  if (!ip.empty() && ip != m_derniere) {
    m_derniere = ip;
    for (auto it = m_map.begin(); it != m_map.end();) {
      if (!it->second.empty() && it->second != ip) it = m_map.erase(it);
      else ++it;
    }
  }
  return m_derniere;
}

}  // namespace rivax
