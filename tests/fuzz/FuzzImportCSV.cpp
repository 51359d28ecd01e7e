// The CSV import: any file reads into the temporary base without fault; the contests it
// adds carry idents from the one given, within the import's range.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "net/ImportFichierCSV.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view octets(reinterpret_cast<const char*>(data), size);
  CConcList liste;
  CImportFichierCSV import(g_config, liste, 1, nullptr);
  const int32_t n = import.LireContenu(octets, liste);
  FUZZ_CHECK(n <= liste.GetNbConcours() || n < 0);
  for (int32_t i = 0; i < liste.GetNbConcours(); ++i) {
    FUZZ_CHECK(liste.GetConcours(i).m_ident <= CImportFichierCSV::kIdentMax);
  }
  int64_t t = 0;
  (void)CImportFichierCSV::LireDate(octets, t);
  size_t pos = 0;
  std::string champ;
  for (int k = 0; k < 64 && pos <= octets.size(); ++k) {
    const size_t avant = pos;
    if (!CImportFichierCSV::LireChamp(octets, pos, champ)) break;
    FUZZ_CHECK(pos > avant || pos >= octets.size());
  }
  return 0;
}
