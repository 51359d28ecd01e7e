/*
 * Copies four entries of the configuration's F-key table into a tick and an index per key, and
 * folds them back in Ecrire(), where -1 means no function.
 */
#include "options/OptRaccourcisModele.h"

#include "app/Config.h"

namespace {
constexpr size_t kPremiereTouche = 4;  // F5's entry in the options' F-key table
}

COptRaccourcisModele::COptRaccourcisModele(CConcList* pConcList, CConfig* pConfig)
    : COptPage(PageOptions::Raccourcis, pConcList, pConfig) {
  for (int k = 0; k < kNbTouches; ++k) {
    m_index[k] = pConfig->m_raccourciF[kPremiereTouche + k];
    // Only -1 unticks a key: an index past the list still counts as ticked.
    m_coche[k] = m_index[k] != -1;
  }
}

const std::vector<std::string>& COptRaccourcisModele::Fonctions() {
  static const std::vector<std::string> fonctions = {
      "bloc-notes", "browser de smileys", "bulletin du jour", "chronom\xE8tre", "copie d'\xE9" "cran",
      "forum Rivax", "gestion des lots", "lancement des concours ON/OFF", "options", "pense-b\xEAte",
  };
  return fonctions;
}

// Unticked keys are left alone. With ten functions, a ticked key holding -1 or 10 falls back to 0.
void COptRaccourcisModele::Normaliser() {
  const int32_t nb = static_cast<int32_t>(Fonctions().size());
  for (int k = 0; k < kNbTouches; ++k)
    if (m_coche[k] && (m_index[k] < 0 || m_index[k] >= nb)) m_index[k] = 0;
}

void COptRaccourcisModele::Ecrire() {
  for (int k = 0; k < kNbTouches; ++k) m_pConfig->m_raccourciF[kPremiereTouche + k] = m_coche[k] ? m_index[k] : -1;
}
