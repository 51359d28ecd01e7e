// Loaded into the program by a display test (LD_PRELOAD):
// - says on the error output each variable added to or removed from the environment once a
//   thread was started. glibc moves the environment to a new block when a variable is added,
//   and frees the old one, under the feet of a thread reading it; a variable removed moves the
//   ones after it down, and a thread reading meanwhile can miss one; a variable replaced
//   changes one pointer;
// - with RIVAX_TEST_AFFICHAGE_COUPE set, lets the first connection to the X server through
//   and refuses the next ones: the display gone between the program's check and the
//   toolkit's start.
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

std::atomic<int> g_fils{0};

bool Present(const char* nom, size_t longueur) {
  for (char** e = environ; e && *e; ++e)
    if (std::strncmp(*e, nom, longueur) == 0 && (*e)[longueur] == '=') return true;
  return false;
}

void Dire(const char* nom, size_t longueur, const char* quoi = "ajout\xC3\xA9" "e") {
  char ligne[256];
  const int n = std::snprintf(ligne, sizeof ligne, "rivax-test: variable %s apr\xC3\xA8s un fil : %.*s\n", quoi,
                              static_cast<int>(longueur), nom);
  if (n > 0) (void)!::write(2, ligne, static_cast<size_t>(n) < sizeof ligne ? static_cast<size_t>(n) : sizeof ligne - 1);
}

}  // namespace

extern "C" {

__attribute__((constructor)) static void Annoncer() {
  static const char ligne[] = "rivax-test: environnement surveill\xC3\xA9\n";
  (void)!::write(2, ligne, sizeof ligne - 1);
}

int pthread_create(pthread_t* fil, const pthread_attr_t* attributs, void* (*debut)(void*), void* argument) {
  using Fonction = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const auto suivante = reinterpret_cast<Fonction>(dlsym(RTLD_NEXT, "pthread_create"));
  ++g_fils;
  return suivante(fil, attributs, debut, argument);
}

int setenv(const char* nom, const char* valeur, int remplacer) {
  using Fonction = int (*)(const char*, const char*, int);
  static const auto suivante = reinterpret_cast<Fonction>(dlsym(RTLD_NEXT, "setenv"));
  if (g_fils > 0 && nom && !Present(nom, std::strlen(nom))) Dire(nom, std::strlen(nom));
  return suivante(nom, valeur, remplacer);
}

int putenv(char* texte) {
  using Fonction = int (*)(char*);
  static const auto suivante = reinterpret_cast<Fonction>(dlsym(RTLD_NEXT, "putenv"));
  if (const char* egal = std::strchr(texte, '=');
      g_fils > 0 && egal && !Present(texte, static_cast<size_t>(egal - texte)))
    Dire(texte, static_cast<size_t>(egal - texte));
  return suivante(texte);
}

int unsetenv(const char* nom) {
  using Fonction = int (*)(const char*);
  static const auto suivante = reinterpret_cast<Fonction>(dlsym(RTLD_NEXT, "unsetenv"));
  if (g_fils > 0 && Present(nom, std::strlen(nom))) Dire(nom, std::strlen(nom), "retir\xC3\xA9" "e");
  return suivante(nom);
}

int clearenv() {
  using Fonction = int (*)();
  static const auto suivante = reinterpret_cast<Fonction>(dlsym(RTLD_NEXT, "clearenv"));
  if (g_fils > 0 && environ && *environ) Dire("*", 1, "retir\xC3\xA9" "e");
  return suivante();
}

void* XOpenDisplay(const char* nom) {
  using Fonction = void* (*)(const char*);
  static const auto suivante = reinterpret_cast<Fonction>(dlsym(RTLD_NEXT, "XOpenDisplay"));
  static std::atomic<int> connexions{0};
  const char* coupe = std::getenv("RIVAX_TEST_AFFICHAGE_COUPE");
  if (coupe && *coupe && connexions++ > 0) return nullptr;
  return suivante(nom);
}

}  // extern "C"
