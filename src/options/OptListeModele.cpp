/*
 * Holds the page's working copy of the backup, password and title-bar settings. The constructor
 * reads it from the configuration and contest list, Verifier checks ranges, and Ecrire stores it;
 * neither source is changed here before then. The list may be null, in which case the password
 * part is skipped.
 */
#include "options/OptListeModele.h"

#include "app/Config.h"
#include "database/ConcList.h"

COptListeModele::COptListeModele(CConcList* pConcList, CConfig* pConfig)
    : COptPage(PageOptions::General, pConcList, pConfig) {
  m_nbsvg = pConfig->m_nbsvg;
  m_repSvg = pConfig->m_repSvg;
  m_afficheIP = pConfig->m_afficheIP;
  m_afficheDate = pConfig->m_afficheDate;
  m_timer = pConfig->m_timer;
  // The configuration has no separate on/off flag here: 0 means off, so the box is derived from
  // the number.
  m_timerActif = pConfig->m_timer >= 1;
  m_incompressActif = pConfig->m_svgincompress >= 1;
  m_svgincompress = pConfig->m_svgincompress;
  m_alertVersions = pConfig->m_alertVersions;
  if (pConcList) {
    m_protege = pConcList->m_bProtege != 0;
    if (m_protege) m_password = pConcList->m_password;
  }
}

void COptListeModele::ChoisirDossier(const std::string& dossier) {
  if (dossier.empty()) return;
  m_repSvg = dossier;
  if (m_repSvg.back() != '/') m_repSvg += '/';
}

void COptListeModele::PasswordSaisi(const std::string* nouveau) {
  if (nouveau) m_password = *nouveau;
  // Without a new password the old one decides: empty unticks the box, non-empty ticks it.
  m_protege = !m_password.empty();
}

std::string COptListeModele::Verifier() const {
  std::string m = VerifierPlage("nb de copies de sauvegarde", m_nbsvg, kNbsvgMin, kNbsvgMax);
  if (m.empty() && m_timerActif && m_timer != 0)
    m = VerifierPlage("sauvegarde automatique p\xE9riodique", m_timer, kTimerMin, kTimerMax);
  if (m.empty() && m_incompressActif && m_svgincompress != 0)
    m = VerifierPlage("historiser la base", m_svgincompress, kIncompressMin, kIncompressMax);
  return m;
}

void COptListeModele::Ecrire() {
  m_pConfig->m_repSvg = m_repSvg;
  m_pConfig->m_nbsvg = m_nbsvg;
  m_pConfig->m_timer = m_timerActif ? m_timer : 0;
  m_pConfig->m_svgincompress = m_incompressActif ? m_svgincompress : 0;
  m_pConfig->m_afficheDate = m_afficheDate;
  m_pConfig->m_afficheIP = m_afficheIP;
  m_pConfig->m_alertVersions = m_alertVersions;
  if (m_pConcList) {
    // Both are required: a ticked box without a password is stored as unprotected, and an unticked
    // box clears the stored password.
    const bool protege = m_protege && !m_password.empty();
    m_pConcList->m_bProtege = protege ? 1 : 0;
    m_pConcList->m_password = protege ? m_password : std::string();
  }
}
