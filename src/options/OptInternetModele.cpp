/*
 * Holds an editable copy of the polling frequency and FTP account taken from the configuration,
 * which is changed only when Ecrire copies them back.
 */
#include "options/OptInternetModele.h"

#include "app/Config.h"

COptInternetModele::COptInternetModele(CConcList* pConcList, CConfig* pConfig)
    : COptPage(PageOptions::Internet, pConcList, pConfig),
      m_freqDaemons(pConfig->m_freqDaemons),
      m_loginFTP(pConfig->m_loginFTP),
      m_pwdFTP(pConfig->m_pwdFTP),
      m_serverFTP(pConfig->m_serverFTP),
      m_folderFTP(pConfig->m_folderFTP) {}

std::string COptInternetModele::Verifier() const {
  return VerifierPlage("fr\xE9quence de rafraichissement", m_freqDaemons, kFreqMin, kFreqMax);
}

void COptInternetModele::Ecrire() {
  m_pConfig->m_freqDaemons = m_freqDaemons;
  m_pConfig->m_serverFTP = m_serverFTP;
  m_pConfig->m_loginFTP = m_loginFTP;
  m_pConfig->m_pwdFTP = m_pwdFTP;
  m_pConfig->m_folderFTP = m_folderFTP;
  // empty() is tested first because back() on an empty string is undefined; "www" is stored as
  // "www/", while "www/" stays unchanged.
  if (m_folderFTP.empty() || (m_folderFTP.back() != '/' && m_folderFTP.back() != '\\'))
    m_pConfig->m_folderFTP += '/';
}
