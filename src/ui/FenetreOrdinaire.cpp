#include "ui/FenetreOrdinaire.h"

#include <dlfcn.h>

#include <wx/toplevel.h>

void MarquerFenetreOrdinaire(wxTopLevelWindow* fenetre) {
#ifdef __WXGTK__
  // GTK's own call, taken from the toolkit already loaded: this build has no GTK headers.
  using DefinirType = void (*)(void* gtkWindow, int typeHint);
  static const auto definir = reinterpret_cast<DefinirType>(dlsym(RTLD_DEFAULT, "gtk_window_set_type_hint"));
  constexpr int kTypeNormal = 0;  // GDK_WINDOW_TYPE_HINT_NORMAL
  if (definir && fenetre && fenetre->GetHandle()) definir(fenetre->GetHandle(), kTypeNormal);
#else
  (void)fenetre;
#endif
}
