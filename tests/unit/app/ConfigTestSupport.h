#pragma once
// Shared set-up of the options record tests: an options record on an in-memory mirror
// (or a file-backed one in a temporary folder) and a password key of its own.
#include <memory>
#include <string>

#include "app/AppTexts.h"
#include "app/Config.h"
#include "platform/KeyStore.h"
#include "platform/SecretBox.h"
#include "support/TempDir.h"

namespace configtest {

inline const char* kDossierDonnees = "/donnees/Rivax/";

// A record wired to `miroir` and to the key file in `dossier`; the data folder and the
// web-service root are fixed so that written files do not depend on the machine.
inline void Preparer(CConfig& config, std::shared_ptr<rivax::KeyStore> miroir, const std::string& dossier) {
  unsetenv("RIVAX_URL_TL");
  AppTexts().m_dossier = kDossierDonnees;
  config.UtiliserMiroir(std::move(miroir));
  config.UtiliserCoffre(std::make_shared<rivax::SecretBox>(dossier + "/secrets.key"));
}

}  // namespace configtest
