// Every window of the program, opened one after the other through the command a user
// gives, on the two commonest screens under a real window manager: each is on the screen
// and whole (no control with less room than it needs) and GTK has nothing to complain of.
//
// The test runs itself once per screen size, as a child process on a private X server
// with openbox; the child opens the windows and reports, the parent reads its error output.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "EcranPrive.h"
#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/RivaxIds.h"
#include "tools/GestionLotsDlg.h"
#include "options/PropSheetDlg.h"
#include "ui/MessageBoxes.h"
#include "ui/WaitWindow.h"
#include "support/Processus.h"

namespace {

constexpr const char* kVariableEnfant = "RIVAX_TOUTES_FENETRES_ECRAN";

// A window and the user's way to it. `surProprietaire`: it opens over the main window
// (the floating tools open where the user last left them instead).
// `dedans`: the button of the first window that opens the one to check (0: it is that one).
struct Ligne {
  const char* nom;
  std::function<void(CRivaxDlg&)> ouvrir;
  bool surProprietaire = true;
  int dedans = 0;
};

// A click on one of the main window's buttons, as the toolkit sends it.
void Bouton(CRivaxDlg& dlg, int id) {
  wxWindow* b = dlg.FindWindow(id);
  ASSERT_NE(b, nullptr) << id;
  wxCommandEvent clic(wxEVT_BUTTON, id);
  clic.SetEventObject(b);
  b->ProcessWindowEvent(clic);
}

void Commande(CRivaxDlg& dlg, int id) { EXPECT_TRUE(dlg.ExecuterCommande(id)) << id; }

const std::vector<Ligne>& Table() {
  static const std::vector<Ligne> table = {
      {"options", [](CRivaxDlg& d) { Bouton(d, IDC_OPTIONS); }},
      {"prize manager", [](CRivaxDlg& d) { Bouton(d, IDC_LOTS); }},
      {"new prize of the contest", [](CRivaxDlg& d) { Commande(d, IDM_NOUVEAU_LOT); }},
      {"quickbar", [](CRivaxDlg& d) { Bouton(d, IDC_QUICKBAR); }, false},
      {"contest statistics", [](CRivaxDlg& d) { Commande(d, IDM_STATS_CONCOURS); }},
      {"site synthesis", [](CRivaxDlg& d) { Commande(d, IDM_STATS_SITES); }},
      {"daily bulletin", [](CRivaxDlg& d) { Commande(d, IDM_BULLETIN_DU_JOUR); }},
      {"day reminders", [](CRivaxDlg& d) { Commande(d, IDM_PENSE_BETE); }},
      {"notepad", [](CRivaxDlg& d) { Commande(d, IDM_BLOC_NOTES); }, false},
      {"smileys", [](CRivaxDlg& d) { Commande(d, IDM_SMILEYS); }, false},
      {"chronometer", [](CRivaxDlg& d) { Commande(d, IDM_CHRONOMETRE); }, false},
      {"alarm", [](CRivaxDlg& d) { Commande(d, IDM_ACTIVER_ALARME); }},
      {"about box", [](CRivaxDlg& d) { Commande(d, IDM_A_PROPOS); }},
      {"advanced filters", [](CRivaxDlg& d) { Commande(d, IDM_RECHERCHE_AVANCEE); }},
      {"site defaults", [](CRivaxDlg& d) { Commande(d, IDM_CONFIGURER_SITE); }},
      {"site notes", [](CRivaxDlg& d) { Bouton(d, IDC_NOTES_SITE); }},
      {"screenshot", [](CRivaxDlg& d) { Commande(d, IDM_COPIE_ECRAN); }},
      {"personal filters", [](CRivaxDlg& d) { Commande(d, IDM_FILTRES_PERSO); }},
      // Where it opens is left to the placement tests.
      {"contest information", [](CRivaxDlg& d) { Bouton(d, IDC_INFOS_SITE); }, false},
      {"base export by FTP", [](CRivaxDlg& d) { Commande(d, IDM_FTP_EXPORTER_BASE); }},
      {"prize summary", [](CRivaxDlg& d) { Bouton(d, IDC_LOTS); }, false, IDC_LOTS_RESUME},
      {"prize summary by site", [](CRivaxDlg& d) { Bouton(d, IDC_LOTS); }, false, IDC_LOTS_RESUME_SITES},
      {"prize charts", [](CRivaxDlg& d) { Bouton(d, IDC_LOTS); }, false, IDC_LOTS_GRAPHES},
      {"periodic contest",
       [](CRivaxDlg& d) {
         Commande(d, IDM_NOUVEAU_PERIODIQUE);
         guitest::Pump();
         Bouton(d, IDC_PARAM_PERIODIQUE);
       }},
  };
  return table;
}

// Multi-line edits shown below `w` that cannot show two lines of their text whole.
void EditsEcrases(wxWindow* w, std::string& rapport) {
  for (wxWindow* enfant : w->GetChildren()) {
    if (enfant->IsTopLevel() || !enfant->IsShown()) continue;
    if (auto* t = dynamic_cast<wxTextCtrl*>(enfant); t && t->IsMultiLine()) {
      const int ligne = t->GetTextExtent("Ag").y;
      if (t->GetClientSize().y < 2 * ligne + 8)
        rapport += "multi-line edit " + std::to_string(t->GetId()) + " " + std::to_string(t->GetClientSize().y) +
                   " high for lines of " + std::to_string(ligne) + "; ";
      continue;
    }
    EditsEcrases(enfant, rapport);
  }
}

// What is wrong with a shown window: off the screen, larger than it, not over its owner, or
// a control short of room (on every page of a sheet, each page shown in turn).
std::string Defauts(wxWindow* w, wxWindow* proprietaire) {
  std::string defauts;
  const wxRect ecran = wxDisplay(0u).GetGeometry();
  const wxRect r = w->GetRect();
  if (r.width > ecran.width || r.height > ecran.height)
    defauts += "larger than the screen: " + std::to_string(r.width) + "x" + std::to_string(r.height) + "; ";
  else if (!ecran.Contains(r))
    defauts += "off the screen at " + std::to_string(r.x) + "," + std::to_string(r.y) + "; ";
  if (proprietaire && !proprietaire->GetRect().Contains(wxPoint(r.x + r.width / 2, r.y + r.height / 2)))
    defauts += "not over its owner: " + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
               std::to_string(r.width) + "x" + std::to_string(r.height) + "; ";
  if (auto* feuille = dynamic_cast<CPropSheetDlg*>(w)) {
    const wxSize taille = feuille->GetSize();
    for (int i = 0; i < feuille->GetPageCount(); ++i) {
      feuille->SetActivePage(i);
      guitest::Pump();
      std::string page = guitest::ControlesEcrases(feuille);
      EditsEcrases(feuille, page);
      if (!page.empty()) defauts += "page " + std::to_string(i) + ": " + page;
    }
    if (feuille->GetSize() != taille) defauts += "the sheet changed size while its pages were walked; ";
    return defauts;
  }
  defauts += guitest::ControlesEcrases(w);
  EditsEcrases(w, defauts);
  return defauts;
}

// Closes a window the way its own cancel does.
void Fermer(wxWindow* w) {
  if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal()) {
    d->EndModal(wxID_CANCEL);
    return;
  }
  w->Close(true);
  if (!w->IsBeingDeleted()) w->Destroy();
}

}  // namespace

// The child: one screen, every window of the table.
TEST(ToutesFenetres, UnEcran) {
  const char* ecran = std::getenv(kVariableEnfant);
  if (!ecran) GTEST_SKIP() << "run by EveryWindowIsWholeOnTheCommonScreens on a screen of its own";
  guitest::CaptureErreurs erreurs;
  mwtest::Session s;
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_nepaslancerIE = true;
  reglages.m_checkCookies = reglages.m_checkCookiesFlash = false;
  mwtest::EcrireReglages(s.data.Path(), reglages);
  mwtest::EcrireBase(s.data.Path(), 12);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->Liste()->GetItemCount() > 0; }));
  dlg->Liste()->SelectionnerLigne(0);
  guitest::Pump();
  // Settled once its size holds over a few turns of the loop.
  auto stable = [](wxWindow* w) {
    wxSize avant = w->GetSize();
    int tours = 0;
    return guitest::WaitFor([&] {
      if (w->GetSize() != avant) {
        avant = w->GetSize();
        tours = 0;
      }
      return ++tours > 5;
    }, 5000);
  };
  stable(dlg);
  EXPECT_EQ(Defauts(dlg, nullptr), "") << "main window";
  guitest::SaveScreenshot(std::string("every-window-") + ecran + "-main");
  size_t lu = erreurs.Lu().size();
  auto nouvelles = [&] {
    const std::string tout = erreurs.Lu();
    const std::string neuves = tout.substr(std::min(lu, tout.size()));
    lu = tout.size();
    return guitest::PlaintesGtk(neuves);
  };
  EXPECT_EQ(nouvelles(), "") << "main window";

  const auto debut = std::chrono::steady_clock::now();
  for (const Ligne& ligne : Table()) {
    SCOPED_TRACE(ligne.nom);
    std::printf("every-window %s: %s at %lld ms\n", ecran, ligne.nom,
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now() - debut)
                                            .count()));
    std::fflush(stdout);
    // A message box where a window was expected is answered at once (and reported) instead
    // of holding the run.
    msgtest::Oublier();
    for (int i = 0; i < 4; ++i) msgtest::ProchaineReponse(msgtest::Reponse::Annuler);
    const std::set<wxWindow*> avant(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    std::set<wxWindow*> passes = avant;  // the windows not to check
    std::set<wxWindow*> fermees;         // the windows already asked to close
    bool vu = false;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    std::string defauts;
    wxWindow* candidat = nullptr;
    wxSize taille;
    int tours = 0;
    // Looks from a timer: a modal window runs its own loop inside the command.
    wxTimer minuterie;
    minuterie.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      // Checked, or nothing to check in time: what the row opened closes, the innermost
      // first, so that every window's own loop ends.
      if (vu || std::chrono::steady_clock::now() > limite) {
        // A window already closed may stay listed until the toolkit deletes it (a hidden
        // one too): the next one down is closed meanwhile. The wait window is the
        // program's to close.
        for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it)
          if (!avant.count(*it) && !fermees.count(*it) && !(*it)->IsBeingDeleted() && (*it)->IsShown() &&
              *it != GetFenetreAttente()) {
            fermees.insert(*it);
            Fermer(*it);
            return;
          }
        return;
      }
      for (wxWindow* w : wxTopLevelWindows) {
        // The wait window shows while a command prepares its window (longer on a busy
        // machine): it is not the row's window.
        if (passes.count(w) || !w->IsShownOnScreen() || w->IsBeingDeleted() || w == GetFenetreAttente()) continue;
        if (w != candidat || w->GetSize() != taille) {
          candidat = w;
          taille = w->GetSize();
          tours = 0;
          return;
        }
        if (++tours < 3) return;
        if (ligne.dedans && passes.size() == avant.size()) {
          // The window to check opens from this one, its button clicked as the toolkit sends it.
          passes.insert(w);
          candidat = nullptr;
          wxTheApp->CallAfter([w, id = ligne.dedans] {
            wxWindow* b = w->FindWindow(id);
            if (!b) return;
            wxCommandEvent clic(wxEVT_BUTTON, id);
            clic.SetEventObject(b);
            b->ProcessWindowEvent(clic);
          });
          return;
        }
        // For a person to look at them (never in a run): the whole screen, window manager's
        // frames included, once the window's own loop has had time to draw it.
        if (const char* dossier = std::getenv("RIVAX_TOUTES_FENETRES_CAPTURES")) {
          if (tours < 10) return;
          const std::string commande = std::string("xwd -root -silent > '") + dossier + "/" + ecran + "-" +
                                       ligne.nom + ".xwd'";
          if (std::system(commande.c_str()) != 0) ADD_FAILURE() << commande;
        }
        vu = true;
        defauts = Defauts(w, ligne.surProprietaire ? dlg : nullptr);
        return;
      }
    });
    minuterie.Start(60);
    ligne.ouvrir(*dlg);
    EXPECT_TRUE(vu || guitest::WaitFor([&] { return vu; }, 8000)) << "no window showed";
    // Until the row's windows have gone.
    EXPECT_TRUE(guitest::WaitFor([&] {
      for (wxWindow* w : wxTopLevelWindows)
        if (!avant.count(w) && !w->IsBeingDeleted()) return false;
      return true;
    }, 8000));
    minuterie.Stop();
    guitest::Pump();
    // Whatever the command left open goes.
    for (wxWindow* w : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end()))
      if (!avant.count(w) && !w->IsBeingDeleted()) Fermer(w);
    guitest::Pump();
    EXPECT_EQ(defauts, "");
    EXPECT_EQ(nouvelles(), "");
    EXPECT_TRUE(msgtest::MessagesVus().empty()) << "a message box showed: " << msgtest::MessagesVus().front();
    msgtest::Oublier();
  }
}

TEST(ToutesFenetres, EveryWindowIsWholeOnTheCommonScreens) {
  if (std::getenv(kVariableEnfant)) GTEST_SKIP() << "the child's own run";
  for (const auto& [largeur, hauteur] : {std::pair{1366, 768}, std::pair{1920, 1080}}) {
    const std::string taille = std::to_string(largeur) + "x" + std::to_string(hauteur);
    SCOPED_TRACE(taille);
    ecranprive::EcranPrive ecran(largeur, hauteur, true);
    ASSERT_FALSE(ecran.Display().empty()) << "Xvfb did not start";
    ASSERT_TRUE(ecran.GestionnairePret()) << "openbox is needed (scripts/install-deps installs it)";
    const std::vector<std::string> env = testsupport::EnvironmentWith(
        {"DISPLAY", kVariableEnfant}, {"DISPLAY=" + ecran.Display(), std::string(kVariableEnfant) + "=" + taille});
    int erreurs = -1;
    pid_t pid = testsupport::SpawnWithStderrPipe("/proc/self/exe", {"--gtest_filter=ToutesFenetres.UnEcran"}, &env,
                                                 &erreurs);
    ASSERT_NE(pid, -1);
    std::string sortie;
    // Read to the end: the child's output closes when it ends.
    fcntl(erreurs, F_SETFL, 0);
    pollfd p{erreurs, POLLIN, 0};
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(150);
    while (std::chrono::steady_clock::now() < limite && poll(&p, 1, 1000) >= 0) {
      if (!(p.revents & (POLLIN | POLLHUP))) continue;
      char buf[4096];
      const ssize_t n = read(erreurs, buf, sizeof buf);
      if (n <= 0) break;
      sortie.append(buf, static_cast<size_t>(n));
    }
    close(erreurs);
    int etat = 0;
    if (waitpid(pid, &etat, WNOHANG) != pid) {
      kill(pid, SIGKILL);
      waitpid(pid, &etat, 0);
    }
    EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0)
        << "the windows' checks failed (their report is above)"
        << (WIFSIGNALED(etat) ? "; the child was stopped, its error output's end:\n" +
                                    sortie.substr(sortie.size() > 4000 ? sortie.size() - 4000 : 0)
                              : std::string());
    EXPECT_EQ(guitest::PlaintesGtk(sortie), "");
  }
}
