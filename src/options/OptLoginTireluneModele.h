#pragma once
// The "Tirelune" page: the account on the maker's site used by the imports, the rating
// thresholds the import applies to new contests, an account test and the re-import reset.
#include "options/OptPage.h"

struct CReponseLoginTLN;

class COptLoginTireluneModele : public COptPage {
 public:
  COptLoginTireluneModele(CConcList* pConcList, CConfig* pConfig);

  static constexpr int kNbChoixPrio = 4, kNbChoixIgnore = 6;

  std::string m_loginTL, m_pwdTL;
  std::string m_resultat;  // the test's result text, empty before the first test
  int32_t m_ratingprioTL = 0, m_ratingignosite = 0, m_ratingignoblog = 0, m_ratingignofb = 0, m_ratingignotw = 0;

  void Ecrire() override;
  CConfig* Config() const { return m_pConfig; }

  // Before a test: the pseudo and the password lose their blanks at both ends.
  void PreparerTest();
  // After a test: `requeteFaite` false when the service could not be reached, which the
  // result says in the import's words; an answer refusing the account, or one that cannot be
  // read, is an invalid login.
  void ResultatTest(bool requeteFaite, const CReponseLoginTLN& reponse);
  // "réimporter": the next import starts again from the first contest. Done in the base at
  // once; the sheet's "Annuler" does not undo it.
  void Reimporter();
};

// The result text of a login status; nullptr for a status the page does not know.
const char* TexteResultatLoginTL(int32_t statut);
