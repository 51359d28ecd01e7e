#pragma once
// The browsers' temporary files: the regular files of their disk caches below the home
// folder (Firefox's cache2, Chromium's and Google Chrome's Cache and Code Cache, usual,
// snap and flatpak places). The walks go from the home folder through open folders, one
// name at a time, never following a link: a folder swapped for a link while they run is
// neither entered nor deleted through, and every deletion is made in the folder the file
// was found in. Paths are native (UTF-8).
#include <functional>
#include <string>
#include <vector>

namespace rivax {

// The cache folders that exist, links left out, in a stable order.
std::vector<std::string> DossiersCacheNavigateurs(const std::string& home);

// Calls `f` with every regular file below `dossier` (a folder below `home`; links neither
// followed nor listed); the walk stops when `f` returns false.
void ParcourirFichiersCache(const std::string& home, const std::string& dossier,
                            const std::function<bool(const std::string&)>& f);

// Removes every regular file below `dossier` (a folder below `home`), each from the open
// folder it was found in; `apresChaque` is called after each removal with the count so far.
// Gives the number removed.
long SupprimerFichiersCache(const std::string& home, const std::string& dossier,
                            const std::function<void(long)>& apresChaque = {});

}  // namespace rivax
