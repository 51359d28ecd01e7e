/*
 * Names a contest and finds its page through the bounds-checked lookups, so an unknown source code
 * simply contributes empty text.
 */
#include "app/Vocabulaire.h"

std::string ReferenceConcours(int32_t source, int32_t ident) {
  return std::string(SourceSitePrefix(source)) + "[" + std::to_string(ident) + "]";
}

std::string AdresseConcoursSurSite(int32_t source, int32_t ident) {
  std::string adresse = SourceSiteUrl(source);
  if (!adresse.empty() && source == kSourceTirelune)
    adresse += "/index.php?p=concours&id=" + std::to_string(ident);
  return adresse;
}
