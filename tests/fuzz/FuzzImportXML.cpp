// The XML import, of the program's own files and of the television feed: any text reads
// into the temporary base without fault, and so do the date fields on their own; a file's
// bytes, in whatever encoding they mark or declare, become cp1252 text or are refused.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "net/ImportFichierXML.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view texte(reinterpret_cast<const char*>(data), size);
  for (bool fluxTV : {false, true}) {
    CConcList liste;
    CImportFichierXML import(g_config, 0, fluxTV, liste, nullptr, nullptr);
    const int32_t n = import.AnalyserXML(texte, liste);
    FUZZ_CHECK(n >= 0 && n <= liste.GetNbConcours());
    std::string valeur;
    const int64_t p = import.ExtraireTag(texte, "concours", valeur, 0, static_cast<int64_t>(texte.size()));
    FUZZ_CHECK(p >= -1 && p <= static_cast<int64_t>(texte.size()));
  }
  // A few encodings give several characters for one byte (TSCII): four at most.
  const rivax::DecodedText converti = CImportFichierXML::TexteDuFichier(texte);
  FUZZ_CHECK(converti.text.size() <= 4 * texte.size() && converti.invalid <= texte.size());
  FUZZ_CHECK(converti.readable || converti.text.empty());
  CConcList liste;
  CImportFichierXML import(g_config, 0, false, liste, nullptr, nullptr);
  FUZZ_CHECK(import.AnalyserXML(converti.text, liste) >= 0);
  int64_t t = 0;
  (void)CImportFichierXML::LireDateFlux(texte, t);
  (void)CImportFichierXML::LireDateFichier(texte, t);
  return 0;
}
