#include "ui/LecteurSvg.h"

#include <pthread.h>
#include <sched.h>

#include <cstring>
#include <mutex>
#include <thread>

#include "ui/FonctionToolkit.h"

namespace rivax {

namespace {

// The image library's calls, taken from the toolkit already loaded: this build has no GTK
// headers.
using NouveauLecteur = void* (*)(const char* type, void** erreur);
using Ecrire = int (*)(void* lecteur, const unsigned char* octets, unsigned long taille, void** erreur);
using Fermer = int (*)(void* lecteur, void** erreur);
using Liberer = void (*)(void* objet);

// Shaped as the toolkit's own reading of a symbolic icon: a style sheet over the icon,
// itself included as a data URL, so that the parts it goes through are those set up too.
const char kSvg[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
    "<svg version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" "
    "xmlns:xi=\"http://www.w3.org/2001/XInclude\" width=\"16\" height=\"16\">\n"
    "  <style type=\"text/css\">\n"
    "    rect,circle,path { fill: #2e3436 !important; }\n"
    "    .warning { fill: #f57900 !important; }\n"
    "  </style>\n"
    // <svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><path d="M3 8l3 3 7-7"/></svg>
    "  <xi:include href=\"data:text/xml;base64,"
    "PHN2ZyB4bWxucz0iaHR0cDovL3d3dy53My5vcmcvMjAwMC9zdmciIHdpZHRoPSIxNiIgaGVpZ2h0PSIxNiI+"
    "PHBhdGggZD0iTTMgOGwzIDMgNy03Ii8+PC9zdmc+\"/>\n"
    "</svg>\n";

void LireSvg() {
  const auto nouveau = FonctionToolkit<NouveauLecteur>("gdk_pixbuf_loader_new_with_type");
  const auto ecrire = FonctionToolkit<Ecrire>("gdk_pixbuf_loader_write");
  const auto fermer = FonctionToolkit<Fermer>("gdk_pixbuf_loader_close");
  const auto liberer = FonctionToolkit<Liberer>("g_object_unref");
  if (!nouveau || !ecrire || !fermer || !liberer) return;
  // Without an SVG module there is nothing to prepare; errors are not asked for.
  void* lecteur = nouveau("svg", nullptr);
  if (!lecteur) return;
  ecrire(lecteur, reinterpret_cast<const unsigned char*>(kSvg), std::strlen(kSvg), nullptr);
  fermer(lecteur, nullptr);
  liberer(lecteur);
}

struct Preparation {
  std::mutex verrou;
  std::thread travail;
  bool lancee = false;
  ~Preparation() {
    if (travail.joinable()) travail.join();
  }
};

Preparation& LaPreparation() {
  static Preparation p;
  return p;
}

}  // namespace

void PreparerLecteurSvg() {
  Preparation& p = LaPreparation();
  const std::lock_guard<std::mutex> garde(p.verrou);
  if (p.lancee) return;
  p.lancee = true;
  p.travail = std::thread([&p] {
    // Only on a processor nothing else wants: the window's own work right after start-up,
    // and the user's first actions, come first.
    const sched_param parametres{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &parametres);
    LireSvg();
  });
}

}  // namespace rivax
