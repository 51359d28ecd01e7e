#pragma once
// Files the program writes for a moment (an identity list to read, a page to print) that
// may hold personal data: they go to a folder of this process that only the user can
// enter, are created for the user alone, and disappear with the folder when the program
// ends.
#include <string>
#include <string_view>

namespace rivax {

// The process's private temporary folder (0700), created on first use under
// $XDG_RUNTIME_DIR, else under $TMPDIR or /tmp. Empty when it cannot be created.
std::string DossierTemporairePrive();

// Writes `contenu` whole to `nom` in that folder, replacing a previous file of that name,
// readable and writable by the user alone (0600). The file's path, or empty on failure.
// `nom` is a plain file name: one with a '/' or a name of "." or ".." is refused.
std::string EcrireFichierPrive(std::string_view nom, std::string_view contenu);

// Removes the private folder and everything in it (at the program's end; tests).
void SupprimerDossierTemporairePrive();

}  // namespace rivax
