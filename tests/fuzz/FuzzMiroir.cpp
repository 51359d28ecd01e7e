// The settings mirror file alone: any bytes load (a damaged file is set aside and the tree
// starts empty); saved, loaded again and saved again, the file comes out byte-identical.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/KeyStore.h"

namespace {

// Loads the file, touches one value so that the save writes, and saves.
std::string Tour(const std::string& chemin) {
  rivax::KeyStore store(chemin);
  FUZZ_CHECK(store.CreateKey("Software\\Rivax\\Fuzz"));
  FUZZ_CHECK(store.SetValue("Software\\Rivax\\Fuzz", "marque", "a"));
  FUZZ_CHECK(store.SetValue("Software\\Rivax\\Fuzz", "marque", "b"));
  FUZZ_CHECK(store.Save());
  return fuzz::Lire(chemin);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Vider();
  const std::string chemin = fuzz::Dossier() + "/miroir.keys";
  fuzz::Ecrire(chemin, std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string ecrit1 = Tour(chemin);
  const std::string ecrit2 = Tour(chemin);
  FUZZ_CHECK(ecrit1 == ecrit2);
  return 0;
}
