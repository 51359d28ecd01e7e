/*
 * Both calls go to the cleaner reached through the referenced CAnticookies, which must outlive
 * this object.
 */
#include "mainwindow/CookiesLancement.h"

#include "ui/Utilitaires.h"

int CCookiesLancement::Verifier(const std::string& url, int type, bool effacer) {
  return m_anticookies.Nettoyeur().VerifierCookiesSite(GetDossierFlash(""), url, type, effacer);
}

void CCookiesLancement::NettoyerAvantSerie() { m_anticookies.Nettoyeur().AntiCookies(true, false, false); }
