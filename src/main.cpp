#include <dlfcn.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <wx/app.h>
#include <wx/fontmap.h>
#include <wx/intl.h>
#include <wx/string.h>

#include "mainwindow/RivaxApp.h"
#include "platform/Affichage.h"
#include "platform/Cp1252.h"
#include "platform/EnvoiTouches.h"
#include "platform/ProcessLauncher.h"

namespace {

// wxWidgets names the character set of file names in G_FILENAME_ENCODING as it starts, unless
// the user named one: the locale's, or UTF-8 when the locale has none or ASCII. Named here
// first, to the same value, so that the toolkit's start finds it and adds nothing.
void NommerJeuNomsDeFichiers() {
  const char* utilisateur = std::getenv("G_FILENAME_ENCODING");
  const wxString nom = wxString(utilisateur ? utilisateur : "").BeforeFirst(',');
  if (!nom.empty() && nom.CmpNoCase("@locale") != 0) return;
  wxString jeu = wxLocale::GetSystemEncodingName().Upper();
  if (!jeu.empty() && wxFontMapperBase::GetEncodingFromName(jeu) == wxFONTENCODING_DEFAULT) jeu.clear();
  if (jeu.empty()) jeu = "UTF-8";
  setenv("G_FILENAME_ENCODING", jeu.utf8_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
  // A peer that closes a connection while we write to it is an error of that write, never
  // the end of the program. Launched programs get the default back (ProcessLauncher).
  std::signal(SIGPIPE, SIG_IGN);
  // Every change the program makes to its environment is made here, before any thread runs:
  // a variable added while another thread reads the environment moves it under that thread
  // (glibc frees the old block), and one removed can hide another from it.
  // The program draws nothing with OpenGL, yet GDK loads and probes the GL driver when it
  // opens the display (a software one under Xvfb): a fifth of the start-up. Turned off for
  // the program, unless the user chose otherwise; the programs it launches do not inherit it.
  if (std::getenv("GDK_GL") == nullptr) {
    setenv("GDK_GL", "disable", 1);
    rivax::NePasTransmettre("GDK_GL");
  }
  NommerJeuNomsDeFichiers();
  // GDK took its copy of the desktop's start-up notification id as it was loaded, and takes
  // the variable away as it opens the display, so that launched programs do not inherit it:
  // taken away here.
  unsetenv("DESKTOP_STARTUP_ID");
  rivax::PreparerXlibMultiThread();  // the keystroke sender's thread has a connection of its own
  // Without a display the toolkit stops on a trap while it tries to show its own error box:
  // one plain line on the console instead.
  const std::string erreur = rivax::VerifierAffichage(rivax::LireEnvironnementAffichage(), rivax::SondesSysteme());
  if (!erreur.empty()) {
    std::fprintf(stderr, "%s\n", rivax::Cp1252ToUtf8(erreur).c_str());
    return 1;
  }
  // The font configuration and its caches are read the first time a text is measured (the
  // wait window's first line), and the start-up would wait for them there: read now on a
  // thread of their own, while the toolkit connects to the display. Reading them twice at once
  // is safe; the toolkit then finds them read. Taken from the library the toolkit brings.
  if (auto* lireConfigPolices = reinterpret_cast<int (*)()>(dlsym(RTLD_DEFAULT, "FcInit")))
    std::thread(lireConfigPolices).detach();
  auto* app = new CRivaxApp();
  wxApp::SetInstance(app);
  return wxEntry(argc, argv);
}
