/*
 * Holds the page's working copy of the account and the rating thresholds, taken from the options
 * at construction and put back by Ecrire. An account test goes through PreparerTest, then the
 * request made by the window, then ResultatTest, which logs the outcome and leaves the text to
 * show in m_resultat. Reimporter acts on the base directly, outside that cycle.
 */
#include "options/OptLoginTireluneModele.h"

#include "app/Config.h"
#include "app/TextUtils.h"
#include "database/ConcList.h"
#include "net/ReponsesTL.h"
#include "net/ServiceTL.h"

namespace {
constexpr int kLogNet = 3;
}

COptLoginTireluneModele::COptLoginTireluneModele(CConcList* pConcList, CConfig* pConfig)
    : COptPage(PageOptions::CompteTirelune, pConcList, pConfig),
      m_loginTL(pConfig->m_loginTL),
      m_pwdTL(pConfig->m_pwdTL),
      m_ratingprioTL(pConfig->m_ratingprioTL),
      m_ratingignosite(pConfig->m_ratingignosite),
      m_ratingignoblog(pConfig->m_ratingignoblog),
      m_ratingignofb(pConfig->m_ratingignofb),
      m_ratingignotw(pConfig->m_ratingignotw) {}

void COptLoginTireluneModele::Ecrire() {
  m_pConfig->m_loginTL = m_loginTL;
  m_pConfig->m_pwdTL = m_pwdTL;
  m_pConfig->m_ratingprioTL = m_ratingprioTL;
  m_pConfig->m_ratingignosite = m_ratingignosite;
  m_pConfig->m_ratingignoblog = m_ratingignoblog;
  m_pConfig->m_ratingignofb = m_ratingignofb;
  m_pConfig->m_ratingignotw = m_ratingignotw;
}

void COptLoginTireluneModele::PreparerTest() {
  // The trimmed values replace the typed ones, so the account tested is also the one Ecrire would
  // store.
  m_loginTL = std::string(SansBlancsAuxBouts(m_loginTL));
  m_pwdTL = std::string(SansBlancsAuxBouts(m_pwdTL));
}

// The leading line break puts a one-line text on the middle line of the three-line box. A new
// status should follow 2 directly, as the window measures the texts until the first nullptr.
const char* TexteResultatLoginTL(int32_t statut) {
  switch (statut) {
    case 0: return "\r\nlogin invalide";
    case 1: return "activez l'import\r\nRivax dans votre\r\nprofil Tirelune";
    case 2: return "\r\nlogin valide";
    default: return nullptr;
  }
}

void COptLoginTireluneModele::ResultatTest(bool requeteFaite, const CReponseLoginTLN& reponse) {
  if (!requeteFaite) {
    // Not an answer on the account: the user is told so rather than to retype a password.
    m_pConfig->Log(kLogNet, "test du compte Tirelune : le service n'a pas r\xE9pondu");
    m_resultat = kServiceTLInjoignable;
    return;
  }
  // Status 0 covers both a refusal and an unreadable answer, so the log names the two causes.
  if (reponse.statut == 0)
    m_pConfig->Log(kLogNet, "test du compte Tirelune : compte refus\xE9 ou r\xE9ponse illisible");
  else
    m_pConfig->Log(kLogNet, "test du compte Tirelune : statut %d", static_cast<int>(reponse.statut));
  // A status without a text leaves m_resultat as it was; a null pointer must not be assigned to a
  // std::string.
  if (const char* texte = TexteResultatLoginTL(reponse.statut)) m_resultat = texte;
}

void COptLoginTireluneModele::Reimporter() {
  if (m_pConcList) m_pConcList->m_dernierIdImport = 0;
}
