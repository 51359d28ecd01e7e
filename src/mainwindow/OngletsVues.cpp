/*
 * Keeps a row of empty tabs in step with the views of CVuesListe and has the list show the chosen
 * one. Clicks arrive through OnChangement, program switches through ChoisirVue, and the menu
 * commands through OnCommandeVue, which changes the views first and then the tabs. m_bInterne is
 * raised around changes made by the program, so that a page event they cause does not switch the
 * list's view.
 */
#include "mainwindow/OngletsVues.h"

#include <wx/textdlg.h>

#include "mainwindow/ListeConcours.h"
#include "mainwindow/VuesListe.h"
#include "ui/DialogueModal.h"
#include "ui/DynamicIds.h"
#include "ui/InfoSupp.h"
#include "ui/InterfaceFrancaise.h"
#include "ui/PageOnglet.h"
#include "ui/RetraitOnglets.h"
#include "ui/WxText.h"

namespace {

// The name prompt in name-only mode; it holds the main window only.
bool DemanderNomParDefaut(wxWindow* parent, const std::string& titre, std::string& nom) {
  CInfoSupp dlg(true, titre, parent);
  // `nom` goes in as the initial text and is overwritten only on OK.
  dlg.m_strNom = nom;
  if (dlg.ShowModal() != wxID_OK) return false;
  nom = dlg.m_strNom;
  return true;
}

}  // namespace

COngletsVues::COngletsVues(wxWindow* parent, CListeConcours* liste, CVuesListe* vues, wxWindowID id)
    : wxNotebook(parent, id, wxDefaultPosition, wxDefaultSize, wxNB_BOTTOM), m_liste(liste), m_vues(vues) {
  m_demanderNom = DemanderNomParDefaut;
  m_bInterne = true;
  for (int32_t i = 0; i < m_vues->NbVues(); ++i) AjouterOnglet(m_vues->Vue(i).m_nomtab);
  ChangeSelection(static_cast<size_t>(m_vues->Courante()));
  m_bInterne = false;
  Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &COngletsVues::OnChangement, this);
  Bind(wxEVT_MENU, [this](wxCommandEvent& e) { OnCommandeVue(CommandeDeWxId(e.GetId())); });
}

COngletsVues::~COngletsVues() { rivax::SupprimerPagesOnglets(this); }

void COngletsVues::AjouterOnglet(const std::string& nom) {
  // The tabs carry no page: the list above is the view.
  AddPage(new CPageOnglet(this), ToWx(nom), false);
}

void COngletsVues::ChoisirVue(int32_t n) {
  if (!m_vues->PeutChangerVers(n)) return;
  if (GetSelection() != n) {
    // OnChangement is silenced here, so the list is switched once, by the direct call below,
    // whether or not the tab had to move.
    m_bInterne = true;
    ChangeSelection(static_cast<size_t>(n));
    m_bInterne = false;
  }
  m_liste->ChangerVue(*m_vues, n);
}

void COngletsVues::OnChangement(wxBookCtrlEvent& event) {
  if (!m_bInterne) m_liste->ChangerVue(*m_vues, event.GetSelection());
  event.Skip();
}

void COngletsVues::OnCommandeVue(int32_t commande) {
  if (commande == ID_AJOUTER_VUE) {
    if (m_vues->Ajouter()) {
      m_bInterne = true;
      AjouterOnglet(m_vues->Vue(m_vues->NbVues() - 1).m_nomtab);
      m_bInterne = false;
    }
  } else if (commande == ID_SUPPRIMER_VUE) {
    if (!m_vues->PeutSupprimer()) return;
    const bool courante = m_vues->Supprimer();
    m_bInterne = true;
    rivax::SupprimerPageOnglet(this, GetPageCount() - 1);
    // When the current view was the one removed, the new current view is applied with
    // ParametrerListe and not ChangerVue, which would first store the view being left.
    if (courante) ChangeSelection(static_cast<size_t>(m_vues->Courante()));
    m_bInterne = false;
    if (courante) m_liste->ParametrerListe(m_vues->VueCourante());
  } else if (commande >= ID_RENOMMER_VUE_PREMIERE && commande < ID_RENOMMER_VUE_PREMIERE + m_vues->NbVues()) {
    // With three views the range is 5355 to 5357, and 5357 renames view 2.
    const int32_t i = commande - ID_RENOMMER_VUE_PREMIERE;
    std::string nom;
    if (!m_demanderNom || !m_demanderNom(this, m_vues->TexteRenommer(i), nom)) return;
    // The label is read back from the view, so the tab shows the name as stored; a refused name
    // leaves it as it was.
    if (m_vues->Renommer(i, nom)) SetPageText(static_cast<size_t>(i), ToWx(m_vues->Vue(i).m_nomtab));
  }
}
