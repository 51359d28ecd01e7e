#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <wx/app.h>

#include "mainwindow/RivaxApp.h"
#include "platform/Affichage.h"
#include "platform/Cp1252.h"
#include "platform/EnvoiTouches.h"

int main(int argc, char** argv) {
  // A peer that closes a connection while we write to it is an error of that write, never
  // the end of the program. Launched programs get the default back (ProcessLauncher).
  std::signal(SIGPIPE, SIG_IGN);
  rivax::PreparerXlibMultiThread();  // the keystroke sender's thread has a connection of its own
  // Without a display the toolkit stops on a trap while it tries to show its own error box:
  // one plain line on the console instead.
  const std::string erreur = rivax::VerifierAffichage(rivax::LireEnvironnementAffichage(), rivax::SondesSysteme());
  if (!erreur.empty()) {
    std::fprintf(stderr, "%s\n", rivax::Cp1252ToUtf8(erreur).c_str());
    return 1;
  }
  // The program draws nothing with OpenGL, yet GDK loads and probes the GL driver when it
  // opens the display (a software one under Xvfb): a fifth of the start-up. Turned off for
  // the toolkit's start only, unless the user chose otherwise, so that the programs the
  // program launches later do not inherit it.
  const bool glParNous = std::getenv("GDK_GL") == nullptr;
  if (glParNous) setenv("GDK_GL", "disable", 1);
  auto* app = new CRivaxApp();
  app->m_retirerGdkGl = glParNous;
  wxApp::SetInstance(app);
  return wxEntry(argc, argv);
}
