/*
 * Hands out paths that the build defines as macros, fixed at compile time.
 */
#include "support/Chemins.h"

namespace testsupport {

const char* DossierSources() { return RIVAX_CHEMIN_SOURCES; }
const char* DossierBuild() { return RIVAX_CHEMIN_BUILD; }
const char* ExecutableRivax() { return RIVAX_CHEMIN_EXE; }

}  // namespace testsupport
