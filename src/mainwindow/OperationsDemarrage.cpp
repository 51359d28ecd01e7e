#include "mainwindow/OperationsDemarrage.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <thread>

#include "app/AppTexts.h"
#include "app/Config.h"
#include "contestwindow/Anticookies.h"
#include "database/ConcList.h"
#include "database/DemandesUtilisateur.h"
#include "database/FusionArchive.h"
#include "database/Sauvegarde.h"
#include "database/SauvegardeBase.h"
#include "net/ServiceTL.h"
#include "platform/DataFolder.h"
#include "platform/FileIO.h"
#include "ui/DemandesDialogues.h"
#include "ui/MessageDlg.h"
#include "ui/MessageBoxes.h"
#include "ui/Utilitaires.h"

const char* const COperationsDemarrage::kAdresseSupport = CSauvegardeBase::kAdresseSupport;

COperationsDemarrage::COperationsDemarrage(CDemandesUtilisateur& demandes) : m_demandes(demandes) {}

COperationsDemarrage::~COperationsDemarrage() { Terminer(0); }

std::string COperationsDemarrage::LireReglages(const std::string& dossierDonnees) {
  // A settings file there that cannot be read (no right to, a folder, a FIFO) is not searched
  // around: the mirror or the defaults would be taken for the user's settings and written
  // over it at the end of the run.
  const std::string chemin = rivax::JoinPath(dossierDonnees, "Rivax.ini");
  rivax::OpenFailure echec;
  rivax::OpenRegularFile(rivax::FsPath(chemin), &echec);
  m_reglagesIllisibles = echec.Unreadable() ? rivax::DescribeOpenFailure(echec) : std::string();
  if (!m_reglagesIllisibles.empty()) return chemin;
  return g_config.ChercherEtLireIni(dossierDonnees);
}

void COperationsDemarrage::InitLog(const std::string& dossierDonnees) { g_config.InitLog(dossierDonnees); }

// The first call decides the folder for the whole run; the cookie checks ask it later.
void COperationsDemarrage::FixerDossierFlash() { GetDossierFlash(g_config.m_folderFlash); }

rivax::ParametresDemarrage COperationsDemarrage::Parametres() {
  rivax::ParametresDemarrage p;
  p.repSvg = g_config.m_repSvg;
  p.nbsvg = g_config.m_nbsvg;
  p.svgincompress = g_config.m_svgincompress;
  p.mergeDB = g_config.m_mergeDB;
  p.firsttime = g_config.m_firsttime;
  p.alertExeName = g_config.m_alertExeName;
  p.cleanStartup = g_config.m_cleanStartup;
  p.reglagesEndommages = g_config.m_iniEndommage;
  p.copieReglagesGardee = g_config.m_iniCopieGardee;
  p.reglagesIllisibles = m_reglagesIllisibles;
  p.nomAppli = g_nomAppli;
  p.adresseSupport = kAdresseSupport;
  return p;
}

void COperationsDemarrage::LireLiensExternes() {
  // The service is built here, on the thread that owns the options.
  CServiceTL service = CServiceTL::DepuisConfig(g_config, &m_arret);
  m_futurLiens = std::async(std::launch::async, [this, service] {
    Liens liens{};
    if (!service.ExtRef(liens)) return false;
    m_liens = liens;
    return true;
  });
}

void COperationsDemarrage::ConnecterCompte() {
  CServiceTL service = CServiceTL::DepuisConfig(g_config, &m_arret);
  const std::string pseudo = g_config.m_loginTL, motDePasse = g_config.m_pwdTL;
  m_futurUid = std::async(std::launch::async, [service, pseudo, motDePasse]() -> int32_t {
    CReponseLoginTLN reponse;
    if (!service.Login(pseudo, motDePasse, reponse) || !reponse.idTrouve) return -1;
    return reponse.id;
  });
}

std::string COperationsDemarrage::LienAide() {
  if (m_futurLiens.valid()) {
    if (m_futurLiens.wait_for(std::chrono::milliseconds(kAttenteMaxMs)) != std::future_status::ready) m_arret = true;
    m_liensLus = m_futurLiens.get();
    if (m_liensLus) {
      for (size_t i = 0; i < m_liens.size() && i < g_config.m_extref.size(); ++i) g_config.m_extref[i] = m_liens[i];
    }
  }
  return g_config.m_extref[11];
}

bool COperationsDemarrage::Repondu() const {
  auto fini = [](const auto& futur) {
    return !futur.valid() || futur.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
  };
  return fini(m_futurLiens) && fini(m_futurUid);
}

void COperationsDemarrage::Terminer(int delaiMs) {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(delaiMs);
  auto attendre = [&](auto& futur) {
    if (futur.valid() && futur.wait_until(limite) != std::future_status::ready) m_arret = true;
  };
  attendre(m_futurLiens);
  attendre(m_futurUid);
  LienAide();
  if (m_futurUid.valid()) {
    const int32_t uid = m_futurUid.get();
    if (uid >= 0) g_config.m_uid = uid;
  }
}

void COperationsDemarrage::NettoyerTemporaires() {
  CAnticookies(nullptr).FichiersTemporaires(false);
}

::LectureBase COperationsDemarrage::LireBase(CConcList& base, const std::string& dossier, const std::string& nom,
                                             bool demanderPassword, std::string* pourquoi) {
  rivax::OpenFailure echec;
  const ::LectureBase lue = ::LireBase(base, dossier, nom, demanderPassword, &echec);
  if (pourquoi) *pourquoi = rivax::DescribeOpenFailure(echec);
  return lue;
}

void COperationsDemarrage::FusionDemarrage(CConcList& base, const std::string& dossier) {
  CFusionArchive::FusionDemarrage(base, dossier);
}

namespace {

// The start-up copy's failure, once its worker knows it: 1 to be told, 2 told. Told once, by
// the first that can: the main loop (a call queued from the worker) or the end of the run.
std::atomic<int> g_echecCopie{0};
std::string g_dossierCopie;  // set before the worker starts, then only read

// For the tests, from the environment: the worker first waits (a minute at most) for the file
// RIVAX_TEST_COPIE_ATTENTE names to exist, or throws when RIVAX_TEST_COPIE_EXCEPTION is set.
std::function<void()> PanneCopieDeTest() {
  std::string attente;
  if (const char* e = std::getenv("RIVAX_TEST_COPIE_ATTENTE"); e && *e) attente = e;
  const char* exception = std::getenv("RIVAX_TEST_COPIE_EXCEPTION");
  const bool lancer = exception && *exception;
  if (attente.empty() && !lancer) return {};
  return [attente, lancer] {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!attente.empty() && ::access(attente.c_str(), F_OK) != 0 && std::chrono::steady_clock::now() < limite)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (lancer) throw std::runtime_error("panne de test de la copie");
  };
}

}  // namespace

bool COperationsDemarrage::Sauvegarder(CConcList& base, int32_t seuilKo) {
  // The copy of a large base took the window a tenth of a second and more (its bytes, then
  // waiting for the disk): it is made on a worker while the window is made, and every save
  // or restore waits for it (SauvegarderCopiesEnFond). A failure found there is told on the
  // GUI thread, or at the end of the run when the loop has ended by then (DireEchecCopie).
  g_dossierCopie = base.m_repertoire;
  g_echecCopie = 0;
  return rivax::SauvegarderCopiesEnFond(
      base.m_repertoire, base.m_nomFichier, base.m_nbSvg, seuilKo,
      [](bool ok) {
        if (ok) return;
        g_echecCopie = 1;
        if (wxTheApp) wxTheApp->CallAfter([] { DireEchecCopie(wxTheApp->GetTopWindow()); });
      },
      PanneCopieDeTest());
}

bool COperationsDemarrage::EchecCopieADire() { return g_echecCopie == 1; }

bool COperationsDemarrage::DireEchecCopie(wxWindow* parent) {
  int attendu = 1;
  if (!g_echecCopie.compare_exchange_strong(attendu, 2)) return false;
  if (parent && (parent->IsBeingDeleted() || !parent->IsShown())) parent = nullptr;
  CDemandesDialogues(parent, g_config)
      .MessageDlg(rivax::CDemarrage::ErreurCopieDemarrage(g_dossierCopie), {}, {}, {}, MSGDLG_ATTENTION);
  return true;
}

void COperationsDemarrage::Avertir(const std::string& texte) { MessageRivax(texte, wxOK | wxICON_EXCLAMATION); }

bool COperationsDemarrage::MessageDlg(const std::string& texte, const std::string& lienTexte,
                                      const std::string& lienUrl, const std::string& action, int nKind) {
  return m_demandes.MessageDlg(texte, lienTexte, lienUrl, action, nKind) == FinMessageDlg::Action;
}

void COperationsDemarrage::RestaurerSvg() { CSauvegardeBase(g_config, m_demandes).RestaurerSvg(*g_pConcList); }
