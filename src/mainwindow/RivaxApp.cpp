#include "mainwindow/RivaxApp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include <wx/image.h>
#include <wx/log.h>

#include "app/Config.h"
#include "app/DebugLog.h"
#include "contestwindow/FenetreConcours.h"
#include "database/ConcList.h"
#include "database/Sauvegarde.h"
#include "mainwindow/ImagesListe.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/OperationsDemarrage.h"
#include "mainwindow/RivaxDlg.h"
#include "mainwindow/RivaxIds.h"
#include "platform/Cp1252.h"
#include "platform/DataFolder.h"
#include "platform/FichiersPrives.h"
#include "platform/SingleInstance.h"
#include "ui/Accessibilite.h"
#include "ui/DialogueModal.h"
#include "ui/InterfaceFrancaise.h"
#include "ui/MessageBoxes.h"
#include "ui/WaitWindow.h"
#include "ui/WxText.h"

bool SignalerExceptionBoucle() {
  static bool enCours = false;
  g_config.Log(1, "exception dans la boucle : %s", TexteExceptionEnCours().c_str());
  if (enCours) return true;
  enCours = true;
  try {
    MessageRivax("Une erreur inattendue a interrompu l'op\xE9ration en cours.\n"
                 "Le programme continue ; pensez \xE0 sauvegarder votre base.",
                 wxOK | wxICON_EXCLAMATION);
  } catch (...) {
    // Nothing more can be told: the loop goes on all the same.
  }
  enCours = false;
  return true;
}

bool SauverBaseDeSecours() {
  CConcList* base = g_pConcList;
  if (base == nullptr || base->m_bChargee == 0 || base->m_repertoire.empty()) return false;
  try {
    const std::string nom = base->m_nomFichier + "_secours";
    const bool ecrit = base->Write(base->m_repertoire, nom, SVG_TOUT);
    g_config.Log(10, "base de secours %s : %s", nom.c_str(), ecrit ? "\xE9" "crite" : "\xE9" "chec");
    return ecrit;
  } catch (...) {
    return false;
  }
}

CRivaxApp::CRivaxApp()
    : m_titre(AppTexts().m_titre),
      m_titre2(AppTexts().m_titre2),
      m_dossier(AppTexts().m_dossier),
      m_cheminExe(AppTexts().m_cheminExe) {}

CRivaxApp::~CRivaxApp() = default;

bool CRivaxApp::Initialize(int& argc, wxChar** argv) {
  delete wxLog::SetActiveTarget(new wxLogStderr);
  if (!wxApp::Initialize(argc, argv)) return false;  // the log to the error output stays
  // The toolkit is there: its own log target from now on, made at the first message.
  delete wxLog::SetActiveTarget(nullptr);
  return true;
}

bool CRivaxApp::OnInit() {
  // French before the first window: stock buttons, date pickers and calendars read it then.
  // The toolkit's catalogue is read on a worker while the toolkit reads its theme.
  rivax::CommencerInterfaceFrancaise();
  // The list's images are drawn on a worker while the toolkit reads its theme and the window
  // is made (the locale is set: their text reads it).
  PreparerImagesListe();
  rivax::SuivreDialoguesModaux();
  rivax::SuivreAccessibilite();
  rivax::TerminerInterfaceFrancaise();
  // No wxApp::OnInit: the command line is ours (one optional data folder), not wx's.
  wxInitAllImageHandlers();
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i].utf8_str());
  otherCopyRunning_ = !InitInstance(std::string(argv[0].utf8_str()), args);
  return true;
}

bool CRivaxApp::InitInstance(const std::string& programPath, const std::vector<std::string>& args) {
  m_cheminExe = rivax::Utf8ToCp1252(programPath);
  const rivax::ProgramNames names = rivax::ComputeProgramNames(m_cheminExe, g_version);
  g_nomAppli = names.nomAppli;
  m_titre = names.titre;
  m_titre2 = m_titre;

  AfficherFenetreAttente(nullptr);
  SetTexteFenetreAttente("     Lancement de " + m_titre + " en cours ...");

  instance_ = std::make_unique<rivax::SingleInstance>(rivax::Utf8ToCp1252(m_titre));
  if (!instance_->TryAcquire()) {
    instance_->AskFirstToShow();
    FermerFenetreAttente();
    return false;
  }

  std::vector<std::string> cpArgs;
  for (const auto& a : args) cpArgs.push_back(rivax::Utf8ToCp1252(a));
  rivax::FolderEnvironment env = rivax::CurrentFolderEnvironment();
  env.cwd = rivax::Utf8ToCp1252(env.cwd);
  env.home = rivax::Utf8ToCp1252(env.home);
  env.xdgDataHome = rivax::Utf8ToCp1252(env.xdgDataHome);
  m_dossier = rivax::ResolveDataFolder(cpArgs, env);
  rivax::EnsureFolder(rivax::FsPath(m_dossier));

  InstallerFenetreConcours(g_config);  // the launch makes contest windows through it
  mainDlg_ = new CRivaxDlg(nullptr);
  FermerFenetreAttente();
  if (!mainDlg_->DemarrageReussi()) {
    // The run ends before its window (the main base's password was refused).
    exitCode_ = mainDlg_->CodeSortie();
    delete mainDlg_;
    mainDlg_ = nullptr;
    return true;
  }
  SetTopWindow(mainDlg_);

  // Requests arrive on the listener's thread; the window is touched on ours.
  instance_->Serve([this] {
    CallAfter([this] {
      if (mainDlg_) mainDlg_->MontrerAuPremierPlan();
    });
  });
  return true;
}

int CRivaxApp::OnRun() {
  // A run that ends before its list: the images' worker ends before the toolkit does.
  if (!mainDlg_) OublierImagesListe();
  if (otherCopyRunning_) return 0;
  if (!mainDlg_) {
    instance_.reset();
    return exitCode_;
  }
  // Never run modally: a modal main window would hold every other top-level window of
  // the program (contest windows, quickbar...).
  mainDlg_->SurFermeture([this] { FinDuRun(); });
  if (const char* signal = std::getenv("RIVAX_SIGNAL_IDLE"); signal && *signal)
    Bind(wxEVT_IDLE, &CRivaxApp::SignalerRepos, this);
  mainDlg_->Show();
  wxApp::OnRun();
  if (const char* signal = std::getenv("RIVAX_SIGNAL_IDLE"); signal && *signal) {
    std::printf("rivax: fin de la boucle\n");
    std::fflush(stdout);
  }
  // The start-up's copy of the base may still be under way on its worker (a run closed at
  // once): the run ends with it whole, and a failure of it that the loop could not tell is
  // told now, over no window of the closed run.
  rivax::AttendreCopiesEnFond();
  if (COperationsDemarrage::EchecCopieADire()) {
    for (wxWindow* w : wxTopLevelWindows) w->Hide();
    COperationsDemarrage::DireEchecCopie(nullptr);
  }
  // Files shown for a moment (the identity list) hold personal data: none outlives the run.
  rivax::SupprimerDossierTemporairePrive();
  return 0;
}

bool CRivaxApp::OnExceptionInMainLoop() { return SignalerExceptionBoucle(); }

void CRivaxApp::OnUnhandledException() {
  g_config.Log(1, "exception hors de la boucle : %s", TexteExceptionEnCours().c_str());
  SauverBaseDeSecours();
}

void CRivaxApp::FinDuRun() {
  CRivaxDlg* dlg = mainDlg_;
  mainDlg_ = nullptr;
  if (instance_) instance_->Stop();
  if (dlg) dlg->Destroy();
  // Ends the loop itself: a hidden window or a pending timer would otherwise keep it going.
  ExitMainLoop();
}

void CRivaxApp::SignalerRepos(wxIdleEvent& event) {
  event.Skip();
  if (!mainDlg_ || !mainDlg_->IsShownOnScreen()) return;
  int n = 0;
  bool enCours = false;  // a window shown but not yet on the screen: idle again until it is
  for (wxWindow* w : wxTopLevelWindows) {
    n += w->IsShownOnScreen() ? 1 : 0;
    enCours = enCours || (w->IsShown() && !w->IsShownOnScreen());
  }
  if (enCours) event.RequestMore();
  wxRect r;
  // The user acts once the start-up is over: its delayed tasks and its check of the base's
  // size (with its warning, when the base is that large) come on one timer tick after the
  // window shows.
  if (!ligneSignalee_ && !enCours && !mainDlg_->TimerArme(ID_TIMER_TAILLE) && !rivax::DialogueModalEnCours() &&
      mainDlg_->Liste() && mainDlg_->Liste()->GetItemCount() > 0 && mainDlg_->Liste()->GetItemRect(0, r)) {
    // In the main window's client area: the window manager may not have placed it yet.
    wxPoint p(r.x + std::min(r.width / 2, 60), r.y + r.height / 2);
    for (wxWindow* w = mainDlg_->Liste(); w && !w->IsTopLevel(); w = w->GetParent()) p += w->GetPosition();
    std::printf("rivax: ligne %d %d\n", p.x, p.y);
    // The counters' menu opens the statistics, the import button's menu the imports.
    for (const auto& [id, nom] : {std::pair{IDC_COMPTEURS, "compteurs"}, std::pair{IDC_IMPORTER, "importer"},
                                  std::pair{IDC_RECHERCHER, "rechercher"}}) {
      const wxWindow* fenetre = mainDlg_->FindWindow(id);
      if (!fenetre) continue;
      wxPoint c(fenetre->GetSize().x / 2, fenetre->GetSize().y / 2);
      for (const wxWindow* w = fenetre; w && !w->IsTopLevel(); w = w->GetParent()) c += w->GetPosition();
      std::printf("rivax: %s %d %d\n", nom, c.x, c.y);
    }
    std::fflush(stdout);
    ligneSignalee_ = true;
  }
  // The search edit, once it shows (the "Rechercher" button shows it).
  if (!rechercheSignalee_) {
    if (const wxWindow* texte = mainDlg_->FindWindow(IDC_TEXTE_RECHERCHE); texte && texte->IsShownOnScreen()) {
      wxPoint c(texte->GetSize().x / 2, texte->GetSize().y / 2);
      for (const wxWindow* w = texte; w && !w->IsTopLevel(); w = w->GetParent()) c += w->GetPosition();
      std::printf("rivax: recherche %d %d\n", c.x, c.y);
      std::fflush(stdout);
      rechercheSignalee_ = true;
    }
  }
  // One window may take another's place between two idle moments (the wait window that
  // closes as a message box opens): the windows themselves are compared, not their number.
  std::vector<const wxWindow*> montrees;
  for (const wxWindow* w : wxTopLevelWindows)
    if (w->IsShownOnScreen()) montrees.push_back(w);
  if (montrees == fenetresSignalees_) return;
  fenetresSignalees_ = std::move(montrees);
  std::printf("rivax: idle %d", n);
  for (const wxWindow* w : fenetresSignalees_) std::printf("\t%s", w->GetLabel().utf8_str().data());
  std::printf("\n");
  std::fflush(stdout);
}
