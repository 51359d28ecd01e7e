/*
 * Shows the notepad as a row of tabs over a single edit and keeps both in step with the page
 * model. The tabs hold no text: the edit carries the page shown, and its content goes back to the
 * model before another page is loaded. Tab clicks, menu commands and the save button each end in a
 * call to the model, whose answer decides what the controls then show. The base is written only on
 * a successful save.
 */
#include "tools/BlocNotesDlg.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "app/Config.h"
#include "database/ConcList.h"
#include "ui/BoutonsDialogue.h"
#include "ui/DynamicIds.h"
#include "ui/InfoSupp.h"
#include "ui/MessageBoxes.h"
#include "ui/OuvrirMenu.h"
#include "ui/PageOnglet.h"
#include "ui/RetraitOnglets.h"
#include "ui/TexteLignes.h"
#include "ui/WxText.h"

CBlocNotesDlg::CBlocNotesDlg(CConcList& base, wxWindow* parent)
    : CDialogueModal(parent, IDD_BLOC_NOTES, ToWx("Bloc-notes"), wxDefaultPosition, wxDefaultSize,
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_base(base),
      m_modele(base.GetBlocNotes()) {
  m_onglets = new wxNotebook(this, IDC_BLOCNOTES_ONGLETS);
  for (size_t i = 0; i < m_modele.Pages().size(); ++i)
    m_onglets->AddPage(new CPageOnglet(m_onglets), ToWx(m_modele.TexteOnglet(i)));
  // The model starts on page 0, so the edit starts with that page's text.
  m_edit = new wxTextCtrl(this, IDC_BLOCNOTES_TEXTE, ToWxLignes(m_modele.Pages()[0].texte), wxDefaultPosition,
                          wxSize(460, 300), wxTE_MULTILINE | wxTE_PROCESS_ENTER);
  auto* boutons = new wxStdDialogButtonSizer();
  auto* sauver = new wxButton(this, wxID_OK, ToWx("Sauver"));
  sauver->SetDefault();
  boutons->AddButton(sauver);
  auto* annuler = new wxButton(this, wxID_CANCEL, ToWx("Annuler"));
  boutons->AddButton(annuler);
  boutons->Realize();
  auto* racine = new wxBoxSizer(wxVERTICAL);
  racine->Add(m_onglets, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP, 8));
  racine->Add(m_edit, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT, 8));
  racine->Add(boutons, wxSizerFlags().Expand().Border(wxALL, 8));
  SetSizerAndFit(racine);
  rivax::RangeeBoutons(this, {sauver, annuler}, annuler);

  // Changes made by the code itself are ignored through m_changementEnCours; without it, adding or
  // removing a tab could store the edit's text into the wrong page.
  m_onglets->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
    if (!m_changementEnCours && e.GetSelection() >= 0 && static_cast<size_t>(e.GetSelection()) != m_modele.PageAffichee())
      MontrerPage(static_cast<size_t>(e.GetSelection()));
  });
  m_onglets->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& e) {
    std::unique_ptr<wxMenu> menu = MenuPages();
    rivax::OuvrirMenu(this, *menu, m_onglets, rivax::DemandeMenu::De(e));
  });
  // The range ends at the last possible rename command, 5355 + 6 - 1 = 5360; other ids are passed
  // on.
  Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
    const int commande = CommandeDeWxId(e.GetId());
    if (commande >= IDM_BLOCNOTES_AJOUTER && commande < IDM_BLOCNOTES_RENOMMER + static_cast<int>(CBlocNotes::kMaxPages))
      Commande(commande);
    else
      e.Skip();
  });
  // The event is not skipped, so the dialog's own OK handling does not run and a refused save
  // leaves the window open.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSauver(); }, wxID_OK);
}

CBlocNotesDlg::~CBlocNotesDlg() { rivax::SupprimerPagesOnglets(m_onglets); }

// Built anew for each request, so the enabled state and the titles match the current pages. A
// rename command carries its page index: the second page has 5355 + 1 = 5356.
std::unique_ptr<wxMenu> CBlocNotesDlg::MenuPages() const {
  auto menu = std::make_unique<wxMenu>();
  menu->Append(WxIdDeCommande(IDM_BLOCNOTES_AJOUTER), ToWx("Ajouter une page"))->Enable(m_modele.AjoutPossible());
  menu->Append(WxIdDeCommande(IDM_BLOCNOTES_SUPPRIMER), ToWx("Supprimer une page"))
      ->Enable(m_modele.SuppressionPossible());
  menu->AppendSeparator();
  for (size_t i = 0; i < m_modele.Pages().size(); ++i)
    menu->Append(WxIdDeCommande(IDM_BLOCNOTES_RENOMMER + static_cast<int>(i)),
                 ToWx("Renommer la page '" + m_modele.Pages()[i].titre + "'"));
  return menu;
}

// The edit is read into the old page before it is overwritten; the other order would lose what was
// typed.
void CBlocNotesDlg::MontrerPage(size_t n) {
  m_modele.ChangerPage(n, FromWxLignes(m_edit->GetValue()));
  // The page is read back from the model rather than taken from n, since the model ignores an
  // index out of range.
  m_edit->ChangeValue(ToWxLignes(m_modele.Pages()[m_modele.PageAffichee()].texte));
  m_changementEnCours = true;
  if (m_onglets->GetSelection() != static_cast<int>(m_modele.PageAffichee()))
    m_onglets->ChangeSelection(m_modele.PageAffichee());
  m_changementEnCours = false;
}

void CBlocNotesDlg::Commande(int commande) {
  if (commande == IDM_BLOCNOTES_AJOUTER) {
    const std::string texte = FromWxLignes(m_edit->GetValue());
    // The model refuses when full, and then neither tabs nor edit are touched. Otherwise it has
    // stored the typed text in the old page, so the edit can be emptied below.
    if (!m_modele.Ajouter(texte)) return;
    const size_t n = m_modele.Pages().size() - 1;
    m_changementEnCours = true;
    m_onglets->AddPage(new CPageOnglet(m_onglets), ToWx(m_modele.TexteOnglet(n)));
    m_onglets->ChangeSelection(n);
    m_changementEnCours = false;
    m_edit->ChangeValue(wxString());
  } else if (commande == IDM_BLOCNOTES_SUPPRIMER) {
    // Read before the deletion, because the model then moves its index to a page that still
    // exists.
    const bool montree = m_modele.PageAffichee() == m_modele.Pages().size() - 1;
    if (!m_modele.SupprimerDerniere()) return;
    m_changementEnCours = true;
    // The new page count is the index of the removed tab: from three pages, two are left and tab 2
    // goes.
    rivax::SupprimerPageOnglet(m_onglets, m_modele.Pages().size());
    // When another page is shown, the edit stays as it is, with its typed text not yet stored in
    // the model.
    if (montree) {
      m_onglets->ChangeSelection(m_modele.PageAffichee());
      m_edit->ChangeValue(ToWxLignes(m_modele.Pages()[m_modele.PageAffichee()].texte));
    }
    m_changementEnCours = false;
  } else if (commande >= IDM_BLOCNOTES_RENOMMER) {
    const size_t i = static_cast<size_t>(commande - IDM_BLOCNOTES_RENOMMER);
    // The command range covers six pages, but fewer may exist.
    if (i >= m_modele.Pages().size()) return;
    CInfoSupp prompt(true, "Renommer la page '" + m_modele.Pages()[i].titre + "'", this);
    if (prompt.ShowModal() != wxID_OK || prompt.m_strNom.empty()) return;
    const std::string erreur = m_modele.Renommer(i, prompt.m_strNom);
    if (!erreur.empty()) {
      g_config.Log(13, "bloc-notes : titre refus\xE9 (%s)", prompt.m_strNom.c_str());
      MessageRivax(erreur, wxOK | wxICON_EXCLAMATION, this);
      return;
    }
    // The label comes from the model, which may have cut the name.
    m_onglets->SetPageText(i, ToWx(m_modele.TexteOnglet(i)));
  }
}

void CBlocNotesDlg::OnSauver() {
  std::string texte, erreur;
  if (!m_modele.Sauver(FromWxLignes(m_edit->GetValue()), texte, erreur)) {
    g_config.Log(13, "bloc-notes : s\xE9parateur de page dans un texte, non sauv\xE9");
    MessageRivax(erreur, wxOK | wxICON_EXCLAMATION, this);
    return;
  }
  m_base.SetBlocNotes(texte);
  EndModal(wxID_OK);
}
