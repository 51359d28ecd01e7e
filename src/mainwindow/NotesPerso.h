#pragma once
// The personal site notes file: every site's notes written to one text (a block per site:
// "¤ " and the name, "----", the notes, a blank line) and read back into the sites
// that have none. Plain functions; the window asks for the file and shows the counts.
#include <cstdint>
#include <string>
#include <string_view>

class CConcList;

// Largest notes file read (a larger one is refused as incorrect).
constexpr size_t kTailleMaxNotesPerso = 10 * 1024 * 1024;

// The bytes of a notes file as the parser reads them: CR LF folded to LF, and a file
// written by a UTF-8 editor (valid UTF-8 with bytes above 127) turned into cp1252.
std::string PreparerTexteNotesPerso(std::string_view octets);

struct ResultatNotesPerso {
  int32_t trouvees = 0;
  int32_t conservees = 0;
};
// Parses `texte` (as PreparerTexteNotesPerso gives it) and gives each site without notes
// the notes of its block, a site unknown to `base` being created. A site that has notes
// keeps them.
ResultatNotesPerso ImporterNotesPerso(CConcList& base, std::string_view texte);

// "Rivax impression notes perso dd-mm-yyyy.txt" for the local date of `maintenant`.
std::string NomFichierNotesPerso(int64_t maintenant);
