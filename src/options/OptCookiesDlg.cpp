/*
 * Lays out the cookie options and moves their values between the controls and a COptCookiesModele.
 * The constructor only creates and wires the controls; their values arrive with
 * TransferDataToWindow(). A click on a control that others depend on first copies the whole page
 * into the model, then AppliquerActivations() asks the model which controls are enabled. Nothing
 * here touches the stored options: the model's Ecrire() does that, from the values
 * TransferDataFromWindow() last left in it.
 */
#include "options/OptCookiesDlg.h"

#include <algorithm>

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include "app/Config.h"
#include "options/OptionsCookiesIds.h"
#include "ui/DossierDepart.h"
#include "ui/HyperLink.h"
#include "ui/PlacementFenetre.h"
#include "ui/WxText.h"

COptCookiesDlg::COptCookiesDlg(wxWindow* parent, COptCookiesModele& modele) : COptPageDlg(parent, modele), m_m(modele) {
  auto* racine = new wxBoxSizer(wxVERTICAL);
  const wxSizerFlags ligne = wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP, 8);
  const wxSizerFlags retrait = wxSizerFlags().Expand().Border(wxLEFT, 28);

  // wxRB_GROUP opens the group and the next radio button created joins it, so choosing one clears
  // the other. Keep the two creations in this order, with no other radio button between them.
  m_integre = new wxRadioButton(this, IDC_OPTC_INTEGRE, ToWx("utiliser l'anticookies int\xE9gr\xE9 \xE0 Rivax"),
                                wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_externe = new wxRadioButton(this, IDC_OPTC_EXTERNE,
                                ToWx("utiliser Cookies Manager ou un autre anticokies externe :"));
  racine->Add(m_integre, ligne);
  racine->Add(m_externe, ligne);
  auto* chemin = new wxBoxSizer(wxHORIZONTAL);
  m_chemin = new wxTextCtrl(this, IDC_OPTC_CHEMIN, wxEmptyString, wxDefaultPosition, wxSize(320, -1));
  m_parcourir = new wxButton(this, IDC_OPTC_PARCOURIR, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  chemin->Add(m_chemin, wxSizerFlags(1).CentreVertical());
  // As wide as it is high at least: a browse button, not a sliver beside the edit.
  const wxSize parcourir = m_parcourir->GetBestSize();
  // With a best size of 24 by 30, for example, the minimum width becomes 30; the -1 leaves the
  // height to the control.
  m_parcourir->SetMinSize(wxSize(std::max(parcourir.x, parcourir.y), -1));
  chemin->Add(m_parcourir, wxSizerFlags().CentreVertical().Border(wxLEFT, 4));
  chemin->AddSpacer(8);  // the page's right margin, as the rows above have
  racine->Add(chemin, wxSizerFlags().Expand().Border(wxLEFT, 28));

  m_tjrs = new wxCheckBox(this, IDC_OPTC_TJRS, ToWx("toujours lancer l'anti-cookies avant un concours"));
  m_smart = new wxCheckBox(this, IDC_OPTC_SMART, ToWx("optimiser les appels \xE0 l'anticookies"));
  m_check = new wxCheckBox(this, IDC_OPTC_CHECK, ToWx("v\xE9rifier les cookies classiques au lancement d'un concours"));
  m_autoerase = new wxCheckBox(this, IDC_OPTC_AUTOERASE,
                               ToWx("essayer de supprimer automatiquement les cookies d'un site avant le lancement "
                                    "d'un concours sur ce site"));
  m_checkFlash = new wxCheckBox(this, IDC_OPTC_CHECK_FLASH, ToWx("v\xE9rifier les cookies Flash au lancement d'un concours"));
  m_autoeraseFlash = new wxCheckBox(this, IDC_OPTC_AUTOERASE_FLASH,
                                    ToWx("essayer de supprimer automatiquement les cookies Flash d'un site avant le "
                                         "lancement d'un concours sur ce site"));
  racine->Add(m_tjrs, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP, 8));
  // The wider left border marks a box that depends on the one above it; AppliquerActivations()
  // greys these boxes to match.
  racine->Add(m_smart, retrait);
  racine->Add(m_check, ligne);
  racine->Add(m_autoerase, retrait);
  racine->Add(m_checkFlash, ligne);
  racine->Add(m_autoeraseFlash, retrait);

  auto* aide = new wxBoxSizer(wxHORIZONTAL);
  aide->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_OTHER, wxSize(24, 24))),
            wxSizerFlags().CentreVertical());
  auto* lien = new CHyperLink(this, IDC_OPTC_LIEN, "comment g\xE9rer les cookies dans Rivax ?", m_m.AdresseAide());
  lien->SetUnderline(true);
  lien->SetVisited(false);
  aide->Add(lien, wxSizerFlags().CentreVertical().Border(wxLEFT, 6));
  racine->Add(aide, wxSizerFlags().Border(wxALL, 12));
  SetSizer(racine);

  // The model must be filled before the controls are enabled, since CheminActif() reads m_choix
  // and not the radio buttons. In the other order the path would follow the previous choice.
  for (wxWindow* w : {static_cast<wxWindow*>(m_integre), static_cast<wxWindow*>(m_externe)})
    w->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      TransferDataFromWindow();
      AppliquerActivations();
    });
  // Only the boxes that govern another control need a handler. The ticks of the dependent boxes
  // are picked up by the next TransferDataFromWindow().
  for (wxCheckBox* c : {m_tjrs, m_check, m_checkFlash})
    c->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      TransferDataFromWindow();
      AppliquerActivations();
    });
  m_parcourir->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnParcourir(); });
}

// Works from the model alone, so the model must be up to date before the call. Disabling a control
// keeps its text or tick: clearing and ticking m_check again brings m_autoerase back as it was.
void COptCookiesDlg::AppliquerActivations() {
  m_chemin->Enable(m_m.CheminActif());
  m_parcourir->Enable(m_m.CheminActif());
  m_smart->Enable(m_m.SmartActif());
  m_autoerase->Enable(m_m.AutoeraseActif());
  m_autoeraseFlash->Enable(m_m.AutoeraseFlashActif());
}

void COptCookiesDlg::OnParcourir() {
  // The system's own title for choosing a file to open, as a French desktop shows it.
  wxFileDialog dlg(this, ToWx("Ouvrir"), rivax::DossierDepartFichier(m_chemin->GetValue()), wxEmptyString,
                   ToWx(COptCookiesModele::FiltresProgramme()),
                   wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  // Filter indexes start at 0, so 1 selects the second pair of the filter string, the one whose
  // pattern is "*".
  dlg.SetFilterIndex(COptCookiesModele::kFiltreInitial);
  // Cancelling leaves the path alone. A chosen file goes into the edit only and reaches the model
  // at the next TransferDataFromWindow().
  if (rivax::ChoisirSurProprietaire(dlg) == wxID_OK) m_chemin->ChangeValue(dlg.GetPath());
}

// Setting values from code raises no click event, so the handlers bound in the constructor do not
// run and the enabled states have to be refreshed explicitly at the end.
bool COptCookiesDlg::TransferDataToWindow() {
  // The model's constructor reduces the choice to 0 or 1, so exactly one of the two buttons is set
  // on.
  m_integre->SetValue(m_m.m_choix == 0);
  m_externe->SetValue(m_m.m_choix == 1);
  m_chemin->ChangeValue(ToWx(m_m.m_antiCookies));
  m_tjrs->SetValue(m_m.m_tjrslancer);
  m_smart->SetValue(m_m.m_smart);
  m_check->SetValue(m_m.m_check);
  m_autoerase->SetValue(m_m.m_autoerase);
  m_checkFlash->SetValue(m_m.m_checkFlash);
  m_autoeraseFlash->SetValue(m_m.m_autoeraseFlash);
  AppliquerActivations();
  return true;
}

// Reads disabled controls too and refuses nothing, hence the constant true. The path is copied
// even when the built-in cleaner is chosen; Ecrire() decides what is kept.
bool COptCookiesDlg::TransferDataFromWindow() {
  m_m.m_choix = m_externe->GetValue() ? 1 : 0;
  m_m.m_antiCookies = FromWx(m_chemin->GetValue());
  m_m.m_tjrslancer = m_tjrs->GetValue();
  m_m.m_smart = m_smart->GetValue();
  m_m.m_check = m_check->GetValue();
  m_m.m_autoerase = m_autoerase->GetValue();
  m_m.m_checkFlash = m_checkFlash->GetValue();
  m_m.m_autoeraseFlash = m_autoeraseFlash->GetValue();
  return true;
}
