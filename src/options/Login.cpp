/*
 * Edits one identity in a modal window. The constructor builds the controls and handlers,
 * ShowModal copies m_saisie into the controls, and Lire copies them back when Valider is pressed.
 * The window closes with wxID_OK only once m_saisie finds no faulty field; otherwise it stays open
 * on that field. AppliquerActivations keeps the enabled state of the button and boxes in step with
 * what is typed.
 */
#include "options/Login.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "options/ComptesIds.h"
#include "options/LoginInfosSupplInstanc.h"
#include "ui/BoutonsDialogue.h"
#include "ui/MessageBoxes.h"
#include "ui/WxText.h"

CLogin::CLogin(std::map<std::string, std::string>* pInfosSuppl, CConcList* pConcList, wxWindow* pParent)
    : CDialogueModal(pParent, IDD_LOGIN, ToWx("Login")), m_pInfosSuppl(pInfosSuppl), m_pConcList(pConcList) {
  // The grid fills row by row over two columns, so each label must be followed by exactly one
  // item. Rows with several controls, such as postcode and town, are wrapped in a box sizer to
  // count as one; an extra item would shift all the rows after it.
  auto* grille = new wxFlexGridSizer(2, wxSize(8, 6));
  grille->AddGrowableCol(1);
  const auto libelle = [&](const char* texte) {
    grille->Add(new wxStaticText(this, wxID_ANY, ToWx(texte)), wxSizerFlags().CentreVertical());
  };
  const auto edit = [&](int id, int largeur) {
    return new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(largeur, -1));
  };
  libelle("Login : ");
  m_login = edit(IDC_LOGIN_LOGIN, 260);
  grille->Add(m_login, wxSizerFlags().Expand());
  libelle("Nom :");
  m_nom = edit(IDC_LOGIN_NOM, 260);
  grille->Add(m_nom, wxSizerFlags().Expand());
  libelle("Pr\xE9nom :");
  m_prenom = edit(IDC_LOGIN_PRENOM, 260);
  grille->Add(m_prenom, wxSizerFlags().Expand());
  libelle("Adresse : ");
  m_adresse = edit(IDC_LOGIN_ADRESSE, 260);
  grille->Add(m_adresse, wxSizerFlags().Expand());
  libelle("CP / Ville : ");
  auto* ville = new wxBoxSizer(wxHORIZONTAL);
  m_cp = edit(IDC_LOGIN_CP, 70);
  m_ville = edit(IDC_LOGIN_VILLE, 180);
  ville->Add(m_cp, wxSizerFlags().CentreVertical());
  ville->Add(m_ville, wxSizerFlags(1).CentreVertical().Border(wxLEFT, 6));
  grille->Add(ville, wxSizerFlags().Expand());
  libelle("E-mail : ");
  m_email = edit(IDC_LOGIN_EMAIL, 260);
  grille->Add(m_email, wxSizerFlags().Expand());
  libelle("T\xE9l. fixe / port. : ");
  auto* tel = new wxBoxSizer(wxHORIZONTAL);
  m_telfixe = edit(IDC_LOGIN_TELFIXE, 125);
  m_telport = edit(IDC_LOGIN_TELPORT, 125);
  tel->Add(m_telfixe, wxSizerFlags(1).CentreVertical());
  tel->Add(m_telport, wxSizerFlags(1).CentreVertical().Border(wxLEFT, 6));
  grille->Add(tel, wxSizerFlags().Expand());
  libelle("Date naiss. : ");
  auto* date = new wxBoxSizer(wxHORIZONTAL);
  m_datenaiss = edit(IDC_LOGIN_DATENAISS, 110);
  date->Add(m_datenaiss, wxSizerFlags().CentreVertical());
  date->Add(new wxStaticText(this, wxID_ANY, ToWx("(JJ/MM/AAAA)")), wxSizerFlags().CentreVertical().Border(wxLEFT, 6));
  grille->Add(date, wxSizerFlags().Expand());

  auto* cases = new wxBoxSizer(wxVERTICAL);
  m_desactive = new wxCheckBox(this, IDC_LOGIN_DESACTIVE, ToWx("totalement d\xE9sactiv\xE9"));
  m_automatise = new wxCheckBox(this, IDC_LOGIN_AUTOMATISE, ToWx("login automatis\xE9 par un site"));
  // The literal is cut after \xE9 because a hex escape takes in every hex digit that follows it:
  // the f and a of "faut" would be read as \xE9fa, which does not fit in a char.
  m_desactiveFB = new wxCheckBox(this, IDC_LOGIN_DESACTIVE_FB, ToWx("d\xE9sactiv\xE9 par d\xE9" "faut sur Facebook"));
  m_desactiveTW = new wxCheckBox(this, IDC_LOGIN_DESACTIVE_TW, ToWx("d\xE9sactiv\xE9 par d\xE9" "faut sur Twitter"));
  for (wxCheckBox* c : {m_desactive, m_automatise, m_desactiveFB, m_desactiveTW})
    cases->Add(c, wxSizerFlags().Border(wxTOP, 4));

  auto* boutons = new wxBoxSizer(wxHORIZONTAL);
  auto* infos = new wxButton(this, IDC_LOGIN_INFOS_SUPPL, ToWx("Infos suppl."));
  boutons->Add(infos);
  boutons->AddStretchSpacer();
  auto* valider = new wxButton(this, wxID_OK, ToWx("Valider"));
  valider->SetDefault();
  boutons->Add(valider);
  auto* annuler = new wxButton(this, wxID_CANCEL, ToWx("Annuler"));
  boutons->Add(annuler, wxSizerFlags().Border(wxLEFT, 6));

  auto* racine = new wxBoxSizer(wxVERTICAL);
  racine->Add(grille, wxSizerFlags().Expand().Border(wxALL, 10));
  racine->Add(cases, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 10));
  racine->Add(boutons, wxSizerFlags().Expand().Border(wxALL, 10));
  SetSizerAndFit(racine);
  rivax::RangeeBoutons(this, {valider, annuler, infos}, annuler);

  // Login and name are the two texts Valider depends on, so only their changes recompute the
  // enabled state. Skip lets the event go on to its other handlers.
  for (wxTextCtrl* t : {m_login, m_nom})
    t->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
      AppliquerActivations();
      e.Skip();
    });
  m_desactive->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { AppliquerActivations(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnInfosSuppl(); }, IDC_LOGIN_INFOS_SUPPL);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // Same condition as the one that enables the button, tested again here so that an OK event
    // arriving by another way cannot close the window with either text empty.
    if (m_login->IsEmpty() || m_nom->IsEmpty()) return;
    // The check works on m_saisie, not on the controls, so the typed values must be copied first.
    // After a refusal m_saisie therefore already holds the faulty input, which is why it counts
    // only after wxID_OK.
    Lire();
    std::string message;
    const CSaisieLogin::Champ champ = m_saisie.ChampIncorrect(&message);
    if (champ != CSaisieLogin::Champ::Aucun) {
      // The window stays, the faulty field selected for the user to mend it.
      wxTextCtrl* fautif = champ == CSaisieLogin::Champ::CodePostal ? m_cp
                           : champ == CSaisieLogin::Champ::Email    ? m_email
                                                                    : m_datenaiss;
      MessageRivax(message, wxOK | wxICON_EXCLAMATION, this);
      fautif->SetFocus();
      fautif->SelectAll();
      return;
    }
    EndModal(wxID_OK);
  }, wxID_OK);
}

// The controls are filled here and not in the constructor, because the caller sets m_saisie
// between the two.
int CLogin::ShowModal() {
  const CSaisieLogin& s = m_saisie;
  m_login->ChangeValue(ToWx(s.m_login));
  m_adresse->ChangeValue(ToWx(s.m_adresse));
  m_cp->ChangeValue(ToWx(s.m_cp));
  m_ville->ChangeValue(ToWx(s.m_ville));
  m_email->ChangeValue(ToWx(s.m_email));
  m_telfixe->ChangeValue(ToWx(s.m_telfixe));
  m_telport->ChangeValue(ToWx(s.m_telport));
  m_datenaiss->ChangeValue(ToWx(s.m_datenaiss));
  m_nom->ChangeValue(ToWx(s.m_nom));
  m_prenom->ChangeValue(ToWx(s.m_prenom));
  m_desactive->SetValue(s.m_bDesactive);
  m_automatise->SetValue(s.m_bAutomatise);
  m_desactiveFB->SetValue(s.m_bDesactiveFB);
  m_desactiveTW->SetValue(s.m_bDesactiveTW);
  // Neither ChangeValue nor SetValue on a check box sends an event, so the handlers have not run
  // and the enabled state must be computed by hand. Without this call, Valider would stay enabled
  // on an empty identity.
  AppliquerActivations();
  m_login->SetFocus();
  return CDialogueModal::ShowModal();
}

// Mirror of the copies in ShowModal: a field added to one must be added to the other, or its edit
// is lost. Greyed boxes are read too, so the flags of a disabled identity come back unchanged.
void CLogin::Lire() {
  CSaisieLogin& s = m_saisie;
  s.m_login = FromWx(m_login->GetValue());
  s.m_adresse = FromWx(m_adresse->GetValue());
  s.m_cp = FromWx(m_cp->GetValue());
  s.m_ville = FromWx(m_ville->GetValue());
  s.m_email = FromWx(m_email->GetValue());
  s.m_telfixe = FromWx(m_telfixe->GetValue());
  s.m_telport = FromWx(m_telport->GetValue());
  s.m_datenaiss = FromWx(m_datenaiss->GetValue());
  s.m_nom = FromWx(m_nom->GetValue());
  s.m_prenom = FromWx(m_prenom->GetValue());
  s.m_bDesactive = m_desactive->GetValue();
  s.m_bAutomatise = m_automatise->GetValue();
  s.m_bDesactiveFB = m_desactiveFB->GetValue();
  s.m_bDesactiveTW = m_desactiveTW->GetValue();
}

void CLogin::AppliquerActivations() {
  // Only emptiness counts: a login "a" with no name greys the button, while a name made of one
  // blank enables it. The button is found by its id, so it must exist before the first call.
  FindWindow(wxID_OK)->Enable(!m_login->IsEmpty() && !m_nom->IsEmpty());
  // A totally disabled identity keeps its other flags as they are, greyed.
  const bool actif = !m_desactive->GetValue();
  m_automatise->Enable(actif);
  m_desactiveFB->Enable(actif);
  m_desactiveTW->Enable(actif);
}

void CLogin::OnInfosSuppl() {
  // Without a map there is nothing to edit, and the button does nothing.
  if (!m_pInfosSuppl) return;
  // The inner window writes the map itself on its own Valider, and Annuler in this window does not
  // undo that. The map given to the constructor must therefore be one the caller can drop.
  CLoginInfosSupplInstanc dlg(m_pInfosSuppl, m_pConcList, this);
  dlg.ShowModal();
}
