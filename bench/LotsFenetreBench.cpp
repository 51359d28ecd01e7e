// The prize and statistics windows as a user waits for them, in this process on its own X
// server (Xvfb): a base of 100,000 contests and 20,000 prizes, an archive "ArcRivax.DB" of
// 100,000 contests and 10,000 prizes, about 3,000 sites. Each case times what follows the
// user's action until the window has drawn:
//   - the prize manager's opening (built, list filled and drawn);
//   - a refill after the filter drop-down closes, after "hop" in search mode, and after
//     the scope "Chercher dans la base et l'archive" (the archive read, then the refill);
//   - a column sort;
//   - the contest statistics' opening (the archive read whole, then the counts) beside the
//     archive's read alone, and a period change;
//   - the site synthesis' window over the archive-and-base (the base built apart).
// Goals: opening under 1 s; a refill under 200 ms; a sort under 100 ms; the statistics
// within the archive's read + 300 ms and a period change under 200 ms; the synthesis under
// 200 ms. RIVAX_BENCH_NB gives another number of contests for a quick run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "app/Config.h"
#include "database/ConcList.h"
#include "gen/GenerateurBase.h"
#include "support/EnvironnementFenetre.h"
#include "tools/FenetresStats.h"
#include "tools/GestionLotsDlg.h"
#include "tools/ListeLots.h"
#include "tools/ResumeConcoursDlg.h"
#include "tools/StatsLots.h"
#include "tools/SyntheseSitesDlg.h"
#include "ui/CheckComboBox.h"

namespace {

using benchsupport::Attendre;
using benchsupport::Pomper;
using Horloge = std::chrono::steady_clock;

const int kNbConcours = std::getenv("RIVAX_BENCH_NB") ? std::atoi(std::getenv("RIVAX_BENCH_NB")) : 100000;

CConcList* g_base = nullptr;
std::string g_dossier;  // holds "ArcRivax.DB", ends with '/'
wxFrame* g_cadre = nullptr;

CConfig Options() {
  CConfig c;
  c.m_repSvg = g_dossier;
  c.m_configLots = "-1;-1;-1;-1";
  c.m_colLots.fill(-1);
  c.m_colLotsTri = 1;
  c.m_activTips = false;
  return c;
}

double Depuis(Horloge::time_point debut) { return std::chrono::duration<double>(Horloge::now() - debut).count(); }

// The list drawn: the pending events handled, then the paint done now.
void Dessiner(wxWindow* w) {
  Pomper();
  w->Update();
}

wxListCtrl* Liste(wxWindow& d) { return static_cast<wxListCtrl*>(d.FindWindow(IDC_LOTS_LISTE)); }

// The manager over the base, shown and drawn (not timed).
struct Gestionnaire {
  CConfig config = Options();
  CGestionLotsDlg* dlg = nullptr;
  Gestionnaire() {
    dlg = new CGestionLotsDlg(g_base, &config, g_cadre);
    dlg->Show();
    Attendre([&] { return dlg->IsShownOnScreen(); }, false, 30000);
    Dessiner(dlg);
  }
  ~Gestionnaire() {
    dlg->Destroy();
    Pomper();
  }
  // Sends a click on the control `id` (a button) or the command `id` (a menu entry).
  void Commande(wxEventType type, int id) {
    wxCommandEvent e(type, id);
    wxWindow* w = dlg->FindWindow(id);
    e.SetEventObject(w != nullptr ? static_cast<wxObject*>(w) : dlg);
    (w != nullptr ? w : dlg)->GetEventHandler()->ProcessEvent(e);
  }
  void ModeRecherche(const char* texte) {
    Commande(wxEVT_BUTTON, IDC_LOTS_RECHERCHE);
    static_cast<wxTextCtrl*>(dlg->FindWindow(IDC_LOTS_TEXTE_RECHERCHE))->ChangeValue(texte);
    Dessiner(dlg);
  }
};

void BM_OuvertureGestionnaire(benchmark::State& state) {
  CConfig config = Options();
  for (auto _ : state) {
    const auto debut = Horloge::now();
    auto* dlg = new CGestionLotsDlg(g_base, &config, g_cadre);
    dlg->Show();
    const bool montre = Attendre([&] { return dlg->IsShownOnScreen(); }, false, 30000);
    Dessiner(Liste(*dlg));
    state.SetIterationTime(Depuis(debut));
    state.counters["lignes"] = static_cast<double>(Liste(*dlg)->GetItemCount());
    dlg->Destroy();
    Pomper();
    if (!montre) {
      state.SkipWithError("the manager did not show in time");
      break;
    }
  }
}
BENCHMARK(BM_OuvertureGestionnaire)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// "en attente" ticked and cleared in turn, the drop-down opened then closed.
void BM_RemplissageFiltre(benchmark::State& state) {
  Gestionnaire g;
  auto* combo = static_cast<CCheckComboBox*>(g.dlg->FindWindow(IDC_LOTS_FILTRE));
  CCheckTreeData& data = combo->GetData();
  int noeud = -1;
  for (int i = 0; i < data.GetSize() && noeud < 0; ++i)
    if (data[i].m_nId == rivax::lots::IdFiltreEtat(LOT_EN_ATTENTE)) noeud = i;
  for (auto _ : state) {
    data[noeud].m_bChecked = !data[noeud].m_bChecked;
    data.Propagate(noeud);
    combo->ShowPopup();
    Attendre([&] { return combo->IsPopupShown(); }, false, 30000);
    Pomper();
    const auto debut = Horloge::now();
    combo->HidePopup();
    Attendre([&] { return !combo->IsPopupShown(); }, false, 30000);
    Dessiner(Liste(*g.dlg));
    state.SetIterationTime(Depuis(debut));
    state.counters["lignes"] = static_cast<double>(Liste(*g.dlg)->GetItemCount());
  }
}
BENCHMARK(BM_RemplissageFiltre)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

// "hop" with a text found in many prizes and one found in few, in turn.
void BM_RemplissageRecherche(benchmark::State& state) {
  Gestionnaire g;
  g.ModeRecherche("e");
  auto* texte = static_cast<wxTextCtrl*>(g.dlg->FindWindow(IDC_LOTS_TEXTE_RECHERCHE));
  bool court = true;
  for (auto _ : state) {
    texte->ChangeValue(court ? "e" : "tablette");
    court = !court;
    const auto debut = Horloge::now();
    g.Commande(wxEVT_BUTTON, IDC_LOTS_HOP);
    Dessiner(Liste(*g.dlg));
    state.SetIterationTime(Depuis(debut));
    state.counters["lignes"] = static_cast<double>(Liste(*g.dlg)->GetItemCount());
  }
}
BENCHMARK(BM_RemplissageRecherche)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

// The scope command "base and archive" with a text found in many prizes.
void BM_RemplissagePorteeArchive(benchmark::State& state) {
  Gestionnaire g;
  g.ModeRecherche("e");
  for (auto _ : state) {
    const auto debut = Horloge::now();
    g.Commande(wxEVT_MENU, IDM_LOTS_PORTEE_ARCHIVE);
    Dessiner(Liste(*g.dlg));
    state.SetIterationTime(Depuis(debut));
    state.counters["lignes"] = static_cast<double>(Liste(*g.dlg)->GetItemCount());
  }
}
BENCHMARK(BM_RemplissagePorteeArchive)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// A click on each column header in turn, over every prize of the base.
void BM_TriColonne(benchmark::State& state) {
  Gestionnaire g;
  int colonne = 0;
  for (auto _ : state) {
    wxListEvent e(wxEVT_LIST_COL_CLICK, IDC_LOTS_LISTE);
    e.SetEventObject(Liste(*g.dlg));
    e.m_col = colonne;
    colonne = (colonne + 1) % rivax::lots::NB_COLONNES_LOTS;
    const auto debut = Horloge::now();
    Liste(*g.dlg)->GetEventHandler()->ProcessEvent(e);
    Dessiner(Liste(*g.dlg));
    state.SetIterationTime(Depuis(debut));
  }
}
BENCHMARK(BM_TriColonne)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

// What the statistics' goal is measured against: the archive read whole.
void BM_LectureArchive(benchmark::State& state) {
  for (auto _ : state) {
    CConcList archive;
    benchmark::DoNotOptimize(archive.Read(g_dossier, "ArcRivax.DB", false));
  }
}
BENCHMARK(BM_LectureArchive)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the scope "base and archive" reads: the archive's logins and prizes.
void BM_LectureArchiveLotsSeuls(benchmark::State& state) {
  for (auto _ : state) {
    CConcList archive;
    archive.SetLoginsLotsSeuls(true);
    benchmark::DoNotOptimize(archive.Read(g_dossier, "ArcRivax.DB", false));
  }
}
BENCHMARK(BM_LectureArchiveLotsSeuls)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OuvertureStatsConcours(benchmark::State& state) {
  for (auto _ : state) {
    const auto debut = Horloge::now();
    auto* dlg = new CResumeConcoursDlg(g_cadre, *g_base, g_dossier);
    dlg->Show();
    const bool montre = Attendre([&] { return dlg->IsShownOnScreen(); }, false, 30000);
    Dessiner(dlg);
    state.SetIterationTime(Depuis(debut));
    dlg->Destroy();
    Pomper();
    if (!montre) {
      state.SkipWithError("the statistics did not show in time");
      break;
    }
  }
}
BENCHMARK(BM_OuvertureStatsConcours)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Each period of the combo in turn.
void BM_ChangementPeriode(benchmark::State& state) {
  auto* dlg = new CResumeConcoursDlg(g_cadre, *g_base, g_dossier);
  dlg->Show();
  Attendre([&] { return dlg->IsShownOnScreen(); }, false, 30000);
  auto* periode = static_cast<wxChoice*>(dlg->FindWindow(IDC_STATS_PERIODE));
  int position = 0;
  for (auto _ : state) {
    periode->SetSelection(position);
    position = (position + 1) % static_cast<int>(periode->GetCount());
    wxCommandEvent e(wxEVT_CHOICE, IDC_STATS_PERIODE);
    e.SetEventObject(periode);
    e.SetInt(periode->GetSelection());
    const auto debut = Horloge::now();
    periode->GetEventHandler()->ProcessEvent(e);
    Dessiner(dlg);
    state.SetIterationTime(Depuis(debut));
  }
  dlg->Destroy();
  Pomper();
}
BENCHMARK(BM_ChangementPeriode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

// The synthesis window over the archive and the base, from its construction to drawn.
void BM_Synthese(benchmark::State& state) {
  const CConcList fusion = rivax::lots::BaseArchiveEtCourante(*g_base, g_dossier, true);
  for (auto _ : state) {
    const auto debut = Horloge::now();
    auto* dlg = new CSyntheseSitesDlg(g_cadre, fusion, g_base->GetNbLogins());
    dlg->Show();
    Attendre([&] { return dlg->IsShownOnScreen(); }, false, 30000);
    Dessiner(dlg);
    state.SetIterationTime(Depuis(debut));
    dlg->Destroy();
    Pomper();
  }
}
BENCHMARK(BM_Synthese)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchsupport::EnvironnementFenetre env("rivax-bench-lots-fenetres");
  if (!env.Pret()) {
    std::fprintf(stderr, "no X server (Xvfb)\n");
    return 1;
  }
  g_dossier = env.Donnees() + "/";
  benchgen::Options o;
  o.nbConcours = kNbConcours;
  o.nbLots = kNbConcours / 5;
  o.nbSitesConcours = 3000;
  o.nbSitesLots = 3000;
  CConcList base = benchgen::GenererBase(o);
  g_base = &base;
  // The archive holds older contests of other numbers.
  o.nbLots = kNbConcours / 10;
  o.graine = 7;
  o.premierIdent = 1 + kNbConcours;
  o.debut = benchgen::PremierDebut(o) - static_cast<int64_t>(kNbConcours) * 600;
  CConcList archive = benchgen::GenererBase(o);
  if (!archive.Write(g_dossier, "ArcRivax.DB", SVG_TOUT)) {
    std::fprintf(stderr, "cannot write the archive\n");
    return 1;
  }
  return benchsupport::ExecuterDansBoucleWx(argc, argv, [] {
    g_cadre = new wxFrame(nullptr, wxID_ANY, "Rivax", wxPoint(0, 0), wxSize(400, 300));
    g_cadre->Show();
  });
}
