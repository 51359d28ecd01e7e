#pragma once
// The browsers' temporary files: the regular files of their disk caches below the home
// folder (Firefox's cache2, Chromium's and Google Chrome's Cache and Code Cache, usual,
// snap and flatpak places). Links are never followed, and a deletion stays below the
// cache folder it was found in. Paths are native (UTF-8).
#include <functional>
#include <string>
#include <vector>

namespace rivax {

// The cache folders that exist, links left out, in a stable order.
std::vector<std::string> DossiersCacheNavigateurs(const std::string& home);

// Calls `f` with every regular file below `dossier` (links neither followed nor listed);
// the walk stops when `f` returns false.
void ParcourirFichiersCache(const std::string& dossier, const std::function<bool(const std::string&)>& f);

// Removes `fichier` when it is a regular file (not a link) whose real folder lies below
// the real `dossier`. False otherwise or when the removal fails.
bool SupprimerFichierCache(const std::string& dossier, const std::string& fichier);

}  // namespace rivax
