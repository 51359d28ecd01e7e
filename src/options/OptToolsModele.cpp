/*
 * Holds a working copy of the configuration's options: the constructor takes it, the page's window
 * edits it and Ecrire stores it, so a model dropped without Ecrire changes nothing. The browser is
 * not copied at construction but read from the configuration on demand.
 */
#include "options/OptToolsModele.h"

#include "app/Config.h"

COptToolsModele::COptToolsModele(CConcList* pConcList, CConfig* pConfig)
    : COptPage(PageOptions::Outils, pConcList, pConfig),
      m_qbpos(pConfig->m_qbpos),
      m_qbontop(pConfig->m_qbontop),
      m_qbstart(pConfig->m_qbstart),
      m_qbnoms(pConfig->m_qbnoms),
      m_synchroAtomk(pConfig->m_synchroAtomk),
      m_qfontop(pConfig->m_qfontop),
      m_qfstart(pConfig->m_qfstart) {}

const std::vector<std::string>& COptToolsModele::PositionsQuickbar() {
  // Literals are cut after \xE9 where a hex digit follows: a hex escape takes all the hex digits
  // it finds, so "\xE9cran" would swallow the "c".
  static const std::vector<std::string> positions = {
      "la repositionner comme la fois pr\xE9" "c\xE9" "dente",
      "juste au-dessus de la fen\xEAtre principale Rivax",
      "en haut \xE0 gauche de l'\xE9" "cran",
      "en haut \xE0 droite de l'\xE9" "cran",
      "en bas \xE0 gauche de l'\xE9" "cran",
      "en bas \xE0 droite de l'\xE9" "cran",
  };
  return positions;
}

std::vector<std::string> COptToolsModele::NomsBrowsers() const {
  std::vector<std::string> noms;
  for (const std::string& nom : m_pConfig->m_browser)
    if (!nom.empty()) noms.push_back(nom);
  return noms;
}

int32_t COptToolsModele::BrowserInitial() const { return m_pConfig->m_defaultBrowser; }

void COptToolsModele::Ecrire() {
  m_pConfig->m_qbpos = m_qbpos;
  m_pConfig->m_qbontop = m_qbontop;
  m_pConfig->m_qbstart = m_qbstart;
  m_pConfig->m_qbnoms = m_qbnoms;
  m_pConfig->m_qfontop = m_qfontop;
  m_pConfig->m_qfstart = m_qfstart;
  m_pConfig->m_synchroAtomk = m_synchroAtomk;
  // An empty optional means no choice was taken from the page, and the configuration's browser
  // stays.
  if (m_defaultBrowser) m_pConfig->m_defaultBrowser = *m_defaultBrowser;
}
