/*
 * Carries out the cleaning commands by choosing between the built-in cleaner and the outside
 * program, and turns the cleaner's counts into messages. Integre makes that choice for Lancer and
 * CookiesClassiques, while temporary files and Flash cookies go to m_nettoyeur whatever the
 * options say. Analysis comes before erasing where a question or a message depends on what was
 * found.
 */
#include "contestwindow/Anticookies.h"

#include <string>

#include "app/Config.h"
#include "contestwindow/VerifCookiesOuverture.h"
#include "platform/CookieStore.h"
#include "platform/Cp1252.h"
#include "platform/DataFolder.h"
#include "platform/DossierFlash.h"
#include "platform/KeyStore.h"
#include "platform/ProcessLauncher.h"
#include "ui/MessageBoxes.h"
#include "ui/Utilitaires.h"
#include "ui/WaitWindow.h"

CAnticookies::CAnticookies(wxWindow* parent)
    : CAnticookies(parent, g_config.Miroir(), rivax::DossierPersonnel(), rivax::NomUtilisateurSession()) {}

// The cleaner receives m_demandes, which is built first because the class declares it first; the
// order of the members matters, not the order of this list.
CAnticookies::CAnticookies(wxWindow* parent, rivax::KeyStore& listes, std::string home, std::string utilisateur)
    : m_parent(parent), m_demandes(parent), m_nettoyeur(listes, m_demandes, std::move(home), std::move(utilisateur)) {}

bool CAnticookies::Integre() { return g_config.m_choixAntiCookie == 0 || g_config.m_antiCookies.empty(); }

namespace {

void LancerExterne(rivax::IProcessLauncher& lanceur) {
  // A failed start is only logged: callers get no result and cannot tell the user.
  std::string erreur;
  if (!lanceur.Launch({rivax::Cp1252ToUtf8(g_config.m_antiCookies)}, &erreur))
    g_config.Log(13, "nettoyeur %s : %s", g_config.m_antiCookies.c_str(), erreur.c_str());
}

}  // namespace

void CAnticookies::Lancer(rivax::IProcessLauncher& lanceur) {
  if (Integre()) m_nettoyeur.AntiCookies(true, false, false);
  else LancerExterne(lanceur);
}

void CAnticookies::CookiesClassiques(rivax::IProcessLauncher& lanceur, bool message) {
  if (!Integre()) {
    LancerExterne(lanceur);
    return;
  }
  // The first pass only counts. A negative result fits neither branch below, so it neither erases
  // nor claims that nothing was found.
  const int trouves = m_nettoyeur.AntiCookies(false, false, false);
  if (trouves > 0) {
    m_nettoyeur.AntiCookies(true, false, false);
  } else if (trouves == 0 && message) {
    // Without it the command would look as if it had not run.
    MessageRivax("Aucun cookie \xE0 supprimer n'a \xE9t\xE9 trouv\xE9 (les cookies \xE0 conserver restent).",
                 wxOK | wxICON_INFORMATION, ProprietaireVisible(m_parent));
  }
}

void CAnticookies::FichiersTemporaires(bool demander) {
  // Without demander the short-circuit skips the analysis and its question, and erasing starts at
  // once.
  if (!demander || m_nettoyeur.AntiFichiersTemporaires(false) == 6) m_nettoyeur.AntiFichiersTemporaires(true);
}

int CAnticookies::CookiesFlash(bool message) {
  const std::string dossier = GetDossierFlash("");
  // Counted before the removal, since the message compares both numbers: 5 found and 3 removed
  // reads "2 des 5".
  const int trouves = static_cast<int>(rivax::SousDossiersFlash(rivax::FsPath(dossier)).size());
  const int n = m_nettoyeur.SupprimerCookiesFlash(dossier);
  if (!message) return n;
  // Said as it went: nothing found, some left, or all gone.
  std::string texte;
  long icone = wxICON_INFORMATION;
  if (trouves == 0) {
    texte = "Aucun cookie Flash n'a \xE9t\xE9 trouv\xE9 : il n'y avait rien \xE0 supprimer.";
  } else if (n < trouves) {
    texte = std::to_string(trouves - n) + " des " + std::to_string(trouves) +
            " dossiers de cookies Flash n'ont pas pu \xEAtre supprim\xE9s.";
    icone = wxICON_EXCLAMATION;
  } else {
    texte = "Tous les cookies Flash ont \xE9t\xE9 supprim\xE9s !";
  }
  MessageRivax(texte, wxOK | icone, ProprietaireVisible(m_parent));
  return n;
}

void CAnticookies::ToutSupprimer(rivax::IProcessLauncher& lanceur) {
  CookiesFlash(false);
  CookiesClassiques(lanceur, false);
  FichiersTemporaires(false);
}

bool CAnticookies::VerifierAvantOuverture(const std::string& url) {
  const std::string flash = GetDossierFlash("");
  // Both callbacks capture locals by reference, so they are valid only during this call.
  return VerifierCookiesAvantOuverture(
      [&](int type, bool effacer) { return m_nettoyeur.VerifierCookiesSite(flash, url, type, effacer); },
      [&](const std::string& question) { return QuestionRivax(question, ProprietaireVisible(m_parent)); });
}
