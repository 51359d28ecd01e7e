// The main window's side of the background pollers and the site services: the pollers'
// reports arrive here as posts and change the window on its own thread; the list, the
// filters and the detail panel read the site map, the comments set and the address.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <mutex>
#include <thread>

#include <wx/app.h>
#include <wx/stattext.h>

#include "app/AppTexts.h"
#include "app/Config.h"
#include "app/TextUtils.h"
#include "database/ConcList.h"
#include "mainwindow/ControleurFiltre.h"
#include "mainwindow/DemandesFenetre.h"
#include "mainwindow/FiltreConcours.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/RivaxDlg.h"
#include "net/HeureInternet.h"
#include "net/InfosSites.h"
#include "net/ServiceTL.h"
#include "ui/HyperLink.h"
#include "ui/MessageBoxes.h"
#include "ui/MessageDlg.h"
#include "ui/NoteTLNDlg.h"
#include "ui/PlacementFenetre.h"
#include "ui/WaitWindow.h"
#include "ui/WxText.h"

namespace {

// The outside page that shows the caller's address; RIVAX_URL_ECHO_IP replaces it.
std::string UrlEchoIP() {
  if (const char* e = std::getenv("RIVAX_URL_ECHO_IP")) return e;
  return "https://www.whatismyip.net/";
}

CReglagesPollers ReglagesDepuisConfig() {
  CReglagesPollers r;
  r.periodeMs = GetPeriodeDaemons(g_config.m_freqDaemons);
  r.racineTL = g_config.m_urlTL.empty() ? CConfig::UrlTLIntegree() : g_config.m_urlTL;
  r.connexion = CParamsConnexion::DepuisConfig(g_config);
  r.urlNews = g_config.m_extref[23];
  r.urlEchoIP = UrlEchoIP();
  r.pagesHeure = PagesHeureIntegrees();
  r.espions = g_config.m_espions;
  r.idmsgRivax = g_config.m_idmsgRivax;
  r.affRTF = g_config.m_affRTF;
  r.simulIPvar = g_config.m_simulIPvar;
  r.dernierIdImport = g_pConcList ? g_pConcList->GetDernierIdImport() : 0;
  return r;
}

// Feedback batches on their way: the one sent at closing is waited for a little, so the
// end of the run does not cut it.
struct EnvoisFeedback {
  std::mutex mutex;
  std::vector<std::future<void>> futurs;
  std::atomic<bool> arret{false};
};

EnvoisFeedback& Envois() {
  static EnvoisFeedback envois;
  return envois;
}

void EnvoyerLot(int32_t uid, const std::vector<ElementFeedback>& elements) {
  EnvoisFeedback& e = Envois();
  const CServiceTL service = CServiceTL::DepuisConfig(g_config, &e.arret);
  std::lock_guard<std::mutex> verrou(e.mutex);
  e.futurs.push_back(std::async(std::launch::async, [service, uid, elements] { service.Feedback(uid, elements); }));
}

// Waits up to `delai` for the batches in flight, then stops the rest (within a second).
void AttendreEnvois(std::chrono::milliseconds delai) {
  EnvoisFeedback& e = Envois();
  std::vector<std::future<void>> futurs;
  {
    std::lock_guard<std::mutex> verrou(e.mutex);
    futurs.swap(e.futurs);
  }
  const auto fin = std::chrono::steady_clock::now() + delai;
  for (auto& f : futurs)
    if (f.wait_until(fin) != std::future_status::ready) e.arret = true;
  futurs.clear();  // joins what the stop ended
  e.arret = false;
}

}  // namespace

SortiePollers CRivaxDlg::SortiePoller() {
  // Runs on the poller's thread: only a post, checked again on arrival.
  return [vivant = m_vivant, fenetre = this](CMessagePoller m) {
    if (!wxTheApp) return;
    wxTheApp->CallAfter([vivant, fenetre, m = std::move(m)] {
      if (!*vivant) {
        m.Repondre({});
        return;
      }
      const auto debut = std::chrono::steady_clock::now();
      fenetre->TraiterMessagePoller(m);
      fenetre->m_tempsPollersNs +=
          std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - debut).count();
      ++fenetre->m_nbMessagesPollers;
    });
  };
}

void CRivaxDlg::DemarrerPollers() {
  if (!m_pollers) {
    m_pollers = std::make_unique<CPollers>(SortiePoller(), ReglagesDepuisConfig());
    // Sent on a worker: the window never waits for the service, except a little at closing.
    m_feedback = std::make_unique<CFileFeedback>(EnvoyerLot);
  }
  // What the list, the filters and the panel read of the pollers' results.
  m_liste->SetEtatIP([this](const std::string& site) {
    int32_t statut = 0;
    EtatIPSite(site, statut);
    return statut;
  });
  CFiltreConcours& f = m_filtres->Filtre();
  f.m_etatIPSite = [this](const std::string& site) {
    int32_t statut = 0;
    return EtatIPSite(site, statut) ? statut : -1;
  };
  f.m_existeInfosSite = [this](const std::string& site) { return ExisteInfosSite(site); };
  f.m_aCommentaires = [](int32_t ident) { return g_setConcoursNotes.Contient(ident); };
  f.m_ipCourante = [this] { return m_histoIP.m_derniere; };
  f.m_histoIP = &m_histoIP.m_map;
  m_pDetail->m_aCommentaires = f.m_aCommentaires;
  m_pDetail->m_existeInfosSite = f.m_existeInfosSite;
  m_pDetail->m_envoyerFeedback = [this](int32_t source, int32_t ident) { EnvoyerFeedback(source, ident); };
  m_pDetail->m_surAffichage = [this](const CConcours& c) {
    int32_t statut = 0;
    EtatIPSite(c.m_site, statut);
    SetStatutIP(statut);
  };

  g_config.Log(13, "d\xE9" "marrage des pollers");
  for (GenrePoller g : {GenrePoller::DernierConcours, GenrePoller::Notes, GenrePoller::Blackboard,
                        GenrePoller::InfosSites, GenrePoller::Espions})
    m_pollers->Demarrer(g);
  if (g_config.m_afficheIP) m_pollers->Demarrer(GenrePoller::IP);
  if (g_config.m_synchroAtomk) m_pollers->Demarrer(GenrePoller::SynchroHorloge);
}

void CRivaxDlg::ArreterPollers() {
  // None starts after this, should the start-up still be waiting for the web service.
  m_pollersArretes = true;
  m_attenteService.Stop();
  if (m_pollers) m_pollers->ArreterTout();
  AttendreEnvois(std::chrono::seconds(3));
}

void CRivaxDlg::RedemarrerDernierConcours() {
  if (!m_pollers) return;
  m_pollers->SetDernierIdImport(g_pConcList ? g_pConcList->GetDernierIdImport() : 0);
  m_pollers->RedemarrerDernierConcours();
}

void CRivaxDlg::MajReglagesPollers() {
  if (!m_pollers) return;
  m_pollers->MajReglages(ReglagesDepuisConfig());
  m_pollers->RedemarrerIP(g_config.m_afficheIP);
}

void CRivaxDlg::TraiterMessagePoller(const CMessagePoller& m) {
  if (m.Perime())
    m.Repondre({});
  else
    RecevoirPoller(m);
}

bool CRivaxDlg::DiffererSiBoiteOuverte(const CMessagePoller& m) {
  if (!BoiteOuvertePourLInstant()) return false;
  m_messagesDifferes.push_back(m);
  if (!m_repriseMessages.IsRunning()) m_repriseMessages.StartOnce(250);
  return true;
}

void CRivaxDlg::RecevoirPoller(const CMessagePoller& m) {
  switch (m.genre) {
    case GenreMessage::NbNew:
      SetNbNew(m.nombre);
      break;
    case GenreMessage::NotesChargees:
      NotesRechargees();
      break;
    case GenreMessage::InfosSitesMaj: {
      if (m_bDemarre && !m_importEnCours && (m_liste->LargeurColonne(14) > 5 || m_filtres->Filtre().m_nFiltre == FILTRE_COMMENTAIRES)) {
        const int32_t ligne = m_liste->LigneSelectionnee();
        g_config.Log(20, "mise \xE0 jour liste pour IP");
        RemplirListe();
        if (ligne >= 0) m_liste->SelectionnerLigne(ligne);
      }
      break;
    }
    case GenreMessage::AdresseIP:
      SetTitre(m.texte);
      break;
    case GenreMessage::News: {
      if (DiffererSiBoiteOuverte(m)) break;
      CNoteTLNDlg note("Rivax : les news !", &g_config, 15, this);
      note.m_bMiseEnForme = m.coche ? 1 : 0;
      note.m_strTexte = HtmlVersTexte(m.texte);
      note.ShowModal();
      g_config.m_affRTF = note.m_bMiseEnForme != 0;
      g_config.m_idmsgRivax = m.nombre;
      m.Repondre({false, g_config.m_affRTF});
      break;
    }
    case GenreMessage::EspionActive:
    case GenreMessage::EspionInaccessible: {
      if (DiffererSiBoiteOuverte(m)) break;
      const std::string titre = GetTitre().substr(0, 11) + " - watcher";
      const bool active = m.genre == GenreMessage::EspionActive;
      char texte[4096];
      std::snprintf(texte, sizeof texte,
                    active ? "L'espion '%s' plac\xE9 sur la page suivante vient de s'activer :\n\n%s\n\n"
                             "Voulez-vous afficher la page ?"
                           : "L'espion '%s' plac\xE9 sur la page suivante ne parvient pas \xE0 y acc\xE9" "der :\n\n%s",
                    m.texte.c_str(), m.url.c_str());
      Raise();
      const int reponse = MessageRivax(texte, (active ? wxYES_NO : wxOK) | wxICON_EXCLAMATION, this, titre);
      const bool oui = active && reponse == wxYES;
      if (oui) {
        const int code = CHyperLink::OpenUrl(m.url);
        if (code <= 32) g_config.Log(13, "espion : ouverture de la page refus\xE9" "e (%d)", code);
        OuvrirQuickform();
      }
      m.Repondre({oui, false});
      break;
    }
    case GenreMessage::HeureInternet:
      // The clock belongs to the system: the difference is reported, never applied.
      g_config.Log(13, "heure internet (page %d) : d\xE9" "calage de %lld s, horloge non modifi\xE9" "e", m.nombre,
                   static_cast<long long>(m.decalage));
      break;
  }
}

bool CRivaxDlg::EtatIPSite(const std::string& site, int32_t& statut) const {
  statut = 0;
  return m_pollers && m_pollers->InfosSites().EtatIPSite(site, statut);
}

bool CRivaxDlg::ExisteInfosSite(const std::string& site) const {
  return m_pollers && m_pollers->InfosSites().ExisteInfosSite(site);
}

bool CRivaxDlg::InfosSiteConnues(const std::string& site, std::string& infos) const {
  infos.clear();
  return !m_pollers || m_pollers->InfosSites().InfosConnues(site, infos);
}

void CRivaxDlg::ChargerInfosSite(const std::string& site, std::function<void(const std::string&)> suite) {
  if (!m_pollers) return;
  const std::string cle = CInfosSites::Cle(site);
  auto& attente = m_chargementsInfos[cle];
  attente.push_back(std::move(suite));
  if (attente.size() > 1) return;  // that page is already on its way
  const CServiceTL service = CServiceTL::DepuisConfig(g_config);
  const int32_t uid = g_config.m_uid;
  // The worker shares the map, so it may end after the pollers.
  std::thread([service, uid, site, cle, carte = m_pollers->InfosSitesPartagees(), vivant = m_vivant, fenetre = this] {
    const std::string infos =
        carte->GetInfosSite(site, [&](int32_t idSite, std::string& texte) { return service.InfosSite(idSite, uid, texte); })
            .m_infos;
    if (wxTheApp) wxTheApp->CallAfter([vivant, fenetre, site, cle, infos] {
      if (!*vivant) return;
      if (infos.empty()) g_config.Log(13, "infos du site %s non charg\xE9" "es", site.c_str());
      const auto it = fenetre->m_chargementsInfos.find(cle);
      if (it == fenetre->m_chargementsInfos.end()) return;
      const auto suites = std::move(it->second);
      fenetre->m_chargementsInfos.erase(it);
      if (infos.empty()) return;
      for (const auto& s : suites) s(infos);
    });
  }).detach();
}

void CRivaxDlg::NotesRechargees() {
  // An import running refills the list itself when it ends.
  if (!m_importEnCours && m_filtres->Filtre().m_nFiltre == FILTRE_COMMENTAIRES) RemplirListe();
  m_pDetail->MajBoutonCommentaires();
}

void CRivaxDlg::OnImporterCommentaires() {
  if (m_chargementNotes) return;
  m_chargementNotes = true;
  AfficherFenetreAttente(this);
  SetTexteFenetreAttente("  Import des commentaires du site Tirelune ...");
  const CServiceTL service = CServiceTL::DepuisConfig(g_config);
  std::thread([service, vivant = m_vivant, fenetre = this] {
    const bool lu = CPollers::ChargerNotes(service);
    if (wxTheApp) wxTheApp->CallAfter([vivant, fenetre, lu] {
      FermerFenetreAttente();
      if (!*vivant) return;
      fenetre->m_chargementNotes = false;
      // Unread, the set keeps what it held.
      if (lu) fenetre->NotesRechargees();
    });
  }).detach();
}

void CRivaxDlg::OnImporterCommentaire() {
  AfficherFenetreAttente(this);
  SetTexteFenetreAttente("  Import des commentaires sur ce concours");
  CConcours c;
  if (ConcoursSelectionne(c)) g_setConcoursNotes.Ajouter(c.m_ident);
  FermerFenetreAttente();
  m_pDetail->MajBoutonCommentaires();
  OnCommentairesConcours();
}

bool CRivaxDlg::EnvoyerFeedback(int32_t source, int32_t ident) {
  if (!m_feedback || !g_pConcList) return true;
  return m_feedback->EnvoyerFeedback(source, ident, *g_pConcList, g_config.m_uid);
}

void CRivaxDlg::VerifierMiseAJour() {
  if (!g_config.m_alertVersions) return;
  // Asked on a worker; the dialog comes on this thread, unless the window has gone.
  const CServiceTL service = CServiceTL::DepuisConfig(g_config);
  std::thread([service, vivant = m_vivant, fenetre = this] {
    std::string version;
    if (!service.VersionExe(version)) return;
    if (wxTheApp) wxTheApp->CallAfter([vivant, fenetre, version] {
      if (!*vivant || !NouvelleVersion(version, AppTexts().m_titre2)) return;
      // Asked at start-up: over the window once it stands at its place, after the start-up's
      // other boxes.
      rivax::ApresPlacement(fenetre, [fenetre, version] {
        std::string texte = kTexteNouvelleVersion;
        texte.replace(texte.find("%s"), 2, version);
        const std::string page = g_config.m_extref[12];
        if (fenetre->Demandes().MessageDlg(texte, kLienNouvelleVersion, page, kBoutonMettreAJour, MSGDLG_INFO) ==
            FinMessageDlg::Action) {
          // The update is the user's: the page where the new version is offered opens.
          if (CHyperLink::OpenUrl(page) <= 32) g_config.Log(13, "mise \xE0 jour : page %s non ouverte", page.c_str());
        }
      });
    });
  }).detach();
}
