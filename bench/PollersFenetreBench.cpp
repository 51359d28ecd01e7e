// What the background pollers cost the main window's thread: the real window runs in this
// process on its own X server, over a generated base of 100,000 contests, with the pollers
// talking to the local stand-in of the web service. For one minute from the moment the
// list shows (the first rounds of every poller included), the time the window spends on
// the pollers' reports is summed; the goal is under 5 ms per minute. The address poller
// runs too (the title shows the public address). RIVAX_BENCH_SECONDES gives another length.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include "app/AppTexts.h"
#include "app/Config.h"
#include "gen/GenerateurBase.h"
#include "mainwindow/RivaxDlg.h"
#include "support/LocalPeer.h"
#include "support/EnvironnementFenetre.h"
#include "ui/MessageBoxes.h"

namespace {

using benchsupport::Pomper;
using Horloge = std::chrono::steady_clock;

const int kNbConcours = std::getenv("RIVAX_BENCH_NB") ? std::atoi(std::getenv("RIVAX_BENCH_NB")) : 100000;
const int kSecondes = std::getenv("RIVAX_BENCH_SECONDES") ? std::atoi(std::getenv("RIVAX_BENCH_SECONDES")) : 60;

std::string g_donnees;

void BM_PollersParMinute(benchmark::State& state) {
  for (auto _ : state) {
    msgtest::Oublier();
    for (int i = 0; i < 50; ++i) msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    AppTexts().m_dossier = g_donnees;
    auto* dlg = new CRivaxDlg(nullptr);
    if (!dlg->DemarrageReussi()) {
      state.SkipWithError("the main window's start-up failed");
      dlg->Destroy();
      return;
    }
    dlg->Show();
    const auto limiteDemarrage = Horloge::now() + std::chrono::seconds(120);
    while (!(dlg->IsShownOnScreen() && dlg->m_bDemarre) && Horloge::now() < limiteDemarrage) {
      Pomper(true);
      wxMilliSleep(1);
    }
    if (!dlg->m_bDemarre) {
      state.SkipWithError("the main window did not start in time");
      dlg->Destroy();
      return;
    }
    const int64_t tempsAvant = dlg->TempsPollersNs();
    const int32_t nbAvant = dlg->NbMessagesPollers();
    const auto fin = Horloge::now() + std::chrono::seconds(kSecondes);
    while (Horloge::now() < fin) {
      Pomper(true);
      if (wxTheApp && !wxTheApp->Pending()) wxMilliSleep(5);
    }
    const double ms = static_cast<double>(dlg->TempsPollersNs() - tempsAvant) / 1e6;
    const double parMinute = ms * 60.0 / kSecondes;
    state.SetIterationTime(parMinute / 1000.0);
    state.counters["messages"] = dlg->NbMessagesPollers() - nbAvant;
    state.counters["ms_par_minute"] = parMinute;
    state.counters["boites"] = static_cast<double>(msgtest::MessagesVus().size());
    dlg->Destroy();
    Pomper(true);
    msgtest::Oublier();
  }
}
BENCHMARK(BM_PollersParMinute)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchsupport::EnvironnementFenetre env("rivax-bench-pollers-fenetre");
  if (!env.Pret()) {
    std::fprintf(stderr, "no X server (Xvfb)\n");
    return 1;
  }
  std::string erreur;
  auto service = testsupport::LocalPeer::Start("fake_service.py", {}, 15000, &erreur);
  if (!service) {
    std::fprintf(stderr, "no local web service: %s\n", erreur.c_str());
    return 1;
  }
  setenv("RIVAX_URL_TL", service->Url("/").c_str(), 1);

  g_donnees = env.Donnees();
  benchgen::Options o;
  o.nbConcours = kNbConcours;
  benchgen::EcrireDossierDonnees(g_donnees, o);
  {
    CConfig c;
    c.ReadIni(g_donnees + "/Rivax.ini");
    c.m_nbaffichmax = kNbConcours;
    c.m_afficheIP = true;
    c.m_idmsgRivax = 32;  // the news are read: no note window waits for an answer
    c.WriteIni(g_donnees + "/Rivax.ini");
  }
  return benchsupport::ExecuterDansBoucleWx(argc, argv);
}
