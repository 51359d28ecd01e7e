// Template filling on a text from the user or the settings file, with an identity and a
// contest whose values are outside text too. The input is the template, then "\n--\n", then
// the values, one a line. The filling always ends and never reads out of bounds.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "app/Template.h"
#include "database/Concours.h"
#include "database/DonneesLogin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 16384) return 0;  // the filling is quadratic in its fields by design; keep runs short
  const auto [modele, valeurs] = fuzz::Couper(std::string_view(reinterpret_cast<const char*>(data), size), "\n--\n");
  std::vector<std::string> v;
  std::string_view reste = valeurs;
  while (!reste.empty() && v.size() < 8) {
    const auto [ligne, suite] = fuzz::Couper(reste, "\n");
    v.emplace_back(ligne);
    reste = suite;
  }
  v.resize(8);

  CDonneesLogin login;
  login.m_login = v[0];
  login.m_nom = v[1];
  login.m_datenaiss = v[2];
  login.m_infosSuppl[v[3]] = v[4];
  CConcours concours;
  concours.m_site = v[5];
  concours.m_url = v[6];
  concours.m_reponses = v[7];

  const int64_t maintenant = 1773100800;  // a fixed day: runs must repeat
  (void)RemplirTemplate(&login, &concours, std::string(modele), false, maintenant);
  (void)RemplirTemplate(&login, nullptr, std::string(modele), true, maintenant);
  (void)RemplirTemplate(nullptr, &concours, std::string(modele), false, maintenant);

  std::string texte(modele);
  RemplacerChamp(texte, v[3], v[4]);
  return 0;
}
