/*
 * Shows the base's extra field names in a sorted list and lets the user add or remove them. The
 * constructor fills the list from the base; after that OnAjouter and OnSupprimer each change the
 * base and the list together, so neither is reloaded. With a null base the list is empty and both
 * buttons have no effect.
 */
#include "options/LoginInfosSuppl.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "database/ConcList.h"
#include "options/ComptesIds.h"
#include "options/InfosSupplLogin.h"
#include "ui/BoutonsDialogue.h"
#include "ui/InfoSupp.h"
#include "ui/WxText.h"

namespace {
// Each line keeps its name's own bytes, which the shown text may not give back.
struct NomLigne : wxClientData {
  explicit NomLigne(std::string n) : nom(std::move(n)) {}
  std::string nom;
};
}  // namespace

CLoginInfosSuppl::CLoginInfosSuppl(CConcList* pConcList, wxWindow* pParent)
    : CDialogueModal(pParent, IDD_LOGIN_INFOS_SUPPL, ToWx("Infos suppl\xE9mentaires")), m_pConcList(pConcList) {
  // The list sorts its lines while the base keeps its names in order of adding, so a line's index
  // says nothing about the place in m_infosSuppl. Names, not indexes, link the two.
  m_liste = new wxListBox(this, IDC_INFOS_SUPPL_LISTE, wxDefaultPosition, wxSize(220, 180), 0, nullptr,
                          wxLB_SINGLE | wxLB_SORT);
  // The list takes ownership of each NomLigne and deletes it with its line.
  if (m_pConcList)
    for (const std::string& nom : m_pConcList->m_infosSuppl) m_liste->Append(ToWx(nom), new NomLigne(nom));

  auto* boutons = new wxBoxSizer(wxVERTICAL);
  auto* ajouter = new wxButton(this, IDC_INFOS_SUPPL_AJOUTER, ToWx("Ajouter"));
  boutons->Add(ajouter, wxSizerFlags().Expand());
  auto* supprimer = new wxButton(this, IDC_INFOS_SUPPL_SUPPRIMER, ToWx("Supprimer"));
  boutons->Add(supprimer, wxSizerFlags().Expand().Border(wxTOP, 6));
  boutons->AddStretchSpacer();
  auto* valider = new wxButton(this, wxID_OK, ToWx("Valider"));
  valider->SetDefault();
  boutons->Add(valider, wxSizerFlags().Expand());

  auto* racine = new wxBoxSizer(wxHORIZONTAL);
  racine->Add(m_liste, wxSizerFlags(1).Expand().Border(wxALL, 10));
  racine->Add(boutons, wxSizerFlags().Expand().Border(wxTOP | wxRIGHT | wxBOTTOM, 10));
  SetSizerAndFit(racine);
  // The changes are made as they come: "Valider" closes, and so do Escape and the close box.
  rivax::RangeeBoutons(this, {ajouter, supprimer, valider}, valider);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAjouter(); }, IDC_INFOS_SUPPL_AJOUTER);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSupprimer(); }, IDC_INFOS_SUPPL_SUPPRIMER);
}

void CLoginInfosSuppl::OnAjouter() {
  if (!m_pConcList) return;
  CInfoSupp dlg(true, {}, this);
  if (dlg.ShowModal() != wxID_OK) return;
  // A name already there is ignored without a word.
  if (AjouterNomInfoSuppl(*m_pConcList, dlg.m_strNom))
    m_liste->Append(ToWx(dlg.m_strNom), new NomLigne(dlg.m_strNom));
}

void CLoginInfosSuppl::OnSupprimer() {
  const int i = m_liste->GetSelection();
  if (i == wxNOT_FOUND || !m_pConcList) return;
  // The cast holds because both Append calls attach a NomLigne; a line added in another way would
  // break it.
  const auto* ligne = static_cast<const NomLigne*>(m_liste->GetClientObject(static_cast<unsigned>(i)));
  // This must come before Delete, which destroys the NomLigne and the name in it. The result is
  // ignored: the line goes even if the base no longer had the name.
  if (ligne) SupprimerNomInfoSuppl(*m_pConcList, ligne->nom);
  m_liste->Delete(static_cast<unsigned>(i));
}
