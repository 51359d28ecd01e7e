/*
 * Builds a page of four rows, one checkbox and one combo per key, that tie F5 to F8 to a function.
 * TransferDataToWindow() fills the controls from the model's two arrays and
 * TransferDataFromWindow() reads them back, row k always matching entry k. A click on a checkbox
 * runs both transfers in turn, so the model alone decides what a row shows.
 */
#include "options/OptRaccourcisDlg.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "options/OptionsCookiesIds.h"
#include "ui/WxText.h"

COptRaccourcisDlg::COptRaccourcisDlg(wxWindow* parent, COptRaccourcisModele& modele)
    : COptPageDlg(parent, modele), m_m(modele) {
  auto* racine = new wxBoxSizer(wxVERTICAL);
  racine->Add(new wxStaticText(this, wxID_ANY,
                               ToWx("Vous pouvez associer les touches F5 \xE0 F8 aux fonctions Rivax que vous utilisez "
                                    "le plus souvent pour y acc\xE9" "der plus rapidement :")),
              wxSizerFlags().Expand().Border(wxALL, 8));
  auto* grille = new wxFlexGridSizer(2, 6, 8);
  for (int k = 0; k < COptRaccourcisModele::kNbTouches; ++k) {
    const std::string libelle = "associer la touche F" + std::to_string(5 + k) + " \xE0 : ";
    // Ids advance by two per row: for F7 (k = 2) the check and the combo each take their F5 id
    // plus 4.
    m_coches[k] = new wxCheckBox(this, IDC_OPTR_CHECK_F5 + 2 * k, ToWx(libelle));
    m_combos[k] = new wxChoice(this, IDC_OPTR_COMBO_F5 + 2 * k);
    // The append order makes a combo's selection equal to the function's index in Fonctions(),
    // which is the number the model keeps.
    for (const std::string& f : COptRaccourcisModele::Fonctions()) m_combos[k]->Append(ToWx(f));
    grille->Add(m_coches[k], wxSizerFlags().CentreVertical());
    grille->Add(m_combos[k], wxSizerFlags().CentreVertical());
    m_coches[k]->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      // Reading first keeps the choices made in the other rows. Writing back then gives a newly
      // ticked row its default function and enables or greys its combo.
      TransferDataFromWindow();
      TransferDataToWindow();
    });
  }
  racine->Add(grille, wxSizerFlags().Border(wxALL, 8));
  racine->Add(new wxStaticText(this, wxID_ANY,
                               ToWx("F2 active le tri intelligent sur la liste de concours\n"
                                    "F3 ouvre directement la fonction de recherche\n"
                                    "F4 affiche la quickform\n\n"
                                    "Ctrl+ augmente la taille de la police des r\xE9ponses\n"
                                    "Ctrl- r\xE9" "duit la taille de la police des r\xE9ponses")),
              wxSizerFlags().Expand().Border(wxALL, 8));
  SetSizer(racine);
}

bool COptRaccourcisDlg::TransferDataToWindow() {
  // Must come before the loop, so that a ticked row has a valid index to select.
  m_m.Normaliser();
  for (int k = 0; k < COptRaccourcisModele::kNbTouches; ++k) {
    m_coches[k]->SetValue(m_m.m_coche[k]);
    const int32_t i = m_m.m_index[k];
    // An unticked row may still hold -1 or an index past the list; it shows as no selection.
    m_combos[k]->SetSelection(i >= 0 && i < static_cast<int32_t>(m_combos[k]->GetCount()) ? i : wxNOT_FOUND);
    m_combos[k]->Enable(m_m.m_coche[k]);
  }
  return true;
}

bool COptRaccourcisDlg::TransferDataFromWindow() {
  for (int k = 0; k < COptRaccourcisModele::kNbTouches; ++k) {
    m_m.m_coche[k] = m_coches[k]->GetValue();
    // A combo without selection keeps the stored value (-1, or one outside the list).
    if (m_combos[k]->GetSelection() != wxNOT_FOUND) m_m.m_index[k] = m_combos[k]->GetSelection();
  }
  return true;
}
