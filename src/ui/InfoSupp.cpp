/*
 * Moves a name and a value between the public strings and a two-row form. The constructor only
 * lays out the controls; ShowModal fills them from the strings and applies the mode, so presets
 * count until then. OnOK alone copies the edits back, so closing by another way leaves the strings
 * as the caller set them.
 */
#include "ui/InfoSupp.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/BoutonsDialogue.h"
#include "ui/WxText.h"

CInfoSupp::CInfoSupp(bool bNomSeul, const std::string& strTitre, wxWindow* pParent)
    : CDialogueModal(pParent, IDD_INFO_SUPP, ToWx(strTitre.empty() ? "Info suppl\xE9mentaire" : strTitre)),
      m_bNomSeul(bNomSeul),
      m_strTitre(strTitre) {
  auto* grille = new wxFlexGridSizer(2, wxSize(8, 6));
  grille->AddGrowableCol(1);
  grille->Add(new wxStaticText(this, wxID_ANY, ToWx("Nom : ")), wxSizerFlags().CentreVertical());
  m_editNom = new wxTextCtrl(this, IDC_INFOSUPP_NOM, wxEmptyString, wxDefaultPosition, wxSize(240, -1));
  grille->Add(m_editNom, wxSizerFlags().Expand());
  m_libelleValeur = new wxStaticText(this, IDC_INFOSUPP_LIBELLE_VALEUR, ToWx("Valeur : "));
  grille->Add(m_libelleValeur, wxSizerFlags().CentreVertical());
  m_editValeur = new wxTextCtrl(this, IDC_INFOSUPP_VALEUR, wxEmptyString, wxDefaultPosition, wxSize(240, -1));
  grille->Add(m_editValeur, wxSizerFlags().Expand());

  auto* boutons = BoutonsValiderAnnuler(this);

  auto* racine = new wxBoxSizer(wxVERTICAL);
  racine->Add(grille, wxSizerFlags().Expand().Border(wxALL, 10));
  racine->Add(boutons, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 10));
  SetSizer(racine);
  rivax::RangeeValiderAnnuler(this);

  // The event is not skipped: OnOK decides whether the dialog closes.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  m_editNom->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
    FindWindow(wxID_OK)->Enable(!m_editNom->IsEmpty());
    e.Skip();
  });
}

int CInfoSupp::ShowModal() {
  // The presets are shown as the dialog opens.
  m_editNom->ChangeValue(ToWx(m_strNom));
  m_editValeur->ChangeValue(ToWx(m_strValeur));
  m_libelleValeur->Show(!m_bNomSeul);
  m_editValeur->Show(!m_bNomSeul);
  m_editNom->Enable(m_bNomSeul);  // in value mode the name is shown only
  // ChangeValue sends no text event, so the handler bound in the constructor has not run and the
  // button's first state is set here.
  FindWindow(wxID_OK)->Enable(!m_editNom->IsEmpty());
  // A hidden value row takes no room, so the minimum size is worked out after the mode is applied.
  GetSizer()->SetSizeHints(this);
  Fit();
  (m_bNomSeul ? m_editNom : m_editValeur)->SetFocus();
  return CDialogueModal::ShowModal();
}

void CInfoSupp::OnOK() {
  if (m_editNom->IsEmpty()) return;
  m_strNom = FromWx(m_editNom->GetValue());
  // In name-only mode the hidden edit still holds the preset, which comes back unchanged.
  m_strValeur = FromWx(m_editValeur->GetValue());
  EndModal(wxID_OK);
}
