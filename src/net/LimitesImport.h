#pragma once
// The largest contest file an import reads. A real listing holds a few thousand contests of a
// few hundred bytes each; a file past this size is refused whole instead of filling memory.
#include <cstddef>
#include <string>

constexpr size_t kTailleMaxFichierImport = size_t{32} * 1024 * 1024;

// The text shown when a chosen file is past that size (cp1252).
std::string MessageFichierTropGros();
