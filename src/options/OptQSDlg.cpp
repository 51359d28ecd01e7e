/*
 * Lays out the page for the tie-break questions and the daily contests, and keeps dependent
 * controls enabled only while their parent box is ticked. The boxes are tied to the model's
 * integers through m_cases, and the radios are translated by hand to 0, 1 or kAucunRadio. A click
 * on a parent box reads the window into the model, then AppliquerActivations asks the model what
 * to enable.
 */
#include "options/OptQSDlg.h"

#include <wx/artprov.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "options/OptConcoursIds.h"
#include "ui/HyperLink.h"

COptQSDlg::COptQSDlg(wxWindow* parent, COptQSModele& modele) : COptPageDlg(parent, modele), m_m(modele) {
  auto* racine = new wxBoxSizer(wxVERTICAL);
  const wxSizerFlags titre = wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, 8);
  const wxSizerFlags section = wxSizerFlags().Border(wxLEFT | wxRIGHT, 24);
  const wxSizerFlags ligne = wxSizerFlags().Expand().Border(wxTOP, 4);

  racine->Add(new wxStaticText(this, wxID_ANY, ToWx("Concours avec QS :")), titre);
  auto* qs = new wxBoxSizer(wxVERTICAL);
  qs->Add(m_cases.Ajouter(this, IDC_QS_VISU, "visualiser la r\xE9partition des questions subsidiaires", m_m.m_visuQS),
          ligne);
  // The pieces of the label are cut after \xE9 where an e follows, since that letter would
  // otherwise be taken as another digit of the escape.
  m_semiAuto = m_cases.Ajouter(this, IDC_QS_SEMI_AUTO,
                               "saisie semi-automatique (vous donnez les deux premi\xE8res valeurs et les autres "
                               "sont calcul\xE9"
                               "es automatiquement) :",
                               m_m.m_semiAuto);
  qs->Add(m_semiAuto, ligne);
  // wxRB_GROUP opens the group and the radios created next without it join in, so m_minMax and
  // m_aucun must follow before any other group starts.
  m_pasConstant = new wxRadioButton(this, IDC_QS_PAS_CONSTANT,
                                    ReplierLibelle("vous donnez les deux plus petites valeurs et les valeurs "
                                                   "suivantes sont calcul\xE9"
                                                   "es en ajoutant toujours le m\xEAme pas",
                                                   80),
                                    wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_minMax = new wxRadioButton(this, IDC_QS_MIN_MAX,
                               ReplierLibelle("vous donnez le minimum et le maximum et les valeurs suivantes sont "
                                              "calcul\xE9"
                                              "es de mani\xE8re \xE0 r\xE9partir au mieux les r\xE9ponses",
                                              80));
  m_aucun = new wxRadioButton(this, wxID_ANY, wxEmptyString);
  // Hidden and left out of the sizers, it takes no room but still counts as a member of the group.
  m_aucun->Hide();
  qs->Add(EnRetrait(m_pasConstant), ligne);
  qs->Add(EnRetrait(m_minMax), ligne);

  auto* aide = new wxBoxSizer(wxHORIZONTAL);
  aide->Add(new wxStaticBitmap(this, IDC_QS_ICONE_LIEN,
                               wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MENU, wxSize(16, 16))),
            wxSizerFlags().CentreVertical());
  auto* lien = new CHyperLink(this, IDC_QS_LIEN, "comment g\xE9rer les QS dans Rivax ?");
  lien->SetURL(m_m.m_urlAide);
  lien->SetUnderline(true);
  lien->SetVisited(false);
  aide->Add(lien, wxSizerFlags().CentreVertical().Border(wxLEFT, 6));
  qs->Add(aide, wxSizerFlags().Border(wxTOP, 8));
  racine->Add(qs, section);

  racine->AddSpacer(8);
  racine->Add(new wxStaticText(this, wxID_ANY, ToWx("Concours journaliers :")), titre);
  auto* journaliers = new wxBoxSizer(wxVERTICAL);
  m_reinit = m_cases.Ajouter(this, IDC_QS_REINIT, "r\xE9initialiser les participations tous les jours", m_m.m_reinit);
  journaliers->Add(m_reinit, ligne);
  m_reinitConfirmer = m_cases.Ajouter(this, IDC_QS_REINIT_CONFIRMER,
                                      "demander une confirmation avant la r\xE9initialisation", m_m.m_reinitConfirmer);
  journaliers->Add(EnRetrait(m_reinitConfirmer), ligne);
  racine->Add(journaliers, section);
  SetSizer(racine);

  for (wxCheckBox* c : {m_semiAuto, m_reinit})
    c->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      // Activation depends on the model's values, so the new state of the box has to be read
      // before AppliquerActivations runs.
      TransferDataFromWindow();
      AppliquerActivations();
    });
}

void COptQSDlg::AppliquerActivations() {
  m_pasConstant->Enable(m_m.RadiosActifs());
  m_minMax->Enable(m_m.RadiosActifs());
  m_reinitConfirmer->Enable(m_m.ConfirmerActif());
}

// Selecting one radio clears the others of its group, so a model value other than 0 or 1 is shown
// by selecting the hidden one. The activations come last, to match the values just shown.
bool COptQSDlg::TransferDataToWindow() {
  m_cases.Montrer();
  if (m_m.m_radioQS == 0)
    m_pasConstant->SetValue(true);
  else if (m_m.m_radioQS == 1)
    m_minMax->SetValue(true);
  else
    m_aucun->SetValue(true);
  AppliquerActivations();
  return true;
}

bool COptQSDlg::TransferDataFromWindow() {
  m_cases.Lire();
  // The radios are read even while disabled, so unticking semi-automatic entry and ticking it
  // again on the open page brings back the same choice.
  m_m.m_radioQS = m_pasConstant->GetValue() ? 0 : m_minMax->GetValue() ? 1 : COptQSModele::kAucunRadio;
  return true;
}
