#include "ui/OuvrirMenu.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/event.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include "ui/FonctionToolkit.h"

namespace rivax {

namespace {

// The area of the list that holds its rows (below its header), on the screen.
wxRect RangeesDeListe(const wxListCtrl* liste) {
  for (const wxWindow* w : liste->GetChildren())
    if (static_cast<const void*>(w) == static_cast<const void*>(liste->m_mainWin)) return w->GetScreenRect();
  return liste->GetScreenRect();
}

// Under the list's focused row (the first selected row when the focused one is not
// selected) while it is in view, else at the top of its rows.
wxPoint PlaceDansListe(const wxListCtrl* liste) {
  const wxRect rangees = RangeesDeListe(liste);
  const wxPoint haut = rangees.GetTopLeft() + wxPoint(10, 2);
  long ligne = liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
  if (ligne < 0 || !(liste->GetItemState(ligne, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED)) {
    const long choisie = liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (choisie >= 0) ligne = choisie;
  }
  wxRect r;
  if (ligne < 0 || !liste->GetItemRect(ligne, r)) return haut;
  r.SetPosition(liste->ClientToScreen(r.GetPosition()));
  if (r.y < rangees.y || r.GetBottom() > rangees.GetBottom()) return haut;
  return wxPoint(rangees.x + 10, r.GetBottom() + 1);
}

// The selected tab's rectangle on the screen, found by asking the notebook what lies under
// points of its surface (the toolkit tells no tab's place otherwise); empty when none shows.
wxRect OngletChoisi(const wxNotebook* onglets) {
  const int choisi = onglets->GetSelection();
  if (choisi < 0) return {};
  const wxSize taille = onglets->GetSize();
  constexpr int kPas = 3;
  wxRect trouve;
  for (int y = 0; y < taille.y; y += kPas)
    for (int x = 0; x < taille.x; x += kPas) {
      long ou = 0;
      if (onglets->HitTest(wxPoint(x, y), &ou) != choisi || (ou & wxBK_HITTEST_ONPAGE)) continue;
      const wxRect point(x, y, 1, 1);
      trouve = trouve.IsEmpty() ? point : trouve.Union(point);
    }
  if (trouve.IsEmpty()) return {};
  trouve.SetPosition(trouve.GetPosition() + onglets->GetScreenPosition());
  return trouve;
}

// Under the caret's line of a multi-line edit, when the caret shows.
std::optional<wxPoint> PlaceDuCurseur(const wxTextCtrl* texte) {
  if (!texte->IsMultiLine()) return std::nullopt;
  const wxPoint p = texte->PositionToCoords(texte->GetInsertionPoint());
  if (p == wxDefaultPosition) return std::nullopt;
  const wxPoint ecran = texte->ClientToScreen(p + wxPoint(0, texte->GetCharHeight()));
  if (!texte->GetScreenRect().Contains(ecran)) return std::nullopt;
  return ecran;
}

wxPoint SurLEcran(const wxWindow* controle, wxPoint p) {
  const int n = wxDisplay::GetFromWindow(controle);
  const wxRect travail = wxDisplay(n == wxNOT_FOUND ? 0u : static_cast<unsigned>(n)).GetClientArea();
  p.x = std::clamp(p.x, travail.x, travail.GetRight());
  p.y = std::clamp(p.y, travail.y, travail.GetBottom());
  return p;
}

// Whether the event the toolkit is handling now is the pointer's: a press or release of its
// buttons or a touch. A key's press or release, or no event at all (a key held down on a
// button presses it on a timer), is not.
bool EvenementDuPointeur() {
  using Courant = void* (*)();
  using Liberer = void (*)(void* evenement);
  static const auto courant = FonctionToolkit<Courant>("gtk_get_current_event");
  static const auto liberer = FonctionToolkit<Liberer>("gdk_event_free");
  if (!courant || !liberer) return false;
  void* evenement = courant();
  if (!evenement) return false;
  // Every event of the toolkit begins with its kind.
  const int genre = *static_cast<const int*>(evenement);
  liberer(evenement);
  constexpr int kBoutonPresse = 4, kBoutonRelache = 7, kToucherDebut = 37, kToucherFin = 39;
  return (genre >= kBoutonPresse && genre <= kBoutonRelache) || (genre >= kToucherDebut && genre <= kToucherFin);
}

// The window's point for PopupMenu: (-1, -1) would be "at the pointer" to the toolkit.
wxPoint PointDansFenetre(const wxWindow* fenetre, const wxPoint& ecran) {
  wxPoint p = fenetre->ScreenToClient(ecran);
  if (p == wxDefaultPosition) p.x = 0;
  return p;
}

}  // namespace

DemandeMenu DemandeMenu::Clic(const wxPoint& ecran) {
  DemandeMenu d;
  d.m_clic = ecran;
  return d;
}

DemandeMenu DemandeMenu::Clavier() { return {}; }

DemandeMenu DemandeMenu::De(const wxContextMenuEvent& e) {
  return e.GetPosition() == wxDefaultPosition ? Clavier() : Clic(e.GetPosition());
}

DemandeMenu DemandeMenu::Bouton(const wxWindow* bouton) {
  return bouton && EvenementDuPointeur() ? Clic(wxGetMousePosition()) : Clavier();
}

wxPoint PlaceAuControle(const wxWindow* controle) {
  if (!controle) return SurLEcran(nullptr, wxGetMousePosition());
  // A list's inner windows (its rows, an edit over a cell) stand for the list.
  if (const auto* liste = dynamic_cast<const wxListCtrl*>(controle->GetParent())) controle = liste;
  wxPoint p = controle->GetScreenRect().GetLeftBottom() + wxPoint(0, 1);
  if (const auto* liste = dynamic_cast<const wxListCtrl*>(controle)) {
    p = PlaceDansListe(liste);
  } else if (const auto* onglets = dynamic_cast<const wxNotebook*>(controle)) {
    if (const wxRect tab = OngletChoisi(onglets); !tab.IsEmpty()) p = tab.GetLeftBottom() + wxPoint(0, 1);
  } else if (const auto* texte = dynamic_cast<const wxTextCtrl*>(controle)) {
    if (const std::optional<wxPoint> curseur = PlaceDuCurseur(texte)) p = *curseur;
  }
  return SurLEcran(controle, p);
}

wxPoint PlaceMenu(const wxWindow* controle, const DemandeMenu& demande) {
  return demande.PointClic() ? *demande.PointClic() : PlaceAuControle(controle);
}

ObservateurMenus& ObservateurMenusOuverts() {
  static ObservateurMenus observateur;
  return observateur;
}

void OuvrirMenu(wxWindow* fenetre, wxMenu& menu, const wxWindow* controle, const DemandeMenu& demande) {
  const wxPoint ecran = PlaceMenu(controle, demande);
  if (const ObservateurMenus& o = ObservateurMenusOuverts()) o(controle, menu, ecran);
  fenetre->PopupMenu(&menu, PointDansFenetre(fenetre, ecran));
}

int ChoisirDansMenu(wxWindow* fenetre, wxMenu& menu, const wxWindow* controle, const DemandeMenu& demande) {
  const wxPoint ecran = PlaceMenu(controle, demande);
  if (const ObservateurMenus& o = ObservateurMenusOuverts()) o(controle, menu, ecran);
  return fenetre->GetPopupMenuSelectionFromUser(menu, PointDansFenetre(fenetre, ecran));
}

}  // namespace rivax
