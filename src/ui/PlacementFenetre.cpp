#include "ui/PlacementFenetre.h"

#include <algorithm>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/display.h>
#include <wx/time.h>
#include <wx/toplevel.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace rivax {

namespace {
// How long after showing the position asked for is held against the window manager's own
// placement; the user moving the window afterwards is left alone.
constexpr long kDureeTenueMs = 2000;
constexpr int kCorrectionsMax = 6;

struct Tenue {
  wxPoint voulu;
  wxLongLong fin = 0;
  bool montree = false;
  int corrections = 0;
};

// Whether a window manager runs on the display (EWMH's check window on the root). Without one
// the X server keeps the position asked for, and nothing is to be held against it.
bool GestionnaireDeFenetresActif() {
  Display* dpy = XOpenDisplay(nullptr);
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
  XCloseDisplay(dpy);
  return actif;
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
  int x = proprietaire.x + (proprietaire.width - taille.x) / 2;
  int y = proprietaire.y + (proprietaire.height - taille.y) / 2;
  x = std::max(zone.x, std::min(x, zone.GetRight() + 1 - taille.x));
  y = std::max(zone.y, std::min(y, zone.GetBottom() + 1 - taille.y));
  return {x, y};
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
  fenetre->Move(pos);
  if (!GestionnaireDeFenetresActif()) return;
  auto tenue = std::make_shared<Tenue>();
  tenue->voulu = pos;
  // A dialog shows at once; the main window after its start-up: the hold starts again as
  // the window first shows.
  tenue->fin = wxGetUTCTimeMillis() + kDureeTenueMs;
  fenetre->Bind(wxEVT_SHOW, [tenue](wxShowEvent& e) {
    e.Skip();
    if (e.IsShown() && !tenue->montree) {
      tenue->montree = true;
      tenue->fin = wxGetUTCTimeMillis() + kDureeTenueMs;
    }
  });
  fenetre->Bind(wxEVT_MOVE, [fenetre, tenue](wxMoveEvent& e) {
    e.Skip();
    if (tenue->corrections >= kCorrectionsMax || wxGetUTCTimeMillis() > tenue->fin) return;
    if (fenetre->IsMaximized() || fenetre->IsFullScreen()) return;
    if (fenetre->GetPosition() == tenue->voulu) return;
    ++tenue->corrections;
    fenetre->Move(tenue->voulu);
  });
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
}

}  // namespace rivax
