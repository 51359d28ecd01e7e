/*
 * Copies the cookie options into the page's members at construction and back into the
 * configuration in Ecrire(), applying the dependencies between them on the way.
 */
#include "options/OptCookiesModele.h"

#include "app/Config.h"

COptCookiesModele::COptCookiesModele(CConcList* pConcList, CConfig* pConfig)
    : COptPage(PageOptions::Cookies, pConcList, pConfig),
      m_choix(pConfig->m_choixAntiCookie == 1 ? 1 : 0),
      m_tjrslancer(pConfig->m_tjrslancerAntiCookies),
      m_antiCookies(pConfig->m_antiCookies),
      m_smart(pConfig->m_tjrslancerAntiCookies && pConfig->m_smartAntiCookies),
      m_check(pConfig->m_checkCookies),
      m_autoerase(pConfig->m_autoeraseCookies),
      m_checkFlash(pConfig->m_checkCookiesFlash),
      m_autoeraseFlash(pConfig->m_autoeraseCookiesFlash) {}

const char* COptCookiesModele::FiltresProgramme() {
  // Linux programs seldom end with ".exe": every file is offered first.
  return "Executables (*.exe)|*.exe|Tous les fichiers (*.*)|*";
}

std::string COptCookiesModele::AdresseAide() const { return m_pConfig->m_extref[4]; }

void COptCookiesModele::Ecrire() {
  m_pConfig->m_choixAntiCookie = m_choix;
  m_pConfig->m_tjrslancerAntiCookies = m_tjrslancer;
  // Going back to the built-in cleaner erases the stored path, not just its use.
  m_pConfig->m_antiCookies = m_choix == 1 ? m_antiCookies : std::string();
  // Stored as ticked, whatever m_tjrslancer says; the constructor combines the two at the next
  // opening.
  m_pConfig->m_smartAntiCookies = m_smart;
  m_pConfig->m_checkCookies = m_check;
  // With m_check false and m_autoerase true, false is stored.
  m_pConfig->m_autoeraseCookies = m_check && m_autoerase;
  m_pConfig->m_checkCookiesFlash = m_checkFlash;
  m_pConfig->m_autoeraseCookiesFlash = m_checkFlash && m_autoeraseFlash;
}
