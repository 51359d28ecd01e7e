#include "mainwindow/Fermeture.h"

namespace rivax {

IssueFermeture Fermer(IActionsFermeture& a) {
  a.Log("OnClose - 1");
  a.EnvoyerFeedback();
  const ReponseFermeture r = a.Demander();
  if (r == ReponseFermeture::Annuler) return IssueFermeture::ResteOuverte;

  if (r == ReponseFermeture::Oui) {
    a.Log("OnClose - 2a");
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
  a.Log("OnClose - 4a");
  try {
    a.EcrireReglages();
    a.Log("OnClose - 4b");
  } catch (...) {
    // The settings could not be written; the window closes all the same.
  }
  a.Log("OnClose - 4c");
  return IssueFermeture::Fermee;
}

}  // namespace rivax
