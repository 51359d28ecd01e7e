#pragma once
// Flash Player's shared objects: the sub-folders of its folder, one per site, and the one
// guarded removal every Flash deletion goes through. A folder is removed only when it
// lies inside one of Flash Player's own folders below the home folder (.macromedia/
// Flash_Player or .adobe/Flash_Player; the home folder is never the root of the disk) and
// every folder on the way from the home folder is a real folder, not a link; links met
// inside it are removed, never followed. Paths are native (UTF-8).
#include <string>
#include <vector>

namespace rivax {

// Names of the sub-folders of `dossier` ("." and "..", files and links left out), sorted.
std::vector<std::string> SousDossiersFlash(const std::string& dossier);

enum class SuppressionFlash {
  Faite,    // removed
  Refusee,  // outside Flash Player's folders below home, or reached through a link
  Echec,    // missing, or could not be removed whole
};

// Removes the folder `dossier` and everything in it, under the guard above.
SuppressionFlash SupprimerDossierFlash(const std::string& home, const std::string& dossier);

// True when folders inside `dossier` may be removed: `dossier` lies below the home folder,
// reached without links, and it is one of Flash Player's folders or lies inside one.
bool DossierFlashAutorise(const std::string& home, const std::string& dossier);

}  // namespace rivax
