/*
 * Gives the texts for a contest's kind and channel codes, counts its marked identities and
 * recognises the user's own sources.
 */
#include "database/Concours.h"

#include "app/Vocabulaire.h"

std::string CConcours::GetTypeTxt() const { return ContestKindName(m_type); }

std::string CConcours::GetTypeCourt() const { return ContestKindShortName(m_type); }

std::string CConcours::GetSupportTxt() const { return EntryChannelName(m_support); }

int32_t CConcours::CompterLoginsMarques() const {
  int32_t n = 0;
  for (const auto& [id, etat] : m_etatsLogins) {
    // Ignored (-2) and disabled (-3) identities count as well.
    if (etat != ETAT_LOGIN_LIBRE) ++n;
  }
  return n;
}

bool EstSourcePerso(int32_t source) { return source == 0 || source == 3 || source == 4; }
