/*
 * Builds the archive page's window and the two small control groups, a number of days and a pair
 * of criteria, that the archive dialogs reuse. Lancer serves the simulate, purge and archive
 * buttons: it copies the controls into the page's model, then calls the chosen model method with a
 * way to question the user. The "avancé" and "lots" buttons open dialogs with models of their own,
 * which share the page's options and clock but not its age or criterion.
 */
#include "options/OptArchivDlg.h"

#include <algorithm>
#include <cstdint>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "options/OptArchivAdvancedDlg.h"
#include "options/OptArchivLotsDlg.h"
#include "ui/DemandesDialogues.h"
#include "ui/WxText.h"

namespace archives {

// min and max bind the arrows alone; a typed number is judged later by the model that receives it.
NombreJours NombreJours::Creer(wxWindow* parent, int min, int max) {
  NombreJours n;
  n.edit = new wxTextCtrl(parent, IDC_ARCH_AGE, wxEmptyString, wxDefaultPosition, wxSize(60, -1), wxTE_RIGHT);
  n.spin = new wxSpinButton(parent, IDC_ARCH_AGE_SPIN, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
  n.spin->SetRange(min, max);
  // The handler outlives this function, so it captures a copy of the control's pointer and not the
  // local struct n. ChangeValue then updates the text without raising a text event.
  wxTextCtrl* edit = n.edit;
  n.spin->Bind(wxEVT_SPIN, [edit](wxSpinEvent& e) { edit->ChangeValue(wxString::Format("%d", e.GetPosition())); });
  return n;
}

void NombreJours::Montrer(int32_t valeur) {
  edit->ChangeValue(wxString::Format("%d", static_cast<int>(valeur)));
  // The edit shows the value as it is and the arrows take the nearest one in their range: with
  // arrows from 120 to 9999, a value of 30 shows "30" and puts them at 120.
  spin->SetValue(std::clamp(static_cast<int>(valeur), spin->GetMin(), spin->GetMax()));
}

bool NombreJours::Lire(int32_t& valeur) const {
  long long lu = 0;
  // Surrounding spaces are dropped and the whole text must be a number: " 30 " gives 30, while "",
  // "12a" and 3000000000, too big for 32 bits, return false. valeur is then left untouched, so
  // callers must look at the result.
  if (!edit->GetValue().Strip(wxString::both).ToLongLong(&lu) || lu < INT32_MIN || lu > INT32_MAX) return false;
  valeur = static_cast<int32_t>(lu);
  return true;
}

Criteres Criteres::Creer(wxWindow* parent, const char* tous, const char* partiels, wxSizer* sizer) {
  Criteres c;
  // wxRB_GROUP opens the group and the two buttons created next join it, so this one has to come
  // first. Selecting it is what turns both visible buttons off; it is hidden and kept out of the
  // sizer.
  c.aucun = new wxRadioButton(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  c.aucun->Hide();
  c.tous = new wxRadioButton(parent, IDC_ARCH_TOUS, ToWx(tous));
  c.partiels = new wxRadioButton(parent, IDC_ARCH_IGNORES, ToWx(partiels));
  sizer->Add(c.tous, wxSizerFlags().Border(wxLEFT | wxTOP, 6));
  sizer->Add(c.partiels, wxSizerFlags().Border(wxLEFT | wxTOP, 6));
  return c;
}

// Any value other than 0 and 1 selects the hidden button, so it reads back as -1.
void Criteres::Montrer(int32_t critere) {
  (critere == 0 ? tous : critere == 1 ? partiels : aucun)->SetValue(true);
}

int32_t Criteres::Lire() const { return tous->GetValue() ? 0 : partiels->GetValue() ? 1 : -1; }

}  // namespace archives

// The transfer comes first because the model's methods read their age and criterion from the
// model, not from the controls.
void COptArchivDlg::Lancer(void (COptArchivModele::*action)(CDemandesUtilisateur&)) {
  TransferDataFromWindow();
  CDemandesDialogues demandes(this, *m_m.Options());
  (m_m.*action)(demandes);
}

// The page keeps a reference to the model, not a copy, so the model must outlive this window.
COptArchivDlg::COptArchivDlg(wxWindow* parent, COptArchivModele& modele) : COptPageDlg(parent, modele), m_m(modele) {
  auto* racine = new wxBoxSizer(wxVERTICAL);
  const wxSizerFlags ligne = wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP, 8);
  const auto texte = [&](const char* t) {
    auto* s = new wxStaticText(this, wxID_ANY, ToWx(t));
    ReplierEnFrancais(s, 520);
    racine->Add(s, ligne);
  };
  texte("Au fur et \xE0 mesure de votre utilisation de Rivax, la base de concours ne fait que grossir, ce qui ralentit "
        "Rivax. Pour r\xE9soudre ce probl\xE8me vous avez deux solutions :");
  texte("1) PURGER votre base, c'est \xE0 dire d\xE9truire d\xE9" "finitivement certains concours que vous ne souhaitez "
        "pas conserver (il ne sera plus possible de faire des recherches dessus)");
  texte("2) ARCHIVER une partie de votre base, c'est \xE0 dire d\xE9placer certains concours dans une base \"archive\" "
        "qui ne sera pas ouverte au lancement de Rivax mais que vous pourrez encore utiliser pour faire des "
        "recherches.");

  auto* age = new wxBoxSizer(wxHORIZONTAL);
  age->Add(new wxStaticText(this, wxID_ANY, ToWx("s\xE9lectionner des concours termin\xE9s depuis au minimum")),
           wxSizerFlags().CentreVertical());
  m_age = archives::NombreJours::Creer(this, COptArchivModele::kAgeMin, COptArchivModele::kAgeMax);
  age->Add(m_age.edit, wxSizerFlags().CentreVertical().Border(wxLEFT, 6));
  age->Add(m_age.spin, wxSizerFlags().CentreVertical());
  age->Add(new wxStaticText(this, wxID_ANY, ToWx("jours")), wxSizerFlags().CentreVertical().Border(wxLEFT, 6));
  racine->Add(age, ligne);
  auto* criteres = new wxBoxSizer(wxVERTICAL);
  m_critere = archives::Criteres::Creer(this, "tous les concours termin\xE9s", "seulement ceux qui ont \xE9t\xE9 ignor\xE9s",
                                        criteres);
  racine->Add(criteres, ligne);

  auto* actions = new wxBoxSizer(wxHORIZONTAL);
  // The helper may capture the constructor's locals by reference because it is used up here, but
  // the click handler runs later and so takes this and action by value.
  const auto bouton = [&](int id, const char* libelle, void (COptArchivModele::*action)(CDemandesUtilisateur&)) {
    auto* b = new wxButton(this, id, ToWx(libelle));
    actions->Add(b, wxSizerFlags().Border(wxRIGHT, 6));
    b->Bind(wxEVT_BUTTON, [this, action](wxCommandEvent&) { Lancer(action); });
  };
  bouton(IDC_ARCH_SIMULER, "simuler", &COptArchivModele::Simuler);
  bouton(IDC_ARCH_PURGER, "purger", &COptArchivModele::Purger);
  bouton(IDC_ARCH_ARCHIVER, "archiver", &COptArchivModele::Archiver);
  actions->AddStretchSpacer();
  auto* avance = new wxButton(this, IDC_ARCH_AVANCE, ToWx("avanc\xE9"));
  auto* lots = new wxButton(this, IDC_ARCH_LOTS, ToWx("lots"));
  actions->Add(avance, wxSizerFlags().Border(wxRIGHT, 6));
  actions->Add(lots);
  racine->Add(actions, wxSizerFlags().Expand().Border(wxALL, 8));
  avance->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    TransferDataFromWindow();
    // This dialog gets the options without the base, as it works on the archive alone; the "lots"
    // dialog below needs both.
    CoptArchivAdvancedDlg dlg(m_m.Options(), this);
    // Set before ShowModal, because the dialog's button can run the model as soon as it is shown.
    // Ages there are then counted from the same clock as the page's.
    dlg.Modele().m_horloge = m_m.m_horloge;
    dlg.ShowModal();
  });
  lots->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    TransferDataFromWindow();
    CoptArchivLotsDlg dlg(m_m.Base(), m_m.Options(), this);
    dlg.Modele().m_horloge = m_m.m_horloge;
    dlg.ShowModal();
  });
  SetSizer(racine);
}

// The constructor does not fill the controls, so this has to run before the page shows the model's
// values.
bool COptArchivDlg::TransferDataToWindow() {
  m_age.Montrer(m_m.m_age);
  m_critere.Montrer(m_m.m_critere);
  return true;
}

// Returns true even when the age is unreadable: the refusal is left to the model, which finds
// m_ageLu false and gives its own message when an action is launched.
bool COptArchivDlg::TransferDataFromWindow() {
  m_m.m_ageLu = m_age.Lire(m_m.m_age);
  m_m.m_critere = m_critere.Lire();
  return true;
}
