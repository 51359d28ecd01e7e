#include "net/LimitesImport.h"

#include <cstdio>

std::string MessageFichierTropGros() {
  char texte[160];
  std::snprintf(texte, sizeof texte,
                "Le fichier est trop volumineux pour \xEAtre import\xE9 (plus de %zu Mo) : "
                "ce n'est pas une liste de concours.",
                kTailleMaxFichierImport / (1024 * 1024));
  return texte;
}
