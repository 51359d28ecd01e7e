/*
 * Runs the closing steps through the actions interface and copies the IP history into the settings
 * object. The settings are written last, after the steps that may update them.
 */
#include "mainwindow/Fermeture.h"

#include "app/Config.h"

namespace rivax {

IssueFermeture Fermer(IActionsFermeture& a) {
  a.Log("OnClose - 1");
  a.EnvoyerFeedback();
  const ReponseFermeture r = a.Demander();
  if (r == ReponseFermeture::Annuler) return IssueFermeture::ResteOuverte;

  if (r == ReponseFermeture::Oui) {
    a.Log("OnClose - 2a");
    // Saved before the threads stop, because a failure here returns to a window that must still
    // work.
    if (!a.SauverBasePrincipale()) return IssueFermeture::ResteOuverte;
  }
  a.ArreterThreads();
  if (r == ReponseFermeture::Oui) {
    a.SauverBaseSecondaire();
    a.Log("OnClose - 3a");
    a.LireControles();
    a.SauverPlacement();
    a.Log("OnClose - 3b");
    a.SauverVue();
    a.SauverHistoriqueIP();
    a.Log("OnClose - 3e");
  }
  // After No, this is still reached, without the steps above that gather the window's state.
  try {
    a.Log("OnClose - 4a : fichier config = " + a.CheminReglages());
    a.EcrireReglages();
    a.Log("OnClose - 4b");
  } catch (...) {
    // The settings could not be written; the window closes all the same.
  }
  a.Log("OnClose - 4c");
  return IssueFermeture::Fermee;
}

void SauverHistoriqueIP(CConfig& config, CHistoriqueIP& historique) {
  // Cleared before the alert test, so switching the alert off also empties the saved map.
  config.m_mapIP.clear();
  if (!config.m_alertIP) return;
  for (const auto& [cle, ip] : historique.m_map)
    if (!ip.empty()) config.m_mapIP[cle] = ip;
  config.m_lastIP = historique.ChangementIP({});
}

}  // namespace rivax
