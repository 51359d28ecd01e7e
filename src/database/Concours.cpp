#include "database/Concours.h"

int32_t CConcours::CompterLoginsMarques() const {
  int32_t n = 0;
  for (const auto& [id, etat] : m_etatsLogins) {
    if (etat != ETAT_LOGIN_LIBRE) ++n;
  }
  return n;
}

bool EstSourcePerso(int32_t source) { return source == 0 || source == 3 || source == 4; }
