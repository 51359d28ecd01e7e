// The settings file with its mirror. The input is the file's text, then "\n--miroir--\n",
// then the mirror file's bytes. Whatever they hold, the record reads; written, read again
// by a fresh record and written again, the file and the mirror come out byte-identical.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "app/AppTexts.h"
#include "app/Config.h"
#include "platform/KeyStore.h"
#include "platform/SecretBox.h"

namespace {

std::unique_ptr<CConfig> Record(const std::string& miroir) {
  auto c = std::make_unique<CConfig>();
  c->UtiliserMiroir(std::make_shared<rivax::KeyStore>(miroir));
  c->UtiliserCoffre(std::make_shared<rivax::SecretBox>(fuzz::Dossier() + "/cle/secrets.key"));
  return c;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  unsetenv("RIVAX_URL_TL");
  AppTexts().m_dossier = "/donnees/Rivax/";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto [texte, miroir] = fuzz::Couper(std::string_view(reinterpret_cast<const char*>(data), size), "\n--miroir--\n");
  fuzz::Vider();
  const std::string dossier = fuzz::Dossier() + "/d";
  std::filesystem::create_directories(dossier);
  const std::string ini = dossier + "/Rivax.ini";
  const std::string fichierMiroir = dossier + "/miroir.keys";
  fuzz::Ecrire(ini, texte);
  if (!miroir.empty()) fuzz::Ecrire(fichierMiroir, miroir);

  auto premier = Record(fichierMiroir);
  premier->ReadIni(ini);
  FUZZ_CHECK(premier->WriteIni(ini));
  const std::string ecrit1 = fuzz::Lire(ini);
  const std::string miroir1 = fuzz::Lire(fichierMiroir);

  auto second = Record(fichierMiroir);
  second->ReadIni(ini);
  FUZZ_CHECK(second->WriteIni(ini));
  FUZZ_CHECK(fuzz::Lire(ini) == ecrit1);
  FUZZ_CHECK(fuzz::Lire(fichierMiroir) == miroir1);
  return 0;
}
