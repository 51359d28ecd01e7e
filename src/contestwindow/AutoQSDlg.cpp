/*
 * Lets the user type a minimum and a step, and shows the first and last values they produce. Each
 * edit of a field runs MajApercu, which reads both numbers again and passes them with the login
 * count and the autofill flag to ApercuAutoQS. Minimum and Pas parse the text at each call, so no
 * separate copy of the numbers can go stale.
 */
#include "contestwindow/AutoQSDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/TextUtils.h"
#include "contestwindow/PropositionsQS.h"
#include "ui/BoutonsDialogue.h"
#include "ui/WxText.h"

namespace {

// Whole numbers only: digits, and a minus sign.
void FiltrerEntier(wxKeyEvent& event) {
  // Keys without a character, control codes such as Backspace, and Ctrl shortcuts must pass or
  // editing would stop working. The minus sign is accepted at any position; "1-2" is then read as
  // 1.
  const int c = event.GetUnicodeKey();
  if (c != WXK_NONE && c >= 32 && c != WXK_DELETE && c != '-' && (c < '0' || c > '9') && !event.ControlDown()) return;
  event.Skip();
}

}  // namespace

CAutoQSDlg::CAutoQSDlg(int nLogins, bool bAutofill, wxWindow* parent)
    : CDialogueModal(parent, wxID_ANY, "QS automatique"), m_nLogins(nLogins), m_bAutofill(bAutofill) {
  auto* grille = new wxFlexGridSizer(2, wxSize(6, 4));
  m_min = new wxTextCtrl(this, IDC_QS_MIN, "0");
  m_pas = new wxTextCtrl(this, IDC_QS_PAS, "0");
  m_premier = new wxStaticText(this, IDC_PREMIER, "...");
  m_dernier = new wxStaticText(this, IDC_DERNIER, "...");
  grille->Add(new wxStaticText(this, wxID_ANY, "QS min"), wxSizerFlags().CenterVertical());
  grille->Add(m_min);
  grille->Add(new wxStaticText(this, wxID_ANY, "pas"), wxSizerFlags().CenterVertical());
  grille->Add(m_pas);
  grille->Add(new wxStaticText(this, wxID_ANY, "premier = "));
  grille->Add(m_premier);
  grille->Add(new wxStaticText(this, wxID_ANY, "dernier = "));
  grille->Add(m_dernier);
  auto* boutons = new wxBoxSizer(wxHORIZONTAL);
  auto* valider = new wxButton(this, wxID_OK, "Valider");
  valider->SetDefault();
  boutons->Add(valider);
  auto* annuler = new wxButton(this, wxID_CANCEL, "Annuler");
  boutons->Add(annuler, wxSizerFlags().Border(wxLEFT, 4));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(grille, wxSizerFlags().Border());
  sizer->Add(boutons, wxSizerFlags().Center().Border());
  SetSizerAndFit(sizer);
  rivax::RangeeBoutons(this, {valider, annuler}, annuler);
  // Bound once the fields and labels exist, because MajApercu uses all four.
  for (wxTextCtrl* t : {m_min, m_pas}) {
    t->Bind(wxEVT_CHAR, FiltrerEntier);
    t->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
      MajApercu();
      e.Skip();
    });
  }
}

// An empty field or a lone minus sign gives 0, and a number too large for 32 bits gives the
// nearest bound.
int32_t CAutoQSDlg::Minimum() const { return LireNombre(FromWx(m_min->GetValue())); }
int32_t CAutoQSDlg::Pas() const { return LireNombre(FromWx(m_pas->GetValue())); }

void CAutoQSDlg::MajApercu() {
  const auto [premier, dernier] = ApercuAutoQS(Minimum(), Pas(), m_nLogins, m_bAutofill);
  m_premier->SetLabel(ToWx(premier));
  m_dernier->SetLabel(ToWx(dernier));
}
