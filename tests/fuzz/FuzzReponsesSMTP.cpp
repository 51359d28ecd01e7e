// The SMTP client's reply reader on the bytes a server sends, arriving in pieces. The first
// input byte sets the size of the pieces. Every byte received is taken once, in order, into
// a reply or left for the next one, and the replies found do not depend on the pieces. What
// a refusal says to the user is read from each reply.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "net/SxSMTPWrapper.h"

namespace {

// The codes of the replies read from `octets` in pieces of `morceau` bytes, as the client
// reads them (a -1 closes the connection); `pris` gets every byte taken.
std::vector<int> Lire(std::string_view octets, size_t morceau, std::string& pris) {
  std::vector<int> codes;
  std::string recus, texte;
  for (size_t pos = 0; pos < octets.size();) {
    const size_t n = std::min(morceau, octets.size() - pos);
    recus.append(octets.substr(pos, n));
    pos += n;
    for (;;) {
      const int code = ExtraireReponseSMTP(recus, texte);
      if (code == kReponseSMTPIncomplete) break;
      FUZZ_CHECK(code >= -1 && code <= 999);
      FUZZ_CHECK(!texte.empty() && texte.back() == '\n');
      FUZZ_CHECK(texte.size() <= kTailleMaxReponseSMTP);
      (void)OffreStartTls(texte);
      // What a refusal tells the user: one line of bounded length, and a size refusal only
      // where the server can judge the size.
      const std::string paroles = ParolesServeur(texte);
      FUZZ_CHECK(paroles.size() <= 300);
      for (unsigned char c : paroles) FUZZ_CHECK(c >= 0x20 && c != 0x7F);
      FUZZ_CHECK(!ReponseTailleDepassee(EtapeSMTP::Autre, code, texte));
      if (code < 400 || code > 599) FUZZ_CHECK(!ReponseTailleDepassee(EtapeSMTP::FinDonnees, code, texte));
      (void)ReponseTailleDepassee(EtapeSMTP::Expediteur, code, texte);
      codes.push_back(code);
      pris += texte;
      texte.clear();
      if (code == -1) return codes;
    }
    FUZZ_CHECK(texte.size() + recus.size() <= kTailleMaxReponseSMTP);
  }
  pris += texte;
  pris += recus;
  return codes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 32768) return 0;
  const size_t morceau = data[0] % 64 + 1;
  const std::string_view octets(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string pris1, pris2;
  const std::vector<int> entier = Lire(octets, octets.size() + 1, pris1);
  const std::vector<int> morceaux = Lire(octets, morceau, pris2);
  FUZZ_CHECK(entier == morceaux);
  if (entier.empty() || entier.back() != -1) FUZZ_CHECK(pris1 == octets && pris2 == octets);
  return 0;
}
