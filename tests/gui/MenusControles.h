#pragma once
// The context menus of a window's controls as a keyboard user and a mouse user reach them,
// seen from outside the program as the X server shows them: the Menu key (or Shift+F10) on
// the control that has the keyboard, the pointer far away, and a right click on the control.
// Every step is polled (from a wait or a timer) and every menu is closed by Escape by a
// timer of its own, since a menu holds the program in its own loop while it shows.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <wx/bookctrl.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "GuiTest.h"
#include "MenusAuClavier.h"
#include "Tabulation.h"
#include "TouchesX11.h"
#include "support/PopupsX11.h"
#include "ui/OuvrirMenu.h"

namespace guitest {

// A popup the user sees: tooltips and the toolkit's own 1 x 1 window kept off the screen
// left aside.
inline bool PopupVue(const testsupport::PopupsX11::Popup& p) {
  return !p.infobulle && p.w > 1 && p.h > 1 && p.x + p.w > 0 && p.y + p.h > 0;
}

// What one gesture opened.
struct MenuOuvert {
  bool vu = false;
  wxRect ou;              // where it showed
  bool liste = false;     // a drop-down's own list of choices, which is no menu
  bool ferme = true;      // Escape closed it
  // The control the program opened it for (ui/OuvrirMenu.h); null for a menu of the
  // toolkit's own (a text field's).
  const wxWindow* controle = nullptr;
};

// `a` is `b`, holds it or lies in it (a list's rows are a window of their own).
inline bool Apparentes(const wxWindow* a, const wxWindow* b) { return DansControle(a, b) || DansControle(b, a); }

// One gesture (a key, a click) and what it opens, polled: the first popup that shows after
// it is noted and closed by Escape once it holds the keyboard (seen on two ticks of its own
// timer, which also runs inside a menu's loop). Nothing opened once the program has read
// and handled everything the X server sent it, several times over (a text field asks the
// clipboard what it holds before it shows its menu): no time is waited for nothing.
class Geste {
 public:
  // `attenteMs`: what the control takes at the most to show a menu it computes elsewhere (a
  // web page's, which the page's own process answers for), waited for as well.
  Geste(testsupport::PopupsX11& x, std::function<void()> faire, int attenteMs = 0)
      : m_x(x), m_faire(std::move(faire)), m_attente(std::chrono::milliseconds(Borne(attenteMs))) {
    m_minuterie.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Regarder(); });
  }
  Geste(const Geste&) = delete;
  Geste& operator=(const Geste&) = delete;

  // Told of the menu the program opens meanwhile (see MenusFenetre).
  void MenuDuProgramme(const wxWindow* controle) {
    if (!m_fini) m_vu.controle = controle;
  }

  // One step; true once known.
  bool Avancer() {
    if (m_fini) return true;
    if (!m_commence) {
      for (const auto& p : m_x.Visibles())
        if (PopupVue(p)) m_avant.insert(p.id);
      m_commence = true;
      m_minuterie.Start(20);
      m_faire();
      m_depuis = std::chrono::steady_clock::now();
      return false;
    }
    // What the program sent the server is done, and what the server sent it is read.
    XSync(wxGetX11Display(), False);
    const bool montre = Regarder();
    if (m_vu.vu) {
      if (!montre) Finir();
      // A popup that Escape does not close is given up, and said.
      else if (std::chrono::steady_clock::now() - m_vueA > std::chrono::milliseconds(Borne(kFermetureMs))) Abandonner();
      return m_fini;
    }
    if (++m_calmes >= kCalmes && std::chrono::steady_clock::now() - m_depuis >= m_attente) Finir();
    return m_fini;
  }

  const MenuOuvert& Vu() const { return m_vu; }

 private:
  static constexpr int kCalmes = 8;
  // What Escape takes at the most to close a menu.
  static constexpr int kFermetureMs = 3000;

  // True while a new popup shows.
  bool Regarder() {
    const testsupport::PopupsX11::Popup* nouveau = nullptr;
    std::vector<testsupport::PopupsX11::Popup> popups = m_x.Visibles();
    for (const auto& p : popups)
      if (PopupVue(p) && !m_avant.count(p.id)) nouveau = &p;
    if (!nouveau) return false;
    if (!m_vu.vu) {
      m_vu.vu = true;
      m_vu.ou = wxRect(nouveau->x, nouveau->y, nouveau->w, nouveau->h);
      m_vu.liste = nouveau->liste;
      m_vueA = std::chrono::steady_clock::now();
    }
    // Seen on two ticks: mapped and holding the keyboard before the key comes; again while
    // it stays.
    if (++m_tics % 10 == 2) AppuyerX11(XK_Escape);
    return true;
  }

  void Finir() {
    m_minuterie.Stop();
    m_fini = true;
  }

  // Gives up a menu that Escape did not close.
  void Abandonner() {
    m_vu.ferme = false;
    Finir();
  }

  testsupport::PopupsX11& m_x;
  std::function<void()> m_faire;
  std::chrono::steady_clock::duration m_attente;
  std::chrono::steady_clock::time_point m_depuis, m_vueA;
  wxTimer m_minuterie;
  std::set<unsigned long> m_avant;
  MenuOuvert m_vu;
  int m_calmes = 0, m_tics = 0;
  bool m_commence = false, m_fini = false;
};

// A right click at a point of the screen, through the X server.
inline void CliquerDroitX11(const wxPoint& ecran) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return;
  XTestFakeMotionEvent(d, -1, ecran.x, ecran.y, CurrentTime);
  XTestFakeButtonEvent(d, 3, True, CurrentTime);
  XTestFakeButtonEvent(d, 3, False, CurrentTime);
  XSync(d, False);
  XCloseDisplay(d);
}

// Where a user right-clicks a control: a list on its focused row (else its first row shown),
// a notebook on its chosen tab, a spin field on its text, anything else in its middle.
inline wxPoint PointClicDroit(wxWindow* w) {
  const wxRect r = w->GetScreenRect();
  if (auto* l = dynamic_cast<wxListCtrl*>(w); l && l->GetItemCount() > 0) {
    long ligne = l->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    if (ligne < 0) ligne = l->GetTopItem();
    wxRect lr;
    if (ligne >= 0 && l->GetItemRect(ligne, lr)) {
      const wxPoint p = l->ClientToScreen(wxPoint(lr.x + std::min(lr.width, l->GetClientSize().x) / 3, lr.y + lr.height / 2));
      if (r.Contains(p)) return p;
    }
  }
  if (auto* b = dynamic_cast<wxBookCtrlBase*>(w); b && b->GetSelection() != wxNOT_FOUND) {
    // The tab is found by asking the notebook what lies under points of its top.
    for (int y = 2; y < std::min(r.height, 60); y += 3)
      for (int x = 2; x < r.width; x += 6) {
        long ou = 0;
        if (b->HitTest(wxPoint(x, y), &ou) == b->GetSelection() && (ou & (wxBK_HITTEST_ONLABEL | wxBK_HITTEST_ONITEM)))
          return b->ClientToScreen(wxPoint(x, y));
      }
  }
  if (dynamic_cast<wxSpinCtrl*>(w) || dynamic_cast<wxSpinCtrlDouble*>(w))
    return r.GetPosition() + wxPoint(std::max(r.width / 4, 2), r.height / 2);
  return r.GetPosition() + wxPoint(r.width / 2, r.height / 2);
}

// A web page's view, whose menu comes from the page's own process.
inline bool VueWeb(const wxWindow* w) {
  return w->GetClassInfo() && wxString(w->GetClassInfo()->GetClassName()).StartsWith("wxWebView");
}
// What such a view takes at the most to show its menu.
constexpr int kAttenteMenuPage = 2000;

// Where a keyboard menu of `w` belongs: a list's focused row when it shows, else the control.
inline wxRect PorteeMenu(wxWindow* w) {
  const wxRect r = w->GetScreenRect();
  if (auto* l = dynamic_cast<wxListCtrl*>(w)) {
    const long ligne = l->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    wxRect lr;
    if (ligne >= 0 && l->GetItemRect(ligne, lr)) {
      const wxRect ecran(l->ClientToScreen(lr.GetPosition()), lr.GetSize());
      if (r.Contains(ecran.GetTopLeft()) && r.Contains(ecran.GetBottomLeft())) return ecran;
    }
  }
  return r;
}

// The menus of every control of one window (or of one page of a sheet): the Menu key at
// each control Tab brings the keyboard to (see TourTabulation's `surArret`), then a right
// click on each of them; and what a keyboard user misses.
class MenusFenetre {
 public:
  // The room a menu shown at its control is given around it.
  static constexpr int kMarge = 8;

  MenusFenetre(wxTopLevelWindow* fenetre, testsupport::PopupsX11& x) : m_fenetre(fenetre), m_x(x) {
    rivax::ObservateurMenusOuverts() = [this](const wxWindow* controle, const wxMenu&, const wxPoint&) {
      if (m_geste) m_geste->MenuDuProgramme(controle);
    };
    // The pointer in the screen's corner farthest from the window.
    const wxRect ecran = wxDisplay(0u).GetGeometry();
    const wxPoint centre = fenetre->GetScreenRect().GetPosition() + fenetre->GetSize() / 2;
    m_pointeur = wxPoint(centre.x < ecran.x + ecran.width / 2 ? ecran.GetRight() - 1 : ecran.x + 1,
                         centre.y < ecran.y + ecran.height / 2 ? ecran.GetBottom() - 1 : ecran.y + 1);
  }

  ~MenusFenetre() { rivax::ObservateurMenusOuverts() = nullptr; }
  MenusFenetre(const MenusFenetre&) = delete;
  MenusFenetre& operator=(const MenusFenetre&) = delete;

  // Polled at each control Tab reaches, the keyboard on it: the Menu key, and Shift+F10 on
  // the first control of the window whose Menu key opened a menu; true once done.
  bool SurArret(wxWindow* arret) {
    if (!m_etape) {
      m_x.DeplacerPointeur(m_pointeur.x, m_pointeur.y);
      m_controle = &Controle(arret);
      m_controle->atteint = true;
      m_controle->portee = PorteeMenu(arret);
      m_etape = 1;
      m_geste = std::make_unique<Geste>(m_x, [] { AppuyerX11(XK_Menu); }, VueWeb(arret) ? kAttenteMenuPage : 0);
    }
    if (!m_geste->Avancer()) return false;
    if (m_etape == 1) {
      m_controle->clavier = m_geste->Vu();
      if (m_controle->clavier.vu && !m_shiftF10Fait) {
        m_shiftF10Fait = true;
        m_controle->shiftF10Essaye = true;
        m_etape = 2;
        m_geste = std::make_unique<Geste>(m_x, [] { AppuyerX11(XK_F10, XK_Shift_L); },
                                          VueWeb(arret) ? kAttenteMenuPage : 0);
        return false;
      }
    } else {
      m_controle->shiftF10 = m_geste->Vu();
    }
    // The menu gone, the keyboard is where it was.
    wxWindow* focus = FocusDans(m_fenetre);
    bool dedans = false;
    for (wxWindow* w = focus; w && !dedans; w = w->GetParent()) dedans = w == arret;
    if (!dedans) {
      m_controle->focusApres = focus;
      m_controle->focusPerdu = true;
    }
    m_geste.reset();
    m_controle = nullptr;
    m_etape = 0;
    return true;
  }

  // Once the Tab cycle is walked: a right click on every control the user can use; true once
  // done. The pointer goes back to its corner.
  bool AvancerSouris() {
    if (!m_sourisCommencee) {
      m_sourisCommencee = true;
      for (wxWindow* w : ArretsAttendus(m_fenetre)) Controle(w);
      m_suivant = 0;
    }
    if (m_geste) {
      if (!m_geste->Avancer()) return false;
      m_controles[m_suivant].souris = m_geste->Vu();
      m_geste.reset();
      ++m_suivant;
    }
    while (m_suivant < m_controles.size() && !m_controles[m_suivant].w->IsShownOnScreen()) ++m_suivant;
    if (m_suivant >= m_controles.size()) {
      m_x.DeplacerPointeur(m_pointeur.x, m_pointeur.y);
      return true;
    }
    const wxPoint ou = PointClicDroit(m_controles[m_suivant].w);
    m_controles[m_suivant].clic = ou;
    m_geste = std::make_unique<Geste>(m_x, [ou] { CliquerDroitX11(ou); },
                                      VueWeb(m_controles[m_suivant].w) ? kAttenteMenuPage : 0);
    return false;
  }

  // What a keyboard user misses, one "control: fault" per line; empty when every control
  // with a menu opens it from the keyboard at itself.
  std::string Rapport() const {
    std::string r;
    for (const Controle_& c : m_controles) {
      const std::string nom = DecrireControle(c.w);
      const bool menuSouris = c.souris.vu && !c.souris.liste;
      const std::string clic = c.clic ? " at " + std::to_string(c.clic->x) + "," + std::to_string(c.clic->y) : "";
      if (menuSouris && !c.atteint)
        r += nom + ": a right click" + clic + " opens a menu, and Tab never brings the keyboard to it\n";
      else if (menuSouris && !c.clavier.vu)
        r += nom + ": a right click" + clic + " opens a menu (" + Texte(c.souris.ou) + "), the Menu key none\n";
      Verifier(nom, "the Menu key", c.clavier, c, r);
      Verifier(nom, "Shift+F10", c.shiftF10, c, r);
      // The menu is the control's own, whatever lies under the pointer.
      if (c.atteint && c.clavier.vu && c.clavier.controle && !Apparentes(c.clavier.controle, c.w))
        r += nom + ": the Menu key opens the menu of " + DecrireControle(const_cast<wxWindow*>(c.clavier.controle)) + "\n";
      if (menuSouris && c.souris.controle && !Apparentes(c.souris.controle, c.w))
        r += nom + ": a right click on it opens the menu of " + DecrireControle(const_cast<wxWindow*>(c.souris.controle)) +
             "\n";
      if (c.focusPerdu)
        r += nom + ": once its menu closed, the keyboard is on " + DecrireControle(c.focusApres) + "\n";
      if (c.shiftF10Essaye && !c.shiftF10.vu) r += nom + ": Shift+F10 opens no menu where the Menu key does\n";
      for (const MenuOuvert* m : {&c.clavier, &c.shiftF10, &c.souris})
        if (m->vu && !m->ferme) r += nom + ": Escape did not close its menu\n";
    }
    return r;
  }

  // Where the walk stands, for a walk that does not end.
  std::string Ou() const {
    if (m_geste && m_controle) return "the Menu key on " + DecrireControle(m_controle->w);
    if (m_geste && m_suivant < m_controles.size()) return "a right click on " + DecrireControle(m_controles[m_suivant].w);
    return m_sourisCommencee ? "the right clicks" : "Tab";
  }

  // Every control and what opened there, for whoever reads the run.
  std::string Releve() const {
    std::string r;
    for (const Controle_& c : m_controles) {
      if (!c.clavier.vu && !c.souris.vu) continue;
      r += DecrireControle(c.w) + ": Menu key " + (c.clavier.vu ? Texte(c.clavier.ou) : "-") + ", right click " +
           (c.souris.vu ? (c.souris.liste ? "list " : "") + Texte(c.souris.ou) : "-") + "; ";
    }
    return r;
  }

 private:
  struct Controle_ {
    wxWindow* w = nullptr;
    bool atteint = false;  // Tab brought the keyboard to it
    wxRect portee;
    MenuOuvert clavier, shiftF10, souris;
    std::optional<wxPoint> clic;
    bool focusPerdu = false;
    wxWindow* focusApres = nullptr;
    bool shiftF10Essaye = false;
  };

  Controle_& Controle(wxWindow* w) {
    for (Controle_& c : m_controles)
      if (c.w == w) return c;
    m_controles.push_back({});
    m_controles.back().w = w;
    m_controles.back().portee = w->GetScreenRect();
    return m_controles.back();
  }

  void Verifier(const std::string& nom, const char* touche, const MenuOuvert& m, const Controle_& c,
                std::string& r) const {
    if (!m.vu || m.liste) return;
    wxRect portee = c.portee;
    portee.Inflate(kMarge);
    if (m.ou.Contains(m_pointeur))
      r += nom + ": " + touche + " opens its menu at the pointer (" + Texte(m.ou) + ")\n";
    else if (!m.ou.Intersects(portee))
      r += nom + ": " + touche + " opens a menu at " + Texte(m.ou) + ", away from the control at " +
           Texte(c.portee) + "\n";
  }

  wxTopLevelWindow* m_fenetre;
  testsupport::PopupsX11& m_x;
  wxPoint m_pointeur;
  std::deque<Controle_> m_controles;  // never moved: the control in hand is pointed at
  Controle_* m_controle = nullptr;
  std::unique_ptr<Geste> m_geste;
  int m_etape = 0;
  bool m_shiftF10Fait = false;
  bool m_sourisCommencee = false;
  size_t m_suivant = 0;
};

}  // namespace guitest
