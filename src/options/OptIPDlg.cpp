/*
 * Builds the page of IP-address alerts, whose two lower boxes depend on the first and whose first
 * box depends on an option of another page. Since that other option can change while this page is
 * hidden, the window listens to the tabs of the book it sits in and works out the enabled states
 * again whenever its own tab shows. The ticks themselves travel through m_cases.
 */
#include "options/OptIPDlg.h"

#include <wx/stattext.h>

#include "options/OptConcoursIds.h"
#include "ui/WxText.h"

COptIPDlg::COptIPDlg(wxWindow* parent, COptIPModele& modele) : COptPageDlg(parent, modele), m_m(modele) {
  auto* racine = new wxBoxSizer(wxVERTICAL);
  const wxSizerFlags bloc = wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP, 8);
  const wxSizerFlags ligne = wxSizerFlags().Expand().Border(wxTOP, 6);

  auto* texte = new wxStaticText(this, wxID_ANY,
                                 ToWx("ces options ne peuvent \xEAtre activ\xE9"
                                      "es que si l'affichage de l'adresse "
                                      "IP dans la barre de titres est actif (onglet \"G\xE9n\xE9ral\")"));
  ReplierEnFrancais(texte, 480);
  racine->Add(texte, bloc);

  auto* options = new wxBoxSizer(wxVERTICAL);
  m_alertIP = m_cases.Ajouter(this, IDC_IP_ALERTE,
                              "afficher un message d'alerte dans la fen\xEAtre 'concours' lorsque ce concours a "
                              "d\xE9j\xE0 \xE9t\xE9 fait avec l'adresse IP courante",
                              m_m.m_alertIP);
  options->Add(m_alertIP, ligne);
  m_sitesOnly = m_cases.Ajouter(this, IDC_IP_SITES_ONLY,
                                "uniquement pour les sites configur\xE9s comme devant \xEAtre surveill\xE9s",
                                m_m.m_alertIPSitesOnly);
  options->Add(EnRetrait(m_sitesOnly), ligne);
  // The line break in the caption is kept by ReplierLibelle(), which starts counting its 90
  // characters afresh after it.
  m_sitesSurs = m_cases.Ajouter(this, IDC_IP_SITES_SURS,
                                "ne jamais afficher d'alerte pour les sites indiqu\xE9s comme s\xFBrs\n(attention : "
                                "cette information n'est donn\xE9"
                                "e qu'\xE0 titre indicatif, un site peut tout "
                                "\xE0 fait changer de fonctionnement sans pr\xE9venir)",
                                m_m.m_alertIPSitesSurs);
  options->Add(EnRetrait(m_sitesSurs), ligne);
  racine->Add(options, bloc);
  SetSizer(racine);

  m_alertIP->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    TransferDataFromWindow();
    AppliquerSousOptions();
  });
  // Searches upwards from this window, so the parent given to the constructor must already lead to
  // the book. Without one, m_classeur stays null and the states are refreshed only by
  // TransferDataToWindow() and clicks.
  m_classeur = ClasseurDe(this, &m_onglet);
  if (m_classeur) m_classeur->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, &COptIPDlg::OnOngletChange, this);
}

// The handler sits on the book, not on this window: it is removed here so that no tab change calls
// into a page being destroyed.
COptIPDlg::~COptIPDlg() {
  if (m_classeur) m_classeur->Unbind(wxEVT_BOOKCTRL_PAGE_CHANGED, &COptIPDlg::OnOngletChange, this);
}

void COptIPDlg::OnOngletChange(wxBookCtrlEvent& e) {
  // Lets the event go on to other handlers of the tab change, which would otherwise not see it.
  e.Skip();
  // Book events travel up through parent windows, so one from a tabbed control nested in some page
  // could arrive here with the same index; checking the sender rules it out.
  if (e.GetEventObject() == m_classeur && e.GetSelection() == m_onglet) OnSetActive();
}

// Changes what is enabled, not what is ticked. AlerteActivable() reads the configuration at each
// call, so a value written since the last showing is taken into account.
void COptIPDlg::OnSetActive() {
  m_alertIP->Enable(m_m.AlerteActivable());
  AppliquerSousOptions();
}

void COptIPDlg::AppliquerSousOptions() {
  // Read from the box and not from the model, so this also works when no transfer has been made
  // since the last click.
  const bool alerte = m_alertIP->GetValue();
  m_sitesOnly->Enable(alerte);
  m_sitesSurs->Enable(alerte);
}

bool COptIPDlg::TransferDataToWindow() {
  m_cases.Montrer();
  OnSetActive();  // the sheet shows a page's tab as it builds its window
  return true;
}

bool COptIPDlg::TransferDataFromWindow() {
  m_cases.Lire();
  return true;
}
