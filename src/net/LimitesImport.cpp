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

std::string MessageCaracteresRemplaces(size_t nombre, bool plusieursFichiers) {
  if (nombre == 0) return {};
  const char* fichier = plusieursFichiers ? "des fichiers" : "du fichier";
  char texte[200];
  if (nombre == 1)
    std::snprintf(texte, sizeof texte, "\n\n1 caract\xE8re %s (UTF-8) inconnu de Rivax a \xE9t\xE9 remplac\xE9 par \"?\".",
                  fichier);
  else
    std::snprintf(texte, sizeof texte,
                  "\n\n%zu caract\xE8res %s (UTF-8) inconnus de Rivax ont \xE9t\xE9 remplac\xE9s par \"?\".", nombre,
                  fichier);
  return texte;
}

std::string MessageOctetsInvalides(size_t nombre, bool plusieursFichiers) {
  if (nombre == 0) return {};
  const char* fichier = plusieursFichiers ? "des fichiers" : "du fichier";
  char texte[200];
  if (nombre == 1)
    std::snprintf(texte, sizeof texte, "\n\n1 octet invalide %s a \xE9t\xE9 remplac\xE9 par \"?\".", fichier);
  else
    std::snprintf(texte, sizeof texte, "\n\n%zu octets invalides %s ont \xE9t\xE9 remplac\xE9s par \"?\".", nombre,
                  fichier);
  return texte;
}
