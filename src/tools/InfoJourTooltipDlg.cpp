#include "tools/InfoJourTooltipDlg.h"

#include <cctype>

#include <wx/sizer.h>

#include "app/Config.h"
#include "platform/Cp1252.h"
#include "ui/HyperLink.h"
#include "ui/VueWeb.h"
#include "ui/WxText.h"

namespace {

// The tips page is entry 8 of the external references.
constexpr size_t kExtrefAstuce = 8;

bool PageWeb(const std::string& url) {
  auto debut = [&](const char* prefixe) {
    const std::string p(prefixe);
    if (url.size() < p.size()) return false;
    for (size_t i = 0; i < p.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  return hyperlink::AdresseAcceptee(url) && (debut("http://") || debut("https://"));
}

}  // namespace

CInfoJourTooltipDlg::CInfoJourTooltipDlg(wxWindow* parent, COptPage& modele) : COptPageDlg(parent, modele) {
  auto* racine = new wxBoxSizer(wxVERTICAL);
  SetSizer(racine);
  const std::string page = kExtrefAstuce < g_config.m_extref.size() ? g_config.m_extref[kExtrefAstuce] : "";
  const bool web = PageWeb(page);
  m_vue = CreerVueWeb(this, IDC_INFOJOUR_NAVIGATEUR, web ? wxString::FromUTF8(rivax::Cp1252ToUtf8(page)) : wxString());
  if (!m_vue) {
    g_config.Log(13, "bulletin du jour : pas de navigateur pour l'astuce");
    return;
  }
  m_navigateur = m_vue->Fenetre();
  racine->Add(m_navigateur, wxSizerFlags(1).Expand().Border(wxALL, 2));
  if (web) {
    m_adresse = page;
    // A page that cannot be reached: the view says why in French. The engine then loads an
    // error page of its own (in English, at the failed address): the text is put back over it.
    auto dire = [this] {
      DireAbsence("L'astuce du jour n'a pas pu \xEAtre charg\xE9" "e : le site Tirelune n'a pas pu \xEAtre joint.");
    };
    m_vue->m_surErreur = [this, dire](const wxString&, bool annule, const wxString& message) {
      if (annule || !m_absence.empty()) return;
      g_config.Log(13, "bulletin du jour : astuce injoignable (%s)", FromWx(message).c_str());
      // Failed: the text follows. One character assigned, not a literal: GCC 12 warned, wrongly,
      // of a copy beyond any object's size.
      m_absence.assign(1, ' ');
      CallAfter(dire);
    };
    m_vue->m_surChargement = [this, dire](const wxString& adresse) {
      if (!m_absence.empty() && adresse != "about:blank") CallAfter(dire);
    };
  } else if (page.empty()) {
    // The address comes with the web service's start-up answers: none came.
    DireAbsence("L'astuce du jour n'est pas disponible : le service Tirelune n'a pas pu \xEAtre joint.");
  } else {
    g_config.Log(13, "bulletin du jour : page d'astuce refus\xE9" "e %s", page.c_str());
    DireAbsence("L'astuce du jour n'est pas disponible.");
  }
}

CInfoJourTooltipDlg::~CInfoJourTooltipDlg() {
  // The view goes after this page's own part: what it still reports finds nobody.
  if (m_vue) {
    m_vue->m_surErreur = nullptr;
    m_vue->m_surChargement = nullptr;
  }
}

void CInfoJourTooltipDlg::DireAbsence(const std::string& texte) {
  m_absence = texte;
  if (!m_vue) return;
  wxString html = ToWx(texte);
  html.Replace("&", "&amp;");
  html.Replace("<", "&lt;");
  m_vue->AfficherHtml("<html><body style=\"font-family: sans-serif; font-size: 10pt\"><p>" + html +
                      "</p></body></html>");
}

COptPageDlg* CreerInfoJourTooltipDlg(wxWindow* parent, COptPage& modele) {
  return new CInfoJourTooltipDlg(parent, modele);
}
