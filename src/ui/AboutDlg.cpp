/*
 * Builds the modal "A propos de ..." window: icon, version, mail link and buttons on top, and a
 * web page below when its configured address passes the check. The version text serves both as the
 * label and as the subject of the mail link. The settings path is kept in the object because the
 * support window, opened later by a button, needs it.
 */
#include "ui/AboutDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include "app/AppTexts.h"
#include "app/Config.h"
#include "database/SauvegardeBase.h"
#include "net/UrlTexte.h"
#include "platform/Cp1252.h"
#include "ui/BoutonsDialogue.h"
#include "ui/HyperLink.h"
#include "ui/PolicePixels.h"
#include "ui/SupportDlg.h"
#include "ui/VueWeb.h"
#include "ui/WxText.h"

namespace {

bool AdresseWeb(const std::string& url) {
  return hyperlink::AdresseAcceptee(url) && (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 ||
                                             url.rfind("HTTP://", 0) == 0 || url.rfind("HTTPS://", 0) == 0);
}

}  // namespace

// The version is cp1252, so it becomes UTF-8 before encoding: an \xE9 byte is encoded as the two
// bytes C3 A9.
std::string LienSupport(const std::string& version) {
  return std::string("mailto:") + CSauvegardeBase::kAdresseSupport + "?subject=" +
         EncoderPourUrl(rivax::Cp1252ToUtf8(version));
}

CAboutDlg::CAboutDlg(wxWindow* parent, const std::string& cheminReglages)
    : CDialogueModal(parent, 100, "A propos de ...", wxDefaultPosition, wxDefaultSize,
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_cheminReglages(cheminReglages) {
  const std::string version = AppTexts().m_titre2;
  auto* haut = new wxBoxSizer(wxVERTICAL);
  auto* entete = new wxBoxSizer(wxHORIZONTAL);
  // The icon comes from the top-level window around the parent; without a parent or a valid icon,
  // the header starts with the texts.
  wxTopLevelWindow* proprietaire = parent ? dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(parent)) : nullptr;
  if (proprietaire && proprietaire->GetIcon().IsOk()) {
    wxBitmap icone;
    icone.CopyFromIcon(proprietaire->GetIcon());
    entete->Add(new wxStaticBitmap(this, 128, icone), wxSizerFlags().Border(wxALL, 8));
  }
  auto* textes = new wxBoxSizer(wxVERTICAL);
  auto* libelle = new wxStaticText(this, IDC_ABOUT_VERSION, ToWx(version));
  libelle->SetFont(rivax::PolicePixels(wxFont(wxFontInfo().Weight(600)), 13));
  textes->Add(libelle, wxSizerFlags().Border(wxBOTTOM, 6));
  m_lien = new CHyperLink(this, IDC_ABOUT_LIEN, CSauvegardeBase::kAdresseSupport, LienSupport(version));
  m_lien->SetUnderline(true);
  m_lien->SetVisited(false);
  textes->Add(m_lien);
  entete->Add(textes, wxSizerFlags(1).Border(wxALL, 8));
  auto* boutons = new wxBoxSizer(wxVERTICAL);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  boutons->Add(ok, wxSizerFlags().Expand());
  auto* support = new wxButton(this, IDC_ABOUT_SUPPORT, "Support");
  boutons->Add(support, wxSizerFlags().Expand().Border(wxTOP, 4));
  entete->Add(boutons, wxSizerFlags().Border(wxALL, 8));
  haut->Add(entete, wxSizerFlags().Expand());

  // The news page: only a web address is ever loaded here.
  const std::string page = g_config.m_extref.empty() ? std::string() : g_config.m_extref[0];
  CVueWeb* vue = nullptr;
  // The order matters: the view is created only once the address has passed. m_page is set only
  // when a view exists, so Page() stays empty if CreerVueWeb returns null, and that case also
  // reaches the log line below. An empty reference is passed over without a log entry.
  if (AdresseWeb(page) &&
      (vue = CreerVueWeb(this, IDC_ABOUT_NAVIGATEUR, wxString::FromUTF8(rivax::Cp1252ToUtf8(page)), wxSize(480, 300)))) {
    m_page = page;
    // The page has the only stretching share of the column, so it takes the height gained when the
    // window is enlarged.
    haut->Add(vue->Fenetre(), wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 8));
  } else if (!page.empty()) {
    g_config.Log(13, "a propos : page refus\xE9" "e %s", page.c_str());
  }
  SetSizerAndFit(haut);
  rivax::RangeeBoutons(this, {ok, support}, ok);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSupport(); }, IDC_ABOUT_SUPPORT);
}

void CAboutDlg::OnSupport() {
  CSupportDlg dlg(this, m_cheminReglages);
  dlg.ShowModal();
}
