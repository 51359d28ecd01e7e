#include "support/GuetteurPixels.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdint>

namespace benchsupport {

struct GuetteurPixels::Connexion {
  Display* x = nullptr;
  Damage damage = 0;
  int evenementDamage = 0;
  int reveil[2] = {-1, -1};  // written to stop the reader
  // The server's clock (milliseconds, 32 bits) against ours, taken once: a change is dated
  // by the server, whenever the reader gets to it.
  uint32_t tempsServeur = 0;
  Horloge::time_point tempsLocal;

  Horloge::time_point Local(uint32_t t) const {
    return tempsLocal + std::chrono::milliseconds(static_cast<int32_t>(t - tempsServeur));
  }
};

namespace {

// The server's time now, read from the notice of a property changed on a window of ours
// that is never mapped (so it draws nothing).
void TempsServeur(Display* x, uint32_t& temps, GuetteurPixels::Horloge::time_point& local) {
  const Window w = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(x, w, PropertyChangeMask);
  const Atom a = XInternAtom(x, "RIVAX_BENCH_HORLOGE", False);
  XSync(x, False);
  const auto avant = GuetteurPixels::Horloge::now();
  XChangeProperty(x, w, a, XA_STRING, 8, PropModeAppend, nullptr, 0);
  XEvent e;
  XWindowEvent(x, w, PropertyChangeMask, &e);
  const auto apres = GuetteurPixels::Horloge::now();
  XDestroyWindow(x, w);
  XSync(x, False);
  temps = static_cast<uint32_t>(e.xproperty.time);
  local = avant + (apres - avant) / 2;
}

}  // namespace

GuetteurPixels::GuetteurPixels(const std::string& display, int pixelsIgnores) : m_pixelsIgnores(pixelsIgnores) {
  m_debut = m_derniere = Horloge::now();
  Display* x = display.empty() ? nullptr : XOpenDisplay(display.c_str());
  if (!x) return;
  int evenement = 0, erreur = 0;
  auto* c = new Connexion;
  if (!XDamageQueryExtension(x, &evenement, &erreur) || pipe2(c->reveil, O_CLOEXEC) != 0) {
    XCloseDisplay(x);
    delete c;
    return;
  }
  c->x = x;
  c->evenementDamage = evenement;
  TempsServeur(x, c->tempsServeur, c->tempsLocal);
  // One notice per drawing, with its rectangle, on the root window: the whole screen, the
  // windows inside it included.
  c->damage = XDamageCreate(x, DefaultRootWindow(x), XDamageReportRawRectangles);
  XSync(x, False);
  m_x = c;
  m_actif = true;
  m_debut = m_derniere = Horloge::now();
  m_lecteur = std::thread([this] { Lire(); });
}

GuetteurPixels::~GuetteurPixels() {
  if (!m_x) return;
  {
    std::lock_guard<std::mutex> l(m_verrou);
    m_fin = true;
  }
  const char c = 0;
  if (write(m_x->reveil[1], &c, 1) < 0) {
  }
  if (m_lecteur.joinable()) m_lecteur.join();
  XDamageDestroy(m_x->x, m_x->damage);
  XCloseDisplay(m_x->x);
  close(m_x->reveil[0]);
  close(m_x->reveil[1]);
  delete m_x;
}

void GuetteurPixels::Lire() {
  Display* x = m_x->x;
  pollfd p[2] = {{ConnectionNumber(x), POLLIN, 0}, {m_x->reveil[0], POLLIN, 0}};
  for (;;) {
    while (XPending(x) > 0) {
      XEvent e;
      XNextEvent(x, &e);
      if (e.type != m_x->evenementDamage + XDamageNotify) continue;
      const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
      const long pixels = static_cast<long>(d.area.width) * d.area.height;
      if (pixels <= m_pixelsIgnores) continue;
      const Horloge::time_point quand = m_x->Local(static_cast<uint32_t>(d.timestamp));
      std::lock_guard<std::mutex> l(m_verrou);
      if (quand < m_debut) continue;  // before a new start
      if (quand > m_derniere) m_derniere = quand;
      ++m_changements;
      m_signal.notify_all();
    }
    {
      std::lock_guard<std::mutex> l(m_verrou);
      if (m_fin) return;
    }
    if (poll(p, 2, -1) < 0) continue;
    if (p[1].revents) return;
    if (p[0].revents & (POLLERR | POLLHUP)) return;
  }
}

GuetteurPixels::Calme GuetteurPixels::Etat() const {
  std::lock_guard<std::mutex> l(m_verrou);
  return {m_derniere, m_changements, false};
}

void GuetteurPixels::Repartir() {
  std::lock_guard<std::mutex> l(m_verrou);
  m_debut = m_derniere = Horloge::now();
  m_changements = 0;
}

GuetteurPixels::Calme GuetteurPixels::AttendreCalme(std::chrono::milliseconds calme, std::chrono::milliseconds limite,
                                                    const std::function<bool()>& condition) {
  const Horloge::time_point fin = Horloge::now() + limite;
  std::unique_lock<std::mutex> l(m_verrou);
  for (;;) {
    const Horloge::time_point maintenant = Horloge::now();
    if (maintenant >= fin) return {m_derniere, m_changements, false};
    const Horloge::time_point calmeA = m_derniere + calme;
    if (maintenant >= calmeA) {
      // Quiet long enough: the condition may still be waited for, a few milliseconds at a time.
      bool ok = true;
      if (condition) {
        l.unlock();
        ok = condition();
        l.lock();
      }
      // A change may have come in meanwhile: look again.
      if (ok && Horloge::now() >= m_derniere + calme) return {m_derniere, m_changements, true};
      if (!ok) m_signal.wait_for(l, std::chrono::milliseconds(5));
      continue;
    }
    m_signal.wait_until(l, std::min(calmeA, fin));
  }
}

}  // namespace benchsupport
