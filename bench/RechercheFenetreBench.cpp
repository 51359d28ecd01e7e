// What a user waits for in the main window when searching: from Enter in the search edit to
// the end of the contest list's next paint, on a base of 100,000 contests. The real window
// runs in this process, on its own X server (Xvfb), with its own runtime, settings and data
// folders. Cases: the first search of a run, made as soon as the list shows (the search
// texts may not be prepared yet) and once the loop has gone idle (prepared in idle time);
// searches again with a term matching a few rows and one matching a third of the base.
//
// Enter comes two ways. The plain runs call the "hop" button's handler, which the edit's
// Enter runs. The "AuClavier" runs put the caret in the edit with a click and send the
// Return key through the X server (XTest, what xdotool uses), timed from the key sent: the
// figure then holds the key's whole path through the toolkit, where a default button's
// activation or a box would show.
//
// The X server is the benchmark's own, new for the run, where a user's has been drawing
// the desktop long before the first search: before the window opens it draws three
// screen-size images once, so that the first search does not count the server's first use
// of its own memory (about 17 ms of it). RIVAX_BENCH_X_NEUF=1 leaves the server new.
//
// Boxes never wait for an answer here: every box the window would show (the base's size
// warning comes 1.5 s after start) is answered "OK" at once and counted in "boites".
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/AppTexts.h"
#include "app/Config.h"
#include "gen/GenerateurBase.h"
#include "support/EnvironnementFenetre.h"
#include "mainwindow/ControleurFiltre.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/RivaxDlg.h"
#include "mainwindow/RivaxIds.h"
#include "ui/MessageBoxes.h"
#include "ui/WxText.h"

namespace {

using benchsupport::Attendre;
using benchsupport::Pomper;

using Horloge = std::chrono::steady_clock;

// RIVAX_BENCH_NB gives another size for a quick run.
const int kNbConcours = std::getenv("RIVAX_BENCH_NB") ? std::atoi(std::getenv("RIVAX_BENCH_NB")) : 100000;
// "robot" and "tirage" meet in a few hundred contests; every address holds "jeux" and a
// third of the principles "réponse".
const char* const kRechercheEtroite = "robot&&tirage";
const char* const kRechercheLarge = "jeux&&r\xE9ponse";

std::string g_donnees;
Display* g_x = nullptr;  // the benchmark's own connection to its X server, for XTest

double Secondes(Horloge::time_point depuis) {
  return std::chrono::duration<double>(Horloge::now() - depuis).count();
}

struct Fenetre {
  CRivaxDlg* dlg = nullptr;
  CListeConcours* liste = nullptr;
  wxTextCtrl* texte = nullptr;
  wxButton* hop = nullptr;
  int peintures = 0;  // paints of the list's rows
  std::string erreur;

  // Makes and shows the window, and waits for its list filled and drawn (the view's
  // filter may show no row of the generated base, whose contests have ended). With `repos`,
  // the loop's idle handlers run while waiting.
  bool Ouvrir(bool repos) {
    msgtest::Oublier();
    for (int i = 0; i < 50; ++i) msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    AppTexts().m_dossier = g_donnees;
    dlg = new CRivaxDlg(nullptr);
    if (!dlg->DemarrageReussi()) return Echec("the main window's start-up failed");
    dlg->Show();
    liste = dlg->Liste();
    texte = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(IDC_TEXTE_RECHERCHE));
    hop = dynamic_cast<wxButton*>(dlg->FindWindow(IDC_HOP));
    if (!liste || !texte || !hop) return Echec("the main window lacks its list or search controls");
    // The rows are drawn by the list's tallest child (the other one is the header).
    wxWindow* lignes = nullptr;
    for (wxWindow* w : liste->GetChildren())
      if (!lignes || w->GetSize().y > lignes->GetSize().y) lignes = w;
    if (!lignes) return Echec("the list has no window drawing its rows");
    lignes->Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
      ++peintures;
      e.Skip();
    });
    if (!Attendre([&] { return dlg->IsShownOnScreen() && dlg->m_bDemarre && peintures > 0; }, repos, 120000)) {
      char buf[200];
      std::snprintf(buf, sizeof buf, "the main window drew no list in time (shown %d, started %d, paints %d)",
                    dlg->IsShownOnScreen(), dlg->m_bDemarre, peintures);
      erreur = buf;
      return false;
    }
    return true;
  }
  bool Echec(const char* texteErreur) {
    erreur = texteErreur;
    return false;
  }
  void Fermer() {
    if (dlg) dlg->Destroy();
    dlg = nullptr;
    Pomper(false);
    msgtest::Oublier();
  }
  // The search entry chosen and its text typed, as a user does before Enter.
  void Saisir(const char* recherche) {
    if (!texte->IsShown()) dlg->Filtres()->OnRechercher();
    texte->ChangeValue(ToWx(recherche));
  }
  // Enter, then the wait for the list drawn; seconds, negative when it never drew. With
  // `clavier`, the Return key through the X server into the edit (the caret put there first).
  double Entree(bool clavier = false) {
    if (clavier && !Viser()) return -1;
    const int avant = peintures;
    const auto debut = Horloge::now();
    if (clavier) {
      const KeyCode retour = XKeysymToKeycode(g_x, XK_Return);
      XTestFakeKeyEvent(g_x, retour, True, CurrentTime);
      XTestFakeKeyEvent(g_x, retour, False, CurrentTime);
      XFlush(g_x);
    } else {
      wxCommandEvent clic(wxEVT_BUTTON, hop->GetId());
      clic.SetEventObject(hop);
      hop->GetEventHandler()->ProcessEvent(clic);
    }
    if (!Attendre([&] { return peintures > avant; }, false, 30000)) return -1;
    return Secondes(debut);
  }
  // The pointer on the search edit and a click in it, until the edit has the focus; the
  // window under the pointer is given the X server's focus (no window manager runs here).
  // The loop's idle handlers do not run meanwhile.
  bool Viser() {
    if (!g_x) return false;
    const wxRect r = texte->GetScreenRect();
    XTestFakeMotionEvent(g_x, -1, r.x + r.width / 2, r.y + r.height / 2, CurrentTime);
    XSync(g_x, False);
    ::Window racine = 0, fille = 0;
    int rx, ry, wx, wy;
    unsigned masque;
    XQueryPointer(g_x, DefaultRootWindow(g_x), &racine, &fille, &rx, &ry, &wx, &wy, &masque);
    if (fille) XSetInputFocus(g_x, fille, RevertToPointerRoot, CurrentTime);
    XTestFakeButtonEvent(g_x, 1, True, CurrentTime);
    XTestFakeButtonEvent(g_x, 1, False, CurrentTime);
    XSync(g_x, False);
    return Attendre([&] { return wxWindow::FindFocus() == texte; }, false, 10000);
  }
  int Boites() const { return static_cast<int>(msgtest::MessagesVus().size()); }
};

void Compteurs(benchmark::State& state, const Fenetre& f) {
  state.counters["lignes"] = static_cast<double>(f.liste ? f.liste->GetItemCount() : 0);
  state.counters["boites"] = f.Boites();
}

// Whether no search was made yet in this process: its first meets every cold cache and
// never touched memory of the process, as a user's first search after start-up does; the
// later windows of the run find memory and caches the earlier ones warmed.
bool g_premiereDuProcessus = true;

// The first search of a run; `repos`: once the loop went idle after the window showed;
// `clavier`: Enter through the X server. "processus_ms" is the figure of the process's
// first search when this benchmark made it.
void PremiereRecherche(benchmark::State& state, bool repos, bool clavier = false) {
  double reposMs = 0;  // from the list drawn to the loop idle
  for (auto _ : state) {
    Fenetre f;
    if (!f.Ouvrir(repos)) {
      state.SkipWithError(f.erreur.c_str());
      f.Fermer();
      break;
    }
    // Idle: the loop has nothing left to do in idle time (the search texts prepared).
    const auto montree = Horloge::now();
    if (repos && !Attendre([] { return !wxTheApp->ProcessIdle(); }, false, 120000)) {
      state.SkipWithError("the window never went idle");
      f.Fermer();
      break;
    }
    if (repos) reposMs += 1000 * Secondes(montree);
    f.Saisir(kRechercheLarge);
    const bool premiere = g_premiereDuProcessus;
    g_premiereDuProcessus = false;
    const double s = f.Entree(clavier);
    if (s < 0) {
      state.SkipWithError("the list did not draw after the search");
      f.Fermer();
      break;
    }
    if (premiere) state.counters["processus_ms"] = 1000 * s;
    state.SetIterationTime(s);
    Compteurs(state, f);
    f.Fermer();
  }
  if (repos && state.iterations() > 0) state.counters["repos_ms"] = reposMs / static_cast<double>(state.iterations());
}

void BM_PremiereRechercheDesAffichage(benchmark::State& state) { PremiereRecherche(state, false); }
BENCHMARK(BM_PremiereRechercheDesAffichage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_PremiereRechercheApresRepos(benchmark::State& state) { PremiereRecherche(state, true); }
BENCHMARK(BM_PremiereRechercheApresRepos)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_PremiereRechercheDesAffichageAuClavier(benchmark::State& state) { PremiereRecherche(state, false, true); }
BENCHMARK(BM_PremiereRechercheDesAffichageAuClavier)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_PremiereRechercheApresReposAuClavier(benchmark::State& state) { PremiereRecherche(state, true, true); }
BENCHMARK(BM_PremiereRechercheApresReposAuClavier)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The same search again and again in one window.
void RechercheRepetee(benchmark::State& state, const char* recherche, bool clavier = false) {
  Fenetre f;
  if (!f.Ouvrir(true)) {
    state.SkipWithError(f.erreur.c_str());
    f.Fermer();
    return;
  }
  g_premiereDuProcessus = false;
  f.Saisir(recherche);
  if (f.Entree() < 0) {
    state.SkipWithError("the list did not draw after the search");
    f.Fermer();
    return;
  }
  for (auto _ : state) {
    const double s = f.Entree(clavier);
    if (s < 0) {
      state.SkipWithError("the list did not draw after the search");
      break;
    }
    state.SetIterationTime(s);
  }
  Compteurs(state, f);
  f.Fermer();
}

void BM_RechercheRepeteeEtroite(benchmark::State& state) { RechercheRepetee(state, kRechercheEtroite); }
BENCHMARK(BM_RechercheRepeteeEtroite)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_RechercheRepeteeTiersDeLaBase(benchmark::State& state) { RechercheRepetee(state, kRechercheLarge); }
BENCHMARK(BM_RechercheRepeteeTiersDeLaBase)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_RechercheRepeteeTiersDeLaBaseAuClavier(benchmark::State& state) {
  RechercheRepetee(state, kRechercheLarge, true);
}
BENCHMARK(BM_RechercheRepeteeTiersDeLaBaseAuClavier)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// Has the X server draw three screen-size images and forget them, as a desktop's server
// has drawn and freed many before a user searches.
void UserServeurX(Display* x) {
  const int ecran = DefaultScreen(x);
  const ::Window racine = RootWindow(x, ecran);
  const auto largeur = static_cast<unsigned>(DisplayWidth(x, ecran));
  const auto hauteur = static_cast<unsigned>(DisplayHeight(x, ecran));
  GC gc = XCreateGC(x, racine, 0, nullptr);
  Pixmap images[3];
  for (Pixmap& p : images) {
    p = XCreatePixmap(x, racine, largeur, hauteur, static_cast<unsigned>(DefaultDepth(x, ecran)));
    XFillRectangle(x, p, gc, 0, 0, largeur, hauteur);
  }
  XSync(x, False);
  for (Pixmap p : images) XFreePixmap(x, p);
  XFreeGC(x, gc);
  XSync(x, False);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchsupport::EnvironnementFenetre env("rivax-bench-recherche-fenetre");
  if (!env.Pret()) {
    std::fprintf(stderr, "no X server (Xvfb)\n");
    return 1;
  }
  g_donnees = env.Donnees();
  g_x = XOpenDisplay(nullptr);
  const char* neuf = std::getenv("RIVAX_BENCH_X_NEUF");
  if (g_x && !(neuf && *neuf == '1')) UserServeurX(g_x);
  benchgen::Options o;
  o.nbConcours = kNbConcours;
  benchgen::EcrireDossierDonnees(g_donnees, o);
  {
    // A user of a base this size lets the list show a third of it.
    CConfig c;
    c.ReadIni(g_donnees + "/Rivax.ini");
    c.m_nbaffichmax = kNbConcours;
    c.WriteIni(g_donnees + "/Rivax.ini");
  }
  return benchsupport::ExecuterDansBoucleWx(argc, argv);
}
