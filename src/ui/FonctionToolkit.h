#pragma once
// A function of the toolkit's own libraries (GTK, GDK, gdk-pixbuf, GLib), taken at run time
// from those the program has already loaded: this build has no GTK headers. Null when the
// loaded toolkit has no such function.
//   const auto f = rivax::FonctionToolkit<void (*)(void*)>("g_object_unref");
#include <dlfcn.h>

namespace rivax {

template <typename F>
F FonctionToolkit(const char* nom) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, nom));
}

}  // namespace rivax
