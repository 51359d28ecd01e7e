/*
 * Lays out the controls for the quickbar, quick form, clock and browser options and moves their
 * values to and from a COptToolsModele. The constructor creates the controls and fills the two
 * lists; TransferDataToWindow must then run to show the model's values. TransferDataFromWindow
 * copies the user's choices back into the model. The configuration itself changes later, when the
 * model's Ecrire runs.
 */
#include "options/OptToolsDlg.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "options/OptionsIds.h"
#include "ui/WxText.h"

COptToolsDlg::COptToolsDlg(wxWindow* parent, COptToolsModele& modele) : COptPageDlg(parent, modele), m_m(modele) {
  auto* racine = new wxBoxSizer(wxVERTICAL);
  const wxSizerFlags ligne = wxSizerFlags().Expand().Border(wxALL, 6);

  auto* qb = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("Quickbar :"));
  // The check boxes and the list are made as children of the static box, not of the page, which is
  // how wxWidgets expects controls inside a wxStaticBoxSizer to be parented.
  wxWindow* boiteQb = qb->GetStaticBox();
  m_qbontop = new wxCheckBox(boiteQb, IDC_OPT_QBONTOP, ToWx("toujours l'afficher au-dessus des autres fen\xEAtres"));
  m_qbstart = new wxCheckBox(boiteQb, IDC_OPT_QBSTART, ToWx("l'afficher automatiquement au lancement de Rivax"));
  m_qbnoms = new wxCheckBox(boiteQb, IDC_OPT_QBNOMS, ToWx("afficher le nom du concours sous le bouton"));
  auto* pos = new wxBoxSizer(wxHORIZONTAL);
  pos->Add(new wxStaticText(boiteQb, wxID_ANY, ToWx("positionnement")), wxSizerFlags().CentreVertical());
  m_qbpos = new wxChoice(boiteQb, IDC_OPT_QBPOS);
  // Appended in table order, so the list's index is the m_qbpos value itself: reordering the table
  // would change the meaning of stored options.
  for (const std::string& p : COptToolsModele::PositionsQuickbar()) m_qbpos->Append(ToWx(p));
  pos->Add(m_qbpos, wxSizerFlags(1).CentreVertical().Border(wxLEFT, 6));
  qb->Add(m_qbontop, ligne);
  qb->Add(m_qbstart, ligne);
  qb->Add(m_qbnoms, ligne);
  qb->Add(pos, ligne);
  racine->Add(qb, ligne);

  auto* qf = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("Quickform :"));
  wxWindow* boiteQf = qf->GetStaticBox();
  m_qfontop = new wxCheckBox(boiteQf, IDC_OPT_QFONTOP, ToWx("toujours l'afficher au-dessus des autres fen\xEAtres"));
  m_qfstart = new wxCheckBox(boiteQf, IDC_OPT_QFSTART, ToWx("l'afficher automatiquement au lancement de Rivax"));
  qf->Add(m_qfontop, ligne);
  qf->Add(m_qfstart, ligne);
  racine->Add(qf, ligne);

  m_synchro = new wxCheckBox(
      this, IDC_OPT_SYNCHRO_ATOMK,
      ToWx("synchronisation automatique avec une horloge atomique \xE0 chaque lancement de Rivax"));
  racine->Add(m_synchro, ligne);

  auto* browser = new wxBoxSizer(wxHORIZONTAL);
  browser->Add(new wxStaticText(this, wxID_ANY, ToWx("Browser Internet ")), wxSizerFlags().CentreVertical());
  m_browser = new wxChoice(this, IDC_OPT_BROWSER);
  for (const std::string& nom : m_m.NomsBrowsers()) m_browser->Append(ToWx(nom));
  browser->Add(m_browser, wxSizerFlags(1).CentreVertical().Border(wxLEFT, 6));
  racine->Add(browser, ligne);
  SetSizer(racine);
}

bool COptToolsDlg::TransferDataToWindow() {
  // An index outside the list clears the selection, since wxWidgets asserts on an invalid one.
  // With six placements, 5 selects the last while 6 and -1 select nothing.
  const auto choisir = [](wxChoice* c, int32_t index) {
    c->SetSelection(index >= 0 && index < static_cast<int32_t>(c->GetCount()) ? index : wxNOT_FOUND);
  };
  choisir(m_qbpos, m_m.m_qbpos);
  // A choice already in the model wins over the configuration's; before any transfer back the
  // optional is empty and BrowserInitial supplies the value.
  choisir(m_browser, m_m.m_defaultBrowser.value_or(m_m.BrowserInitial()));
  m_qbontop->SetValue(m_m.m_qbontop);
  m_qbstart->SetValue(m_m.m_qbstart);
  m_qbnoms->SetValue(m_m.m_qbnoms);
  m_synchro->SetValue(m_m.m_synchroAtomk);
  m_qfontop->SetValue(m_m.m_qfontop);
  m_qfstart->SetValue(m_m.m_qfstart);
  return true;
}

bool COptToolsDlg::TransferDataFromWindow() {
  // A list left without selection keeps what the option held.
  if (m_qbpos->GetSelection() != wxNOT_FOUND) m_m.m_qbpos = m_qbpos->GetSelection();
  // The optional gets a value in both cases, so Ecrire will write it. Without a selection that
  // value is the configuration's own, and writing it changes nothing.
  m_m.m_defaultBrowser =
      m_browser->GetSelection() != wxNOT_FOUND ? m_browser->GetSelection() : m_m.BrowserInitial();
  m_m.m_qbontop = m_qbontop->GetValue();
  m_m.m_qbstart = m_qbstart->GetValue();
  m_m.m_qbnoms = m_qbnoms->GetValue();
  m_m.m_synchroAtomk = m_synchro->GetValue();
  m_m.m_qfontop = m_qfontop->GetValue();
  m_m.m_qfstart = m_qfstart->GetValue();
  return true;
}
