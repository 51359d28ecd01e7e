// The main window's start-up tasks, timers, alarms and base size check.
#include <ctime>
#include <thread>

#include <wx/app.h>

#include <wx/notebook.h>
#include <wx/utils.h>

#include "app/Config.h"
#include "database/ConcList.h"
#include "database/ReinitJournaliers.h"
#include "database/VerifAlertes.h"
#include "mainwindow/ControleTaille.h"
#include "mainwindow/DemandesFenetre.h"
#include "mainwindow/HorlogeAlarmes.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/RivaxDlg.h"
#include "platform/Son.h"
#include "tools/Alarmes.h"
#include "ui/DialogueModal.h"
#include "ui/MessageBoxes.h"
#include "ui/MessageDlg.h"
#include "ui/PlacementFenetre.h"

namespace {

// The alarm's three beeps, made by the program and played by the system's sound player on
// a worker; the display's bell when no player can sound. `vivant` is read on this thread.
void SonnerAlarme(std::shared_ptr<bool> vivant) {
  auto bip = [] {
    for (int i = 0; i < 3; ++i) wxBell();
  };
  rivax::SystemeSon systeme = rivax::SystemeSon::Local();
  if (rivax::ChoisirLecteur(systeme).empty()) {
    bip();
    return;
  }
  rivax::IProcessLauncher& lanceur = rivax::ProcessLauncher();
  std::thread([systeme = std::move(systeme), &lanceur, vivant = std::move(vivant), bip] {
    if (rivax::JouerTonalites(rivax::BipsAlarme(), lanceur, systeme)) return;
    if (wxTheApp) wxTheApp->CallAfter([vivant, bip] {
      if (*vivant) bip();
    });
  }).detach();
}

}  // namespace

void CRivaxDlg::AFaireApresTimer() {
  g_config.Log(13, "d\xE9" "but cr\xE9" "ation threads apr\xE8s timer");
  g_config.m_firsttime = false;
  const int64_t maintenant = static_cast<int64_t>(std::time(nullptr));
  CVerifAlertes(*g_pConcList, g_config, *m_demandes).VerifAlertes(maintenant);
  CReinitJournaliers(*g_pConcList, g_config, *m_demandes).ReinitJournaliers(maintenant);
  for (int id : {IDC_ONGLETS_VUES, IDC_RECHERCHER, IDC_FILTRE, IDC_CHANGER_BASE}) {
    if (wxWindow* w = FindWindow(id)) w->Enable();
  }
  m_bDemarre = true;
  m_liste->SetDemarre(true);
  // What takes the web service's start-up answers (the links, the account's id), asked as
  // the start-up began: at once when they are in, otherwise once they are, within their
  // bound, while the window shows its list.
  if (ReponsesDemarragePretes()) {
    DemarrerServices();
  } else {
    m_attenteService.Start(kRegardReponsesMs);
  }
  g_config.Log(13, "fin cr\xE9" "ation threads apr\xE8s timer");
}

void CRivaxDlg::DemarrerServices() {
  if (m_servicesDemarres) return;
  m_servicesDemarres = true;
  RecevoirReponsesDemarrage();
  // A window closing meanwhile starts nothing.
  if (m_pollersArretes) return;
  DemarrerPollers();
  VerifierMiseAJour();
  if (wxWindow* w = FindWindow(IDC_IMPORTER)) w->Enable();
}

void CRivaxDlg::SetTimer(int32_t id, int64_t delaiMs) {
  m_minuteries.Armer(id, delaiMs);
  // The driver looks again from the event loop; a timer set from a handler never runs
  // inside the call that set it.
  m_pilote.StartOnce(1);
}

void CRivaxDlg::KillTimer(int32_t id) { m_minuteries.Arreter(id); }

void CRivaxDlg::Piloter() {
  // Should a handler run a nested loop (a message box), the timers keep being served.
  m_pilote.StartOnce(static_cast<int>(rivax::CMinuteries::kReessaiSiOccupeMs));
  const int64_t delai = m_minuteries.Traiter();
  if (delai < 0) {
    m_pilote.Stop();
  } else {
    m_pilote.StartOnce(static_cast<int>(std::clamp<int64_t>(delai, 1, 24LL * 3600 * 1000)));
  }
}

bool CRivaxDlg::BoiteOuvertePourLInstant() {
  return rivax::DialogueModalEnCours() || (IsShown() && !rivax::PlacementEtabli(this)) ||
         rivax::SuitesEnAttente(this);
}

void CRivaxDlg::OnTimer(int32_t id) {
  // The start-up's boxes wait while another one is open or about to open once the window
  // stands at its place, or while the window is not yet at its place (they would open over
  // the place it had before): the timer comes back.
  const bool boiteOuverte = BoiteOuvertePourLInstant();
  if (m_idTimerDemarrage != 0 && id == m_idTimerDemarrage && !boiteOuverte) {
    g_config.Log(13, "OnTimer (AFaireApresTimer)");
    KillTimer(id);
    m_idTimerDemarrage = 0;
    AFaireApresTimer();
    RemplirListe();
  }
  if (m_idTimerSvg != 0 && id == m_idTimerSvg) {
    g_config.Log(13, "OnTimer (OnSvg)");
    OnBoutonSvg();
  }
  if (m_idTimerTaille != 0 && id == m_idTimerTaille && !boiteOuverte) {
    KillTimer(id);
    m_idTimerTaille = 0;
    g_config.Log(13, "OnTimer (CheckSize)");
    VerifierTailleBase();
  }
  if (id >= ID_PREMIERE_ALARME && id <= m_idAlarmeSuivante) {
    KillTimer(id);
    DeclencherAlarme(id);
  }
}

void CRivaxDlg::ArmerAlarmes() {
  m_idAlarmeSuivante = ID_PREMIERE_ALARME - 1;
  const int64_t maintenant = static_cast<int64_t>(std::time(nullptr));
  int32_t plusGrand = ID_PREMIERE_ALARME - 1;
  for (const auto& [numero, alarme] : g_config.m_alarmes) {
    if (alarme.m_heure == 0 || numero < ID_PREMIERE_ALARME) continue;
    SetTimer(numero, rivax::DelaiAlarmeMs(alarme.m_heure, maintenant, false));
    plusGrand = std::max(plusGrand, numero);
  }
  m_idAlarmeSuivante = plusGrand + 1;
}

void CRivaxDlg::DeclencherAlarme(int32_t id) {
  const auto it = g_config.m_alarmes.find(id);
  if (it == g_config.m_alarmes.end() || it->second.m_heure == 0) return;
  const CAlarme alarme = it->second;
  const int64_t maintenant = static_cast<int64_t>(std::time(nullptr));
  if (alarme.m_journaliere) {
    // Same wall-clock time tomorrow, whatever summer time does meanwhile.
    SetTimer(id, rivax::DelaiAlarmeMs(alarme.m_heure, maintenant, true));
  } else {
    it->second.m_heure = 0;  // rung once: not saved, and the alarm tool drops it
  }
  std::tm tm{};
  const std::time_t t = static_cast<std::time_t>(maintenant);
  localtime_r(&t, &tm);
  char heure[8];
  std::strftime(heure, sizeof heure, "%H:%M", &tm);
  SonnerAlarme(m_vivant);
  RequestUserAttention(wxUSER_ATTENTION_INFO);
  MessageRivax(TexteAlarmeAffiche(alarme.m_texte), wxOK | wxICON_EXCLAMATION, this, GetTitre() + " - alarme " + heure);
}

void CRivaxDlg::VerifierTailleBase() {
  // The base's own file name: the file system tells "Rivax.DB" from "RIVAX.DB".
  const int64_t taille = rivax::TailleFichierBase(g_config.m_repSvg, g_concList.m_nomFichier);
  if (!rivax::BaseTropVolumineuse(taille)) return;
  g_config.Log(13, "warning: taille base = %lld", static_cast<long long>(taille));
  if (m_demandes->MessageDlg(rivax::MessageBaseVolumineuse(taille), {}, {}, "Archiver les anciens concours",
                             MSGDLG_ATTENTION) == FinMessageDlg::Action) {
    m_nOngletOptions = 12;
    OnOptions();
  }
}

