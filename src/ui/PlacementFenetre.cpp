#include "ui/PlacementFenetre.h"

#include <dlfcn.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <map>
#include <string>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/time.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace rivax {

namespace {
// The X connection of the toolkit already loaded, and a window's X window; GDK's calls are
// taken from the toolkit (this build has no GTK headers). Null / 0 when not there.
Display* AffichageDuToolkit() {
  using AffichageX = Display* (*)();
  static const auto affichage = reinterpret_cast<AffichageX>(dlsym(RTLD_DEFAULT, "gdk_x11_get_default_xdisplay"));
  return affichage ? affichage() : nullptr;
}

// A window's GDK window; null before it is realised or without the toolkit's call.
void* FenetreGdk(const wxTopLevelWindow* fenetre) {
  using FenetreDuWidget = void* (*)(void* widget);
  static const auto fenetreDuWidget = reinterpret_cast<FenetreDuWidget>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
  return fenetreDuWidget && fenetre->GetHandle() ? fenetreDuWidget(fenetre->GetHandle()) : nullptr;
}

::Window FenetreX(const wxTopLevelWindow* fenetre) {
  using XidDeFenetre = unsigned long (*)(void* fenetre);
  static const auto xid = reinterpret_cast<XidDeFenetre>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
  void* gdk = xid ? FenetreGdk(fenetre) : nullptr;
  return gdk ? xid(gdk) : 0;
}

// How long after showing the position asked for is held against the window manager's own
// placement; the user moving the window afterwards is left alone.
constexpr long kDureeTenueMs = 2000;
constexpr int kCorrectionsMax = 10;

struct Tenue {
  wxPoint voulu;
  wxSize taille;  // as given with the place
  // For a window centred over its owner: its place again once its size changes during the
  // hold (the window manager's frame, unknown before the first showing, makes it taller).
  std::function<wxPoint()> recalcul;
  wxLongLong fin = 0;
  bool montree = false;
  int corrections = 0;
  // Looks, while the hold lasts, at where the X server really shows the window.
  std::unique_ptr<wxTimer> verification;
  bool correctionPrevue = false;  // a correction waits for the events under way
  bool recalculer = false;
};

// The window manager may place a window without the toolkit hearing of it: the toolkit still
// believes the window where it was asked, and would skip a move there. The client area's
// origin, asked of the X server, then lies far from the frame's corner the toolkit knows
// (a frame's borders and title are never that large).
bool AilleursQueCru(const wxTopLevelWindow* fenetre) {
  const wxPoint bord = fenetre->ClientToScreen(wxPoint(0, 0)) - fenetre->GetPosition();
  return bord.x < 0 || bord.y < 0 || bord.x > 64 || bord.y > 96;
}

// Between a window's first showing and the window manager's answer, the toolkit may take the
// window for as small as its first, provisional allocation (a few pixels). A move then makes
// the toolkit stretch that size to the window's minimum and ask the window manager for it:
// the window would stay at its minimum size, its controls crushed. The move waits until the
// window has its real size.
bool TailleProvisoire(const wxTopLevelWindow* fenetre) {
  const wxSize taille = fenetre->GetSize(), minimum = fenetre->GetMinSize();
  return (minimum.x > 0 && taille.x < minimum.x) || (minimum.y > 0 && taille.y < minimum.y);
}

// Once the events under way are handled, moves the window back to its place (computed again
// from its size when `recalculer`) while the hold lasts.
void CorrigerApres(wxTopLevelWindow* fenetre, const std::shared_ptr<Tenue>& tenue, bool recalculer) {
  if (tenue->corrections >= kCorrectionsMax || wxGetUTCTimeMillis() > tenue->fin) return;
  tenue->recalculer = tenue->recalculer || recalculer;
  if (tenue->correctionPrevue) return;
  tenue->correctionPrevue = true;
  fenetre->CallAfter([fenetre, tenue] {
    tenue->correctionPrevue = false;
    if (tenue->corrections >= kCorrectionsMax || wxGetUTCTimeMillis() > tenue->fin) return;
    if (fenetre->IsMaximized() || fenetre->IsFullScreen()) return;
    // The verification timer moves it once its size is known.
    if (TailleProvisoire(fenetre)) return;
    if (tenue->recalculer && tenue->recalcul) tenue->voulu = tenue->recalcul();
    tenue->recalculer = false;
    if (fenetre->GetPosition() == tenue->voulu) return;
    ++tenue->corrections;
    fenetre->Move(tenue->voulu);
  });
}

// Sends the window to its place again; a window believed there already is first moved
// aside, the toolkit skipping a move to where it believes the window is.
void Replacer(wxTopLevelWindow* fenetre, Tenue& tenue) {
  ++tenue.corrections;
  fenetre->Move(tenue.voulu + wxPoint(1, 1));
  fenetre->Move(tenue.voulu);
}

// Whether a window manager runs on the display (EWMH's check window on the root). Without one
// the X server keeps the position asked for, and nothing is to be held against it.
bool GestionnaireDeFenetresActif() {
  // The toolkit's own connection when there is one: a connection of its own costs a few
  // milliseconds at every window placed.
  Display* const duToolkit = AffichageDuToolkit();
  Display* dpy = duToolkit ? duToolkit : XOpenDisplay(nullptr);
  if (!dpy) return false;
  const Atom verif = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", True);
  bool actif = false;
  if (verif != None) {
    Atom type = None;
    int format = 0;
    unsigned long n = 0, reste = 0;
    unsigned char* valeur = nullptr;
    if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), verif, 0, 1, False, XA_WINDOW, &type, &format, &n, &reste,
                           &valeur) == Success) {
      actif = type == XA_WINDOW && n == 1;
    }
    if (valeur) XFree(valeur);
  }
  // ICCCM: a window manager owns the WM_Sn selection of the screen it manages.
  if (!actif) {
    const std::string nom = "WM_S" + std::to_string(DefaultScreen(dpy));
    const Atom selection = XInternAtom(dpy, nom.c_str(), True);
    actif = selection != None && XGetSelectionOwner(dpy, selection) != None;
  }
  if (dpy != duToolkit) XCloseDisplay(dpy);
  return actif;
}

// The windows whose code chose where they open, with the hold of that place; a modal run
// leaves them there.
std::map<const wxTopLevelWindow*, std::shared_ptr<Tenue>>& Placees() {
  static std::map<const wxTopLevelWindow*, std::shared_ptr<Tenue>> placees;
  return placees;
}

// How long a window must stay unmoved to count as settled: once the window manager has
// answered with the window's frame where the toolkit believes it, and else; and how long
// after it first shows it counts as settled whatever it does (a window manager that keeps
// moving it).
constexpr long kCalmeApresReponseMs = 30;
constexpr long kCalmeMs = 150;
constexpr long kEtablissementMaxMs = 5000;

// What waits for a window to settle, and what is known of its settling.
struct Etablissement {
  bool etabli = false;
  wxLongLong calme = 0;    // its last move or resize
  wxLongLong montree = 0;  // when it was first seen shown on the screen
  std::deque<std::function<void()>> file;
  bool enCours = false;  // one of `file` runs (its box runs a loop of its own)
  std::unique_ptr<wxTimer> guet;
};

std::map<const wxTopLevelWindow*, std::shared_ptr<Etablissement>>& Etablissements() {
  static std::map<const wxTopLevelWindow*, std::shared_ptr<Etablissement>> suivies;
  return suivies;
}

// At the place and size its code gave, while that place is held (a window the window manager
// keeps elsewhere is where it will stay once the hold is over).
bool EnPlaceTenue(const wxTopLevelWindow* fenetre, wxLongLong maintenant) {
  const auto it = Placees().find(fenetre);
  if (it == Placees().end()) return true;
  const Tenue& t = *it->second;
  const bool tenue = t.corrections < kCorrectionsMax && maintenant <= t.fin;
  return !tenue || (fenetre->GetPosition() == t.voulu && fenetre->GetSize() == t.taille);
}

// Whether the X server shows the window: a window the toolkit shows is mapped only once the
// window manager has framed and placed it. Without the toolkit's X calls, the toolkit's word.
bool VisibleSurEcran(const wxTopLevelWindow* fenetre) {
  if (!fenetre->IsShownOnScreen()) return false;
  Display* dpy = AffichageDuToolkit();
  const ::Window w = FenetreX(fenetre);
  if (!dpy || !w) return fenetre->GetHandle() == nullptr || !dpy;
  XWindowAttributes a;
  return XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable;
}

// What the window manager answered about a shown window: nothing yet (it has not framed
// it: no frame sizes on the window), or its frame, as the X server has it, where the
// toolkit believes the window stands at the size it believes it has, or elsewhere.
enum class ReponseGestionnaire { Aucune, Conforme, Differente };

ReponseGestionnaire CadreSelonX(const wxTopLevelWindow* fenetre) {
  Display* dpy = AffichageDuToolkit();
  const ::Window w = FenetreX(fenetre);
  if (!dpy || !w) return ReponseGestionnaire::Aucune;
  const Atom extents = XInternAtom(dpy, "_NET_FRAME_EXTENTS", True);
  if (extents == None) return ReponseGestionnaire::Aucune;
  Atom type = None;
  int format = 0;
  unsigned long n = 0, reste = 0;
  unsigned char* valeur = nullptr;
  long bords[4] = {0, 0, 0, 0};  // left, right, top, bottom
  const bool lus = XGetWindowProperty(dpy, w, extents, 0, 4, False, XA_CARDINAL, &type, &format, &n, &reste,
                                      &valeur) == Success &&
                   type == XA_CARDINAL && format == 32 && n == 4 && valeur;
  if (lus) {
    const auto* v = reinterpret_cast<const long*>(valeur);
    for (int i = 0; i < 4; ++i) bords[i] = v[i];
  }
  if (valeur) XFree(valeur);
  if (!lus) return ReponseGestionnaire::Aucune;
  XWindowAttributes a;
  int x = 0, y = 0;
  ::Window enfant = 0;
  if (!XGetWindowAttributes(dpy, w, &a) || a.map_state != IsViewable ||
      !XTranslateCoordinates(dpy, w, a.root, 0, 0, &x, &y, &enfant))
    return ReponseGestionnaire::Differente;
  const wxRect selonX(static_cast<int>(x - bords[0]), static_cast<int>(y - bords[2]),
                      static_cast<int>(a.width + bords[0] + bords[1]),
                      static_cast<int>(a.height + bords[2] + bords[3]));
  return selonX == fenetre->GetRect() ? ReponseGestionnaire::Conforme : ReponseGestionnaire::Differente;
}

// Whether events the X server sent the toolkit wait to be handled (a move or a resize
// among them, which would change what the toolkit believes).
bool EvenementsEnAttente() {
  using EnAttente = int (*)();
  static const auto enAttente = reinterpret_cast<EnAttente>(dlsym(RTLD_DEFAULT, "gdk_events_pending"));
  Display* dpy = AffichageDuToolkit();
  if (dpy && XEventsQueued(dpy, QueuedAfterReading) > 0) return true;
  return enAttente && enAttente();
}

// The toolkit holds back the first showing of a window while it does not know the size of
// the window manager's frames: the program's first window, and any window made after the
// manager cleared a closed window's frame sizes (it does so as it lets a window go, and the
// toolkit takes that for the frames of every window of the kind). It makes the X window, of
// one pixel, at the screen's corner, waits for the manager's answer, then lets GTK map it.
// GTK maps it as it is, its size asked for only once the window shows: the manager frames
// the window at its corner and at its minimum size, and the window jumps to its place and
// grows an instant later. Meanwhile the window counts as shown for the toolkit while GTK
// does not show it yet.
bool AffichageRetenu(const wxTopLevelWindow* fenetre) {
  using Visible = int (*)(void* widget);
  static const auto visible = reinterpret_cast<Visible>(dlsym(RTLD_DEFAULT, "gtk_widget_get_visible"));
  return visible && fenetre->GetHandle() && fenetre->IsShown() && !visible(fenetre->GetHandle());
}

// Writes the place, and the size GTK is about to ask for, into the X window of a window
// whose showing is held back, so that it maps there at that size. The X server answers the
// size with a notice of its own, which GTK takes as its window's size once it shows.
void DonnerPlaceAvantAffichage(wxTopLevelWindow* fenetre, const wxPoint& pos) {
  using DeplacerRedimensionner = void (*)(void* fenetre, int x, int y, int largeur, int hauteur);
  static const auto deplacer =
      reinterpret_cast<DeplacerRedimensionner>(dlsym(RTLD_DEFAULT, "gdk_window_move_resize"));
  if (!deplacer || fenetre->IsMaximized() || fenetre->IsFullScreen()) return;
  void* gdk = FenetreGdk(fenetre);
  if (!gdk) return;
  // What GTK will ask for as it shows the window: the size the toolkit gave it, within the
  // window's minimum. Asking GTK itself (gtk_window_get_size on a window not shown yet) has
  // it measure every control of the window for its own minimum, and measure them again as it
  // shows the window once the toolkit has placed them.
  wxSize voulue = fenetre->GetClientSize();
  voulue.IncTo(fenetre->GetMinClientSize());
  if (voulue.x > 0 && voulue.y > 0) deplacer(gdk, pos.x, pos.y, voulue.x, voulue.y);
}

// A window sized to its content before the window manager's frame was known (its outer size
// is its sizer's minimum) loses the frame's thickness from its inside when the toolkit, once
// told the frame's sizes, keeps the outer size and takes the frame off the inside: its last
// row is cut. It is grown back to its content at its place (centred again when it is centred
// over its owner), and a minimum that was that same outer size keeps the content whole too.
// A window given an outer size of its own (a saved one) keeps it.
void GarderContenuEntier(wxTopLevelWindow* fenetre, Tenue& tenue) {
  wxSizer* sizer = fenetre->GetSizer();
  if (!sizer || fenetre->IsMaximized() || fenetre->IsFullScreen()) return;
  const wxSize besoin = sizer->GetMinSize(), taille = fenetre->GetSize(), client = fenetre->GetClientSize();
  wxSize voulue = taille;
  if (taille.x == besoin.x && client.x < besoin.x) voulue.x += besoin.x - client.x;
  if (taille.y == besoin.y && client.y < besoin.y) voulue.y += besoin.y - client.y;
  voulue.DecTo(ZoneEcranPour(fenetre->GetRect()).GetSize());
  if (voulue == taille) return;
  wxSize minimum = fenetre->GetMinSize();
  if (minimum.x == taille.x) minimum.x = voulue.x;
  if (minimum.y == taille.y) minimum.y = voulue.y;
  if (minimum != fenetre->GetMinSize()) fenetre->SetMinSize(minimum);
  fenetre->SetSize(voulue);
  tenue.taille = fenetre->GetSize();
  if (tenue.recalcul) tenue.voulu = tenue.recalcul();
}

// Looks whether `fenetre` has settled now; once it has, it stays so.
bool Evaluer(const wxTopLevelWindow* fenetre, Etablissement& e) {
  if (e.etabli) return true;
  if (!VisibleSurEcran(fenetre)) return false;
  const wxLongLong maintenant = wxGetUTCTimeMillis();
  if (e.montree == 0) e.montree = maintenant;
  if (maintenant - e.montree < kEtablissementMaxMs) {
    if (!fenetre->IsMaximized() && !fenetre->IsFullScreen()) {
      if (!EnPlaceTenue(fenetre, maintenant)) return false;
      if (AilleursQueCru(fenetre)) return false;
    }
    // The window manager's answer: the window framed, its frame where and as large as the
    // toolkit believes, and no event of the server left to handle. A window so answered
    // only waits a short calm (a move the manager or the toolkit makes right after its own
    // answer); any other, the longer calm.
    const bool repondu = maintenant - e.calme >= kCalmeApresReponseMs &&
                         CadreSelonX(fenetre) == ReponseGestionnaire::Conforme && !EvenementsEnAttente();
    if (!repondu && maintenant - e.calme < kCalmeMs) return false;
  }
  e.etabli = true;
  return true;
}

// Runs what waits, one after the other, while the window lives.
void Vider(wxTopLevelWindow* fenetre, const std::shared_ptr<Etablissement>& e) {
  if (e->enCours) return;
  e->enCours = true;
  const wxWeakRef<wxTopLevelWindow> vivante(fenetre);
  while (vivante && !e->file.empty()) {
    std::function<void()> suite = std::move(e->file.front());
    e->file.pop_front();
    suite();
  }
  e->enCours = false;
}

std::shared_ptr<Etablissement> Suivre(wxTopLevelWindow* fenetre) {
  auto [it, nouvelle] = Etablissements().emplace(fenetre, std::make_shared<Etablissement>());
  const std::shared_ptr<Etablissement> e = it->second;
  if (!nouvelle) return e;
  e->calme = wxGetUTCTimeMillis();
  auto agite = [e](wxEvent& ev) {
    ev.Skip();
    if (!e->etabli) e->calme = wxGetUTCTimeMillis();
  };
  fenetre->Bind(wxEVT_MOVE, agite);
  fenetre->Bind(wxEVT_SIZE, agite);
  fenetre->Bind(wxEVT_SHOW, agite);
  fenetre->Bind(wxEVT_DESTROY, [fenetre, e](wxWindowDestroyEvent& ev) {
    ev.Skip();
    if (ev.GetEventObject() != fenetre) return;
    e->guet.reset();
    e->file.clear();
    Etablissements().erase(fenetre);
  });
  return e;
}

wxWindow* ProprietaireAffiche(wxWindow* proprietaire) {
  wxWindow* haut = proprietaire ? wxGetTopLevelParent(proprietaire) : nullptr;
  if (haut && haut->IsShown()) return haut;
  wxWindow* principale = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  if (principale && principale->IsShown()) return principale;
  return nullptr;
}
}  // namespace

wxPoint CentrerDansZone(const wxSize& taille, const wxRect& proprietaire, const wxRect& zone) {
  const wxPoint centre(proprietaire.x + (proprietaire.width - taille.x) / 2,
                       proprietaire.y + (proprietaire.height - taille.y) / 2);
  return GarderDansZone(centre, taille, zone);
}

wxPoint GarderDansZone(const wxPoint& coin, const wxSize& taille, const wxRect& zone) {
  return {std::max(zone.x, std::min(coin.x, zone.GetRight() + 1 - taille.x)),
          std::max(zone.y, std::min(coin.y, zone.GetBottom() + 1 - taille.y))};
}

wxRect ZoneEcranPour(const wxRect& r) {
  int meilleur = -1;
  long surface = 0;
  for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
    const wxRect commun = wxDisplay(i).GetGeometry().Intersect(r);
    const long s = commun.IsEmpty() ? 0 : static_cast<long>(commun.width) * commun.height;
    if (s > surface) {
      surface = s;
      meilleur = static_cast<int>(i);
    }
  }
  return meilleur >= 0 ? wxDisplay(static_cast<unsigned>(meilleur)).GetClientArea() : wxDisplay().GetClientArea();
}

void OuvrirA(wxTopLevelWindow* fenetre, const wxPoint& pos) {
  Suivre(fenetre);  // its settling is watched from its first move
  // A window not shown yet takes the place with it as it maps (the window manager keeps the
  // place a program gave). The toolkit would skip a move to where it believes the window
  // already is (a new window believes itself at 0,0), and the manager would choose instead.
  if (!fenetre->IsShown()) fenetre->Move(pos + wxPoint(1, 1));
  fenetre->Move(pos);
  auto [it, nouvelle] = Placees().emplace(fenetre, std::make_shared<Tenue>());
  const std::shared_ptr<Tenue> tenue = it->second;
  tenue->voulu = pos;
  tenue->taille = fenetre->GetSize();
  tenue->recalcul = nullptr;
  tenue->corrections = 0;
  // A dialog shows at once; the main window after its start-up: the hold starts again as
  // the window first shows. A window placed again (a contest window sent to another place)
  // is held at its new place.
  tenue->fin = wxGetUTCTimeMillis() + kDureeTenueMs;
  if (!nouvelle) {
    if (fenetre->IsShown() && tenue->verification) tenue->verification->Start(50);
    return;
  }
  fenetre->Bind(wxEVT_DESTROY, [fenetre, tenue](wxWindowDestroyEvent& e) {
    e.Skip();
    if (e.GetEventObject() != fenetre) return;
    tenue->verification.reset();
    Placees().erase(fenetre);
  });
  if (!GestionnaireDeFenetresActif()) {
    tenue->fin = 0;
    return;
  }
  tenue->verification = std::make_unique<wxTimer>();
  tenue->verification->Bind(wxEVT_TIMER, [fenetre, tenue](wxTimerEvent&) {
    if (tenue->corrections >= kCorrectionsMax || wxGetUTCTimeMillis() > tenue->fin) {
      tenue->verification->Stop();
      return;
    }
    if (!VisibleSurEcran(fenetre) || fenetre->IsMaximized() || fenetre->IsFullScreen() ||
        TailleProvisoire(fenetre))
      return;
    if (AilleursQueCru(fenetre) || fenetre->GetPosition() != tenue->voulu) Replacer(fenetre, *tenue);
  });
  fenetre->Bind(wxEVT_SHOW, [tenue](wxShowEvent& e) {
    e.Skip();
    if (e.IsShown() && !tenue->montree) {
      tenue->montree = true;
      tenue->fin = wxGetUTCTimeMillis() + kDureeTenueMs;
    }
    if (e.IsShown() && tenue->verification) tenue->verification->Start(50);
  });
  if (fenetre->IsShown()) tenue->verification->Start(50);
  // The window's own size and move events start the correction, which runs once they are
  // handled: a move made inside them would dispatch the window's events again, nested.
  // The toolkit sends the window its size just before it lets GTK map a window whose showing
  // it held back: the last moment to give the X window its place and size.
  fenetre->Bind(wxEVT_SIZE, [fenetre, tenue](wxSizeEvent& e) {
    e.Skip();
    if (AffichageRetenu(fenetre)) {
      GarderContenuEntier(fenetre, *tenue);
      DonnerPlaceAvantAffichage(fenetre, tenue->voulu);
    }
    if (tenue->recalcul) CorrigerApres(fenetre, tenue, true);
  });
  fenetre->Bind(wxEVT_MOVE, [fenetre, tenue](wxMoveEvent& e) {
    e.Skip();
    CorrigerApres(fenetre, tenue, false);
  });
}

bool PlaceeParSonCode(const wxTopLevelWindow* fenetre) { return Placees().count(fenetre) > 0; }

bool PlacementEtabli(wxTopLevelWindow* fenetre) { return Evaluer(fenetre, *Suivre(fenetre)); }

void ApresPlacement(wxTopLevelWindow* fenetre, std::function<void()> suite) {
  const std::shared_ptr<Etablissement> e = Suivre(fenetre);
  e->file.push_back(std::move(suite));
  if (e->enCours) return;  // after the one that runs
  if (e->file.size() == 1 && Evaluer(fenetre, *e)) {
    Vider(fenetre, e);
    return;
  }
  if (e->guet) return;
  e->guet = std::make_unique<wxTimer>();
  e->guet->Bind(wxEVT_TIMER, [fenetre, e](wxTimerEvent&) {
    if (!Evaluer(fenetre, *e)) return;
    e->guet->Stop();
    // Once the events under way are handled: a box's loop is not run inside the tick.
    fenetre->CallAfter([fenetre, e] {
      if (e->file.empty()) return;
      Vider(fenetre, e);
    });
  });
  // Looked at often: what waits (a start-up box) opens as soon as the window has been still
  // long enough, not up to a tick later.
  e->guet->Start(10);
}

bool SuitesEnAttente(const wxTopLevelWindow* fenetre) {
  const auto it = Etablissements().find(fenetre);
  return it != Etablissements().end() && (it->second->enCours || !it->second->file.empty());
}

void CentrerSurProprietaire(wxTopLevelWindow* fenetre, wxWindow* proprietaire) {
  wxWindow* owner = ProprietaireAffiche(proprietaire ? proprietaire : fenetre->GetParent());
  const wxRect surQuoi = owner ? owner->GetRect() : wxDisplay().GetClientArea();
  const wxRect zone = ZoneEcranPour(surQuoi);
  // No larger than the monitor: its buttons stay within reach.
  wxSize taille = fenetre->GetSize();
  if (taille.x > zone.width || taille.y > zone.height) {
    taille.DecTo(zone.GetSize());
    fenetre->SetSize(taille);
  }
  OuvrirA(fenetre, CentrerDansZone(taille, surQuoi, zone));
  const wxWeakRef<wxWindow> suivi(owner);
  Placees()[fenetre]->recalcul = [fenetre, suivi, surQuoi, zone] {
    return CentrerDansZone(fenetre->GetSize(), suivi ? suivi->GetRect() : surQuoi, zone);
  };
}

int ChoisirSurProprietaire(wxDialog& choix) {
  // GTK's own calls, taken from the toolkit already loaded: this build has no GTK headers.
  using Realiser = void (*)(void* widget);
  using Contenu = void* (*)(void* dialogue);
  using Enfants = void* (*)(void* conteneur);
  using Liberer = void (*)(void* liste);
  using TailleFenetre = void (*)(void* fenetre, int* largeur, int* hauteur);
  using DeplacerFenetre = void (*)(void* fenetre, int x, int y);
  static const auto realiser = reinterpret_cast<Realiser>(dlsym(RTLD_DEFAULT, "gtk_widget_realize"));
  static const auto contenu = reinterpret_cast<Contenu>(dlsym(RTLD_DEFAULT, "gtk_dialog_get_content_area"));
  static const auto enfants = reinterpret_cast<Enfants>(dlsym(RTLD_DEFAULT, "gtk_container_get_children"));
  static const auto liberer = reinterpret_cast<Liberer>(dlsym(RTLD_DEFAULT, "g_list_free"));
  static const auto taille = reinterpret_cast<TailleFenetre>(dlsym(RTLD_DEFAULT, "gtk_window_get_size"));
  static const auto deplacer = reinterpret_cast<DeplacerFenetre>(dlsym(RTLD_DEFAULT, "gtk_window_move"));
  void* gtk = choix.GetHandle();
  if (gtk && realiser && contenu && enfants && liberer && taille && deplacer && !choix.IsShown()) {
    wxWindow* owner = ProprietaireAffiche(choix.GetParent());
    const wxRect surQuoi = owner ? owner->GetRect() : wxDisplay().GetClientArea();
    // The chooser asks for its size as its inner widget is realised: realised now, the size
    // it will be shown at is known.
    realiser(gtk);
    struct GList {
      void* data;
      GList* next;
      GList* prev;
    };
    if (void* zone = contenu(gtk)) {
      auto* liste = static_cast<GList*>(enfants(zone));
      for (GList* l = liste; l; l = l->next) realiser(l->data);
      liberer(liste);
    }
    int largeur = 0, hauteur = 0;
    taille(gtk, &largeur, &hauteur);
    // Its frame, drawn by the same window manager, as thick as its owner's.
    wxSize cadre(largeur, hauteur);
    if (owner) cadre += owner->GetSize() - owner->GetClientSize();
    // A place given before the window maps is kept by the window manager (the frame's corner).
    const wxPoint pos = CentrerDansZone(cadre, surQuoi, ZoneEcranPour(surQuoi));
    deplacer(gtk, pos.x, pos.y);
  }
  return choix.ShowModal();
}

}  // namespace rivax
