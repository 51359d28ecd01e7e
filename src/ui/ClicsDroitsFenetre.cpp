/*
 * Puts one filter in front of GDK's event handling, so that a right-button press can be claimed
 * before a control sees it. IntercepterClicsDroits installs the filter on its first call and adds
 * the window and its callback to the list in Abonnes(). Filtre then reads each raw X event, core
 * or XInput2, looks for the enabled window with the same X id and lets its callback decide whether
 * GDK goes on with the press. Without gdk_window_add_filter nothing is registered.
 */
#include "ui/ClicsDroitsFenetre.h"

#include <cmath>
#include <utility>
#include <vector>

#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include "ui/FonctionToolkit.h"

namespace rivax {

namespace {

// GDK's own calls, taken from the toolkit already loaded: this build has no GTK headers.
using FiltreGdk = int (*)(void* xevent, void* event, void* data);
using AjouterFiltre = void (*)(void* fenetre, FiltreGdk filtre, void* data);
using FenetreDuWidget = void* (*)(void* widget);
using XidDeFenetre = unsigned long (*)(void* fenetre);
using AffichageX = Display* (*)();
constexpr int kFiltreContinuer = 0;  // GDK_FILTER_CONTINUE
constexpr int kFiltreRetirer = 2;    // GDK_FILTER_REMOVE

struct Abonne {
  wxWeakRef<wxTopLevelWindow> fenetre;
  std::function<bool(const wxPoint&)> surClic;
};

std::vector<Abonne>& Abonnes() {
  static std::vector<Abonne> abonnes;
  return abonnes;
}

// Major opcode of the X input extension, which tells its generic events from those of other
// extensions. At -1 none match, and core presses alone are handled.
int g_opcodeXI = -1;

// The X window the toolkit drew `fenetre` in; 0 before it is made.
unsigned long XidDe(wxTopLevelWindow* fenetre) {
  static const auto fenetreDuWidget = FonctionToolkit<FenetreDuWidget>("gtk_widget_get_window");
  static const auto xid = FonctionToolkit<XidDeFenetre>("gdk_x11_window_get_xid");
  if (!fenetreDuWidget || !xid || !fenetre->GetHandle()) return 0;
  void* gdk = fenetreDuWidget(fenetre->GetHandle());
  return gdk ? xid(gdk) : 0;
}

int Filtre(void* xevent, void*, void*) {
  const auto* e = static_cast<const XEvent*>(xevent);
  unsigned long fenetreX = 0;
  int bouton = 0;
  wxPoint ecran;
  if (e->type == ButtonPress) {
    fenetreX = e->xbutton.window;
    bouton = static_cast<int>(e->xbutton.button);
    ecran = wxPoint(e->xbutton.x_root, e->xbutton.y_root);
  } else if (e->type == GenericEvent && e->xcookie.extension == g_opcodeXI && e->xcookie.evtype == XI_ButtonPress &&
             e->xcookie.data) {
    const auto* d = static_cast<const XIDeviceEvent*>(e->xcookie.data);
    // An emulated press repeats a scroll or a touch that is also reported in its own form.
    if (d->flags & XIPointerEmulated) return kFiltreContinuer;
    fenetreX = d->event;
    bouton = d->detail;
    ecran = wxPoint(static_cast<int>(std::lround(d->root_x)), static_cast<int>(std::lround(d->root_y)));
  } else {
    return kFiltreContinuer;
  }
  if (bouton != 3) return kFiltreContinuer;
  for (const Abonne& a : Abonnes()) {
    // The X id is asked anew at each press, as it is 0 until the window is made. For a window
    // registered twice, the earlier callback answers alone.
    if (!a.fenetre || !a.fenetre->IsEnabled() || XidDe(a.fenetre) != fenetreX) continue;
    return a.surClic(ecran) ? kFiltreRetirer : kFiltreContinuer;
  }
  return kFiltreContinuer;
}

}  // namespace

void IntercepterClicsDroits(wxTopLevelWindow* fenetre, std::function<bool(const wxPoint& ecran)> surClic) {
  // Runs once, and a failure is remembered too: later calls then return without trying again.
  static const bool installe = [] {
    const auto ajouter = FonctionToolkit<AjouterFiltre>("gdk_window_add_filter");
    const auto affichage = FonctionToolkit<AffichageX>("gdk_x11_get_default_xdisplay");
    if (!ajouter) return false;
    if (Display* dpy = affichage ? affichage() : nullptr) {
      int evenement = 0, erreur = 0;
      if (!XQueryExtension(dpy, "XInputExtension", &g_opcodeXI, &evenement, &erreur)) g_opcodeXI = -1;
    }
    // Every window's events: the window's own X window is made only once it shows.
    ajouter(nullptr, &Filtre, nullptr);
    return true;
  }();
  if (!installe) return;
  auto& abonnes = Abonnes();
  // The weak references of destroyed windows have become null; dropping them here keeps the list
  // from growing as windows come and go.
  std::erase_if(abonnes, [](const Abonne& a) { return !a.fenetre; });
  abonnes.push_back({fenetre, std::move(surClic)});
}

}  // namespace rivax
