// The reference the window benchmarks measure the program against: a bare wxWidgets
// program that reads the same base file with the same reader and shows it in a list;
// a double-click on a row opens a small window of that contest. With RIVAX_SIGNAL_IDLE
// set it prints the same lines as the program ("rivax: ligne X Y" in the window's client
// area, "rivax: idle N").
//   rivax-liste-nue DATA_FOLDER
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "database/ConcList.h"
#include "platform/Cp1252.h"

namespace {

wxString Texte(const std::string& cp1252) { return wxString::FromUTF8(rivax::Cp1252ToUtf8(cp1252)); }

class Liste : public wxListCtrl {
 public:
  Liste(wxWindow* parent, const CConcList& base)
      : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL), m_base(base) {
    AppendColumn("Id", wxLIST_FORMAT_RIGHT, 70);
    AppendColumn("Site", wxLIST_FORMAT_LEFT, 200);
    AppendColumn("Fin", wxLIST_FORMAT_LEFT, 100);
    SetItemCount(base.GetNbConcours());
  }
  wxString OnGetItemText(long item, long column) const override {
    const CConcours* c = m_base.GetPtrConcours(static_cast<int32_t>(item));
    if (!c) return {};
    if (column == 0) return wxString::Format("%d", c->m_ident);
    if (column == 1) return Texte(c->m_site.str());
    return wxString::Format("%lld", static_cast<long long>(c->m_fin / 86400));
  }

 private:
  const CConcList& m_base;
};

class Application : public wxApp {
 public:
  bool OnInit() override {
    if (argc < 2) return false;
    const std::string dossier = std::string(argv[1].utf8_str()) + "/";
    m_base.Read(dossier, "Rivax.DB", false);
    auto* cadre = new wxFrame(nullptr, wxID_ANY, "Rivax v3.4 - liste nue", wxDefaultPosition, wxSize(1000, 700));
    m_liste = new Liste(cadre, m_base);
    m_liste->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& e) { OuvrirConcours(e.GetIndex()); });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_liste, wxSizerFlags(1).Expand());
    cadre->SetSizer(sizer);
    cadre->Show();
    m_principal = cadre;
    if (const char* s = std::getenv("RIVAX_SIGNAL_IDLE"); s && *s) Bind(wxEVT_IDLE, &Application::Repos, this);
    return true;
  }

 private:
  void OuvrirConcours(long ligne) {
    const CConcours* c = m_base.GetPtrConcours(static_cast<int32_t>(ligne));
    if (!c) return;
    auto* f = new wxFrame(m_principal, wxID_ANY, Texte("[" + std::to_string(c->m_ident) + "] " + c->m_site.str()),
                          wxDefaultPosition, wxSize(300, 420));
    auto* texte = new wxTextCtrl(f, wxID_ANY, Texte(c->m_reponses.str()), wxDefaultPosition, wxDefaultSize,
                                 wxTE_MULTILINE | wxTE_READONLY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(texte, wxSizerFlags(1).Expand());
    f->SetSizer(sizer);
    f->Show();
  }

  void Repos(wxIdleEvent& e) {
    e.Skip();
    if (!m_principal || !m_principal->IsShownOnScreen()) return;
    int n = 0;
    bool enCours = false;  // a window shown but not yet on the screen: idle again until it is
    for (wxWindow* w : wxTopLevelWindows) {
      n += w->IsShownOnScreen() ? 1 : 0;
      enCours = enCours || (w->IsShown() && !w->IsShownOnScreen());
    }
    if (enCours) e.RequestMore();
    if (n == m_signalees) return;
    if (m_signalees < 0) {
      wxRect r;
      if (m_liste->GetItemCount() > 0 && m_liste->GetItemRect(0, r)) {
        wxPoint p(r.x + std::min(r.width / 2, 60), r.y + r.height / 2);
        for (wxWindow* w = m_liste; w && !w->IsTopLevel(); w = w->GetParent()) p += w->GetPosition();
        std::printf("rivax: ligne %d %d\n", p.x, p.y);
      }
    }
    m_signalees = n;
    std::printf("rivax: idle %d\n", n);
    std::fflush(stdout);
  }

  CConcList m_base;
  Liste* m_liste = nullptr;
  wxFrame* m_principal = nullptr;
  int m_signalees = -1;
};

}  // namespace

wxIMPLEMENT_APP(Application);
