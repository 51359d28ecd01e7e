// The answers tokenizer: every run ends, numbers answers from 1 one by one, and gives
// answers that are pieces of the prepared text, trimmed.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "app/TextUtils.h"
#include "database/AnswersTokenizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string texte(reinterpret_cast<const char*>(data), size);
  const auto reponses = ListerReponses(texte);
  std::string prepare = CompacterBlancs(texte);
  TrimReponse(prepare);
  int32_t attendu = 1;
  for (const auto& [numero, reponse] : reponses) {
    FUZZ_CHECK(numero == attendu++);
    FUZZ_CHECK(!reponse.empty());
    std::string t = reponse;
    FUZZ_CHECK(TrimReponse(t) == reponse);
    FUZZ_CHECK(prepare.find(reponse) != std::string::npos);
  }

  // A caller's run that keeps asking after the end.
  CAnswersTokenizer run;
  run.Preparer(texte);
  int32_t numero = 0;
  std::string reponse;
  for (int i = 0; i < 40; ++i) {
    (void)run.Suivante(numero, reponse);
    FUZZ_CHECK(numero == i + 1);
    FUZZ_CHECK(run.GetTexte().size() <= prepare.size());
  }
  return 0;
}
