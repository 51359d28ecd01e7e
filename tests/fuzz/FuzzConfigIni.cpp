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

// One password key for the whole run: made once, it is read from memory afterwards.
std::shared_ptr<rivax::SecretBox> Coffre() {
  static const auto coffre = std::make_shared<rivax::SecretBox>(fuzz::Dossier() + "/cle/secrets.key");
  return coffre;
}

std::unique_ptr<CConfig> Record(const std::string& miroir) {
  auto c = std::make_unique<CConfig>();
  c->UtiliserMiroir(std::make_shared<rivax::KeyStore>(miroir));
  c->UtiliserCoffre(Coffre());
  return c;
}

// Encrypted values carry a random nonce: compared after decryption, masked in the bytes.
std::string Masquer(std::string texte) {
  for (size_t p = texte.find("{rvx1}"); p != std::string::npos; p = texte.find("{rvx1}", p + 6)) {
    const size_t fin = texte.find_first_of("\r\n\t\\", p + 6);
    texte.erase(p + 6, (fin == std::string::npos ? texte.size() : fin) - (p + 6));
  }
  return texte;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  unsetenv("RIVAX_URL_TL");
  AppTexts().m_dossier = "/donnees/Rivax/";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto [texte, miroir] = fuzz::Couper(std::string_view(reinterpret_cast<const char*>(data), size), "\n--miroir--\n");
  // The same two files each time (the folder is best in memory: TMPDIR=/dev/shm); a
  // damaged mirror is moved aside by the reader, so what it leaves is removed first.
  static const std::string dossier = [] {
    const std::string d = fuzz::Dossier() + "/d";
    std::filesystem::create_directories(d);
    return d;
  }();
  static const std::string ini = dossier + "/Rivax.ini";
  static const std::string fichierMiroir = dossier + "/miroir.keys";
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dossier, ec)) std::filesystem::remove(e.path(), ec);
  fuzz::Ecrire(ini, texte);
  if (!miroir.empty()) fuzz::Ecrire(fichierMiroir, miroir);

  auto premier = Record(fichierMiroir);
  premier->ReadIni(ini);
  FUZZ_CHECK(premier->WriteIni(ini));
  const std::string ecrit1 = Masquer(fuzz::Lire(ini));
  const std::string miroir1 = Masquer(fuzz::Lire(fichierMiroir));

  auto second = Record(fichierMiroir);
  second->ReadIni(ini);
  FUZZ_CHECK(second->m_pwdTL == premier->m_pwdTL && second->m_pwdFTP == premier->m_pwdFTP);
  FUZZ_CHECK(second->WriteIni(ini));
  FUZZ_CHECK(Masquer(fuzz::Lire(ini)) == ecrit1);
  FUZZ_CHECK(Masquer(fuzz::Lire(fichierMiroir)) == miroir1);
  return 0;
}
