// The main window's commands on the bases: save and restore, archive, FTP transfers of
// the base files, and the merge of "MergeRivax.DB". The work is done by the base
// operations; the window gives them the current base, its list and its dialogs.
#include <wx/event.h>
#include <wx/textentry.h>

#include "app/Config.h"
#include "app/TextUtils.h"
#include "database/CommandesFTP.h"
#include "database/ConcList.h"
#include "database/FusionArchive.h"
#include "database/SauvegardeBase.h"
#include "mainwindow/ControleurFiltre.h"
#include "mainwindow/DemandesFenetre.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/RivaxDlg.h"
#include "ui/InfoSiteDlg.h"
#include "ui/TemplateConcPeriodiqueDlg.h"
#include "ui/WxText.h"

namespace {

// The notes of the site named in the detail panel: its record is made when missing, the
// notes dialog edits them, "Valider" stores them and shows the button of notes there or not.
void EditerNotesSite(CPanneauDetail& detail, CConcList& base, wxWindow* parent) {
  std::string site = detail.Modele().m_strSite;
  if (auto* saisie = dynamic_cast<wxTextEntry*>(detail.FindWindow(IDC_SITE))) site = FromWx(saisie->GetValue());
  site = std::string(SansBlancsAuxBouts(site));
  if (CConcList::CleSite(site).empty()) return;
  if (!base.ExistsSite(site)) base.AddSite(site);
  CDonneesSite record = base.GetSite(site);
  CInfoSiteDlg dlg(site, record.m_notes, &base, &g_config, parent);
  if (dlg.ShowModal() != wxID_OK) return;
  record.m_notes = dlg.m_strNotes;
  base.SetSite(record);
  const bool notes = base.HasNotesSite(site);
  for (const auto& [id, montrer] : {std::pair{IDC_NOTES_SITE, notes}, std::pair{IDC_NOTES_SITE2, !notes}}) {
    if (wxWindow* bouton = detail.FindWindow(id)) {
      bouton->Show(montrer);
      bouton->Enable(montrer);
      if (montrer) bouton->Refresh();
    }
  }
}

}  // namespace

void CRivaxDlg::BrancherCommandesBase() {
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBoutonSvg(); }, IDC_SVG);
  // Menu commands reach the window by their toolkit id and are routed by number
  // (RivaxDlgMenus.cpp), with the right click that opens the menus.
  BrancherMenus();
  m_liste->Bind(wxEVT_KEY_DOWN, &CRivaxDlg::OnKeydownListe, this);
  m_pDetail->m_surBouton = [this](int id) {
    if (id == IDC_NOTES_SITE || id == IDC_NOTES_SITE2) {
      EditerNotesSite(*m_pDetail, *g_pConcList, this);
      return;
    }
    if (id == IDC_PARAM_PERIODIQUE) {
      OnTemplatePeriodique();
    } else if (id == IDC_LANCER) {
      OnLancerConcours();
    } else {
      ExecuterCommandeOutil(id);  // comments, site information
    }
  };
}

void CRivaxDlg::OnTemplatePeriodique() {
  // What the user typed is saved first, so the dialog starts from the stored template.
  if (m_pDetail->SaisieEnCours()) m_pDetail->OnModifierConcours();
  const CCleConcours cle = m_pDetail->Modele().m_cleAffichee;
  if (!g_pConcList->ExistsConcours(cle)) return;
  CConcours modele = g_pConcList->GetConcoursCle(cle);
  if (!(modele.m_flags & CONC_PERIODIQUE)) return;
  std::string parametres = modele.m_periodique;
  if (!EditerParametresPeriodique(parametres, modele.m_ident, this)) return;
  modele.m_periodique = parametres;
  g_pConcList->UpdateConcours(modele);
  m_pDetail->AfficherDetail(modele);
  m_pDetail->SetConsultation(true);
}

// ---- save and restore ---------------------------------------------------------------------

bool CRivaxDlg::OnSvg() { return CSauvegardeBase(g_config, *m_demandes).OnSvg(*g_pConcList); }

void CRivaxDlg::OnBoutonSvg() { OnSvg(); }

bool CRivaxDlg::RestaurerSvg() {
  if (!CSauvegardeBase(g_config, *m_demandes).RestaurerSvg(*g_pConcList)) return false;
  // The list and the identity filter still show the replaced content.
  m_filtres->RemplirComboLogins();
  RemplirListe();
  return true;
}

void CRivaxDlg::OnRestaurerBase() { RestaurerSvg(); }

// ---- archive and merge ----------------------------------------------------------------------

void CRivaxDlg::OnArchiverConcours() {
  CFusionArchive(g_config, *m_demandes)
      .OnArchiverConcours(*g_pConcList, m_bBasePrincipale, m_liste->ClesSelectionnees(), m_liste->LigneSelectionnee());
}

bool CRivaxDlg::MergeDB() { return CFusionArchive(g_config, *m_demandes).MergeDB(*g_pConcList); }

// ---- FTP ------------------------------------------------------------------------------------

void CRivaxDlg::OnExporterBaseFTP() { CCommandesFTP(g_config, *m_demandes).OnExporterBaseFTP(); }

void CRivaxDlg::OnImporterBaseFTP() {
  if (CCommandesFTP(g_config, *m_demandes).OnImporterBaseFTP(*g_pConcList)) m_filtres->RemplirComboLogins();
}

void CRivaxDlg::OnExporterArchiveFTP() { CCommandesFTP(g_config, *m_demandes).OnExporterArchiveFTP(); }

void CRivaxDlg::OnImporterArchiveFTP() { CCommandesFTP(g_config, *m_demandes).OnImporterArchiveFTP(); }
