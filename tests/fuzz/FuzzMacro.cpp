// The quick-form macro language on a text from the settings file, then the same macro
// filled with outside values. The input is the macro, then "\n--\n", then the values, one a
// line. Parsing always ends, never holds a modifier at the end, keeps its counts and
// delays within their caps, and a value made literal types exactly its characters.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "app/MacroTouches.h"
#include "database/Concours.h"
#include "database/DonneesLogin.h"

using rivax::ActionTouche;

namespace {

void Verifier(const MacroAnalysee& m, std::size_t tailleTexte) {
  if (m.actions.size() > 3 * tailleTexte + 2) std::abort();
  int tenus = 0;
  for (const ActionTouche& a : m.actions) {
    if (a.repetitions < 0 || a.repetitions > kRepetitionsMax) std::abort();
    if (a.attenteMs < 0 || a.attenteMs > kDelaiMax) std::abort();
    if (a.type == ActionTouche::Type::Modificateur) ++tenus;
    if (a.type == ActionTouche::Type::Relacher) tenus = 0;
  }
  if (tenus != 0) std::abort();  // a modifier left down
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 16384) return 0;
  const auto [macro, valeurs] = fuzz::Couper(std::string_view(reinterpret_cast<const char*>(data), size), "\n--\n");
  const MacroAnalysee m = AnalyserMacro(macro);
  Verifier(m, macro.size());
  (void)DecrireActions(m.actions);
  Verifier(ActionsDepot(macro), TexteTape(macro).size() + 3);

  std::vector<std::string> v;
  std::string_view reste = valeurs;
  while (!reste.empty() && v.size() < 4) {
    const auto [ligne, suite] = fuzz::Couper(reste, "\n");
    v.emplace_back(ligne);
    reste = suite;
  }
  v.resize(4);

  // A value made literal types its characters and nothing else.
  const std::string litteral = LitteralMacro(v[0]);
  const MacroAnalysee lm = AnalyserMacro(litteral);
  if (!lm.ok) std::abort();
  if (v[0].find_first_of("\r\n\t") == std::string::npos) {
    std::string tape;
    for (const ActionTouche& a : lm.actions) {
      if (a.type != ActionTouche::Type::Caractere || a.repetitions != 1) std::abort();
      tape += static_cast<char>(a.caractere);
    }
    if (tape != v[0]) std::abort();
  }

  CDonneesLogin login;
  login.m_nom = v[0];
  login.m_email = v[1];
  login.m_infosSuppl["x"] = v[2];
  CConcours concours;
  concours.m_reponses = v[3];
  const std::string rempli = RemplirMacro(&login, &concours, macro, 1773100800);
  Verifier(AnalyserMacro(rempli), rempli.size());
  return 0;
}
