#pragma once
// Where the tests find the sources, the build folder and the program. The absolute paths are
// compiled into Chemins.cpp alone, so every other test file compiles to the same command in any
// clone and the compiler cache serves them all. The tests that need them include this header.

namespace testsupport {
const char* DossierSources();     // the clone, no trailing '/'
const char* DossierBuild();       // build/<preset>
const char* ExecutableRivax();    // build/<preset>/rivax
}  // namespace testsupport

#ifndef RIVAX_SOURCE_DIR
#define RIVAX_SOURCE_DIR (::testsupport::DossierSources())
#endif
#ifndef RIVAX_BINARY_DIR
#define RIVAX_BINARY_DIR (::testsupport::DossierBuild())
#endif
#ifndef RIVAX_EXE
#define RIVAX_EXE (::testsupport::ExecutableRivax())
#endif
