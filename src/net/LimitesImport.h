#pragma once
// The largest contest file an import reads. A listing holds a few thousand contests of a few
// hundred bytes each, and the program's own export of a whole base of several hundred thousand
// contests stays below it; a file past this size is refused whole instead of filling memory.
#include <cstddef>
#include <string>

constexpr size_t kTailleMaxFichierImport = size_t{256} * 1024 * 1024;

// The text shown when a chosen file is past that size (cp1252).
std::string MessageFichierTropGros();

// The sentence added to an import's result text when characters of a file, which the
// program's cp1252 lacks, were replaced by "?": empty when there were none. `encodages` names
// the encodings they were read from ("UTF-8", "UTF-16, KOI8-R").
std::string MessageCaracteresRemplaces(size_t nombre, const std::string& encodages, bool plusieursFichiers = false);

// Adds an encoding's name to a list of them ("UTF-8, KOI8-R"), once.
void AjouterEncodage(std::string& encodages, const std::string& nom);

// The text shown when a chosen file (`chemin`, in cp1252; the message names the file) is
// written in an encoding the program cannot read: one it does not know, or, `dementi`, one the
// file declares but is not written in.
std::string MessageEncodageIllisible(const std::string& chemin, const std::string& encodage, bool dementi);

// The sentence added to an import's result text when bytes that were no character of the
// file's encoding (a UTF-8 file cut inside a character, a stray byte) were replaced by "?":
// empty when there were none.
std::string MessageOctetsInvalides(size_t nombre, bool plusieursFichiers = false);
