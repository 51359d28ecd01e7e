/*
 * Edits the extra field values of one identity on a working copy, m_modele. Activating a line asks
 * for its value, ModifierLigne stores it in the model, and Remplir rebuilds the list from there.
 * The identity's map is written only by the Valider handler, so leaving the window otherwise loses
 * the edits.
 */
#include "options/LoginInfosSupplInstanc.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "database/ConcList.h"
#include "options/ComptesIds.h"
#include "ui/BoutonsDialogue.h"
#include "ui/InfoSupp.h"
#include "ui/WxText.h"

namespace {
const std::vector<std::string>& NomsDe(const CConcList* base) {
  // Static so that the reference returned for a null base stays valid after the call.
  static const std::vector<std::string> aucun;
  return base ? base->m_infosSuppl : aucun;
}
}  // namespace

CLoginInfosSupplInstanc::CLoginInfosSupplInstanc(std::map<std::string, std::string>* pInfosSuppl,
                                                 CConcList* pConcList, wxWindow* pParent)
    : CDialogueModal(pParent, IDD_LOGIN_INFOS_SUPPL_INSTANC, ToWx("Infos suppl\xE9mentaires")),
      m_pInfosSuppl(pInfosSuppl),
      m_modele(pInfosSuppl ? *pInfosSuppl : std::map<std::string, std::string>{}, NomsDe(pConcList)) {
  // Two columns where the list box of old had one tab stop at 80 dialog units.
  m_liste = new wxListCtrl(this, IDC_INFOS_SUPPL_LISTE, wxDefaultPosition, wxSize(320, 200),
                           wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
  const int tab = ConvertDialogToPixels(wxSize(80, 0)).x;
  m_liste->AppendColumn(ToWx("Nom"), wxLIST_FORMAT_LEFT, tab);
  // The two columns share 312 of the list's 320 pixels: if 80 dialog units come to 120 pixels, the
  // value column gets 320 - 120 - 8 = 192.
  m_liste->AppendColumn(ToWx("Valeur"), wxLIST_FORMAT_LEFT, 320 - tab - 8);

  auto* racine = new wxBoxSizer(wxVERTICAL);
  racine->Add(m_liste, wxSizerFlags(1).Expand().Border(wxALL, 10));
  auto* valider = new wxButton(this, wxID_OK, ToWx("Valider"));
  valider->SetDefault();
  racine->Add(valider, wxSizerFlags().Right().Border(wxLEFT | wxRIGHT | wxBOTTOM, 10));
  SetSizerAndFit(racine);
  // Only "Valider" keeps the values: Escape drops them, as the close box does.
  rivax::RangeeBoutons(this, {valider}, nullptr);
  // -1 fills the list with no line selected.
  Remplir(-1);

  // The row index serves directly as the model's index, which holds because Remplir inserts the
  // lines in model order; the control must not sort them itself.
  m_liste->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& e) { ModifierLigne(e.GetIndex()); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (m_pInfosSuppl) m_modele.Ecrire(*m_pInfosSuppl);
    EndModal(wxID_OK);
  }, wxID_OK);
}

// All rows are rebuilt because a changed value may move its line and shift the others. A selection
// outside the rows is ignored.
void CLoginInfosSupplInstanc::Remplir(long selection) {
  m_liste->DeleteAllItems();
  const auto& lignes = m_modele.Lignes();
  for (size_t i = 0; i < lignes.size(); ++i) {
    const long item = m_liste->InsertItem(static_cast<long>(i), ToWx(lignes[i].first));
    m_liste->SetItem(item, 1, ToWx(lignes[i].second));
  }
  if (selection >= 0 && selection < m_liste->GetItemCount())
    m_liste->SetItemState(selection, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                          wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void CLoginInfosSupplInstanc::ModifierLigne(long i) {
  if (i < 0 || static_cast<size_t>(i) >= m_modele.Lignes().size()) return;
  const auto& ligne = m_modele.Lignes()[static_cast<size_t>(i)];
  // A line without a name is shown but cannot be edited.
  if (ligne.first.empty()) return;
  CInfoSupp dlg(false, {}, this);
  dlg.m_strNom = ligne.first;
  dlg.m_strValeur = ligne.second;
  if (dlg.ShowModal() != wxID_OK) return;
  // ChangerValeur erases and inserts in the vector that ligne refers to, so ligne must not be used
  // from here on. The index returned lets the selection follow the line to its new place.
  const size_t nouvelle = m_modele.ChangerValeur(static_cast<size_t>(i), dlg.m_strValeur);
  Remplir(static_cast<long>(nouvelle));
}
