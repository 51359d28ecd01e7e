/*
 * Shows the defaults of one site in a modal dialog and passes the user's changes to
 * CDonneesDefautSiteModele, which holds the working copy and all the rules. The constructor builds
 * the model first, then the controls from it, and VersFenetre fills them. DepuisFenetre carries
 * the values back before the notes dialog opens and before validation. Identity lines are the
 * exception: a double click changes the model at once and the row is redrawn from it. Only OnOK
 * makes the model store its copy in the base.
 */
#include "options/DonneesDefautSite.h"

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/Config.h"
#include "mainwindow/IconesFenetre.h"
#include "ui/BoutonsDialogue.h"
#include "ui/InfoSiteDlg.h"
#include "ui/MessageBoxes.h"
#include "ui/WxText.h"

using ModeleSite = CDonneesDefautSiteModele;

// pConcList must not be null, as it is dereferenced here; a null pConfig falls back to g_config.
// The model is built from *m_pConfig, so m_pConfig must stay declared before m_modele in the
// class: members are initialised in declaration order.
CDonneesDefautSite::CDonneesDefautSite(CConcList* pConcList, CConfig* pConfig, const std::string& site,
                                       wxWindow* parent)
    : CDialogueModal(parent, wxID_ANY, ToWx("Site"), wxDefaultPosition, wxDefaultSize,
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pConcList(pConcList),
      m_pConfig(pConfig ? pConfig : &g_config),
      m_modele(std::make_unique<ModeleSite>(*pConcList, *m_pConfig, site)) {
  SetTitle(ToWx(m_modele->Titre()));
  const wxSizerFlags ligne = wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP, 8);
  auto* racine = new wxBoxSizer(wxVERTICAL);

  auto* entete = new wxStaticText(
      this, wxID_ANY,
      ToWx("Ces informations sont utilis\xE9" "es par d\xE9" "faut pour chaque nouveau concours propos\xE9 par ce "
           "site. Cela n'emp\xEA" "che \xE9videmment pas de modifier ensuite chaque concours au cas par cas ..."));
  // The width is given in dialog units and converted to pixels, so the wrapping follows the font
  // of the dialog.
  ReplierEnFrancais(entete, ConvertDialogToPixels(wxSize(230, 0)).x);
  racine->Add(entete, ligne);

  auto* nom = new wxBoxSizer(wxHORIZONTAL);
  m_nom = new wxTextCtrl(this, IDC_NOM);
  nom->Add(m_nom, wxSizerFlags(1).CentreVertical());
  // Two buttons share this place and open the same notes dialog; MajBoutonsNotes shows one of
  // them, depending on whether the site has notes.
  m_notes = new wxBitmapButton(this, IDC_NOTES, DessinerIconeRivax(IDI_NOTES_SITE, 14), wxDefaultPosition,
                               wxDefaultSize, wxBU_EXACTFIT);
  m_notesVides = new wxBitmapButton(this, IDC_NOTES_VIDES, DessinerIconeRivax(IDI_NOTES_SITE_VIDE, 14),
                                    wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  for (wxBitmapButton* b : {m_notes, m_notesVides}) {
    b->SetToolTip(ToWx("notes personnelles sur le site"));
    nom->Add(b, wxSizerFlags().CentreVertical().Border(wxLEFT, 4));
  }
  racine->Add(nom, ligne);

  auto* general = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("en g\xE9n\xE9ral les concours organis\xE9s par ce site"));
  // The check boxes of the group are children of the static box itself, not of the dialog, as
  // wxWidgets advises for controls inside a wxStaticBoxSizer.
  wxWindow* boite = general->GetStaticBox();
  m_qs = new wxCheckBox(boite, IDC_QS, ToWx("ont une question subsidiaire"));
  m_journalier = new wxCheckBox(boite, IDC_JOURNALIER, ToWx("sont journaliers"));
  general->Add(m_qs, wxSizerFlags().Border(wxALL, 4));
  general->Add(m_journalier, wxSizerFlags().Border(wxALL, 4));
  racine->Add(general, ligne);

  m_ignorer = new wxCheckBox(this, IDC_IGNORER, ToWx("ignorer tous les concours organis\xE9s par ce site"));
  m_verifIP = new wxCheckBox(this, IDC_VERIF_IP, ToWx("v\xE9rifier l'adresse IP \xE0 chaque lancement"));
  m_quickform = new wxCheckBox(this, IDC_QUICKFORM, ToWx("lancer la quickform en m\xEAme temps"));
  for (wxCheckBox* c : {m_ignorer, m_verifIP, m_quickform}) racine->Add(c, ligne);

  auto* browser = new wxBoxSizer(wxHORIZONTAL);
  browser->Add(new wxStaticText(this, wxID_ANY, ToWx("lancer les concours avec")), wxSizerFlags().CentreVertical());
  m_browser = new wxChoice(this, IDC_BROWSER);
  // Entries are added in the order of NomsBrowsers(), so the selection index of the combo is
  // directly the model's m_navigateur.
  for (const std::string& n : m_modele->NomsBrowsers()) m_browser->Append(ToWx(n));
  browser->Add(m_browser, wxSizerFlags(1).CentreVertical().Border(wxLEFT, 6));
  racine->Add(browser, ligne);

  racine->Add(new wxStaticText(this, wxID_ANY, ToWx("\xE9tat par d\xE9" "faut des logins (modif. par double-clic) :")),
              ligne);
  // The list's lines are "<login>\t<state>"; the toolkit's lists have no tab stops, so the
  // two halves stand in two columns, the first as wide as the widest login and a third.
  m_logins = new wxListCtrl(this, IDC_LOGINS, wxDefaultPosition, wxSize(-1, 120),
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_HEADER | wxBORDER_SUNKEN);
  m_logins->AppendColumn(wxString());
  m_logins->AppendColumn(wxString());
  int largeur = 0, largeurEtat = 0;
  {
    wxClientDC dc(m_logins);
    // The device context is given the font of the list explicitly, so that the widths are measured
    // with the font the rows use.
    dc.SetFont(m_logins->GetFont());
    for (const ModeleSite::LigneLogin& l : m_modele->Lignes())
      largeur = std::max(largeur, dc.GetTextExtent(ToWx(ModeleSite::AvantTab(l.texte))).x);
    // Either state shows whole, whichever the lines hold now: a double click turns one into
    // the other.
    for (bool desactive : {false, true})
      largeurEtat = std::max(
          largeurEtat, dc.GetTextExtent(ToWx(ModeleSite::ApresTab(ModeleSite::LigneIdentite({}, desactive)))).x);
  }
  // Rows are inserted in the order of Lignes() and the list is not sorted, so a row number is also
  // the model's line index. AfficherLigne and OnDoubleClic rely on this. The row must exist before
  // AfficherLigne can set the text of its columns.
  for (size_t i = 0; i < m_modele->Lignes().size(); ++i) {
    m_logins->InsertItem(static_cast<long>(i), wxString());
    m_logins->SetItemData(static_cast<long>(i), m_modele->Lignes()[i].id);
    AfficherLigne(static_cast<int>(i));
  }
  // A widest login of 90 pixels gives a column of 120; one of 30 would give 40 and is raised to
  // 60, which also covers an empty list.
  m_logins->SetColumnWidth(0, std::max(60, largeur * 4 / 3));
  m_logins->SetColumnWidth(1, largeurEtat + 4 * m_logins->GetCharWidth());
  racine->Add(m_logins, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT | wxTOP, 8));

  racine->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border(wxALL, 8));
  // The buttons can be found by their ids only once CreateStdDialogButtonSizer has created them.
  // The labels are set before SetSizerAndFit so that the size takes them into account.
  FindWindow(wxID_OK)->SetLabel(ToWx("Valider"));
  FindWindow(wxID_CANCEL)->SetLabel(ToWx("Annuler"));
  SetSizerAndFit(racine);
  rivax::RangeeValiderAnnuler(this);

  m_logins->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CDonneesDefautSite::OnDoubleClic, this);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNotes(); }, IDC_NOTES);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNotes(); }, IDC_NOTES_VIDES);
  // This handler does not skip the event, so the standard wxDialog handling of OK does not run as
  // well, and the dialog closes only through EndModal in OnOK. Cancel has no handler here; the
  // edits of the working copy are then lost with the model.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);

  // Comes after the layout: the dialog was fitted with both notes buttons visible, and
  // MajBoutonsNotes then hides one and lays the window out again.
  VersFenetre();
  MajBoutonsNotes();
}

// Only the model is owned here; the controls are child windows, which wxWidgets destroys with the
// dialog.
CDonneesDefautSite::~CDonneesDefautSite() = default;

void CDonneesDefautSite::AfficherLigne(int index) {
  const std::string& texte = m_modele->Lignes()[static_cast<size_t>(index)].texte;
  m_logins->SetItem(index, 0, ToWx(ModeleSite::AvantTab(texte)));
  m_logins->SetItem(index, 1, ToWx(ModeleSite::ApresTab(texte)));
}

// Model to controls. The name uses ChangeValue, which, unlike SetValue, sends no text event. A
// negative browser index, the case of an empty browser list, leaves the combo without a selection.
void CDonneesDefautSite::VersFenetre() {
  m_qs->SetValue(m_modele->m_bQS);
  m_journalier->SetValue(m_modele->m_bJournalier);
  m_ignorer->SetValue(m_modele->m_bIgnorer);
  m_verifIP->SetValue(m_modele->m_bVerifIP);
  m_quickform->SetValue(m_modele->m_bQuickform);
  m_nom->ChangeValue(ToWx(m_modele->m_strNom));
  m_browser->SetSelection(m_modele->m_navigateur >= 0 ? m_modele->m_navigateur : wxNOT_FOUND);
}

// Controls to model, the reverse of VersFenetre. Nothing is checked or trimmed here; Valider does
// that. GetSelection gives -1 when nothing is chosen, which Valider takes as "keep the browser of
// the record".
void CDonneesDefautSite::DepuisFenetre() {
  m_modele->m_bQS = m_qs->GetValue();
  m_modele->m_bJournalier = m_journalier->GetValue();
  m_modele->m_bIgnorer = m_ignorer->GetValue();
  m_modele->m_bVerifIP = m_verifIP->GetValue();
  m_modele->m_bQuickform = m_quickform->GetValue();
  m_modele->m_strNom = FromWx(m_nom->GetValue());
  m_modele->m_navigateur = m_browser->GetSelection();
}

// Exactly one of the two buttons is shown and enabled at a time. Layout must follow the change,
// since the name field takes up the space a hidden button frees.
void CDonneesDefautSite::MajBoutonsNotes() {
  const bool notes = m_modele->ANotes();
  m_notes->Show(notes);
  m_notes->Enable(notes);
  m_notesVides->Show(!notes);
  m_notesVides->Enable(!notes);
  Layout();
  (notes ? m_notes : m_notesVides)->Refresh();
}

void CDonneesDefautSite::OnDoubleClic(wxListEvent& event) {
  // When the event carries no row, the selected one is used. With no selection either, GetNextItem
  // gives -1, which BasculerLigne logs and refuses, so no row is touched below.
  const long index = event.GetIndex() >= 0 ? event.GetIndex()
                                           : m_logins->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (!m_modele->BasculerLigne(static_cast<int>(index))) return;
  AfficherLigne(static_cast<int>(index));
  m_logins->SetItemState(index, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void CDonneesDefautSite::OnNotes() {
  DepuisFenetre();
  // The notes dialog gets the site name of the working copy, not the one being typed in the name
  // field, which has not been accepted yet.
  CInfoSiteDlg dlg(m_modele->Copie().m_nom, m_modele->Notes(), m_pConcList, m_pConfig, this);
  if (dlg.ShowModal() != wxID_OK) return;
  // The new notes reach the working copy only: cancelling this dialog afterwards still drops them.
  m_modele->SetNotes(dlg.m_strNotes);
  MajBoutonsNotes();
}

// The controls are read first because Valider works from the model's public fields. The dialog
// closes with wxID_OK even when the typed name is refused: the user is told, and the other
// settings are stored all the same.
void CDonneesDefautSite::OnOK() {
  DepuisFenetre();
  m_modele->Valider([this](const std::string& texte) { MessageRivax(texte, wxOK | wxICON_EXCLAMATION, this); },
                    [this](const std::string& texte) { return QuestionRivax(texte, this); });
  EndModal(wxID_OK);
}
