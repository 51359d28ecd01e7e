#pragma once
// Where top-level windows first appear on the screen, as the X server tells it: a connection of
// its own listens to the root window's children (the window manager's frames) and notes each
// one's place at the moment it is mapped, in the server's own order of events. A window that
// shows at a first place and then moves to its own is seen at the first one, however short.
#include <dlfcn.h>

#include <map>
#include <optional>

#include <wx/window.h>

#include <X11/Xlib.h>

namespace guitest {

class ApparitionsFenetres {
 public:
  ApparitionsFenetres() : m_dpy(XOpenDisplay(nullptr)) {
    if (!m_dpy) return;
    m_racine = DefaultRootWindow(m_dpy);
    XSelectInput(m_dpy, m_racine, SubstructureNotifyMask);
    XSync(m_dpy, False);
  }
  ~ApparitionsFenetres() {
    if (m_dpy) XCloseDisplay(m_dpy);
  }
  ApparitionsFenetres(const ApparitionsFenetres&) = delete;
  ApparitionsFenetres& operator=(const ApparitionsFenetres&) = delete;

  bool Pret() const { return m_dpy != nullptr; }

  // Where the frame holding `w` stood as it was first mapped since this object was made;
  // nothing while it has not been.
  std::optional<wxPoint> PremierePlace(const wxWindow* w) {
    const std::optional<wxRect> r = PremierCadre(w);
    if (!r) return std::nullopt;
    return r->GetPosition();
  }
  // The same with the frame's size.
  std::optional<wxRect> PremierCadre(const wxWindow* w) {
    Lire();
    const ::Window cadre = CadreDe(w);
    const auto it = m_premieres.find(cadre);
    if (cadre == 0 || it == m_premieres.end()) return std::nullopt;
    return it->second;
  }
  // Where the frame holding `w` stands now (a window of the toolkit's own, a file chooser,
  // has no geometry on the program's side).
  std::optional<wxRect> Cadre(const wxWindow* w) {
    const ::Window cadre = CadreDe(w);
    XWindowAttributes a;
    if (cadre == 0 || !XGetWindowAttributes(m_dpy, cadre, &a)) return std::nullopt;
    return wxRect(a.x, a.y, a.width, a.height);
  }

 private:
  // The events arrived so far.
  void Lire() {
    if (!m_dpy) return;
    XSync(m_dpy, False);
    while (XPending(m_dpy) > 0) {
      XEvent e;
      XNextEvent(m_dpy, &e);
      switch (e.type) {
        case CreateNotify: {
          const XCreateWindowEvent& c = e.xcreatewindow;
          m_places[c.window] = wxRect(c.x, c.y, c.width, c.height);
          break;
        }
        case ConfigureNotify: {
          const XConfigureEvent& c = e.xconfigure;
          m_places[c.window] = wxRect(c.x, c.y, c.width, c.height);
          break;
        }
        case ReparentNotify:
          if (e.xreparent.parent == m_racine) m_places[e.xreparent.window].SetPosition({e.xreparent.x, e.xreparent.y});
          break;
        case MapNotify:
          if (e.xmap.event == m_racine && !m_premieres.count(e.xmap.window))
            m_premieres[e.xmap.window] = m_places[e.xmap.window];
          break;
        default: break;
      }
    }
  }

  // The child of the root window holding the toolkit's X window of `w` (the window manager's
  // frame, or the window itself without a manager).
  ::Window CadreDe(const wxWindow* w) const {
    using FenetreDuWidget = void* (*)(void*);
    using XidDeFenetre = unsigned long (*)(void*);
    static const auto fenetreDuWidget = reinterpret_cast<FenetreDuWidget>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto xid = reinterpret_cast<XidDeFenetre>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    if (!m_dpy || !fenetreDuWidget || !xid || !w->GetHandle()) return 0;
    void* gdk = fenetreDuWidget(w->GetHandle());
    if (!gdk) return 0;
    ::Window f = xid(gdk);
    for (;;) {
      ::Window racine = 0, parent = 0, *enfants = nullptr;
      unsigned n = 0;
      if (!XQueryTree(m_dpy, f, &racine, &parent, &enfants, &n)) return 0;
      if (enfants) XFree(enfants);
      if (parent == racine || parent == 0) return f;
      f = parent;
    }
  }

  Display* m_dpy;
  ::Window m_racine = 0;
  std::map<::Window, wxRect> m_places;     // each child of the root's last known place
  std::map<::Window, wxRect> m_premieres;  // its place when it was first mapped
};

}  // namespace guitest
