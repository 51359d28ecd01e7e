#pragma once
// The one way the program opens a context menu. A click opens it at the pointer; a key (the
// Menu key, Shift+F10, Space or Enter on a button whose press shows a menu) opens it at the
// control it belongs to, wherever the pointer is: under the control, under a list's focused
// row, under a notebook's selected tab or under an edit's caret line, kept on the control's
// screen. Which menu opens is the caller's: from the keyboard, the control that has the focus.
//
//   control->Bind(wxEVT_CONTEXT_MENU, [this, control](wxContextMenuEvent& e) {
//     std::unique_ptr<wxMenu> menu = ...;
//     rivax::OuvrirMenu(this, *menu, control, rivax::DemandeMenu::De(e));
//   });
#include <functional>
#include <optional>

#include <wx/gdicmn.h>

class wxContextMenuEvent;
class wxMenu;
class wxWindow;

namespace rivax {

// How a menu was asked for: by a click at a point of the screen, or from the keyboard.
class DemandeMenu {
 public:
  static DemandeMenu Clic(const wxPoint& ecran);
  static DemandeMenu Clavier();
  // What a context-menu event says: the toolkit gives the event of a key no point.
  static DemandeMenu De(const wxContextMenuEvent& e);
  // A button just pressed, asked while its press is handled: by a click when the toolkit is
  // handling the pointer's event, by a key otherwise, wherever the pointer is.
  static DemandeMenu Bouton(const wxWindow* bouton);

  bool ParClavier() const { return !m_clic; }
  // The click's point on the screen; none from the keyboard.
  const std::optional<wxPoint>& PointClic() const { return m_clic; }

 private:
  std::optional<wxPoint> m_clic;
};

// Where on the screen the menu of `controle` opens: the click's point, or PlaceAuControle.
wxPoint PlaceMenu(const wxWindow* controle, const DemandeMenu& demande);

// A menu's place at `controle` for the keyboard: under its bottom-left corner; for a list
// under its focused row (the first selected when the focused one is not), at the top of its
// rows when that row is out of view; for a notebook under its selected tab; for a
// multi-line edit under the caret's line. Kept within the work area of the control's screen.
wxPoint PlaceAuControle(const wxWindow* controle);

// Shows `menu` at PlaceMenu and returns once it is closed; the command chosen goes to
// `fenetre` as a wxEVT_MENU event (the window's PopupMenu).
void OuvrirMenu(wxWindow* fenetre, wxMenu& menu, const wxWindow* controle, const DemandeMenu& demande);

// The same, but the command chosen is returned (its toolkit id, wxID_NONE when the menu is
// closed without a choice) instead of sent.
int ChoisirDansMenu(wxWindow* fenetre, wxMenu& menu, const wxWindow* controle, const DemandeMenu& demande);

// Tests and window walks: told of every menu these open, just before it shows (the control
// it belongs to, the menu, its place on the screen). Empty by default.
using ObservateurMenus = std::function<void(const wxWindow* controle, const wxMenu& menu, const wxPoint& ecran)>;
ObservateurMenus& ObservateurMenusOuverts();

}  // namespace rivax
