#pragma once
// The "Internet" page: how often the background pollers run, and the personal FTP account.
#include "options/OptPage.h"

class COptInternetModele : public COptPage {
 public:
  COptInternetModele(CConcList* pConcList, CConfig* pConfig);

  static constexpr int32_t kFreqMin = 1, kFreqMax = 20;

  int32_t m_freqDaemons = 0;
  std::string m_loginFTP, m_pwdFTP, m_serverFTP, m_folderFTP;

  std::string Verifier() const override;
  // The folder is stored ending with "/" (or a backslash it already had); empty gives "/".
  void Ecrire() override;
};
