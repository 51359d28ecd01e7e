/*
 * Runs one contest import from the Tirelune service: login, download of the listing, analysis into
 * the list given by the caller, then a count and a text for the user. Each step depends on the one
 * before, and a cancelled wait or a refused login returns early. The two network calls go through
 * the wait window, while the analysis runs directly in the calling function. The outcome is left
 * in m_nbConcours and m_message, where -1 means failure or cancellation.
 */
#include "net/ImportTirelune.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "app/Config.h"
#include "database/ConcList.h"
#include "database/DemandesUtilisateur.h"
#include "net/AnalyseImportTLN.h"
#include "net/ServiceTL.h"
#include "platform/Jours.h"

// A negative maxId asks for the re-import of the single contest minId: with minId 42 and maxId -1,
// both bounds become 42 and m_bReimport is true.
CImportTirelune::CImportTirelune(const CConfig& config, const CServiceTL& service, CDemandesUtilisateur& demandes,
                                 int32_t minId, int32_t maxId, CConcList& liste)
    : m_config(config),
      m_service(service),
      m_demandes(demandes),
      m_liste(liste),
      m_minId(minId),
      m_maxId(maxId < 0 ? minId : maxId),
      m_bReimport(maxId < 0) {
  m_nbConcours = m_liste.GetNbConcours();
}

void CImportTirelune::Importer() {
  if (m_config.m_loginTL.empty() || m_config.m_pwdTL.empty()) {
    m_message =
        "Avant de pouvoir importer des concours, veuillez renseigner\n"
        "vos pseudo et mot de passe dans l'onglet 'Tirelune' des options.";
    m_nbConcours = 0;
    return;
  }
  // The requests run off the window's thread, behind the wait window and its "Annuler":
  // a cancelled import ends quietly, with nothing read.
  auto annule = [this] {
    // The empty message tells a cancellation from a failed request, which also leaves -1 but with
    // a text.
    m_message.clear();
    m_nbConcours = -1;
    m_demandes.FermerAttente();
  };
  CReponseLoginTLN login;
  bool succes = false;
  if (!m_demandes.AttendreReseau("  Connexion \xE0 Tirelune ...", [&] {
        succes = m_service.Login(m_config.m_loginTL, m_config.m_pwdTL, login);
      })) {
    annule();
    return;
  }
  // When the login call fails, the listing is skipped and succes stays false, so the count below
  // becomes -1.
  if (succes) {
    if (login.statut == 0) {
      m_message =
          "Vos pseudo et/ou mot de passe Tirelune sont incorrects.\n"
          "V\xE9rifiez dans l'onglet 'Tirelune' des options.";
      m_nbConcours = 0;
      return;
    }
    if (login.statut == 1) {
      m_message =
          "Vos pseudo et mot de passe Tirelune sont corrects mais vous n'avez pas activ\xE9 l'import depuis Rivax "
          "dans votre profil sur le site Tirelune.";
      m_nbConcours = 0;
      return;
    }
    m_demandes.AfficherAttente("  Connexion \xE0 Tirelune ...");
    // m_message serves as the wait text here; the outcome text replaces it below, or annule
    // empties it.
    m_message = m_bReimport ? "  Chargement du concours [" + std::to_string(m_minId) + "] de Tirelune ..."
                            : std::string("  Chargement des nouveaux concours depuis Tirelune ...");
    m_demandes.AfficherAttente(m_message);
    if (m_pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(m_pauseMs));
    std::string reponse;
    // succes now takes the result of the listing request, replacing that of the login.
    if (!m_demandes.AttendreReseau(m_message, [&] {
          succes = m_service.ListNew(m_config.m_loginTL, m_config.m_pwdTL, m_minId, m_maxId, m_bReimport, reponse);
        })) {
      annule();
      return;
    }
    if (succes && !reponse.empty()) {
      // m_maintenant, when set, replaces the system clock, and the analysis receives the local day
      // of that moment.
      const int64_t maintenant = m_maintenant ? m_maintenant() : static_cast<int64_t>(std::time(nullptr));
      AnalyserReponseTLN(reponse, CSeuilsImportTLN::DepuisConfig(m_config), m_bReimport, m_maxId,
                         rivax::JourLocal(maintenant), m_liste);
      m_demandes.AfficherAttente("  Analyse des nouveaux concours ...");
    }
  }
  // The count is that of the whole list, so contests already in it before the call are included.
  m_nbConcours = succes ? m_liste.GetNbConcours() : -1;
  if (m_nbConcours < 0) {
    m_message = "Impossible de contacter le serveur (ou le temps de r\xE9ponse est trop long).";
  } else if (m_nbConcours == 0) {
    m_message = "Il semblerait qu'aucun nouveau concours n'ait \xE9t\xE9\nmis en ligne depuis votre dernier import.";
  } else if (m_bReimport) {
    m_message = "Le r\xE9-import du concours [" + std::to_string(m_minId) +
                "] s'est bien d\xE9roul\xE9.\n\nVoulez-vous mettre \xE0 jour ce concours ?";
  } else {
    // With 1 the text reads "1 nouveau concours peut", with 3 "3 nouveaux concours peuvent".
    const bool un = m_nbConcours == 1;
    m_message = "L'import s'est bien d\xE9roul\xE9 et " + std::to_string(m_nbConcours) + " nouveau" +
                (un ? "" : "x") + " concours\npeu" + (un ? "" : "ven") + "t \xEAtre import\xE9" + (un ? "" : "s") +
                ".\n\nVoulez-vous importer ce" + (un ? "" : "s") + " concours ?";
  }
  m_demandes.FermerAttente();
}
