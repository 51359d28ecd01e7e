// The base file reader: any bytes load or raise the archive's error. A loaded base written,
// read and written again gives the same bytes both times.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "database/Archive.h"
#include "database/ConcList.h"

namespace {

bool Charger(CConcList& base, std::string_view octets) {
  CArchive ar{octets};
  try {
    base.Serialize(ar);
  } catch (const CArchiveException&) {
    return false;
  }
  return true;
}

std::string Stocker(CConcList& base) {
  CArchive ar;
  base.Serialize(ar);
  return ar.Buffer();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CConcList premiere;
  if (!Charger(premiere, std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  const std::string motDePasse = premiere.m_password;
  const std::string ecrit1 = Stocker(premiere);
  CConcList seconde;
  FUZZ_CHECK(Charger(seconde, ecrit1));
  FUZZ_CHECK(seconde.m_password == motDePasse);
  // The stored password carries random filler: compared above, left out of the bytes.
  premiere.m_password.clear();
  seconde.m_password.clear();
  const std::string sans1 = Stocker(premiere);
  const std::string sans2 = Stocker(seconde);
  if (sans1 != sans2 && std::getenv("RIVAX_FUZZ_DUMP")) {
    // For the one who investigates: both writes beside the reproduced input.
    fuzz::Ecrire(std::string(std::getenv("RIVAX_FUZZ_DUMP")) + ".1", sans1);
    fuzz::Ecrire(std::string(std::getenv("RIVAX_FUZZ_DUMP")) + ".2", sans2);
  }
  FUZZ_CHECK(sans1 == sans2);
  CConcList troisieme;
  FUZZ_CHECK(Charger(troisieme, sans2));
  FUZZ_CHECK(Stocker(troisieme) == sans2);
  return 0;
}
