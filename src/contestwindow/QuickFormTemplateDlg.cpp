/*
 * Builds the modal editor of one quick-form template and the small e-mail dialog it opens. The
 * caller sets the name, the text and the auto-tab flag, runs ShowModal and reads the same members
 * back when it returns wxID_OK. While the editor runs, the controls hold the current values, and
 * LireControles copies them to the members before each insertion and before "Valider" closes the
 * window. The field buttons and the "autres ..." menu both end in Inserer, which lets editeurqf
 * compute the new text and selection and then puts them in the control.
 */
#include "contestwindow/QuickFormTemplateDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "contestwindow/ModeleEditeurQuickform.h"
#include "ui/BoutonsDialogue.h"
#include "ui/DynamicIds.h"
#include "ui/ModeleMenuWx.h"
#include "ui/OuvrirMenu.h"
#include "ui/WxText.h"

CQuickFormTemplateDlg::CQuickFormTemplateDlg(int numero, std::vector<std::string> infosSuppl, wxWindow* parent)
    : CDialogueModal(parent, wxID_ANY, ToWx(editeurqf::TitreEditeur(numero)), wxDefaultPosition, wxDefaultSize,
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_numero(numero),
      m_infosSuppl(std::move(infosSuppl)) {
  auto* racine = new wxBoxSizer(wxVERTICAL);
  auto* ligneNom = new wxBoxSizer(wxHORIZONTAL);
  ligneNom->Add(new wxStaticText(this, wxID_ANY, "Nom :"), wxSizerFlags().CentreVertical().Border(wxRIGHT));
  m_nom = new wxTextCtrl(this, IDC_NOM);
  ligneNom->Add(m_nom, wxSizerFlags(1));
  racine->Add(ligneNom, wxSizerFlags().Expand().Border());
  racine->Add(new wxStaticText(this, wxID_ANY, "Infos :"), wxSizerFlags().Border(wxLEFT | wxRIGHT));
  m_texte = new wxTextCtrl(this, IDC_TEXTE, wxString(), wxDefaultPosition, wxSize(380, 120), wxTE_MULTILINE);
  racine->Add(m_texte, wxSizerFlags(1).Expand().Border());

  auto* grille = new wxGridSizer(5, 2, 2);
  // The insertion buttons have letters too: Alt with one inserts its field where the text's
  // caret stands.
  std::vector<wxButton*> insertions;
  for (const editeurqf::BoutonInsertion& b : editeurqf::Boutons()) {
    insertions.push_back(new wxButton(this, b.id, ToWx(b.libelle), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
    grille->Add(insertions.back(), wxSizerFlags().Expand());
    // The handler runs long after this loop, so it captures its own copy of the text rather than
    // the loop's reference.
    const std::string texte = b.texte;
    Bind(wxEVT_BUTTON, [this, texte](wxCommandEvent&) { Inserer(texte); }, b.id);
  }
  insertions.push_back(new wxButton(this, editeurqf::ID_AUTRES, "autres ...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
  grille->Add(insertions.back(), wxSizerFlags().Expand());
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAutres(); }, editeurqf::ID_AUTRES);
  racine->Add(grille, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT));
  m_autoTab = new wxCheckBox(this, IDC_AUTO_TAB, "auto-<tab>");
  racine->Add(m_autoTab, wxSizerFlags().Border());

  auto* boutons = new wxStdDialogButtonSizer();
  auto* valider = new wxButton(this, wxID_OK, "Valider");
  valider->SetDefault();
  boutons->AddButton(valider);
  auto* annuler = new wxButton(this, wxID_CANCEL, "Annuler");
  boutons->AddButton(annuler);
  boutons->Realize();
  racine->Add(boutons, wxSizerFlags().Expand().Border());
  SetSizerAndFit(racine);
  std::vector<wxButton*> rangee{valider, annuler};
  rangee.insert(rangee.end(), insertions.begin(), insertions.end());
  rivax::RangeeBoutons(this, rangee, annuler);

  // The members must be current before EndModal, since the caller reads them next. "Annuler" has
  // no such step, yet an earlier insertion has already refreshed the members, so only a wxID_OK
  // result makes them meaningful.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    LireControles();
    EndModal(wxID_OK);
  }, wxID_OK);
}

int CQuickFormTemplateDlg::ShowModal() {
  // Tested before NomInitial, which may replace an empty name and so hide that there was none.
  const bool sansNom = m_strNom.empty();
  m_strNom = editeurqf::NomInitial(m_strNom, m_numero);
  m_nom->ChangeValue(ToWx(m_strNom));
  m_texte->ChangeValue(ToWx(m_strTexte));
  m_autoTab->SetValue(m_bAutoTab);
  // A name that was just proposed is selected, so typing replaces it; a template already named
  // starts in its text.
  if (sansNom) {
    m_nom->SetFocus();
    m_nom->SelectAll();
  } else {
    m_texte->SetFocus();
  }
  return CDialogueModal::ShowModal();
}

void CQuickFormTemplateDlg::LireControles() {
  m_strNom = FromWx(m_nom->GetValue());
  m_strTexte = FromWx(m_texte->GetValue());
  m_bAutoTab = m_autoTab->GetValue();
}

void CQuickFormTemplateDlg::Inserer(const std::string& texte) {
  LireControles();
  long debut = 0, fin = 0;
  // Without a selection both bounds are equal and give the caret. They are read before
  // ChangeValue, which replaces the content and loses them.
  m_texte->GetSelection(&debut, &fin);
  const editeurqf::Insertion r = editeurqf::Inserer(m_strTexte, debut, fin, texte, m_bAutoTab);
  m_strTexte = r.texte;
  m_texte->ChangeValue(ToWx(r.texte));
  // The focus comes back from the pressed button, so typing goes on at the place the insertion
  // chose.
  m_texte->SetSelection(r.debut, r.fin);
  m_texte->SetFocus();
}

void CQuickFormTemplateDlg::OnAutres() {
  const std::vector<editeurqf::Autre> autres = editeurqf::Autres(m_infosSuppl);
  const ModeleMenu menu = editeurqf::MenuAutres(autres);
  int id = 0;
  if (m_choisirDansMenu) {
    id = m_choisirDansMenu(menu);
  } else {
    std::unique_ptr<wxMenu> m = CreerMenuWx(menu);
    // At the pointer for a click on "autres ...", at the button for a key that pressed it.
    const wxWindow* bouton = FindWindow(editeurqf::ID_AUTRES);
    const int choisi = rivax::ChoisirDansMenu(this, *m, bouton, rivax::DemandeMenu::Bouton(bouton));
    // A dismissed menu becomes 0, and the loop below skips entries whose id is 0, so nothing is
    // inserted.
    id = choisi == wxID_NONE ? 0 : CommandeDeWxId(choisi);
  }
  for (const editeurqf::Autre& a : autres) {
    if (a.id == 0 || a.id != id) continue;
    if (!a.email) return Inserer(a.texte);
    CQuickFormEmailDlg email(this);
    // A cancelled e-mail dialog still goes through Inserer, with an empty text, which gives the
    // focus back to the text control.
    Inserer(email.ShowModal() == wxID_OK ? editeurqf::CommandeEmail(email.m_strAdresse, email.m_strObjet)
                                         : std::string());
    return;
  }
}

CQuickFormEmailDlg::CQuickFormEmailDlg(wxWindow* parent)
    : CDialogueModal(parent, wxID_ANY, ToWx("Quickform - envoi d'email")) {
  auto* racine = new wxBoxSizer(wxVERTICAL);
  auto* grille = new wxFlexGridSizer(2, 4, 6);
  grille->AddGrowableCol(1);
  grille->Add(new wxStaticText(this, wxID_ANY, "Adresse mail :"), wxSizerFlags().CentreVertical());
  m_adresse = new wxTextCtrl(this, IDC_ADRESSE, wxString(), wxDefaultPosition, wxSize(260, -1));
  grille->Add(m_adresse, wxSizerFlags().Expand());
  grille->Add(new wxStaticText(this, wxID_ANY, "Objet du mail :"), wxSizerFlags().CentreVertical());
  m_objet = new wxTextCtrl(this, IDC_OBJET);
  grille->Add(m_objet, wxSizerFlags().Expand());
  racine->Add(grille, wxSizerFlags().Expand().Border());
  auto* boutons = new wxStdDialogButtonSizer();
  auto* valider = new wxButton(this, wxID_OK, "Valider");
  valider->SetDefault();
  boutons->AddButton(valider);
  auto* annuler = new wxButton(this, wxID_CANCEL, "Annuler");
  boutons->AddButton(annuler);
  boutons->Realize();
  racine->Add(boutons, wxSizerFlags().Expand().Border());
  SetSizerAndFit(racine);
  rivax::RangeeBoutons(this, {valider, annuler}, annuler);
}

// wxWidgets calls this while handling wxID_OK, before the dialog ends, so OnAutres finds both
// strings filled. It returns true whatever was typed: empty fields do not hold the dialog open.
bool CQuickFormEmailDlg::TransferDataFromWindow() {
  m_strAdresse = FromWx(m_adresse->GetValue());
  m_strObjet = FromWx(m_objet->GetValue());
  return true;
}
