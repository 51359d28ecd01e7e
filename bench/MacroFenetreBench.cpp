// What a user waits for when dropping a quick-form macro: from the sender getting the
// filled macro of an identity block (500 characters: names, address, e-mail with "+",
// phone numbers, accented letters the US layout lacks) to the whole text shown in a
// multi-line text field of a real window. The window runs in this process, on its own X
// server (Xvfb) with the US layout, with its own runtime, settings and data folders.
// Without Xvfb the benchmark says so and skips.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/MacroTouches.h"
#include "app/Template.h"
#include "database/DonneesLogin.h"
#include "platform/Cp1252.h"
#include "platform/EnvoiTouches.h"
#include "support/ServeurX.h"

namespace {

using benchsupport::DossierTemporaire;
using benchsupport::ServeurX;
using Horloge = std::chrono::steady_clock;

constexpr std::size_t kTailleBloc = 500;

// The identity block of the built-in "infos" macro, repeated to the size measured.
std::string MacroBloc(std::string& attenduUtf8) {
  CDonneesLogin l;
  l.m_nom = "B\xE9rard-Lef\xE8vre";
  l.m_prenom = "\xC9lise";
  l.m_adresse = "12 rue de l'\xC9glise (b\xE2timent C)";
  l.m_cp = "75011";
  l.m_ville = "Paris";
  l.m_email = "elise.berard+concours@exemple.fr";
  l.m_datenaiss = "03/04/1985";
  l.m_telfixe = "+33 1 23 45 67 89";
  l.m_telport = "+33 6 12 34 56 78";
  const std::string infos =
      "[[login.nom]]{ENTER}[[login.prenom]]{ENTER}[[login.adresse]]{ENTER}[[login.cp]]{ENTER}[[login.ville]]{ENTER}"
      "[[login.email]]{ENTER}[[login.datenaiss]]{ENTER}[[login.telfixe]]{ENTER}[[login.telport]]{ENTER}";
  // What the field shows: the values, Enter as a line break.
  const std::string texte = RemplirTemplate(&l, nullptr, infos, false);
  std::string clair;
  for (std::size_t p = 0; p < texte.size();) {
    if (texte.compare(p, 7, "{ENTER}") == 0) {
      clair += '\n';
      p += 7;
    } else {
      clair += texte[p++];
    }
  }
  std::string attendu;
  std::string macro;
  while (attendu.size() < kTailleBloc) {
    attendu += clair;
    macro += RemplirMacro(&l, nullptr, infos, 0);
  }
  attenduUtf8 = rivax::Cp1252ToUtf8(attendu);
  return macro;
}

wxTextCtrl* g_champ = nullptr;

void Pomper() {
  if (wxEventLoopBase* boucle = wxEventLoopBase::GetActive()) boucle->YieldFor(wxEVT_CATEGORY_ALL);
}

void BM_TaperBlocIdentite(benchmark::State& state) {
  std::string attendu;
  const std::string macro = MacroBloc(attendu);
  const wxString attenduWx = wxString::FromUTF8(attendu);
  bool ok = true;
  for (auto _ : state) {
    g_champ->Clear();
    g_champ->SetFocus();
    Pomper();
    const auto debut = Horloge::now();
    TaperTexte(macro);
    const auto limite = debut + std::chrono::seconds(30);
    while (g_champ->GetValue() != attenduWx && Horloge::now() < limite) {
      Pomper();
      wxMilliSleep(1);
    }
    state.SetIterationTime(std::chrono::duration<double>(Horloge::now() - debut).count());
    if (g_champ->GetValue() != attenduWx) {
      if (ok) {
        const wxString vu = g_champ->GetValue();
        std::size_t i = 0;
        while (i < vu.length() && i < attenduWx.length() && vu[i] == attenduWx[i]) ++i;
        std::fprintf(stderr, "MacroFenetreBench: %zu of %zu characters shown, first difference at %zu: \"%s\"\n",
                     vu.length(), attenduWx.length(), i, vu.Mid(i > 10 ? i - 10 : 0, 30).utf8_str().data());
      }
      ok = false;
    }
    rivax::EnvoiTouches().AttendreFin(5000);
  }
  state.counters["caracteres"] = static_cast<double>(wxString::FromUTF8(attendu).length());
  if (!ok) state.SkipWithError("the field did not show the whole text");
}
BENCHMARK(BM_TaperBlocIdentite)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

class AppBench : public wxApp {
 public:
  bool OnInit() override {
    auto* cadre = new wxFrame(nullptr, wxID_ANY, "Formulaire", wxPoint(50, 50), wxSize(600, 500));
    g_champ = new wxTextCtrl(cadre, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    cadre->Show();
    return true;
  }
  int OnRun() override {
    CallAfter([this] {
      // Until the window is on the screen and has the keyboard.
      const auto limite = Horloge::now() + std::chrono::seconds(10);
      while (!(g_champ->IsShownOnScreen() && g_champ->HasFocus()) && Horloge::now() < limite) {
        g_champ->SetFocus();
        Pomper();
        wxMilliSleep(5);
      }
      benchmark::RunSpecifiedBenchmarks();
      ExitMainLoop();
    });
    return wxApp::OnRun();
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ServeurX serveur;
  if (serveur.display.empty()) {
    std::fprintf(stderr, "MacroFenetreBench: no X server (Xvfb), skipped\n");
    return 0;
  }
  const std::string racine = DossierTemporaire("rivax-bench-macro");
  for (const char* d : {"/runtime", "/config", "/data"}) std::filesystem::create_directories(racine + d);
  std::filesystem::permissions(racine + "/runtime", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  setenv("DISPLAY", serveur.display.c_str(), 1);
  setenv("GDK_BACKEND", "x11", 1);
  setenv("NO_AT_BRIDGE", "1", 1);
  setenv("GTK_THEME", "Adwaita", 1);
  setenv("XDG_RUNTIME_DIR", (racine + "/runtime").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (racine + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (racine + "/data").c_str(), 1);

  wxApp::SetInstance(new AppBench());
  const int rc = wxEntry(argc, argv);
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(racine, ec);
  return rc;
}
