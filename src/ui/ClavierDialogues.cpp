#include "ui/ClavierDialogues.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <wx/combo.h>
#include <wx/eventfilter.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include "ui/FonctionToolkit.h"

namespace rivax {

namespace {

// The top-level window holding `w`, through the popups between them (a drop-down's list).
wxWindow* FenetreDe(wxWindow* w) {
  while (w && !dynamic_cast<wxTopLevelWindow*>(w)) w = w->GetParent();
  return w;
}

class CClavierDialogues : public wxEventFilter {
 public:
  int FilterEvent(wxEvent& e) override {
    const wxEventType type = e.GetEventType();
    if (type == wxEVT_SET_FOCUS) {
      if (auto* w = dynamic_cast<wxWindow*>(e.GetEventObject())) Retenir(w);
    } else if (type == wxEVT_CHAR_HOOK && static_cast<wxKeyEvent&>(e).GetKeyCode() == WXK_ESCAPE) {
      // The drop-downs pass Escape on to the window that holds them (their popup is no window
      // of its own for the key), whose dialog would end.
      if (wxWindow* haut = FenetreDe(dynamic_cast<wxWindow*>(e.GetEventObject())); haut && FermerListeDeroulante(haut))
        return Event_Processed;
    }
    return Event_Skip;
  }

  wxWindow* Dernier(const wxWindow* fenetre) {
    Oublier();
    for (const auto& [haut, controle] : m_focus)
      if (haut.get() == fenetre) return controle.get();
    return nullptr;
  }

 private:
  // A control of a popup is not kept: the popup is gone when the focus comes back.
  void Retenir(wxWindow* w) {
    wxWindow* haut = wxGetTopLevelParent(w);
    if (!haut || haut == w || !dynamic_cast<wxTopLevelWindow*>(haut)) return;
    Oublier();
    for (auto& [h, controle] : m_focus)
      if (h.get() == haut) {
        controle = w;
        return;
      }
    m_focus.emplace_back(haut, w);
  }
  void Oublier() {
    std::erase_if(m_focus, [](const auto& f) { return !f.first || !f.second; });
  }

  std::vector<std::pair<wxWeakRef<wxWindow>, wxWeakRef<wxWindow>>> m_focus;
};

CClavierDialogues* g_clavier = nullptr;

}  // namespace

void SuivreClavierDialogues() {
  if (g_clavier) return;
  // Lives as long as the program: the toolkit keeps the filter until it ends.
  g_clavier = new CClavierDialogues;
  wxEvtHandler::AddFilter(g_clavier);
}

bool FermerListeDeroulante(wxWindow* w) {
  if (auto* combo = dynamic_cast<wxComboCtrl*>(w); combo && combo->IsPopupShown()) {
    combo->Dismiss();
    return true;
  }
  for (wxWindow* enfant : w->GetChildren())
    if (!enfant->IsTopLevel() && FermerListeDeroulante(enfant)) return true;
  return false;
}

wxWindow* DernierFocus(const wxWindow* fenetre) { return g_clavier ? g_clavier->Dernier(fenetre) : nullptr; }

wxWindow* ControleAuClavier(const wxWindow* fenetre) {
  wxWindow* focus = wxWindow::FindFocus();
  if (!fenetre) fenetre = focus ? wxGetTopLevelParent(focus) : nullptr;
  if (!fenetre) return nullptr;
  if (focus && focus != fenetre && wxGetTopLevelParent(focus) == fenetre) return focus;
  return DernierFocus(fenetre);
}

void RendreClavier(wxWindow* controle) {
  if (controle && !controle->IsBeingDeleted() && controle->IsShownOnScreen() && controle->IsEnabled())
    controle->SetFocus();
}

void FermerInfobulles() {
#ifdef __WXGTK__
  // GTK's own calls, taken from the toolkit already loaded: this build has no GTK headers.
  using Liste = void* (*)();
  using Booleen = int (*)(void*);
  using Entier = int (*)(void*);
  using Action = void (*)(void*);
  struct Maillon {
    void* donnee;
    Maillon* suivant;
    Maillon* precedent;
  };
  static const auto fenetres = FonctionToolkit<Liste>("gtk_window_list_toplevels");
  static const auto visible = FonctionToolkit<Booleen>("gtk_widget_get_visible");
  static const auto typeFenetre = FonctionToolkit<Entier>("gtk_window_get_type_hint");
  static const auto cacher = FonctionToolkit<Action>("gtk_widget_hide");
  static const auto liberer = FonctionToolkit<Action>("g_list_free");
  if (!fenetres || !visible || !typeFenetre || !cacher || !liberer) return;
  constexpr int kTypeInfobulle = 10;  // GDK_WINDOW_TYPE_HINT_TOOLTIP
  auto* liste = static_cast<Maillon*>(fenetres());
  for (Maillon* m = liste; m; m = m->suivant)
    if (m->donnee && visible(m->donnee) && typeFenetre(m->donnee) == kTypeInfobulle) cacher(m->donnee);
  liberer(liste);
#endif
}

}  // namespace rivax
