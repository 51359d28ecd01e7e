// The web view's module (librivax-vueweb.so): wxWebView and, through it, WebKitGTK with
// its libraries. The program loads it when a window first asks for a page; it holds
// nothing of the program but the interface of ui/VueWeb.h.

#include <cstdint>

#include <wx/toplevel.h>
#include <wx/webview.h>

#include "ui/FonctionToolkit.h"
#include "ui/VueWeb.h"

namespace {

// Tab pressed on the page's last link (or on a page without one): WebKit hands the focus to
// the control after the page, then gives the key back to the window as unused, and the window
// moves the focus once more, past that control. The window sees each press first, the one
// given back too: a Tab given back (the time of a press made in the page) once the focus has
// left the page is dropped.
class CTabRendu {
 public:
  explicit CTabRendu(wxWebView* vue) : m_vue(vue) {
    wxWindow* fenetre = wxGetTopLevelParent(vue);
    if (!Gtk().ok || !vue->GetHandle() || !fenetre || !fenetre->GetHandle()) return;
    m_fenetre = fenetre->GetHandle();
    // "event" comes before "key-press-event", to which the toolkit's own handler answers
    // first.
    m_connexion = Gtk().connecter(m_fenetre, "event", reinterpret_cast<void*>(&CTabRendu::SurTouche), this,
                                  nullptr, 0);
  }
  // The window outlives its children: its widget is still there.
  ~CTabRendu() {
    if (m_connexion) Gtk().deconnecter(m_fenetre, m_connexion);
  }
  CTabRendu(const CTabRendu&) = delete;
  CTabRendu& operator=(const CTabRendu&) = delete;

 private:
  // GTK's own calls, taken from the toolkit already loaded (the build has no GTK headers).
  struct AppelsGtk {
    using Connecter = unsigned long (*)(void* instance, const char* signal, void* rappel, void* donnees,
                                        void* liberer, int options);
    using Deconnecter = void (*)(void* instance, unsigned long connexion);
    using Touche = int (*)(const void* evenement, unsigned* touche);
    using Temps = uint32_t (*)(const void* evenement);
    using Focus = void* (*)(void* fenetre);
    using Ancetre = int (*)(void* widget, void* ancetre);
    using Genre = int (*)(const void* evenement);
    Connecter connecter = rivax::FonctionToolkit<Connecter>("g_signal_connect_data");
    Deconnecter deconnecter = rivax::FonctionToolkit<Deconnecter>("g_signal_handler_disconnect");
    Touche touche = rivax::FonctionToolkit<Touche>("gdk_event_get_keyval");
    Temps temps = rivax::FonctionToolkit<Temps>("gdk_event_get_time");
    Focus focus = rivax::FonctionToolkit<Focus>("gtk_window_get_focus");
    Ancetre ancetre = rivax::FonctionToolkit<Ancetre>("gtk_widget_is_ancestor");
    Genre genre = rivax::FonctionToolkit<Genre>("gdk_event_get_event_type");
    bool ok = connecter && deconnecter && touche && temps && focus && ancetre && genre;
  };
  static const AppelsGtk& Gtk() {
    static const AppelsGtk appels;
    return appels;
  }

  // Every event the window gets, before its focused control: true drops it.
  static int SurTouche(void*, const void* evenement, CTabRendu* moi) {
    constexpr int kToucheEnfoncee = 8;  // GDK_KEY_PRESS
    if (Gtk().genre(evenement) != kToucheEnfoncee) return 0;
    unsigned touche = 0;
    // Shift+Tab comes as ISO_Left_Tab.
    if (!Gtk().touche(evenement, &touche) || (touche != 0xff09 && touche != 0xfe20)) return 0;
    const uint32_t temps = Gtk().temps(evenement);
    if (moi->PageAuFocus()) {
      moi->m_tempsTab = temps;
      return 0;
    }
    if (temps != moi->m_tempsTab) return 0;
    moi->m_tempsTab = 0;
    return 1;
  }

  // Whether the focus is in the page (in a widget of WebKit's, inside the control's).
  bool PageAuFocus() const {
    void* focus = Gtk().focus(m_fenetre);
    void* vue = m_vue->GetHandle();
    return focus && (focus == vue || Gtk().ancetre(focus, vue));
  }

  wxWebView* m_vue;
  void* m_fenetre = nullptr;
  unsigned long m_connexion = 0;
  uint32_t m_tempsTab = 0;
};

// Owned by its control as the control's client object: both go together.
class CVueWebWx final : public CVueWeb, public wxClientData {
 public:
  explicit CVueWebWx(wxWebView* vue) : m_vue(vue), m_tab(vue) {
    vue->Bind(wxEVT_WEBVIEW_NAVIGATED, [this](wxWebViewEvent& e) {
      if (m_surNavigation) m_surNavigation(e.GetURL());
      e.Skip();
    });
    vue->Bind(wxEVT_WEBVIEW_LOADED, [this](wxWebViewEvent& e) {
      if (m_surChargement) m_surChargement(e.GetURL());
      e.Skip();
    });
    vue->Bind(wxEVT_WEBVIEW_ERROR, [this](wxWebViewEvent& e) {
      if (m_surErreur) m_surErreur(e.GetURL(), e.GetInt() == wxWEBVIEW_NAV_ERR_USER_CANCELLED, e.GetString());
      e.Skip();
    });
  }

  wxWindow* Fenetre() override { return m_vue; }
  void Charger(const wxString& adresse) override { m_vue->LoadURL(adresse); }
  void AfficherHtml(const wxString& html) override { m_vue->SetPage(html, wxString()); }

 private:
  wxWebView* m_vue;
  CTabRendu m_tab;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) CVueWeb* rivax_creer_vue_web_1(wxWindow* parent, int id,
                                                                               const wxString& adresse,
                                                                               const wxSize& taille) {
  if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) return nullptr;
  wxWebView* vue = wxWebView::New(parent, id, adresse.empty() ? wxString(wxWebViewDefaultURLStr) : adresse,
                                  wxDefaultPosition, taille);
  if (!vue) return nullptr;
  auto* v = new CVueWebWx(vue);
  vue->SetClientObject(v);
  return v;
}
