// The FTP client's reply reader on the lines a server sends. Each reply ends at a line that
// starts with the code of its first line and a blank; its text stays within its bound and
// holds no control byte; the line ends the server writes, or leaves out, change nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "database/ReponsesFTP.h"
#include "platform/Cp1252.h"

namespace {

size_t Remplacements(std::string_view texte) {
  size_t n = 0;
  for (char32_t c : rivax::Utf8ToCodePoints(texte)) n += c == U'\uFFFD';
  return n;
}

bool CodeEtBlanc(std::string_view ligne, int code) {
  char attendu[4];
  std::snprintf(attendu, sizeof attendu, "%03d", code);
  return ligne.size() >= 4 && ligne.substr(0, 3) == attendu && ligne[3] == ' ';
}

// The replies read from `lignes`, each given with `fin` as its line end.
std::vector<ReponseFTP> Lire(const std::vector<std::string_view>& lignes, std::string_view fin) {
  std::vector<ReponseFTP> reponses;
  CReponsesFTP lecteur;
  int ouverte = -1;  // code of the reply under way
  size_t remplacements = 0;
  for (std::string_view ligne : lignes) {
    const std::string donnee = std::string(ligne) + std::string(fin);
    const bool avant = lecteur.EnCours();
    remplacements += Remplacements(ligne);
    ReponseFTP r;
    if (lecteur.Lire(donnee, r)) {
      FUZZ_CHECK(r.code >= 0 && r.code <= 999);
      FUZZ_CHECK(CodeEtBlanc(ligne, r.code));
      FUZZ_CHECK(!avant || r.code == ouverte);
      FUZZ_CHECK(!lecteur.EnCours());
      FUZZ_CHECK(r.texte.size() <= CReponsesFTP::kTailleMaxTexte);
      for (char c : r.texte) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
      FUZZ_CHECK(Remplacements(r.texte) <= remplacements);
      reponses.push_back(std::move(r));
      ouverte = -1;
      remplacements = 0;
    } else if (!avant && lecteur.EnCours()) {
      ouverte = (ligne[0] - '0') * 100 + (ligne[1] - '0') * 10 + (ligne[2] - '0');
      FUZZ_CHECK(ligne.size() >= 4 && ligne[3] == '-');
    } else if (!lecteur.EnCours()) {
      remplacements = 0;  // a line outside any reply
    }
  }
  return reponses;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  const std::string_view octets(reinterpret_cast<const char*>(data), size);
  // Lines as libcurl gives them: cut at each line feed, without it.
  std::vector<std::string_view> lignes;
  for (size_t debut = 0; debut <= octets.size();) {
    const size_t fin = octets.find('\n', debut);
    if (fin == std::string_view::npos) {
      lignes.push_back(octets.substr(debut));
      break;
    }
    lignes.push_back(octets.substr(debut, fin - debut));
    debut = fin + 1;
  }
  // A line's own line end is not the server's: a CR at the end of a line is taken as part of it.
  for (auto& l : lignes)
    while (!l.empty() && l.back() == '\r') l.remove_suffix(1);
  const std::vector<ReponseFTP> nues = Lire(lignes, "");
  for (std::string_view fin : {"\r\n", "\n"}) {
    const std::vector<ReponseFTP> autres = Lire(lignes, fin);
    FUZZ_CHECK(autres.size() == nues.size());
    for (size_t i = 0; i < nues.size(); ++i)
      FUZZ_CHECK(autres[i].code == nues[i].code && autres[i].texte == nues[i].texte);
  }
  return 0;
}
