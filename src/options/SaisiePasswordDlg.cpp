/*
 * Asks for the old password and twice for the new one, and closes with wxID_OK only once
 * VerifierSaisiePassword accepts them. A refusal shows a message, empties the fields to retype and
 * leaves the dialog open. The base's password is not changed here: the caller takes the entries
 * from the public members.
 */
#include "options/SaisiePasswordDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "database/ConcList.h"
#include "options/OptionsIds.h"
#include "options/SaisiePassword.h"
#include "ui/BoutonsDialogue.h"
#include "ui/MessageBoxes.h"
#include "ui/WxText.h"

CSaisiePasswordDlg::CSaisiePasswordDlg(CConcList* pConcList, wxWindow* pParent)
    : CDialogueModal(pParent, IDD_SAISIE_PASSWORD, ToWx("Mot de passe Rivax")), m_pConcList(pConcList) {
  auto* grille = new wxFlexGridSizer(2, wxSize(8, 6));
  grille->AddGrowableCol(1);
  // Adds a label and its masked field as one row of the two-column grid. The order of the calls
  // sets both the rows and the Tab order.
  const auto ligne = [&](const char* libelle, int id) {
    grille->Add(new wxStaticText(this, wxID_ANY, ToWx(libelle)), wxSizerFlags().CentreVertical());
    auto* edit = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(180, -1), wxTE_PASSWORD);
    grille->Add(edit, wxSizerFlags().Expand());
    return edit;
  };
  m_editAncien = ligne("Ancien mot de passe :", IDC_SAISIE_ANCIEN);
  m_editNouveau = ligne("Nouveau mot de passe : ", IDC_SAISIE_NOUVEAU);
  m_editConfirmation = ligne("Nouveau mot de passe :\n(pour v\xE9rification)", IDC_SAISIE_CONFIRMATION);
  // The old password is asked only when there is one.
  m_editAncien->Enable(m_pConcList && !m_pConcList->m_password.empty());

  auto* boutons = BoutonsValiderAnnuler(this);

  auto* racine = new wxBoxSizer(wxVERTICAL);
  racine->Add(grille, wxSizerFlags().Expand().Border(wxALL, 10));
  racine->Add(boutons, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 10));
  SetSizerAndFit(racine);
  rivax::RangeeValiderAnnuler(this);
  // The handler does not skip the event, so the dialog's default OK handling does not run and a
  // refused entry cannot close the window.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  (m_editAncien->IsEnabled() ? m_editAncien : m_editNouveau)->SetFocus();
}

void CSaisiePasswordDlg::OnOK() {
  // The members are filled before the check, so they also hold refused entries: they count only
  // after wxID_OK. A disabled old-password field gives an empty string, which a base without
  // password accepts.
  m_ancien = FromWx(m_editAncien->GetValue());
  m_nouveau = FromWx(m_editNouveau->GetValue());
  m_confirmation = FromWx(m_editConfirmation->GetValue());
  switch (VerifierSaisiePassword(m_pConcList, m_ancien, m_nouveau, m_confirmation)) {
    case ResultatSaisiePassword::AncienIncorrect:
      MessageRivax("L'ancien mot de passe n'est pas correct ... veuillez recommencer !", wxOK | wxICON_EXCLAMATION,
                   this);
      // The new entries stay, as they have not been compared yet.
      m_editAncien->Clear();
      return;
    case ResultatSaisiePassword::ConfirmationDifferente:
      MessageRivax("Merci de recommencer la saisie du nouveau mot de passe", wxOK | wxICON_EXCLAMATION, this);
      // The old password has passed by now and stays; both new entries go, since either may be the
      // mistyped one.
      m_editNouveau->Clear();
      m_editConfirmation->Clear();
      return;
    case ResultatSaisiePassword::Valide:
      EndModal(wxID_OK);
      return;
  }
}
