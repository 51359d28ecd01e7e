/*
 * Builds a small modal prompt for a URL and, if asked, a name. The constructor lays out the fields
 * and buttons once, and avecNom decides which of them show. Both ways of accepting go through
 * TransferDataFromWindow, which copies the fields into the public strings the caller reads after
 * the dialog ends.
 */
#include "tools/SourceViewerDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/BoutonsDialogue.h"
#include "ui/WxText.h"

CSourceViewerDlg::CSourceViewerDlg(const std::string& titre, bool avecNom, wxWindow* parent)
    : CDialogueModal(parent, wxID_ANY, ToWx(titre)) {
  auto* racine = new wxBoxSizer(wxVERTICAL);
  auto* grille = new wxFlexGridSizer(2, 4, 6);
  grille->AddGrowableCol(1);
  grille->Add(new wxStaticText(this, wxID_ANY, "Url :"), wxSizerFlags().CentreVertical());
  m_url = new wxTextCtrl(this, IDC_URL, wxString(), wxDefaultPosition, wxSize(320, -1));
  grille->Add(m_url, wxSizerFlags().Expand());
  auto* labelNom = new wxStaticText(this, IDC_LABEL_NOM, "Nom :");
  m_nom = new wxTextCtrl(this, IDC_NOM);
  grille->Add(labelNom, wxSizerFlags().CentreVertical());
  grille->Add(m_nom, wxSizerFlags().Expand());
  // Hidden rather than left out, so TransferDataFromWindow can read m_nom in both forms of the
  // dialog.
  labelNom->Show(avecNom);
  m_nom->Show(avecNom);
  racine->Add(grille, wxSizerFlags().Expand().Border());

  auto* boutons = new wxBoxSizer(wxHORIZONTAL);
  auto* sansFermer = new wxButton(this, IDC_VALIDER_SANS_FERMER, "Valider sans fermer");
  auto* valider = new wxButton(this, wxID_OK, "Valider");
  valider->SetDefault();
  boutons->Add(sansFermer, wxSizerFlags().Border(wxRIGHT));
  boutons->AddStretchSpacer();
  boutons->Add(valider, wxSizerFlags().Border(wxRIGHT));
  auto* annuler = new wxButton(this, wxID_CANCEL, "Annuler");
  boutons->Add(annuler);
  sansFermer->Show(!avecNom);
  racine->Add(boutons, wxSizerFlags().Expand().Border());
  SetSizerAndFit(racine);
  rivax::RangeeBoutons(this, {valider, annuler, sansFermer}, annuler);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // Set before EndModal so that the caller, who also gets wxID_OK here, can tell the two buttons
    // apart.
    m_bValiderSansFermer = true;
    if (TransferDataFromWindow()) EndModal(wxID_OK);
  }, IDC_VALIDER_SANS_FERMER);
  m_url->SetFocus();
}

bool CSourceViewerDlg::TransferDataFromWindow() {
  m_strUrl = FromWx(m_url->GetValue());
  m_strNom = FromWx(m_nom->GetValue());
  // No check is made on the texts: an empty URL is accepted too.
  return true;
}
