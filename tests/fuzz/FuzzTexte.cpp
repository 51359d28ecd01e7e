// The text functions applied to outside text: normalisation for keys and searches, blank
// folding, HTML to text, numbers. Besides the sanitizers, each checks what it promises:
// normalising twice changes nothing, a folded text has no double blank, a number stays in
// its bounds.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "app/TextUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view texte(reinterpret_cast<const char*>(data), size);

  for (bool sansBlancs : {false, true}) {
    const std::string cle = PreparerTexte(texte, sansBlancs);
    FUZZ_CHECK(PreparerTexte(cle, sansBlancs) == cle);
    std::string ajoute = "x";
    AppendPreparerTexte(texte, sansBlancs, ajoute);
    FUZZ_CHECK(ajoute == "x" + cle);
  }
  const std::string recherche = NormaliserRecherche(texte);
  (void)NormaliserRecherche(recherche);

  const std::string compacte = CompacterBlancs(texte);
  FUZZ_CHECK(compacte.find("  ") == std::string::npos);
  FUZZ_CHECK(compacte.size() <= texte.size());

  const std::string_view nu = SansBlancsAuxBouts(texte);
  FUZZ_CHECK(SansBlancsAuxBouts(nu) == nu);
  FUZZ_CHECK(ToLowerCp1252(texte).size() == texte.size());

  (void)HtmlVersTexte(texte);

  const int64_t n = LireEntier(texte, -1000, 1000);
  FUZZ_CHECK(n >= -1000 && n <= 1000);
  (void)LireEntier(texte, INT64_MIN, INT64_MAX);
  (void)LireNombre(texte);

  if (size > 2) {
    std::string remplace(texte);
    ReplaceAll(remplace, texte.substr(0, 1 + data[0] % 2), "<>");
  }
  return 0;
}
