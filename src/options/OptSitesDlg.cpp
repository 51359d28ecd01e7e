#include "options/OptSitesDlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/wupdlock.h>

#include "app/Config.h"
#include "database/ConcList.h"
#include "options/DonneesDefautSite.h"
#include "ui/InfoSupp.h"
#include "ui/MessageBoxes.h"
#include "ui/WaitWindow.h"
#include "ui/ColonneListe.h"
#include "ui/WxText.h"

// The site list: a virtual view over the page model's rows, so thousands of sites cost
// nothing to show.
class CListeSites : public wxListCtrl {
 public:
  CListeSites(wxWindow* parent, const COptSitesModele& modele)
      : wxListCtrl(parent, COptSitesDlg::IDC_LISTE, wxDefaultPosition, wxSize(-1, 180),
                   wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxBORDER_SUNKEN),
        m_modele(modele) {
    for (const COptSitesModele::DefColonne& c : COptSitesModele::Colonnes()) {
      const wxListColumnFormat format = c.alignement < 0   ? wxLIST_FORMAT_LEFT
                                        : c.alignement > 0 ? wxLIST_FORMAT_RIGHT
                                                           : wxLIST_FORMAT_CENTRE;
      AjouterColonne(this, ToWx(c.titre), format, FromDIP(c.largeur));
    }
  }

  // The rows changed: the count, and a repaint of what shows.
  void Recharger() {
    SetItemCount(static_cast<long>(m_modele.Lignes().size()));
    Refresh();
  }

 protected:
  wxString OnGetItemText(long item, long column) const override {
    if (item < 0 || item >= static_cast<long>(m_modele.Lignes().size()) || column < 0 ||
        column >= COptSitesModele::kNbColonnes)
      return {};
    return ToWx(m_modele.Lignes()[static_cast<size_t>(item)].col[static_cast<size_t>(column)]);
  }

 private:
  const COptSitesModele& m_modele;
};

COptSitesDlg::COptSitesDlg(wxWindow* parent, COptSitesModele& modele) : COptPageDlg(parent, modele), m_m(modele) {
  const wxSizerFlags bord = wxSizerFlags().Border(wxALL, 4);
  auto* racine = new wxBoxSizer(wxVERTICAL);
  racine->Add(new wxStaticText(this, wxID_ANY,
                               ToWx("D\xE9" "finissez ici la configuration \"par d\xE9" "faut\" pour chaque site "
                                    "organisateur :")),
              wxSizerFlags().Expand().Border(wxALL, 6));

  auto* milieu = new wxBoxSizer(wxHORIZONTAL);
  m_liste = new CListeSites(this, m_m);
  milieu->Add(m_liste, wxSizerFlags(1).Expand().Border(wxALL, 4));
  auto* droite = new wxBoxSizer(wxVERTICAL);
  m_recurrents = new wxCheckBox(this, IDC_RECURRENTS, ToWx("r\xE9" "currents"));
  m_configures = new wxCheckBox(this, IDC_CONFIGURES, ToWx("configur\xE9s"));
  m_avecQS = new wxCheckBox(this, IDC_AVEC_QS, ToWx("avec QS"));
  m_tjsIgnores = new wxCheckBox(this, IDC_TJS_IGNORES, ToWx("tjs ignor\xE9s"));
  for (wxCheckBox* c : {m_recurrents, m_configures, m_avecQS, m_tjsIgnores}) {
    droite->Add(c, bord);
    c->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnFiltre(); });
  }
  droite->AddStretchSpacer();
  m_ajouter = new wxButton(this, IDC_AJOUTER, ToWx("ajouter"));
  m_modifier = new wxButton(this, IDC_MODIFIER, ToWx("modifier"));
  m_supprimer = new wxButton(this, IDC_SUPPRIMER, ToWx("supprimer"));
  m_supprimer->Disable();  // a record is never removed from here
  for (wxButton* b : {m_ajouter, m_modifier, m_supprimer}) droite->Add(b, wxSizerFlags().Expand().Border(wxALL, 4));
  milieu->Add(droite, wxSizerFlags().Expand());
  racine->Add(milieu, wxSizerFlags(1).Expand());

  m_resume = new wxStaticText(this, IDC_RESUME, wxString());
  racine->Add(m_resume, wxSizerFlags().Expand().Border(wxALL, 6));
  m_ignoreAuto = new wxCheckBox(this, IDC_IGNORE_AUTO,
                                ToWx("tenir compte de l'option \"ignorer ce site \xE0 l'import\""));
  racine->Add(m_ignoreAuto, wxSizerFlags().Border(wxALL, 6));
  SetSizer(racine);

  m_ajouter->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAjouter(); });
  m_modifier->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnModifier(); });
  m_liste->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    ElargirColonneSite();
  });
  m_liste->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
    m_m.Config()->Log(5, "double-clic sur un site");
    OnModifier();
  });
}

bool COptSitesDlg::TransferDataToWindow() {
  m_recurrents->SetValue(m_m.m_recurrents);
  m_configures->SetValue(m_m.m_configures);
  m_avecQS->SetValue(m_m.m_avecQS);
  m_tjsIgnores->SetValue(m_m.m_tjsIgnores);
  m_ignoreAuto->SetValue(m_m.m_ignoreAuto);
  Remplir();
  return true;
}

bool COptSitesDlg::TransferDataFromWindow() {
  m_m.m_recurrents = m_recurrents->GetValue();
  m_m.m_configures = m_configures->GetValue();
  m_m.m_avecQS = m_avecQS->GetValue();
  m_m.m_tjsIgnores = m_tjsIgnores->GetValue();
  m_m.m_ignoreAuto = m_ignoreAuto->GetValue();
  return true;
}

void COptSitesDlg::Remplir() {
  AfficherFenetreAttente(this);
  {
    wxWindowUpdateLocker gel(this);
    m_m.RemplirListe(m_m.m_recurrents, m_m.m_configures, m_m.m_avecQS, m_m.m_tjsIgnores,
                     [](const std::string& texte) { SetTexteFenetreAttente(texte); });
    m_liste->Recharger();
    MesurerSites();
    ElargirColonneSite();
    m_resume->SetLabel(ToWx(m_m.Resume()));
    Selectionner(m_m.Lignes().empty() ? -1 : 0);
  }
  FermerFenetreAttente();
  Layout();
}

// A base holds sites whose names differ only at their end ("Yves Rocher 4012", "Yves
// Rocher 4036"): the site column grows to show the widest name of the rows whole, as far as
// the list has room beside its other columns. It never narrows: a width the user gave it
// stays, and the sheet is not made wider for it.
// The rows' widest name is measured as the rows change, not as the list is resized.
void COptSitesDlg::MesurerSites() {
  const auto& lignes = m_m.Lignes();
  m_largeurSites = LargeurDesTextes(
      m_liste, lignes.size(), [&](size_t i) -> const std::string& { return lignes[i].col[COptSitesModele::kSite]; });
}

void COptSitesDlg::ElargirColonneSite() {
  int place = m_liste->GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_liste);
  for (int c = 0; c < m_liste->GetColumnCount(); ++c)
    if (c != COptSitesModele::kSite) place -= m_liste->GetColumnWidth(c);
  const int largeur = std::min(m_largeurSites, place);
  if (largeur > m_liste->GetColumnWidth(COptSitesModele::kSite)) m_liste->SetColumnWidth(COptSitesModele::kSite, largeur);
}

void COptSitesDlg::Selectionner(long index) {
  m_modifier->Enable(!m_m.Lignes().empty());
  if (index < 0) return;
  m_liste->SetItemState(index, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  m_liste->EnsureVisible(index);
}

void COptSitesDlg::OnFiltre() {
  TransferDataFromWindow();
  m_m.Config()->Log(5, "clic sur filtre");
  Remplir();
}

void COptSitesDlg::OnModifier() {
  TransferDataFromWindow();
  const long index = m_liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (index < 0) return;
  m_m.Modifier(static_cast<int>(index), [this](const std::string& site) {
    CDonneesDefautSite dlg(m_m.Base(), m_m.Config(), site, this);
    return dlg.ShowModal() == wxID_OK;
  });
  m_liste->RefreshItem(index);
}

void COptSitesDlg::OnAjouter() {
  CInfoSupp saisie(true, "Nouveau site", this);
  if (saisie.ShowModal() != wxID_OK) return;
  // A site the list already shows, however it is written, is chosen there, not made twice.
  if (const int existant = m_m.LigneDuSite(saisie.m_strNom); existant >= 0) {
    Selectionner(existant);
    MessageRivax("Le site '" + m_m.Lignes()[static_cast<size_t>(existant)].col[COptSitesModele::kSite] +
                     "' existe d\xE9j\xE0 : il est s\xE9lectionn\xE9 dans la liste.",
                 wxOK | wxICON_INFORMATION, this);
    return;
  }
  const int index = m_m.AjouterLigne(saisie.m_strNom);
  if (index < 0) {
    MessageRivax("Ce nom de site est vide une fois les blancs et la ponctuation retir\xE9s : il ne peut pas \xEAtre "
                 "enregistr\xE9.",
                 wxOK | wxICON_EXCLAMATION, this);
    return;
  }
  m_liste->Recharger();
  MesurerSites();
  ElargirColonneSite();
  Selectionner(index);
  // The site dialog stores a default record as it opens: one made for this new site is
  // taken back if the user cancels.
  const bool existait = m_m.Base() && m_m.Base()->ExistsSite(saisie.m_strNom);
  bool valide = false;
  m_m.Modifier(index, [&](const std::string& site) {
    CDonneesDefautSite dlg(m_m.Base(), m_m.Config(), site, this);
    valide = dlg.ShowModal() == wxID_OK;
    return valide;
  });
  // Cancelled: the new site was never made, its record and its row go.
  if (!valide && m_m.Base() && !existait) {
    m_m.Base()->SupprimerSite(saisie.m_strNom);
    m_m.RetirerLigne(index);
    m_liste->Recharger();
    Selectionner(-1);
    return;
  }
  m_liste->RefreshItem(index);
}
