#pragma once
// What closing the main window does, in order, whatever way the user closes it (the
// "Fermer" button, Escape, the title bar's close box). The window supplies the actions;
// the order and the decisions live here so that they are tested without a display.
#include <string>

#include "mainwindow/HistoriqueIP.h"

class CConfig;

namespace rivax {

enum class ReponseFermeture { Oui, Non, Annuler };
enum class IssueFermeture { ResteOuverte, Fermee };

class IActionsFermeture {
 public:
  virtual ~IActionsFermeture() = default;
  virtual void EnvoyerFeedback() = 0;
  // "Voulez-vous sauvegarder les modifications ?" with Yes, No and Cancel.
  virtual ReponseFermeture Demander() = 0;
  // Makes the main base current and saves it with its copies; false when it failed
  // (the save reported it to the user).
  virtual bool SauverBasePrincipale() = 0;
  // Saves the secondary base when it holds contests.
  virtual void SauverBaseSecondaire() = 0;
  virtual void ArreterThreads() = 0;
  virtual void LireControles() = 0;
  virtual void SauverPlacement() = 0;
  virtual void SauverVue() = 0;
  virtual void SauverHistoriqueIP() = 0;
  // The settings file written at closing, and its writing (which may throw).
  virtual std::string CheminReglages() = 0;
  virtual void EcrireReglages() = 0;
  virtual void Log(const std::string& texte) = 0;
};

// Runs the closing. Cancel leaves everything as it was (the feedback is sent already).
// A failed save of the main base keeps the window open with nothing else done, so the
// user can try again rather than lose the changes. After Yes or No the threads are told
// to stop and the settings are written (an error there still closes).
IssueFermeture Fermer(IActionsFermeture& a);

// What the settings keep of the IP history at closing (after Yes): with the IP alert on,
// every contest with an address and the last public address; with it off, no contest,
// and the last address stays as the settings had it.
void SauverHistoriqueIP(CConfig& config, CHistoriqueIP& historique);

}  // namespace rivax
