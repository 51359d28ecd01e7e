#pragma once
// Where top-level windows first appear on the screen, as the X server tells it: a connection of
// its own listens to the root window's children (the window manager's frames) and notes each
// one's place at the moment it is mapped, in the server's own order of events. A window that
// shows at a first place and then moves to its own is seen at the first one, however short.
#include <dlfcn.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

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
  std::optional<wxRect> PremierCadre(const wxWindow* w) { return PremierCadre(CadreDe(w)); }
  // The same for a child of the root window known from outside the program (another
  // program's frame, see CadreTitre).
  std::optional<wxRect> PremierCadre(::Window cadre) {
    Lire();
    const auto it = m_premieres.find(cadre);
    if (cadre == 0 || it == m_premieres.end()) return std::nullopt;
    return it->second;
  }
  // Where the frame holding `w` stands now (a window of the toolkit's own, a file chooser,
  // has no geometry on the program's side).
  std::optional<wxRect> Cadre(const wxWindow* w) { return Cadre(CadreDe(w)); }
  std::optional<wxRect> Cadre(::Window cadre) {
    XWindowAttributes a;
    if (cadre == 0 || !XGetWindowAttributes(m_dpy, cadre, &a)) return std::nullopt;
    return wxRect(a.x, a.y, a.width, a.height);
  }

  // The mapped window manager's frame holding the window titled `titre`, of another program
  // as well; 0 when none. The window itself, seen on the root window before the manager has
  // framed it, is not taken for its frame.
  ::Window CadreTitre(const std::string& titre) {
    if (!m_dpy) return 0;
    const Atom utf8 = XInternAtom(m_dpy, "UTF8_STRING", False), nom = XInternAtom(m_dpy, "_NET_WM_NAME", False);
    auto titreDe = [&](::Window f) {
      std::string t;
      Atom type = None;
      int format = 0;
      unsigned long n = 0, reste = 0;
      unsigned char* valeur = nullptr;
      if (XGetWindowProperty(m_dpy, f, nom, 0, 1024, False, utf8, &type, &format, &n, &reste, &valeur) == Success &&
          valeur)
        t.assign(reinterpret_cast<char*>(valeur), n);
      if (valeur) XFree(valeur);
      return t;
    };
    // Depth first from `f`, a frame's client lying a few levels below it.
    std::function<bool(::Window, int)> contient = [&](::Window f, int profondeur) {
      if (titreDe(f) == titre) return true;
      ::Window racine = 0, parent = 0, *enfants = nullptr;
      unsigned n = 0;
      if (profondeur == 0 || !XQueryTree(m_dpy, f, &racine, &parent, &enfants, &n)) return false;
      bool trouve = false;
      for (unsigned i = 0; i < n && !trouve; ++i) trouve = contient(enfants[i], profondeur - 1);
      if (enfants) XFree(enfants);
      return trouve;
    };
    ::Window racine = 0, parent = 0, *enfants = nullptr, trouve = 0;
    unsigned n = 0;
    if (!XQueryTree(m_dpy, m_racine, &racine, &parent, &enfants, &n)) return 0;
    for (unsigned i = 0; i < n && trouve == 0; ++i) {
      XWindowAttributes a;
      if (XGetWindowAttributes(m_dpy, enfants[i], &a) && a.map_state == IsViewable && titreDe(enfants[i]) != titre &&
          contient(enfants[i], 3))
        trouve = enfants[i];
    }
    if (enfants) XFree(enfants);
    return trouve;
  }

  // Where the frame holding `w` stands in the stacking order of the root's children, bottom
  // first (a higher one is drawn over a lower one); -1 when it is not mapped.
  int Rang(const wxWindow* w) {
    const ::Window cadre = CadreDe(w);
    ::Window racine = 0, parent = 0, *enfants = nullptr;
    unsigned n = 0;
    if (!cadre || !XQueryTree(m_dpy, m_racine, &racine, &parent, &enfants, &n)) return -1;
    int rang = -1;
    for (unsigned i = 0; i < n; ++i) {
      XWindowAttributes a;
      if (enfants[i] == cadre && XGetWindowAttributes(m_dpy, cadre, &a) && a.map_state == IsViewable)
        rang = static_cast<int>(i);
    }
    if (enfants) XFree(enfants);
    return rang;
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
