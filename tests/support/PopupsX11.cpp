/*
 * Lists the viewable override-redirect children of the X root window with their place and declared
 * type, and moves the pointer. Visibles walks the tree and has Typer set the type flags;
 * Infobulles filters that result. Everything uses the connection opened by the constructor;
 * without it the lists are empty and the pointer call does nothing.
 */
#include "support/PopupsX11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace testsupport {
namespace {

Display* Ecran(void* d) { return static_cast<Display*>(d); }

// What the window's type (_NET_WM_WINDOW_TYPE) says it is.
void Typer(Display* d, ::Window w, PopupsX11::Popup& p) {
  const Atom typeFenetre = XInternAtom(d, "_NET_WM_WINDOW_TYPE", False);
  const Atom infobulle = XInternAtom(d, "_NET_WM_WINDOW_TYPE_TOOLTIP", False);
  const Atom menus[] = {XInternAtom(d, "_NET_WM_WINDOW_TYPE_POPUP_MENU", False),
                        XInternAtom(d, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", False),
                        XInternAtom(d, "_NET_WM_WINDOW_TYPE_MENU", False)};
  const Atom liste = XInternAtom(d, "_NET_WM_WINDOW_TYPE_COMBO", False);
  Atom type;
  int format;
  unsigned long n, reste;
  unsigned char* data = nullptr;
  // A window without the property yields null data, so its three flags stay false. Xlib returns
  // 32-bit items as an array of long, the size of Atom, which the cast below relies on.
  if (XGetWindowProperty(d, w, typeFenetre, 0, 16, False, XA_ATOM, &type, &format, &n, &reste, &data) == Success &&
      data) {
    const Atom* types = reinterpret_cast<const Atom*>(data);
    // The property may list several types, so flags accumulate and more than one can end up set.
    for (unsigned long i = 0; i < n; ++i) {
      p.infobulle = p.infobulle || types[i] == infobulle;
      p.liste = p.liste || types[i] == liste;
      for (Atom m : menus) p.menu = p.menu || types[i] == m;
    }
    XFree(data);
  }
}

}  // namespace

PopupsX11::PopupsX11() { display_ = XOpenDisplay(nullptr); }

PopupsX11::~PopupsX11() {
  if (display_) XCloseDisplay(Ecran(display_));
}

std::vector<PopupsX11::Popup> PopupsX11::Visibles() {
  std::vector<Popup> out;
  if (!display_) return out;
  Display* d = Ecran(display_);
  ::Window racine, parent, *enfants = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &racine, &parent, &enfants, &n)) return out;
  for (unsigned int i = 0; i < n; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, enfants[i], &a) || a.map_state != IsViewable || !a.override_redirect) continue;
    // Attribute positions are relative to the parent, which is the root here, so they are already
    // root coordinates.
    Popup p{enfants[i], a.x, a.y, a.width, a.height};
    Typer(d, enfants[i], p);
    out.push_back(p);
  }
  if (enfants) XFree(enfants);
  return out;
}

std::vector<PopupsX11::Popup> PopupsX11::Infobulles() {
  std::vector<Popup> out;
  for (const Popup& p : Visibles())
    if (p.infobulle) out.push_back(p);
  return out;
}

void PopupsX11::DeplacerPointeur(int x, int y) {
  if (!display_) return;
  XTestFakeMotionEvent(Ecran(display_), -1, x, y, CurrentTime);
  // Sends the buffered motion and waits until the server has handled it.
  XSync(Ecran(display_), False);
}

}  // namespace testsupport
