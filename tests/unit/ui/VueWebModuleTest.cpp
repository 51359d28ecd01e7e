// The web view's module as the loader meets it when it is not what it should be: missing,
// not a library, or a library of something else. The window then goes without its page,
// and the log says why.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/TempDir.h"
#include "ui/VueWeb.h"

TEST(VueWebModule, AModuleThatIsNotOneGivesNoViewAndSaysWhy) {
  testsupport::TempDir dossier;
  std::ofstream(dossier.File(kModuleVueWeb)) << "pas une biblioth\xE8que\n";
  const struct {
    const char* quoi;
    std::string chemin;
    std::string dansRaison;
  } cas[] = {
      {"missing", dossier.File("absent.so"), "absent.so"},
      {"a text file", dossier.File(kModuleVueWeb), kModuleVueWeb},
      // Loads, but has no maker of this interface's version (another build's module would
      // be caught the same way).
      {"another library", "libm.so.6", RIVAX_FABRIQUE_VUE_WEB},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    std::string raison;
    EXPECT_EQ(vueweb::ChargerModule(c.chemin, &raison), nullptr);
    EXPECT_NE(raison.find(c.dansRaison), std::string::npos) << raison;
  }
}
