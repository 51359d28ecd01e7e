// A periodic template's parameter text: read, it writes a text that reads back to the same
// values; the due decision on those values and outside times never overflows.
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "database/ConcoursPeriodiques.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int64_t temps[2] = {0, 0};
  if (size >= sizeof temps) {
    std::memcpy(temps, data, sizeof temps);
    data += sizeof temps;
    size -= sizeof temps;
  }
  const std::string texte(reinterpret_cast<const char*>(data), size);
  const ParametresPeriodique p = ParametresPeriodique::Lire(texte);
  const std::string ecrit = p.Ecrire();
  const ParametresPeriodique relu = ParametresPeriodique::Lire(ecrit);
  FUZZ_CHECK(relu.duree == p.duree && relu.periode == p.periode && relu.confirmer == p.confirmer &&
             relu.derniere == p.derniere);
  FUZZ_CHECK(relu.Ecrire() == ecrit);
  (void)CConcoursPeriodiques::EstDu(p, temps[0], rivax::JourAffiche(temps[1]));
  (void)CConcoursPeriodiques::EstDu(p, temps[0], rivax::JourAffiche(1773100800));
  return 0;
}
