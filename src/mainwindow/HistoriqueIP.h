#pragma once
// The contests already played from a given public IP address, and the last address the
// program was told of: a contest played again from another address is no longer one to
// warn about.
#include <map>
#include <string>

#include "database/CleConcours.h"

namespace rivax {

class CHistoriqueIP {
 public:
  // A newly reported address: when `ip` is not empty and differs (case counts) from the
  // last one, it becomes the last one and the contests played from another address are
  // forgotten. Returns the last address; an empty `ip` only asks for it.
  const std::string& ChangementIP(const std::string& ip);

  std::map<CCleConcours, std::string> m_map;
  std::string m_derniere;
};

}  // namespace rivax
