// The web service's answers: every reader of an answer on the same bytes, and the import
// of new contests on them, which counts what it adds.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "net/AnalyseImportTLN.h"
#include "net/ReponsesTL.h"
#include "platform/Jours.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view reponse(reinterpret_cast<const char*>(data), size);
  bool trouve = false;
  (void)NombreApresTag(reponse, "<ID>", &trouve);
  (void)LireReponseLogin(reponse);
  (void)LireNbNew(reponse);
  (void)LireListeNotes(reponse);
  (void)LireListeSites(reponse);
  (void)ConvertirCommentaires(reponse);
  (void)LireAdresseEcho(reponse);
  (void)LireExtRef(reponse);
  std::string version;
  if (!LireVersionExe(reponse, version)) FUZZ_CHECK(version.empty());
  (void)LireInfosRivax(reponse);
  int64_t t = 0;
  (void)LireDateTLN(reponse, t);

  static const CSeuilsImportTLN seuils = CSeuilsImportTLN::DepuisConfig(g_config);
  for (bool reimport : {false, true}) {
    CConcList liste;
    const int32_t ajoutes = AnalyserReponseTLN(reponse, seuils, reimport, 2999999, rivax::Jour::Date(2026, 3, 10), liste);
    FUZZ_CHECK(ajoutes >= 0 && ajoutes == liste.GetNbConcours());
    for (int32_t i = 0; i < liste.GetNbConcours(); ++i) FUZZ_CHECK(liste.GetConcours(i).m_ident != 0);
  }
  return 0;
}
