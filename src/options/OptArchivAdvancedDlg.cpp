/*
 * A modal window around the archive-cleaning model: the constructor builds the controls and fills
 * them from the model, and the two Transfer methods carry the values across. A click on "nettoyer"
 * copies the controls into the model, then hands it a CDemandesDialogues, through which it asks
 * its questions and shows its messages over this window. The checks and the cleaning belong to the
 * model, so nothing is validated here.
 */
#include "options/OptArchivAdvancedDlg.h"

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/checkbox.h>
#include <wx/spinbutt.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/BoutonsDialogue.h"
#include "ui/DemandesDialogues.h"
#include "ui/WxText.h"

CoptArchivAdvancedDlg::CoptArchivAdvancedDlg(CConfig* pConfig, wxWindow* parent)
    : CDialogueModal(parent, wxID_ANY, ToWx("Archives - fonctions avanc\xE9" "es")), m_modele(pConfig), m_pConfig(pConfig) {
  auto* racine = new wxBoxSizer(wxVERTICAL);
  const wxSizerFlags ligne = wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP, 8);
  racine->Add(new wxStaticText(this, wxID_ANY, ToWx("Nettoyage de l'archive :")), ligne);
  m_reponses = new wxCheckBox(this, IDC_ARCHAV_REPONSES, ToWx("supprimer toutes les informations \"r\xE9ponses\""));
  m_lots = new wxCheckBox(this, IDC_ARCHAV_LOTS, ToWx("supprimer toutes les informations \"lots\""));
  m_commentaires =
      new wxCheckBox(this, IDC_ARCHAV_COMMENTAIRES, ToWx("supprimer toutes les informations \"commentaires\""));
  for (wxCheckBox* c : {m_reponses, m_lots, m_commentaires}) racine->Add(c, ligne);

  auto* criteres = new wxBoxSizer(wxVERTICAL);
  m_critere = archives::Criteres::Creer(this, "tous les concours archiv\xE9s", "seulement ceux qui ont \xE9t\xE9 ignor\xE9s",
                                        criteres);
  racine->Add(criteres, ligne);
  auto* age = new wxBoxSizer(wxHORIZONTAL);
  age->Add(new wxStaticText(this, wxID_ANY, ToWx("termin\xE9s depuis au minimum")), wxSizerFlags().CentreVertical());
  // The arrows start at 1, but a typed 0 is accepted by the model, whose range begins at kAgeMin =
  // 0. The initial age of 0 therefore shows as "0" in the edit while the arrows rest at 1.
  m_age = archives::NombreJours::Creer(this, 1, 999);
  age->Add(m_age.edit, wxSizerFlags().CentreVertical().Border(wxLEFT, 6));
  age->Add(m_age.spin, wxSizerFlags().CentreVertical());
  age->Add(new wxStaticText(this, wxID_ANY, ToWx("jours")), wxSizerFlags().CentreVertical().Border(wxLEFT, 6));
  racine->Add(age, ligne);
  m_supprimerIgnores =
      new wxCheckBox(this, IDC_ARCHAV_SUPPRIMER_IGNORES, ToWx("supprimer totalement les concours ignor\xE9s"));
  racine->Add(m_supprimerIgnores, ligne);

  auto* boutons = new wxBoxSizer(wxHORIZONTAL);
  auto* nettoyer = new wxButton(this, IDC_ARCHAV_NETTOYER, ToWx("nettoyer"));
  auto* fermer = new wxButton(this, wxID_CANCEL, ToWx("fermer"));
  fermer->SetDefault();
  boutons->Add(nettoyer, wxSizerFlags().Border(wxRIGHT, 6));
  boutons->Add(fermer);
  racine->Add(boutons, wxSizerFlags().Right().Border(wxALL, 8));
  nettoyer->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // The model works from its own fields, so without this copy the cleaning would run on the
    // choices held before the user's last changes.
    TransferDataFromWindow();
    CDemandesDialogues demandes(this, *m_pConfig);
    m_modele.Nettoyer(demandes);
  });
  SetSizerAndFit(racine);
  rivax::RangeeBoutons(this, {nettoyer, fermer}, fermer);
  // Has to come after the last control is created, as it dereferences them.
  TransferDataToWindow();
  CentreOnParent();
}

bool CoptArchivAdvancedDlg::TransferDataToWindow() {
  m_reponses->SetValue(m_modele.m_reponses);
  m_lots->SetValue(m_modele.m_lots);
  m_commentaires->SetValue(m_modele.m_commentaires);
  m_supprimerIgnores->SetValue(m_modele.m_supprimerIgnores);
  m_age.Montrer(m_modele.m_age);
  m_critere.Montrer(m_modele.m_critere);
  return true;
}

bool CoptArchivAdvancedDlg::TransferDataFromWindow() {
  m_modele.m_reponses = m_reponses->GetValue();
  m_modele.m_lots = m_lots->GetValue();
  m_modele.m_commentaires = m_commentaires->GetValue();
  m_modele.m_supprimerIgnores = m_supprimerIgnores->GetValue();
  // On unreadable text m_age keeps its former value, and m_ageLu = false tells the model not to
  // use it.
  m_modele.m_ageLu = m_age.Lire(m_modele.m_age);
  m_modele.m_critere = m_critere.Lire();
  return true;
}
