/*
 * Tests the old password before comparing the two new entries and returns the first failure, so a
 * wrong old password hides a mismatch between the new ones.
 */
#include "options/SaisiePassword.h"

#include "database/ConcList.h"

ResultatSaisiePassword VerifierSaisiePassword(const CConcList* pConcList, const std::string& ancien,
                                              const std::string& nouveau, const std::string& confirmation) {
  const bool ancienBon = pConcList ? pConcList->VerifierPassword(ancien) : ancien.empty();
  if (!ancienBon) return ResultatSaisiePassword::AncienIncorrect;
  if (nouveau != confirmation) return ResultatSaisiePassword::ConfirmationDifferente;
  return ResultatSaisiePassword::Valide;
}
