#pragma once
// Tab pressed through the X server in a window a window manager made active, as a keyboard
// user presses it: which controls the focus reaches, and in which order.
#include <X11/keysym.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <wx/bookctrl.h>
#include <wx/control.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include "TouchesX11.h"
#include "ui/WxText.h"

namespace guitest {

namespace tabulation {

// Whether `w` or a window inside it takes the focus (a composite control takes it in a part).
inline bool PrendFocus(wxWindow* w) {
  if (w->AcceptsFocus()) return true;
  for (wxWindow* enfant : w->GetChildren())
    if (!enfant->IsTopLevel() && PrendFocus(enfant)) return true;
  return false;
}

// A window that holds controls rather than being one: panels, group boxes, the pages of a
// notebook (the notebook's tabs are a control of their own).
inline bool Conteneur(wxWindow* w) {
  return !dynamic_cast<wxControl*>(w) || dynamic_cast<wxStaticBox*>(w) || dynamic_cast<wxBookCtrlBase*>(w);
}

inline void Collecter(wxWindow* w, std::vector<wxWindow*>& arrets) {
  for (wxWindow* enfant : w->GetChildren()) {
    if (enfant->IsTopLevel() || !enfant->IsShownOnScreen()) continue;
    // GTK never gives a scroll bar the focus.
    if (dynamic_cast<wxScrollBar*>(enfant)) continue;
    if (dynamic_cast<wxBookCtrlBase*>(enfant) && enfant->IsEnabled()) arrets.push_back(enfant);
    if (Conteneur(enfant)) {
      // A window the program draws itself is a control of its own when the user sees it
      // (a stop on a window too small to see is a stop on nothing).
      if (!dynamic_cast<wxControl*>(enfant) && enfant->GetChildren().empty()) {
        const wxSize taille = enfant->GetSize();
        if (taille.x >= 8 && taille.y >= 8 && enfant->IsEnabled() && enfant->AcceptsFocusFromKeyboard())
          arrets.push_back(enfant);
        continue;
      }
      Collecter(enfant, arrets);
      continue;
    }
    if (!enfant->IsEnabled() || !PrendFocus(enfant)) continue;
    // Tab reaches a group of radio buttons at its chosen one (the arrows move inside it);
    // at each one while none of those shown is chosen.
    if (auto* r = dynamic_cast<wxRadioButton*>(enfant); r && !r->GetValue()) {
      bool choisi = false;
      for (wxRadioButton* b = r->GetFirstInGroup(); b && !choisi; b = b->GetNextInGroup())
        choisi = b->GetValue() && b->IsShown();
      if (choisi) continue;
    }
    arrets.push_back(enfant);
  }
}

inline void Widgets(wxWindow* w, std::map<void*, wxWindow*>& widgets) {
  if (w->GetHandle()) widgets[w->GetHandle()] = w;
  for (wxWindow* enfant : w->GetChildren())
    if (!enfant->IsTopLevel()) Widgets(enfant, widgets);
}

}  // namespace tabulation

// The window of `fenetre` that holds the keyboard's focus, as GTK holds it: the innermost one
// whose widget is or holds the focused widget (the toolkit's own record misses the controls
// whose focus lands in an inner widget, a drop-down list's button); null when none has it.
inline wxWindow* FocusDans(wxTopLevelWindow* fenetre) {
  // GTK's own calls, taken from the toolkit already loaded: the tests have no GTK headers.
  using Focus = void* (*)(void* fenetre);
  using Parent = void* (*)(void* widget);
  static const auto focus = reinterpret_cast<Focus>(dlsym(RTLD_DEFAULT, "gtk_window_get_focus"));
  static const auto parent = reinterpret_cast<Parent>(dlsym(RTLD_DEFAULT, "gtk_widget_get_parent"));
  if (!focus || !parent || !fenetre->GetHandle()) return nullptr;
  std::map<void*, wxWindow*> widgets;
  tabulation::Widgets(fenetre, widgets);
  for (void* w = focus(fenetre->GetHandle()); w; w = parent(w))
    if (auto it = widgets.find(w); it != widgets.end()) return it->second;
  return nullptr;
}

// Every control of `fenetre` a user can reach by Tab: shown on screen, enabled, taking the
// focus; in the windows' tree order.
inline std::vector<wxWindow*> ArretsAttendus(wxWindow* fenetre) {
  std::vector<wxWindow*> arrets;
  tabulation::Collecter(fenetre, arrets);
  return arrets;
}

// A control as a failure names it: its kind, its id, and its text or the label before it.
inline std::string DecrireControle(wxWindow* w) {
  if (!w) return "(nothing)";
  std::string texte = FromWx(wxControl::RemoveMnemonics(w->GetLabel()));
  if (texte.empty() && w->GetParent()) {
    // The label written before it, as the user reads the window.
    const wxWindowList& freres = w->GetParent()->GetChildren();
    for (auto it = freres.begin(); it != freres.end() && *it != w; ++it)
      if (auto* l = dynamic_cast<wxStaticText*>(*it); l && !l->GetLabel().empty()) texte = "after " + FromWx(l->GetLabelText());
  }
  auto genre = [](wxWindow* f) {
    return f->GetClassInfo() ? std::string(wxString(f->GetClassInfo()->GetClassName()).utf8_str()) : "?";
  };
  std::string nom = genre(w);
  // A window the program draws itself: the control it belongs to.
  if (nom == "wxWindow" && w->GetParent()) nom += " in " + genre(w->GetParent()) + " " + std::to_string(w->GetParent()->GetId());
  // Its first line, shortened.
  texte = texte.substr(0, texte.find('\n'));
  if (texte.size() > 40) texte = texte.substr(0, 40) + "...";
  return nom + " " + std::to_string(w->GetId()) + (texte.empty() ? std::string() : " '" + texte + "'");
}

// Where `avant` and `apres` stand against each other on the screen, as a reader goes: true
// when `apres` is read before `avant` (on the same line, to its left; in the same column,
// above it). Controls on neither a line nor a column of each other have no order.
inline bool LuAvant(const wxRect& apres, const wxRect& avant) {
  auto dansLigne = [](const wxRect& a, const wxRect& b) {
    const int ca = a.y + a.height / 2, cb = b.y + b.height / 2;
    return (ca >= b.y && ca < b.GetBottom()) || (cb >= a.y && cb < a.GetBottom());
  };
  auto dansColonne = [](const wxRect& a, const wxRect& b) {
    const int ca = a.x + a.width / 2, cb = b.x + b.width / 2;
    return (ca >= b.x && ca < b.GetRight()) || (cb >= a.x && cb < a.GetRight());
  };
  if (dansLigne(apres, avant) && apres.GetRight() <= avant.x) return true;
  if (dansColonne(apres, avant) && apres.GetBottom() <= avant.y) return true;
  return false;
}

// The pairs of a Tab cycle that a reader meets the other way round, taken from the place in
// the cycle where the fewest are (a cycle has no start of its own); empty when none.
inline std::string FautesOrdreLecture(const std::vector<wxWindow*>& cycle) {
  std::vector<wxRect> rects;
  for (wxWindow* w : cycle) rects.push_back(w->GetScreenRect());
  const size_t n = cycle.size();
  std::string meilleur;
  size_t moins = SIZE_MAX;
  for (size_t debut = 0; debut < n; ++debut) {
    std::string fautes;
    size_t compte = 0;
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + 1; j < n; ++j) {
        const size_t a = (debut + i) % n, b = (debut + j) % n;
        if (!LuAvant(rects[b], rects[a])) continue;
        ++compte;
        fautes += DecrireControle(cycle[b]) + " is read before " + DecrireControle(cycle[a]) + "; ";
      }
    if (compte < moins) {
      moins = compte;
      meilleur = fautes;
    }
  }
  return meilleur;
}

// Presses Tab in the active window and follows the focus until it comes back to where the
// cycle began. Polled (Avancer) from a timer, so it also runs while a modal window holds its
// own loop; every press waits until the one before has moved the focus.
class TourTabulation {
 public:
  // `surArret`: polled at each new stop Tab reaches, the keyboard on it, until it answers
  // true; Tab is pressed on from there.
  explicit TourTabulation(wxTopLevelWindow* fenetre, std::function<bool(wxWindow* arret)> surArret = {})
      : m_fenetre(fenetre), m_surArret(std::move(surArret)) {}

  // One step; true once the walk is over.
  bool Avancer() {
    using namespace std::chrono;
    if (m_fini) return true;
    if (m_arretEnCours) {
      if (!m_surArret(m_arretEnCours)) return false;
      m_arretEnCours = nullptr;
      Appuyer(FocusDans(m_fenetre));
      return false;
    }
    if (!m_commence) {
      // The keys go to the window the window manager made active.
      if (!m_fenetre->IsActive()) return false;
      m_attendus = ArretsAttendus(m_fenetre);
      m_commence = true;
      Appuyer(FocusDans(m_fenetre));
      return false;
    }
    wxWindow* focus = FocusDans(m_fenetre);
    if (focus == m_focusAvant) {
      if (steady_clock::now() - m_appui < milliseconds(kAttenteMs)) return false;
      // The focus did not move: it stays where it is (a cycle of one control, or a control
      // that keeps Tab for itself).
      m_bloque = focus;
      m_fini = true;
      return true;
    }
    wxWindow* arret = Arret(focus);
    if (m_vus.empty() || arret != m_vus.back()) {
      // Back at a stop already reached: the cycle runs from it; the stops before it are
      // left for good.
      if (auto it = std::find(m_vus.begin(), m_vus.end(), arret); it != m_vus.end()) {
        m_quittes.assign(m_vus.begin(), it);
        m_vus.erase(m_vus.begin(), it);
        m_fini = true;
        return true;
      }
      m_vus.push_back(arret);
    }
    if (++m_appuis > 3 * m_attendus.size() + 10) {
      m_fini = true;
      m_ouvert = true;
      return true;
    }
    if (m_surArret && arret == m_vus.back() && m_vus.size() > m_arretsVus) {
      // A stop reached for the first time.
      m_arretsVus = m_vus.size();
      m_arretEnCours = arret;
      return false;
    }
    Appuyer(focus);
    return false;
  }

  // The stops of the cycle in the order Tab reached them.
  const std::vector<wxWindow*>& Vus() const { return m_vus; }

  // What a keyboard user misses; empty when Tab reaches every control in reading order and
  // comes back.
  std::string Rapport() const {
    std::string r;
    if (!m_commence) return "the window never became active";
    if (m_bloque && m_attendus.size() > 1)
      r += "the focus stays on " + DecrireControle(m_bloque) + " when Tab is pressed; ";
    if (m_ouvert) r += "the focus never came back to where it started; ";
    for (wxWindow* w : m_attendus) {
      if (std::find(m_vus.begin(), m_vus.end(), w) != m_vus.end()) continue;
      if (std::find(m_quittes.begin(), m_quittes.end(), w) != m_quittes.end())
        r += "Tab leaves " + DecrireControle(w) + " and never comes back to it; ";
      else
        r += "Tab never reaches " + DecrireControle(w) + "; ";
    }
    for (wxWindow* w : m_vus)
      if (std::find(m_attendus.begin(), m_attendus.end(), w) == m_attendus.end())
        r += "Tab stops on " + DecrireControle(w) + ", which is no control to use; ";
    std::vector<wxWindow*> connus;
    for (wxWindow* w : m_vus)
      if (std::find(m_attendus.begin(), m_attendus.end(), w) != m_attendus.end()) connus.push_back(w);
    r += FautesOrdreLecture(connus);
    return r;
  }

  // The stops reached, for a failure's message.
  std::string Cycle() const {
    std::string c;
    for (wxWindow* w : m_quittes) c += DecrireControle(w) + " > ";
    if (!m_quittes.empty()) c += "[cycle:] ";
    for (wxWindow* w : m_vus) c += DecrireControle(w) + " > ";
    return c;
  }

 private:
#if defined(__SANITIZE_ADDRESS__)
  static constexpr int kAttenteMs = 3000;
#else
  static constexpr int kAttenteMs = 1000;
#endif

  void Appuyer(wxWindow* focus) {
    m_focusAvant = focus;
    m_appui = std::chrono::steady_clock::now();
    AppuyerX11(XK_Tab);
  }

  // The control that holds `focus`: the one expected that is it, or the control made of
  // several windows it is part of; else the window itself.
  wxWindow* Arret(wxWindow* focus) const {
    auto attendu = [this](wxWindow* w) { return std::find(m_attendus.begin(), m_attendus.end(), w) != m_attendus.end(); };
    if (attendu(focus)) return focus;
    for (wxWindow* w = focus ? focus->GetParent() : nullptr; w && w != m_fenetre; w = w->GetParent())
      if (attendu(w) && !tabulation::Conteneur(w)) return w;
    return focus;
  }

  wxTopLevelWindow* m_fenetre;
  std::function<bool(wxWindow*)> m_surArret;
  wxWindow* m_arretEnCours = nullptr;
  size_t m_arretsVus = 0;
  std::vector<wxWindow*> m_attendus, m_vus, m_quittes;
  wxWindow* m_focusAvant = nullptr;
  wxWindow* m_bloque = nullptr;
  std::chrono::steady_clock::time_point m_appui;
  size_t m_appuis = 0;
  bool m_commence = false, m_fini = false, m_ouvert = false;
};

}  // namespace guitest
