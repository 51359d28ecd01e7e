/*
 * Builds the controls for the backup, password and title-bar options and keeps them in step with a
 * COptListeModele. TransferDataToWindow fills the controls from the model and
 * TransferDataFromWindow does the reverse, without checking ranges. The handlers for the folder
 * and the password first collect what the window holds, then change the model and refresh the
 * window, so that pending edits survive. The settings go to the model's fields, not to the
 * configuration.
 */
#include "options/OptListeDlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dirdlg.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "options/OptionsIds.h"
#include "options/SaisiePasswordDlg.h"
#include "ui/DossierDepart.h"
#include "ui/PlacementFenetre.h"
#include "ui/WxText.h"

// The edit shows the value as it is, while the spin needs one inside its range: a stored 0 with a
// range of 1 to 99 shows "0" and puts the spin at 1.
void COptListeDlg::Nombre::Montrer(int32_t valeur) {
  edit->ChangeValue(wxString::Format("%d", static_cast<int>(valeur)));
  spin->SetValue(std::clamp(static_cast<int>(valeur), spin->GetMin(), spin->GetMax()));
}

// Reads the edit rather than the spin, so an out-of-range value shown by Montrer comes back
// unchanged instead of clamped. Text that is not a number gives 0.
int32_t COptListeDlg::Nombre::Lire() const {
  long valeur = 0;
  return edit->GetValue().ToLong(&valeur) ? static_cast<int32_t>(valeur) : 0;
}

// The user can change the number only through the spin, so new values stay between min and max.
COptListeDlg::Nombre COptListeDlg::CreerNombre(int idEdit, int idSpin, int min, int max) {
  Nombre n;
  n.edit = new wxTextCtrl(this, idEdit, wxEmptyString, wxDefaultPosition, wxSize(50, -1), wxTE_READONLY | wxTE_RIGHT);
  n.spin = new wxSpinButton(this, idSpin, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
  n.spin->SetRange(min, max);
  // The lambda captures the control's pointer, not n, which is a local that is gone once this
  // method returns.
  wxTextCtrl* edit = n.edit;
  n.spin->Bind(wxEVT_SPIN, [edit](wxSpinEvent& e) { edit->ChangeValue(wxString::Format("%d", e.GetPosition())); });
  return n;
}

COptListeDlg::COptListeDlg(wxWindow* parent, COptListeModele& modele) : COptPageDlg(parent, modele), m_m(modele) {
  auto* racine = new wxBoxSizer(wxVERTICAL);
  const wxSizerFlags ligne = wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP, 8);
  const wxSizerFlags centre = wxSizerFlags().CentreVertical();
  const wxSizerFlags espace = wxSizerFlags().CentreVertical().Border(wxLEFT, 4);

  auto* nbsvg = new wxBoxSizer(wxHORIZONTAL);
  nbsvg->Add(new wxStaticText(this, wxID_ANY,
                              ToWx("nb de copies de sauvegarde de la base de donn\xE9" "es :\n"
                                   "(minimum conseill\xE9 : 5, mais 10 voire 20 c'est mieux)")),
             wxSizerFlags(1).CentreVertical());
  m_nbsvg = CreerNombre(IDC_OPT_NBSVG, IDC_OPT_NBSVG_SPIN, COptListeModele::kNbsvgMin, COptListeModele::kNbsvgMax);
  nbsvg->Add(m_nbsvg.edit, espace);
  nbsvg->Add(m_nbsvg.spin, centre);
  racine->Add(nbsvg, ligne);

  racine->Add(new wxStaticText(this, wxID_ANY, ToWx("r\xE9pertoire de sauvegarde de la base de donn\xE9" "es :")),
              ligne);
  auto* rep = new wxBoxSizer(wxHORIZONTAL);
  m_repSvg = new wxTextCtrl(this, IDC_OPT_REPSVG, wxEmptyString, wxDefaultPosition, wxSize(320, -1));
  // Disabled because the folder changes only through the picker, which is why
  // TransferDataFromWindow does not read it back.
  m_repSvg->Disable();
  rep->Add(m_repSvg, wxSizerFlags(1).CentreVertical());
  rep->Add(new wxButton(this, IDC_OPT_REPSVG_MODIFIER, ToWx("modifier")), espace);
  racine->Add(rep, ligne);

  auto* timer = new wxBoxSizer(wxHORIZONTAL);
  m_timerActif = new wxCheckBox(this, IDC_OPT_TIMER_ACTIF,
                                ToWx("faire une sauvegarde automatique p\xE9riodique toutes les"));
  timer->Add(m_timerActif, centre);
  m_timer = CreerNombre(IDC_OPT_TIMER, IDC_OPT_TIMER_SPIN, COptListeModele::kTimerMin, COptListeModele::kTimerMax);
  timer->Add(m_timer.edit, espace);
  timer->Add(m_timer.spin, centre);
  m_uniteTimer = new wxStaticText(this, IDC_OPT_TIMER_UNITE, ToWx("min."));
  timer->Add(m_uniteTimer, espace);
  racine->Add(timer, ligne);

  auto* incompress = new wxBoxSizer(wxHORIZONTAL);
  m_incompressActif = new wxCheckBox(this, IDC_OPT_INCOMPRESS_ACTIF,
                                     ToWx("historiser la base de donn\xE9" "es quand elle a grossi de"));
  incompress->Add(m_incompressActif, centre);
  m_incompress = CreerNombre(IDC_OPT_INCOMPRESS, IDC_OPT_INCOMPRESS_SPIN, COptListeModele::kIncompressMin,
                             COptListeModele::kIncompressMax);
  incompress->Add(m_incompress.edit, espace);
  incompress->Add(m_incompress.spin, centre);
  m_uniteIncompress = new wxStaticText(this, IDC_OPT_INCOMPRESS_UNITE, ToWx("ko"));
  incompress->Add(m_uniteIncompress, espace);
  racine->Add(incompress, ligne);

  auto* protege = new wxBoxSizer(wxHORIZONTAL);
  m_protege = new wxCheckBox(this, IDC_OPT_PROTEGE, ToWx("prot\xE9ger la base par mot de passe"));
  protege->Add(m_protege, centre);
  m_modifierPassword = new wxButton(this, IDC_OPT_PASSWORD_MODIFIER, ToWx("modifier le mot de passe"));
  protege->Add(m_modifierPassword, espace);
  racine->Add(protege, ligne);

  m_afficheIP = new wxCheckBox(this, IDC_OPT_AFFICHE_IP, ToWx("afficher l'adresse IP dans la barre de titres"));
  racine->Add(m_afficheIP, ligne);
  m_afficheDate = new wxCheckBox(this, IDC_OPT_AFFICHE_DATE, ToWx("afficher la date du jour dans la barre de titre"));
  racine->Add(m_afficheDate, ligne);
  m_alertVersions = new wxCheckBox(
      this, IDC_OPT_ALERT_VERSIONS, ToWx("pr\xE9venir d\xE8s qu'une nouvelle version de Rivax est disponible"));
  racine->Add(m_alertVersions, ligne);
  SetSizer(racine);

  // Each of these boxes governs other controls, so a click updates the model and then the greying
  // at once.
  for (wxCheckBox* c : {m_timerActif, m_incompressActif, m_protege})
    c->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      TransferDataFromWindow();
      AppliquerActivations();
    });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnModifierDossier(); }, IDC_OPT_REPSVG_MODIFIER);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnModifierPassword(); }, IDC_OPT_PASSWORD_MODIFIER);
}

// Derives the greying from the boxes' present state, so it must run after they are set. The
// numbers keep their text while greyed, and ticking the box again makes them usable as they were.
void COptListeDlg::AppliquerActivations() {
  const bool timer = m_timerActif->GetValue();
  m_uniteTimer->Enable(timer);
  m_timer.edit->Enable(timer);
  m_timer.spin->Enable(timer);
  const bool incompress = m_incompressActif->GetValue();
  m_uniteIncompress->Enable(incompress);
  m_incompress.edit->Enable(incompress);
  m_incompress.spin->Enable(incompress);
  m_modifierPassword->Enable(m_protege->GetValue());
}

bool COptListeDlg::TransferDataToWindow() {
  m_nbsvg.Montrer(m_m.m_nbsvg);
  m_repSvg->ChangeValue(ToWx(m_m.m_repSvg));
  m_afficheIP->SetValue(m_m.m_afficheIP);
  m_afficheDate->SetValue(m_m.m_afficheDate);
  m_timer.Montrer(m_m.m_timer);
  m_timerActif->SetValue(m_m.m_timerActif);
  m_incompressActif->SetValue(m_m.m_incompressActif);
  m_incompress.Montrer(m_m.m_svgincompress);
  m_protege->SetValue(m_m.m_protege);
  m_alertVersions->SetValue(m_m.m_alertVersions);
  AppliquerActivations();
  return true;
}

// The folder and the password are left out: the model receives them directly through
// ChoisirDossier and PasswordSaisi.
bool COptListeDlg::TransferDataFromWindow() {
  m_m.m_nbsvg = m_nbsvg.Lire();
  m_m.m_afficheIP = m_afficheIP->GetValue();
  m_m.m_afficheDate = m_afficheDate->GetValue();
  m_m.m_timer = m_timer.Lire();
  m_m.m_timerActif = m_timerActif->GetValue();
  m_m.m_incompressActif = m_incompressActif->GetValue();
  m_m.m_svgincompress = m_incompress.Lire();
  m_m.m_protege = m_protege->GetValue();
  m_m.m_alertVersions = m_alertVersions->GetValue();
  return true;
}

void COptListeDlg::OnModifierDossier() {
  wxDirDialog picker(this, ToWx("S\xE9lectionnez un r\xE9pertoire :"), rivax::DossierDepart(ToWx(m_m.m_repSvg)),
                     wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  // Cancelling leaves both model and window as they were.
  if (rivax::ChoisirSurProprietaire(picker) != wxID_OK) return;
  // Saves the other controls first, because TransferDataToWindow rewrites them all from the model:
  // a copy count just moved from 5 to 10 would otherwise jump back to 5.
  TransferDataFromWindow();
  m_m.ChoisirDossier(FromWx(picker.GetPath()));
  TransferDataToWindow();
}

void COptListeDlg::OnModifierPassword() {
  TransferDataFromWindow();
  CSaisiePasswordDlg dlg(m_m.Base(), this);
  // The new password is passed by address and copied during the call, while dlg still exists. On
  // cancel, nullptr keeps the old password and lets the model reset the box: ticked with no
  // password held, it is cleared again by the refresh below.
  if (dlg.ShowModal() == wxID_OK) m_m.PasswordSaisi(&dlg.m_nouveau);
  else m_m.PasswordSaisi(nullptr);
  TransferDataToWindow();
}
