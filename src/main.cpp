#include <cstdio>

#include <wx/app.h>

#include "app/RivaxApp.h"
#include "platform/Affichage.h"
#include "platform/Cp1252.h"

int main(int argc, char** argv) {
  // Without a display the toolkit stops on a trap while it tries to show its own error box:
  // one plain line on the console instead.
  const std::string erreur = rivax::VerifierAffichage(rivax::LireEnvironnementAffichage(), rivax::SondesSysteme());
  if (!erreur.empty()) {
    std::fprintf(stderr, "%s\n", rivax::Cp1252ToUtf8(erreur).c_str());
    return 1;
  }
  wxApp::SetInstance(new CRivaxApp());
  return wxEntry(argc, argv);
}
