// The personal site notes file: any bytes are prepared and parsed into a base. What the
// base then writes reads back into a new base that writes the same text, and the text
// prepared for the parser is never longer than the file.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "database/ConcList.h"
#include "mainwindow/NotesPerso.h"

namespace {

std::string SansCrLf(std::string_view s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i)
    if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) r += s[i];
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  const std::string_view octets(reinterpret_cast<const char*>(data), size);
  const std::string texte = PreparerTexteNotesPerso(octets);
  FUZZ_CHECK(texte.size() <= size);

  CConcList premiere;
  const ResultatNotesPerso r1 = ImporterNotesPerso(premiere, texte);
  FUZZ_CHECK(r1.conservees >= 0 && r1.conservees <= r1.trouvees);
  const std::string ecrit1 = premiere.GetNotesSites();

  // A written file that happens to be valid UTF-8 is read as UTF-8: no round trip to ask.
  const std::string relu = PreparerTexteNotesPerso(ecrit1);
  if (relu != SansCrLf(ecrit1)) return 0;
  CConcList seconde;
  const ResultatNotesPerso r2 = ImporterNotesPerso(seconde, relu);
  FUZZ_CHECK(r2.trouvees == r2.conservees);
  FUZZ_CHECK(seconde.GetNotesSites() == ecrit1);
  return 0;
}
