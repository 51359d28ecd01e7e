#pragma once
// The check made shortly after start-up of the size of the main base file: a very large
// base slows the program down and is more at risk, so the user is advised to archive.
#include <cstdint>
#include <string>

namespace rivax {

constexpr int64_t kTailleBaseMax = 3000000;

// Size in bytes of the base file `dossier` + `nomFichier` (its real name: the file
// system tells case apart); -1 when it cannot be opened.
int64_t TailleFichierBase(const std::string& dossier, const std::string& nomFichier);

// True above kTailleBaseMax bytes (unknown sizes never warn).
inline bool BaseTropVolumineuse(int64_t taille) { return taille > kTailleBaseMax; }

// The warning's text (cp1252), with the size in megabytes to one decimal.
std::string MessageBaseVolumineuse(int64_t taille);

}  // namespace rivax
