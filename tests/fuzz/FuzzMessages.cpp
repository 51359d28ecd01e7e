// The text commands between windows: every reader takes any text. What a reader accepts
// and its writer can say again reads back to the same values.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "app/MessagesFenetres.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view texte(reinterpret_cast<const char*>(data), size);
  using M = CopyDataMessage;

  (void)M::LireVersConcours(texte);
  (void)M::LireVersPrincipale(texte);
  (void)M::LireTextes(texte);
  (void)M::LireLigneLogin(texte);
  (void)M::LirePremiereLigne(texte);
  (void)M::LireChampLogin(static_cast<int32_t>(size % 14), texte);
  (void)M::LireStatutLogin(texte);
  (void)M::LireNombre(texte, size % 32);

  if (const auto page = M::LirePage(texte)) {
    const auto relue = M::LirePage(M::TextePage(*page));
    FUZZ_CHECK(relue && *relue == *page);
  }
  const OptionsConcours options = M::LireOptions(texte);
  FUZZ_CHECK(M::LireOptions(M::TexteOptions(options)) == options);
  const DrapeauxRetour drapeaux = M::LireDrapeaux(texte);
  FUZZ_CHECK(M::LireDrapeaux(M::TexteDrapeaux(drapeaux)) == drapeaux);
  if (const auto statut = M::LireStatutLogin(texte)) {
    if (const auto ecrit = M::TexteStatutLogin(statut->first, statut->second)) {
      FUZZ_CHECK(M::LireStatutLogin(*ecrit) == statut);
    }
  }
  return 0;
}
