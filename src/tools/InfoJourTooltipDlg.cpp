#include "tools/InfoJourTooltipDlg.h"

#include <cctype>

#include <wx/sizer.h>

#include "app/Config.h"
#include "platform/Cp1252.h"
#include "ui/HyperLink.h"
#include "ui/VueWeb.h"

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
  CVueWeb* vue = CreerVueWeb(this, IDC_INFOJOUR_NAVIGATEUR, web ? wxString::FromUTF8(rivax::Cp1252ToUtf8(page)) : wxString());
  if (!vue) {
    g_config.Log(13, "bulletin du jour : pas de navigateur pour l'astuce");
    return;
  }
  if (web) {
    m_adresse = page;
  } else if (!page.empty()) {
    g_config.Log(13, "bulletin du jour : page d'astuce refus\xE9" "e %s", page.c_str());
  }
  m_navigateur = vue->Fenetre();
  racine->Add(m_navigateur, wxSizerFlags(1).Expand().Border(wxALL, 2));
}

COptPageDlg* CreerInfoJourTooltipDlg(wxWindow* parent, COptPage& modele) {
  return new CInfoJourTooltipDlg(parent, modele);
}
