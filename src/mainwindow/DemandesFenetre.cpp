/*
 * Relays what the base operations ask for to the main window, its contest list and its detail
 * panel. The window, list and panel are looked up again at each call, so one object serves before
 * and after they are made. Until then a relayed request does nothing, or returns false.
 */
#include "mainwindow/DemandesFenetre.h"

#include "app/Config.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/RivaxDlg.h"
#include "ui/MessageBoxes.h"

CDemandesFenetre::CDemandesFenetre(CRivaxDlg* fenetre) : CDemandesDialogues(nullptr, g_config), m_fenetre(fenetre) {}

// A window object can exist before its native window does; without a handle it can't be a parent,
// so null is given.
wxWindow* CDemandesFenetre::Parent() const {
  return m_fenetre && m_fenetre->GetHandle() ? static_cast<wxWindow*>(m_fenetre) : nullptr;
}

ReponseTroisVoies CDemandesFenetre::QuestionOuiNonAnnuler(const std::string& titre, const std::string& texte) {
  switch (MessageRivax(texte, wxYES_NO | wxCANCEL | wxICON_QUESTION | wxNO_DEFAULT, Parent(), titre)) {
    case wxYES: return ReponseTroisVoies::Oui;
    case wxNO: return ReponseTroisVoies::Non;
    // Cancel, and any result other than yes or no, counts as Annuler.
    default: return ReponseTroisVoies::Annuler;
  }
}

void CDemandesFenetre::RemplirListe() {
  if (m_fenetre) m_fenetre->RemplirListe();
}
void CDemandesFenetre::MajCompteurs() {
  if (m_fenetre) m_fenetre->MajCompteurs();
}
void CDemandesFenetre::AjouterConcours(const std::vector<CConcours>& concours) {
  if (m_fenetre && m_fenetre->Liste()) m_fenetre->Liste()->AjouterConcours(concours);
}
void CDemandesFenetre::MettreAJourConcours(const std::vector<CConcours>& concours) {
  if (m_fenetre && m_fenetre->Liste()) m_fenetre->Liste()->MiseAJourLignes(concours);
}
void CDemandesFenetre::SetNbNew(int32_t n) {
  if (m_fenetre) m_fenetre->SetNbNew(n);
}

// False also when there is no list yet.
bool CDemandesFenetre::SelectionnerConcours(uint32_t cleListe) {
  return m_fenetre && m_fenetre->Liste() && m_fenetre->Liste()->SelectionnerConcours(cleListe);
}
void CDemandesFenetre::SelectionnerLigne(int32_t ligne) {
  if (m_fenetre && m_fenetre->Liste()) m_fenetre->Liste()->SelectionnerLigne(ligne);
}
void CDemandesFenetre::SupprimerLigne(uint32_t cleListe) {
  if (m_fenetre && m_fenetre->Liste()) m_fenetre->Liste()->SupprimerLigne(cleListe);
}
void CDemandesFenetre::SetConsultation(bool consultation) {
  if (m_fenetre && m_fenetre->Detail()) m_fenetre->Detail()->SetConsultation(consultation);
}
// Clears the global flag only; the list is neither sorted nor refilled here.
void CDemandesFenetre::QuitterTriIntelligent() { g_bTriIntelligent = false; }
void CDemandesFenetre::BulletinDuJour() {
  if (m_fenetre && m_fenetre->GetHandle()) m_fenetre->OnBulletinDuJour(true);
  else CDemandesDialogues::BulletinDuJour();
}
// wxWidgets counts nested Freeze calls, so the list is frozen at most once here: false, false,
// true gives one Freeze and one Thaw, and the list paints again.
void CDemandesFenetre::Redessiner(bool actif) {
  CListeConcours* liste = m_fenetre ? m_fenetre->Liste() : nullptr;
  if (!liste) return;
  // Freeze and Thaw pair up: a stray call changes nothing.
  if (!actif && !liste->IsFrozen()) liste->Freeze();
  else if (actif && liste->IsFrozen()) liste->Thaw();
}
