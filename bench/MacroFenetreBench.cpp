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
#include "support/EnvironnementFenetre.h"

namespace {

using benchsupport::Pomper;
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

// The field typed into, on a window of its own that has the keyboard before the runs.
void OuvrirChamp() {
  auto* cadre = new wxFrame(nullptr, wxID_ANY, "Formulaire", wxPoint(50, 50), wxSize(600, 500));
  g_champ = new wxTextCtrl(cadre, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
  cadre->Show();
  const auto limite = Horloge::now() + std::chrono::seconds(10);
  while (!(g_champ->IsShownOnScreen() && g_champ->HasFocus()) && Horloge::now() < limite) {
    g_champ->SetFocus();
    Pomper();
    wxMilliSleep(5);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchsupport::EnvironnementFenetre env("rivax-bench-macro");
  if (!env.Pret()) {
    std::fprintf(stderr, "MacroFenetreBench: no X server (Xvfb), skipped\n");
    return 0;
  }
  return benchsupport::ExecuterDansBoucleWx(argc, argv, OuvrirChamp);
}
