/*
 * A modal window around the model that moves prizes to the archive. The constructor creates the
 * age, the criterion and the buttons, then fills them from the model. A click on "archiver" copies
 * the controls back and runs the model, whose result decides whether the dialog ends.
 */
#include "options/OptArchivLotsDlg.h"

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>

#include "ui/BoutonsDialogue.h"
#include "ui/DemandesDialogues.h"
#include "ui/WxText.h"

CoptArchivLotsDlg::CoptArchivLotsDlg(CConcList* pConcList, CConfig* pConfig, wxWindow* parent)
    : CDialogueModal(parent, wxID_ANY, ToWx("Archives - gestion des lots")),
      m_modele(pConcList, pConfig),
      m_pConfig(pConfig) {
  auto* racine = new wxBoxSizer(wxVERTICAL);
  const wxSizerFlags ligne = wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP, 8);
  racine->Add(new wxStaticText(this, wxID_ANY, ToWx("Archivage des lots :")), ligne);
  auto* age = new wxBoxSizer(wxHORIZONTAL);
  age->Add(new wxStaticText(this, wxID_ANY, ToWx("s\xE9lectionner des lots saisis depuis au minimum")),
           wxSizerFlags().CentreVertical());
  // The limits hold for the arrows only: a typed 30 reaches the model as 30. The model starts at
  // 365, which lies within them.
  m_age = archives::NombreJours::Creer(this, 120, 9999);
  age->Add(m_age.edit, wxSizerFlags().CentreVertical().Border(wxLEFT, 6));
  age->Add(m_age.spin, wxSizerFlags().CentreVertical());
  age->Add(new wxStaticText(this, wxID_ANY, ToWx("jours")), wxSizerFlags().CentreVertical().Border(wxLEFT, 6));
  racine->Add(age, ligne);
  auto* criteres = new wxBoxSizer(wxVERTICAL);
  m_critere = archives::Criteres::Creer(this, "tous les lots concern\xE9s",
                                        "seulement ceux qui ont \xE9t\xE9 re\xE7us / vendus / donn\xE9s / perdus", criteres);
  racine->Add(criteres, ligne);

  auto* boutons = new wxBoxSizer(wxHORIZONTAL);
  auto* archiver = new wxButton(this, IDC_ARCHLOTS_ARCHIVER, ToWx("archiver"));
  auto* fermer = new wxButton(this, wxID_CANCEL, ToWx("fermer"));
  fermer->SetDefault();
  boutons->Add(archiver, wxSizerFlags().Border(wxRIGHT, 6));
  boutons->Add(fermer);
  racine->Add(boutons, wxSizerFlags().Right().Border(wxALL, 8));
  archiver->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    TransferDataFromWindow();
    CDemandesDialogues demandes(this, *m_pConfig);
    // False means that the age or the criterion is missing, and the dialog stays open for the user
    // to correct it. The other outcomes, including a "no" to a question or a failed write, return
    // true and close it with wxID_OK.
    if (m_modele.Archiver(demandes)) EndModal(wxID_OK);
  });
  SetSizerAndFit(racine);
  rivax::RangeeBoutons(this, {archiver, fermer}, fermer);
  // Needs the controls in place, since it writes to them.
  TransferDataToWindow();
  CentreOnParent();
}

bool CoptArchivLotsDlg::TransferDataToWindow() {
  m_age.Montrer(m_modele.m_age);
  m_critere.Montrer(m_modele.m_critere);
  return true;
}

bool CoptArchivLotsDlg::TransferDataFromWindow() {
  // A failed read leaves the previous age in the model, so m_ageLu has to travel with it.
  m_modele.m_ageLu = m_age.Lire(m_modele.m_age);
  m_modele.m_critere = m_critere.Lire();
  return true;
}
