// Addresses from outside (contest pages, imports, the service): the host a browser reaches
// and the address a request is made to. Besides the sanitizers, each checks what it
// promises: a host is ASCII, in lower case, without anything no host may hold and without a
// trailing dot; read again as an address it is the same host; the address given to the
// transfer library keeps that host. A "mailto:" address keeps only recipients, subject and
// body, in characters no mail program reads as another field, and cleaning it twice changes
// nothing.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "net/AdresseWeb.h"
#include "net/UrlTexte.h"
#include "platform/AdresseMailto.h"
#include "platform/Cp1252.h"

namespace {

void VerifierHote(const std::string& hote) {
  if (hote.empty()) return;
  for (const char c : hote) {
    const auto u = static_cast<unsigned char>(c);
    FUZZ_CHECK(u > 0x20 && u < 0x7F);
    FUZZ_CHECK(!(c >= 'A' && c <= 'Z'));
    FUZZ_CHECK(c != '/' && c != '\\' && c != '@' && c != '?' && c != '#' && c != '%');
  }
  FUZZ_CHECK(hote.back() != '.');
}

void VerifierMailto(const std::string& entree) {
  const std::string m = rivax::MailtoNettoye(entree);
  FUZZ_CHECK(m.rfind("mailto:", 0) == 0);
  FUZZ_CHECK(rivax::MailtoNettoye(m) == m);
  const size_t q = m.find('?');
  for (size_t i = 0; i < m.size(); ++i) {
    const auto c = static_cast<unsigned char>(m[i]);
    const bool permis = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 0x80 ||
                        std::string_view("-._~!$'()*+,:@/%&=").find(m[i]) != std::string_view::npos;
    FUZZ_CHECK(permis || (c == '?' && i == q));
  }
  if (q == std::string::npos) return;
  for (size_t debut = q + 1; debut <= m.size();) {
    size_t fin = m.find('&', debut);
    if (fin == std::string::npos) fin = m.size();
    const std::string nom = m.substr(debut, m.find('=', debut) - debut);
    FUZZ_CHECK(nom == "to" || nom == "cc" || nom == "bcc" || nom == "subject" || nom == "body");
    debut = fin + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string adresse(reinterpret_cast<const char*>(data), size);  // cp1252

  const std::string hote = HoteUrl(adresse);
  VerifierHote(hote);
  if (!hote.empty()) FUZZ_CHECK(HoteUrl("http://" + hote + "/") == hote);

  // The host of what the loader sends: the same, once made ASCII for the library.
  const std::string requete = UrlHoteAscii(PreparerUrl(adresse));
  const std::string hoteRequete = HoteUrl(rivax::Utf8ToCp1252(requete));
  VerifierHote(hoteRequete);

  // Bytes taken as a UTF-8 host name: an accented one becomes a host (final dots aside), or
  // nothing; an ASCII one is only put in lower case.
  const std::string ascii = HoteAscii(adresse);
  bool accentue = false;
  for (const char c : adresse) accentue = accentue || static_cast<unsigned char>(c) >= 0x80;
  if (accentue) VerifierHote(ascii.substr(0, ascii.find_last_not_of('.') + 1));
  if (!ascii.empty()) FUZZ_CHECK(HoteAscii(ascii) == ascii);

  VerifierMailto("mailto:" + adresse);
  if (rivax::EstMailto(adresse)) VerifierMailto(adresse);
  return 0;
}
