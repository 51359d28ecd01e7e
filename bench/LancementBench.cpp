// A contest launched on a base of 100,000 contests with 20 identities: everything the main
// window does from the command to the last message the contest window reads (each text is
// read by the codec as the window does; the window itself and the browser are not
// counted). And a return of 20 identity states applied to the base with its list row
// rewritten by the row model.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/Config.h"
#include "app/MessagesFenetres.h"
#include "database/ConcList.h"
#include "database/DemandesUtilisateur.h"
#include "gen/GenerateurBase.h"
#include "mainwindow/LancementConcours.h"
#include "mainwindow/ListeConcoursModel.h"
#include "mainwindow/RetourConcours.h"
#include "platform/ProcessLauncher.h"
#include "support/DemandesMuettes.h"

namespace {

CConcList& Base100000() {
  static std::unique_ptr<CConcList> base = [] {
    benchgen::Options o;
    o.nbConcours = 100000;
    o.nbLogins = 20;
    return std::make_unique<CConcList>(benchgen::GenererBase(o));
  }();
  return *base;
}

// The contest window's side: every text read as it reads them.
struct FenetresLues : IFenetresConcours {
  size_t octets = 0;
  int Creer() override { return 1; }
  void Envoyer(int, const std::string& texte) override {
    const auto m = CopyDataMessage::LireVersConcours(texte);
    if (m && m->commande == CWC_LOGIN) benchmark::DoNotOptimize(CopyDataMessage::LireLigneLogin(m->payload));
    octets += texte.size();
  }
  bool Existe(int) const override { return true; }
  void Placer(int, bool, int, bool) override {}
};

struct Services : IServicesLancement {
  bool EtatIPSite(const std::string&, int32_t& statut) override {
    statut = 0;
    return false;
  }
  bool InfosSiteConnues(const std::string&, std::string& infos) override {
    infos.clear();
    return true;
  }
  void ChargerInfosSite(const std::string&, std::function<void(const std::string&)>) override {}
  std::string TitreApplication() override { return "Rivax v3.4"; }
  std::string Titre() override { return "Rivax v3.4"; }
  void OuvrirQuickform() override {}
  bool OuvrirAdresse(const std::string&) override { return true; }
  void PlusTard(int, std::function<void()> suite) override { suite(); }
};

// Says Yes and OK to everything.
struct SansQuestions : benchsupport::DemandesMuettes {
  SansQuestions() : DemandesMuettes(true, FinMessageDlg::Ok) {}
};

struct SansLanceur : rivax::IProcessLauncher {
  bool Launch(const std::vector<std::string>&, std::string*) override { return true; }
};

void BM_LancerConcours_20Logins_100000(benchmark::State& state) {
  CConcList& base = Base100000();
  g_config.m_viewlogins = true;
  g_config.m_checkCookies = g_config.m_checkCookiesFlash = false;
  g_config.m_alertIP = true;
  FenetresLues fenetres;
  Services services;
  SansQuestions demandes;
  ICookiesLancement cookies;
  SansLanceur lanceur;
  rivax::CHistoriqueIP histo;
  CLancementConcours lancement(demandes, fenetres, services, cookies, histo, [&] { return &base; }, lanceur);
  const CConcours c = base.GetConcours(base.GetNbConcours() / 2);
  for (auto _ : state) {
    lancement.LancerConcours(base.GetConcoursCle(c.GetCle()), 1);
    base.ClearLances();
  }
  state.counters["octets"] = static_cast<double>(fenetres.octets) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LancerConcours_20Logins_100000)->Unit(benchmark::kMillisecond);

// The list's row follows the return, as the main window's list does.
struct LigneRedessinee : IFenetreRetour {
  CListeConcoursModel* modele = nullptr;
  void ConcoursRetourne(const CConcours& c) override { modele->MiseAJour(c); }
  void EnvoyerFeedback(int32_t, int32_t) override {}
  void OuvrirConcours(int32_t, int32_t, bool) override {}
  void NettoyerCookiesFlash() override {}
};

void BM_RetourConcours_20Logins_100000(benchmark::State& state) {
  CConcList& base = Base100000();
  CListeConcoursModel modele;
  modele.SetBase(&base);
  modele.SetMaintenant(1700000000 + 30000000);
  modele.Remplir();
  LigneRedessinee fenetre;
  fenetre.modele = &modele;
  rivax::CHistoriqueIP histo;
  CRetourConcours recepteur(fenetre, histo, [&] { return &base; });
  const CConcours c = base.GetConcours(base.GetNbConcours() / 2);
  RetourConcours retour;
  retour.cle = static_cast<int32_t>(CleListe(c.GetCle()));
  for (const auto& [id, login] : base.GetLogins()) retour.etats.emplace_back(id, id % 3 == 0 ? 0 : -1);
  retour.verdict = MWC_FERMER;
  const std::vector<std::string> messages = CopyDataMessage::MessagesRetour(retour);
  for (auto _ : state)
    for (const auto& m : messages) recepteur.RecevoirMessage(m);
}
BENCHMARK(BM_RetourConcours_20Logins_100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
