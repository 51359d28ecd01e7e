// The CSV import: any file reads into the temporary base without fault; the contests it
// adds carry idents from the one given, within the import's range; its decoder gives the same
// text however the file's bytes come cut.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "net/ImportFichierCSV.h"
#include "platform/TextDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view octets(reinterpret_cast<const char*>(data), size);
  CConcList liste;
  CImportFichierCSV import(g_config, liste, 1, nullptr);
  const int32_t n = import.LireContenu(octets, liste);
  FUZZ_CHECK(n <= liste.GetNbConcours() || n < 0);
  for (int32_t i = 0; i < liste.GetNbConcours(); ++i) {
    FUZZ_CHECK(liste.GetConcours(i).m_ident <= CImportFichierCSV::kIdentMax);
  }
  // The bytes read in pieces, as the file is, give what they give whole, whatever the cuts:
  // in the encoding their mark gives, as UTF-8 when told so, or in an encoding named. Only
  // encodings without shift states are named: the C library's converters of those that have
  // one (UTF-7, ISO-2022-JP) place a bad byte's "?" by where the input was cut, and no reader
  // meets them in pieces (the CSV file is read in the encoding its mark gives, and an XML file
  // whole).
  if (size > 0) {
    const size_t pas = 1 + data[0] % 7;
    const char* const noms[] = {"", "", "", "UTF-16LE", "UTF-16BE", "Shift_JIS", "KOI8-R", "x-inconnu"};
    const char* declare = noms[data[size - 1] % 8];
    for (const bool utf8 : {false, true}) {
      rivax::TextDecoder entier(declare, utf8), morceaux(declare, utf8);
      std::string a(entier.Decode(octets));
      a += entier.Finish();
      std::string b;
      for (size_t i = 0; i < size; i += pas) b += morceaux.Decode(octets.substr(i, pas));
      b += morceaux.Finish();
      FUZZ_CHECK(a == b && entier.Replaced() == morceaux.Replaced() && entier.Invalid() == morceaux.Invalid());
      FUZZ_CHECK(entier.Readable() == morceaux.Readable() && entier.Name() == morceaux.Name());
    }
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
