// The web view's module (librivax-vueweb.so): wxWebView and, through it, WebKitGTK with
// its libraries. The program loads it when a window first asks for a page; it holds
// nothing of the program but the interface of ui/VueWeb.h.
#include <wx/webview.h>

#include "ui/VueWeb.h"

namespace {

// Owned by its control as the control's client object: both go together.
class CVueWebWx final : public CVueWeb, public wxClientData {
 public:
  explicit CVueWebWx(wxWebView* vue) : m_vue(vue) {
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
