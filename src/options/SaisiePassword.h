#pragma once
// The rule of the new-password dialog, without its window.
#include <string>

class CConcList;

enum class ResultatSaisiePassword {
  Valide,
  AncienIncorrect,         // the old password is not the base's, letter case aside
  ConfirmationDifferente,  // the new password and its confirmation differ (case counts)
};

// A base without password (or none at all) accepts an empty old password. An empty new
// password is valid: it removes the protection once the sheet is validated.
ResultatSaisiePassword VerifierSaisiePassword(const CConcList* pConcList, const std::string& ancien,
                                              const std::string& nouveau, const std::string& confirmation);
