#pragma once
// Context menus opened as a user opens them: the Menu key or Shift+F10 on the control that
// has the keyboard, or a right click, through the X server. What menu opened (its control,
// its items) is what the program's one way of opening menus (ui/OuvrirMenu.h) tells; where
// it showed is what the X server shows. Each menu is closed with Escape once seen.
// Keys reach a window only where it has the keyboard: tests run these under a window
// manager (GestionnaireFenetres.h).
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <wx/menu.h>
#include <wx/timer.h>

#include "EchapPopups.h"
#include "GuiTest.h"
#include "TouchesX11.h"
#include "support/PopupsX11.h"
#include "ui/OuvrirMenu.h"
#include "ui/WxText.h"

namespace guitest {

// Far from the windows the tests open (the screen is 1600 x 1200): a menu that opens at the
// pointer shows there.
inline const wxPoint kPointeurAuCoin(1590, 1190);

// The two keys that open the focused control's menu.
inline const ToucheX11 kToucheMenu{XK_Menu, NoSymbol};
inline const ToucheX11 kShiftF10{XK_F10, XK_Shift_L};
// Space presses a focused button whose press shows a menu.
inline const ToucheX11 kEspace{XK_space, NoSymbol};
inline const char* NomTouche(const ToucheX11& t) {
  return t.touche == XK_Menu ? "Menu" : t.touche == XK_space ? "Space" : "Shift+F10";
}

// The texts of a menu's items in order (cp1252, the mnemonics' marks taken out), "-" for a
// separator.
inline std::vector<std::string> LibellesMenu(const wxMenu& menu) {
  std::vector<std::string> libelles;
  for (const wxMenuItem* item : menu.GetMenuItems())
    libelles.push_back(item->IsSeparator() ? std::string("-") : FromWx(item->GetItemLabelText()));
  return libelles;
}

// `w` is `controle` or one of its children (a list's rows are a window of their own).
inline bool DansControle(const wxWindow* w, const wxWindow* controle) {
  for (; w; w = w->GetParent())
    if (w == controle) return true;
  return false;
}

// Brings the keyboard to `controle` with Tab, starting from `depart` (focused first); false
// when Tab does not reach it.
inline bool FocaliserParTab(wxWindow* depart, wxWindow* controle) {
  depart->SetFocus();
  if (!WaitFor([&] { return DansControle(wxWindow::FindFocus(), depart); })) return false;
  for (int i = 0; i < 40 && !DansControle(wxWindow::FindFocus(), controle); ++i) {
    const wxWindow* avant = wxWindow::FindFocus();
    AppuyerX11(XK_Tab);
    WaitFor([&] { return wxWindow::FindFocus() != avant; }, 2000);
  }
  return DansControle(wxWindow::FindFocus(), controle);
}

// A menu the program opened.
struct MenuVu {
  const wxWindow* controle = nullptr;  // the control the program opened it for
  std::vector<std::string> items;
  wxPoint place;                       // where the program asked it to show
  std::optional<wxRect> ecran;         // where the X server showed it
  bool DebutePar(const std::vector<std::string>& premiers) const {
    return items.size() >= premiers.size() && std::equal(premiers.begin(), premiers.end(), items.begin());
  }
};

// Within reach of a control: the menu meets the control's rectangle grown by a few pixels
// (a menu dropped from its bottom edge, or from a row or tab of it), and does not hold the
// far corner where the tests leave the pointer.
inline bool APorteeDe(const wxRect& menu, const wxWindow* controle) {
  wxRect aupres = controle->GetScreenRect();
  aupres.Inflate(6);
  return menu.Intersects(aupres) && !menu.Contains(kPointeurAuCoin);
}

inline std::string Texte(const wxRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

// A menu opened from the keyboard on `controle`: it starts with `premiers` and shows within
// reach of the control (the pointer is away, in its corner).
inline void AttendreMenuAuControle(const std::optional<MenuVu>& vu, const wxWindow* controle,
                                   const std::vector<std::string>& premiers) {
  ASSERT_TRUE(vu.has_value()) << "no menu";
  EXPECT_TRUE(vu->DebutePar(premiers)) << "the menu shown: " << testing::PrintToString(vu->items);
  ASSERT_TRUE(vu->ecran.has_value()) << "not on the screen";
  EXPECT_TRUE(APorteeDe(*vu->ecran, controle))
      << "menu at " << Texte(*vu->ecran) << ", control at " << Texte(controle->GetScreenRect());
}

// A menu opened by a click at `ou`: it starts with `premiers` and shows at the pointer.
inline void AttendreMenuAuPointeur(const std::optional<MenuVu>& vu, const wxPoint& ou,
                                   const std::vector<std::string>& premiers) {
  ASSERT_TRUE(vu.has_value()) << "no menu";
  EXPECT_TRUE(vu->DebutePar(premiers)) << "the menu shown: " << testing::PrintToString(vu->items);
  ASSERT_TRUE(vu->ecran.has_value()) << "not on the screen";
  wxRect aupres = *vu->ecran;
  aupres.Inflate(4);
  EXPECT_TRUE(aupres.Contains(ou)) << "menu at " << Texte(*vu->ecran) << ", click at " << ou.x << "," << ou.y;
}

// Does `geste` (a key, a click), then notes the menu that shows and closes it with Escape.
class MenusVus {
 public:
  explicit MenusVus(testsupport::PopupsX11& x) : m_x(x) {
    rivax::ObservateurMenusOuverts() = [this](const wxWindow* controle, const wxMenu& menu, const wxPoint& place) {
      m_vu.controle = controle;
      m_vu.items = LibellesMenu(menu);
      m_vu.place = place;
      m_observe = true;
    };
    m_minuterie.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Regarder(); });
  }
  ~MenusVus() { rivax::ObservateurMenusOuverts() = nullptr; }
  MenusVus(const MenusVus&) = delete;
  MenusVus& operator=(const MenusVus&) = delete;

  // The menu `geste` opened: none when nothing showed; a menu shown without the program's
  // helper (the toolkit's own) comes without its control and items.
  std::optional<MenuVu> Ouvrir(const std::function<void()>& geste) {
    m_vu = {};
    m_observe = false;
    m_vue = 0;
    m_echap = m_fermee = false;
    m_minuterie.Start(40);
    geste();
    WaitFor([&] { return m_fermee; }, 5000);
    m_minuterie.Stop();
    if (m_echap && !m_fermee) WaitFor([&] { return PopupsOuvertes(m_x) == 0; });
    if (!m_observe && !m_vu.ecran) return std::nullopt;
    return m_vu;
  }
  // The Menu key or Shift+F10.
  std::optional<MenuVu> Touche(const ToucheX11& t) {
    return Ouvrir([&] { AppuyerX11(t.touche, t.modificateur); });
  }
  // A right click at a point of the screen.
  std::optional<MenuVu> ClicDroit(const wxPoint& ecran) {
    return Ouvrir([&] { CliquerEn(ecran, {.bouton = wxMOUSE_BTN_RIGHT, .pompe = Pompe::Aucune}); });
  }

 private:
  void Regarder() {
    const int n = PopupsOuvertes(m_x);
    if (!m_echap && n > 0) {
      // Seen on two ticks: mapped and holding the keyboard before the key comes.
      if (++m_vue < 2) return;
      for (const auto& p : m_x.Visibles())
        if (!p.infobulle && p.w > 1 && p.h > 1 && p.x + p.w > 0 && p.y + p.h > 0)
          m_vu.ecran = wxRect(p.x, p.y, p.w, p.h);
      m_echap = true;
      AppuyerX11(XK_Escape);
    } else if (m_echap && n == 0) {
      m_fermee = true;
    }
  }

  testsupport::PopupsX11& m_x;
  wxTimer m_minuterie;
  MenuVu m_vu;
  bool m_observe = false;
  int m_vue = 0;
  bool m_echap = false, m_fermee = false;
};

}  // namespace guitest
