/*
 * Builds the French cp1252 sentences an import shows when a file is too large, has an unreadable
 * encoding or had characters or bytes replaced. The functions keep no state; AjouterEncodage
 * prepares the list of names that MessageCaracteresRemplaces puts in brackets.
 */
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

std::string MessageCaracteresRemplaces(size_t nombre, const std::string& encodages, bool plusieursFichiers) {
  // No replacement gives an empty text, so the caller can append the result without testing the
  // count. Otherwise the leading blank line sets the sentence apart from the result text.
  if (nombre == 0) return {};
  std::string fichier = plusieursFichiers ? "des fichiers" : "du fichier";
  if (!encodages.empty()) fichier += " (" + encodages + ")";
  if (nombre == 1) return "\n\n1 caract\xE8re " + fichier + " inconnu de Rivax a \xE9t\xE9 remplac\xE9 par \"?\".";
  return "\n\n" + std::to_string(nombre) + " caract\xE8res " + fichier +
         " inconnus de Rivax ont \xE9t\xE9 remplac\xE9s par \"?\".";
}

void AjouterEncodage(std::string& encodages, const std::string& nom) {
  // Both sides are wrapped in ", " so that only whole names match: "UTF-1" is not found in
  // "UTF-16, KOI8-R", while "KOI8-R" is.
  if (nom.empty() || (", " + encodages + ", ").find(", " + nom + ", ") != std::string::npos) return;
  if (!encodages.empty()) encodages += ", ";
  encodages += nom;
}

std::string MessageEncodageIllisible(const std::string& chemin, const std::string& encodage, bool dementi) {
  const size_t barre = chemin.rfind('/');
  const std::string fichier = "\"" + (barre == std::string::npos ? chemin : chemin.substr(barre + 1)) + "\"";
  // The literals are split after \xE9 because a hex escape takes every hex digit that follows, and
  // the "c" of the next letters would be read as part of it.
  if (dementi)
    return "Impossible de lire le fichier " + fichier + " : il se d\xE9" "clare en \"" + encodage +
           "\" mais n'est pas \xE9" "crit dans cet encodage.";
  return "Impossible de lire le fichier " + fichier + " : son encodage, \"" + encodage + "\", est inconnu de Rivax.";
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
