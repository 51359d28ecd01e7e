/*
 * Lays out the search and duplicate-detection options as checkboxes and one slider over the page
 * model. Each checkbox is registered in m_cases with the model field it mirrors, and the two
 * transfers go through that set; the slider is copied separately. Two boxes govern others: a click
 * on either first stores the controls in the model, then the model's predicates decide which
 * dependent controls are enabled.
 */
#include "options/OptRechDlg.h"

#include <wx/slider.h>
#include <wx/stattext.h>

#include <algorithm>

#include "options/OptConcoursIds.h"

COptRechDlg::COptRechDlg(wxWindow* parent, COptRechModele& modele) : COptPageDlg(parent, modele), m_m(modele) {
  auto* racine = new wxBoxSizer(wxVERTICAL);
  const wxSizerFlags bloc = wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP, 8);
  const wxSizerFlags ligne = wxSizerFlags().Expand().Border(wxTOP, 4);

  auto* recherche = new wxBoxSizer(wxVERTICAL);
  recherche->Add(m_cases.Ajouter(this, IDC_RECH_SS_ACCENT,
                                 "activer la fonction de recherche approximative (conseill\xE9 mais plus lent)",
                                 m_m.m_rechSsAccent),
                 ligne);
  recherche->Add(m_cases.Ajouter(this, IDC_RECH_DEFAUT,
                                 "par d\xE9"
                                 "faut chercher \xE9galement dans les archives",
                                 m_m.m_rechDefaut),
                 ligne);
  racine->Add(recherche, bloc);

  auto* sites = new wxBoxSizer(wxVERTICAL);
  m_alertDoublons = m_cases.Ajouter(this, IDC_RECH_ALERT_DOUBLONS,
                                    "v\xE9rifier syst\xE9matiquement les doublons approximatifs dans les listes de "
                                    "sites organisateurs",
                                    m_m.m_alertDoublons);
  sites->Add(m_alertDoublons, ligne);
  m_chgtAuto = m_cases.Ajouter(this, IDC_RECH_CHGT_AUTO,
                               "accepter automatiquement les propositions de changement de nom de site quand un "
                               "doublon existe",
                               m_m.m_chgtAutoSiDoublon);
  // Placed under the box it depends on: it is enabled only while m_alertDoublons is ticked.
  sites->Add(EnRetrait(m_chgtAuto), ligne);
  racine->AddSpacer(8);
  racine->Add(sites, bloc);

  auto* doublons = new wxBoxSizer(wxVERTICAL);
  m_doublonRech = m_cases.Ajouter(this, IDC_RECH_DOUBLON_RECH,
                                  "v\xE9rifier syst\xE9matiquement si les nouveaux concours import\xE9s ou saisis "
                                  "manuellement sont des doublons potentiels (plus lent)",
                                  m_m.m_doublonRech);
  doublons->Add(m_doublonRech, ligne);
  auto* curseur = new wxBoxSizer(wxHORIZONTAL);
  const wxSizerFlags centre = wxSizerFlags().CentreVertical().Border(wxRIGHT, 6);
  curseur->Add(new wxStaticText(this, wxID_ANY, ToWx("sensibilit\xE9 de l'analyse :")), centre);
  curseur->Add(new wxStaticText(this, wxID_ANY, ToWx("peu sensible")), centre);
  // The minimum serves only as a starting value; TransferDataToWindow() sets the real position.
  m_sensib =
      new wxSlider(this, IDC_RECH_SENSIB, COptRechModele::kSensibMin, COptRechModele::kSensibMin,
                   COptRechModele::kSensibMax, wxDefaultPosition, wxSize(200, -1), wxSL_HORIZONTAL | wxSL_AUTOTICKS);
  curseur->Add(m_sensib, centre);
  curseur->Add(new wxStaticText(this, wxID_ANY, ToWx("tr\xE8s sensible")), wxSizerFlags().CentreVertical());
  doublons->Add(EnRetrait(curseur), ligne);
  m_doublonAlerte = m_cases.Ajouter(this, IDC_RECH_DOUBLON_ALERTE,
                                    "afficher une alerte quand la v\xE9rification est positive", m_m.m_doublonAlerte);
  doublons->Add(EnRetrait(m_doublonAlerte), ligne);
  m_doublonComm = m_cases.Ajouter(this, IDC_RECH_DOUBLON_COMM,
                                  "noter les doublons potentiels dans le commentaire du concours", m_m.m_doublonComm);
  doublons->Add(EnRetrait(m_doublonComm), ligne);
  racine->AddSpacer(8);
  racine->Add(doublons, bloc);
  SetSizer(racine);

  // Only these two boxes change the state of other controls. The model has to be read before the
  // states are worked out, because the predicates look at its fields and not at the controls.
  for (wxCheckBox* c : {m_alertDoublons, m_doublonRech})
    c->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      TransferDataFromWindow();
      AppliquerActivations();
    });
}

// Greying a control does not change its value, so a dependent box keeps its tick and shows it
// again as it was once its governing box is ticked.
void COptRechDlg::AppliquerActivations() {
  m_chgtAuto->Enable(m_m.ChgtAutoActif());
  const bool doublons = m_m.DoublonsActifs();
  m_sensib->Enable(doublons);
  m_doublonAlerte->Enable(doublons);
  m_doublonComm->Enable(doublons);
}

bool COptRechDlg::TransferDataToWindow() {
  m_cases.Montrer();
  // A position outside the slider's range shows at the nearer end.
  m_sensib->SetValue(
      static_cast<int>(std::clamp<int64_t>(m_m.m_sensib, COptRechModele::kSensibMin, COptRechModele::kSensibMax)));
  // Setting a wxCheckBox by code sends no click event, so the handler bound in the constructor
  // does not do this when the page is filled.
  AppliquerActivations();
  return true;
}

bool COptRechDlg::TransferDataFromWindow() {
  m_cases.Lire();
  // From here on an out-of-range value is replaced by what the slider shows. A stored sensitivity
  // of 30 gives position 26 - 30 = -4, shown as 1; reading it back puts 1 in the model, and
  // Ecrire() then stores 25.
  m_m.m_sensib = m_sensib->GetValue();
  return true;
}
