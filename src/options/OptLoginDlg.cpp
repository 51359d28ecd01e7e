/*
 * Lists the identities and lets the user add, edit or delete them, and choose how many the contest
 * window shows. Adding, editing and deleting go through the model, which changes the base at once;
 * the number stays in the model until its Ecrire. Remplir then rebuilds the list from the model's
 * sorted rows, and each row carries its identity's id as item data, which IdSelectionne reads
 * back. An id of 0 stands for no selection throughout.
 */
#include "options/OptLoginDlg.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "database/ConcList.h"
#include "options/ComptesIds.h"
#include "options/Login.h"
#include "options/LoginInfosSuppl.h"
#include "ui/MessageBoxes.h"
#include "ui/ColonneListe.h"
#include "ui/WxText.h"

COptLoginDlg::COptLoginDlg(wxWindow* parent, COptLoginModele& modele) : COptPageDlg(parent, modele), m_m(modele) {
  m_liste = new wxListCtrl(this, IDC_LOGINS_LISTE, wxDefaultPosition, wxSize(300, 220),
                           wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
  // This width is provisional: it is reset below to 300 - 4 * 45 - 8 = 112.
  AjouterColonne(m_liste, ToWx("login"), wxLIST_FORMAT_LEFT, 78);
  AjouterColonne(m_liste, ToWx("d\xE9sact."), wxLIST_FORMAT_CENTRE, 45);
  AjouterColonne(m_liste, ToWx("autom."), wxLIST_FORMAT_CENTRE, 45);
  AjouterColonne(m_liste, ToWx("facebook"), wxLIST_FORMAT_CENTRE, 45);
  AjouterColonne(m_liste, ToWx("Twitter"), wxLIST_FORMAT_CENTRE, 45);
  // The login column takes what the four narrow ones leave.
  m_liste->SetColumnWidth(0, 300 - 4 * 45 - 8);

  auto* boutons = new wxBoxSizer(wxVERTICAL);
  const wxSizerFlags bouton = wxSizerFlags().Expand().Border(wxBOTTOM, 6);
  boutons->Add(new wxButton(this, IDC_LOGINS_AJOUTER, ToWx("ajouter")), bouton);
  m_modifier = new wxButton(this, IDC_LOGINS_MODIFIER, ToWx("modifier"));
  boutons->Add(m_modifier, bouton);
  m_supprimer = new wxButton(this, IDC_LOGINS_SUPPRIMER, ToWx("supprimer"));
  boutons->Add(m_supprimer, bouton);
  boutons->Add(new wxButton(this, IDC_LOGINS_INFOS_SUPP, ToWx("infos supp.")), bouton);

  auto* haut = new wxBoxSizer(wxHORIZONTAL);
  haut->Add(m_liste, wxSizerFlags(1).Expand());
  haut->Add(boutons, wxSizerFlags().Border(wxLEFT, 8));

  auto* nb = new wxBoxSizer(wxHORIZONTAL);
  nb->Add(new wxStaticText(this, wxID_ANY, ToWx("afficher")), wxSizerFlags().CentreVertical());
  m_nblogmax = new wxTextCtrl(this, IDC_LOGINS_NBLOGMAX, wxEmptyString, wxDefaultPosition, wxSize(50, -1), wxTE_RIGHT,
                              wxTextValidator(wxFILTER_DIGITS));
  nb->Add(m_nblogmax, wxSizerFlags().CentreVertical().Border(wxLEFT | wxRIGHT, 6));
  nb->Add(new wxStaticText(this, wxID_ANY, ToWx("logins \xE0 la fois dans la fen\xEAtre concours")),
          wxSizerFlags().CentreVertical());

  auto* racine = new wxBoxSizer(wxVERTICAL);
  racine->Add(haut, wxSizerFlags(1).Expand().Border(wxALL, 8));
  racine->Add(new wxStaticText(this, IDC_LOGINS_REMARQUE, wxEmptyString), wxSizerFlags().Border(wxLEFT | wxRIGHT, 8));
  racine->Add(nb, wxSizerFlags().Border(wxALL, 8));
  SetSizer(racine);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAjouter(); }, IDC_LOGINS_AJOUTER);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnModifier(); }, IDC_LOGINS_MODIFIER);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSupprimer(); }, IDC_LOGINS_SUPPRIMER);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnInfosSuppl(); }, IDC_LOGINS_INFOS_SUPP);
  m_liste->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnModifier(); });
  m_liste->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
    MajBoutons();
    e.Skip();
  });
  m_liste->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent& e) {
    MajBoutons();
    e.Skip();
  });
  m_nblogmax->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnNbLogmax(); });

  // Comes last because Remplir ends in MajBoutons, which needs the buttons to exist. The first row
  // starts selected; an empty base gives 0 and no selection.
  const std::vector<CLigneLogin> lignes = m_m.Lignes();
  Remplir(lignes.empty() ? 0 : lignes.front().id);
}

bool COptLoginDlg::TransferDataToWindow() {
  m_nblogmax->ChangeValue(wxString::Format("%d", static_cast<int>(m_m.m_nblogmax)));
  MajBoutons();
  return true;
}

bool COptLoginDlg::TransferDataFromWindow() { return true; }  // the number follows every change

void COptLoginDlg::Remplir(int32_t idSelection) {
  m_liste->DeleteAllItems();
  const std::vector<CLigneLogin> lignes = m_m.Lignes();
  for (size_t i = 0; i < lignes.size(); ++i) {
    const long item = m_liste->InsertItem(static_cast<long>(i), ToWx(lignes[i].textes[0]));
    for (int c = 1; c < 5; ++c) m_liste->SetItem(item, c, ToWx(lignes[i].textes[static_cast<size_t>(c)]));
    // Rows are sorted by name, so the row number says nothing about the identity; the id has to be
    // kept with the row.
    m_liste->SetItemData(item, lignes[i].id);
    if (lignes[i].id == idSelection) {
      m_liste->SetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                            wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
      m_liste->EnsureVisible(item);
    }
  }
  MajBoutons();
}

int32_t COptLoginDlg::IdSelectionne() const {
  const long item = m_liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  return item < 0 ? 0 : static_cast<int32_t>(m_liste->GetItemData(item));
}

void COptLoginDlg::MajBoutons() {
  // "modifier" and "supprimer" act on the selected identity: greyed while none is (an empty
  // base, or right after a deletion).
  const bool selection = IdSelectionne() != 0;
  m_modifier->Enable(selection);
  // Deletion also needs PeutSupprimer, so the button stays grey when a single identity is left.
  m_supprimer->Enable(selection && m_m.PeutSupprimer());
}

void COptLoginDlg::OnAjouter() {
  std::map<std::string, std::string> infos;
  CLogin dlg(&infos, m_m.Base(), this);
  if (dlg.ShowModal() == wxID_OK) {
    // The selection is read before Remplir clears the list, so the same identity stays selected
    // after the addition.
    const int32_t selection = IdSelectionne();
    // The count has to be taken before Ajouter: ApresAjout compares it with the number shown. With
    // 3 identities and 3 shown, a fourth raises the number to 4; with 2 shown it stays 2.
    const int32_t nbAvant = m_m.Base() ? m_m.Base()->GetNbLogins() : 0;
    if (m_m.Ajouter(dlg.m_saisie, infos)) {
      m_m.ApresAjout(nbAvant);
      m_nblogmax->ChangeValue(wxString::Format("%d", static_cast<int>(m_m.m_nblogmax)));
      Remplir(selection);
    }
  }
  MajBoutons();
}

void COptLoginDlg::OnModifier() {
  const int32_t id = IdSelectionne();
  if (id == 0 || !m_m.Base() || !m_m.Base()->ExistsLogin(id)) return;
  const CDonneesLogin login = m_m.Base()->GetLogin(id);
  // The dialog works on this copy through its pointer, so cancelling leaves the stored identity as
  // it was.
  std::map<std::string, std::string> infos = login.m_infosSuppl;
  CLogin dlg(&infos, m_m.Base(), this);
  dlg.m_saisie = CSaisieLogin::De(login);
  if (dlg.ShowModal() != wxID_OK) return;
  // An edited name can move the row, so the list is rebuilt and the id selected again.
  if (m_m.Modifier(id, dlg.m_saisie, infos)) Remplir(id);
}

void COptLoginDlg::OnSupprimer() {
  if (!m_m.PeutSupprimer() || IdSelectionne() == 0) return;  // no question for nothing to delete
  if (MessageRivax("Attention : si vous supprimez ce pr\xEAte-nom, vous perdrez\r\n"
                   "toutes les informations associ\xE9" "es (et en particulier les QS) !\r\n"
                   "Confirmez-vous la suppression ?",
                   wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES)
    return;
  const int32_t id = IdSelectionne();
  // After a deletion nothing is selected, which greys both buttons until the user picks a row.
  if (id != 0 && m_m.Supprimer(id)) Remplir(0);
  MajBoutons();
}

void COptLoginDlg::OnInfosSuppl() {
  CLoginInfosSuppl dlg(m_m.Base(), this);
  dlg.ShowModal();
  // Runs whatever the dialog returned, and drops the values whose name is no longer in the base's
  // list.
  m_m.NettoyerInfosSuppl();
}

void COptLoginDlg::OnNbLogmax() {
  unsigned long long saisi = 0;
  const wxString texte = m_nblogmax->GetValue();
  if (!texte.ToULongLong(&saisi)) saisi = texte.empty() ? 0 : ~0ULL;  // digits only: too long to read
  // The cap comes before the signed conversion: ~0ULL would otherwise turn into -1, which
  // BornerNbLogmax raises to 1 instead of lowering to the number of identities.
  m_m.m_nblogmax = m_m.BornerNbLogmax(saisi > 0x7FFFFFFFULL ? 0x7FFFFFFFLL : static_cast<int64_t>(saisi));
  const wxString borne = wxString::Format("%d", static_cast<int>(m_m.m_nblogmax));
  // Rewrites the text only when it differs: with five identities, "03" becomes "3", an emptied box
  // "1" and "12" becomes "5". ChangeValue sends no text event, so this handler is not entered
  // again; the caret is put back at the end for further typing.
  if (borne != texte) {
    m_nblogmax->ChangeValue(borne);
    m_nblogmax->SetInsertionPointEnd();
  }
}
