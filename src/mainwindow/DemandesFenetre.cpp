#include "mainwindow/DemandesFenetre.h"

#include "app/Config.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/RivaxDlg.h"
#include "ui/MessageBoxes.h"
#include "ui/MessageDlg.h"
#include "ui/WaitWindow.h"

wxWindow* CDemandesFenetre::Parent() const {
  return m_fenetre && m_fenetre->GetHandle() ? static_cast<wxWindow*>(m_fenetre) : nullptr;
}

void CDemandesFenetre::Message(const std::string& titre, const std::string& texte, IconeMessage icone) {
  long style = wxOK;
  switch (icone) {
    case IconeMessage::Information: style |= wxICON_INFORMATION; break;
    case IconeMessage::Attention:
    case IconeMessage::Exclamation: style |= wxICON_EXCLAMATION; break;
    case IconeMessage::Question: style |= wxICON_QUESTION; break;
  }
  MessageRivax(texte, style, Parent(), titre);
}

bool CDemandesFenetre::Question(const std::string& titre, const std::string& texte, bool nonParDefaut) {
  const long style = wxYES_NO | wxICON_QUESTION | (nonParDefaut ? wxNO_DEFAULT : 0);
  return MessageRivax(texte, style, Parent(), titre) == wxYES;
}

FinMessageDlg CDemandesFenetre::MessageDlg(const std::string& texte, const std::string& lien,
                                          const std::string& adresse, const std::string& action, int type) {
  CMessageDlg dlg(texte, lien, adresse, action, type, Parent());
  const int r = dlg.ShowModal();
  if (dlg.GetAction()) return FinMessageDlg::Action;
  return r == wxID_OK ? FinMessageDlg::Ok : FinMessageDlg::Annule;
}

void CDemandesFenetre::AfficherAttente(const std::string& texte) {
  AfficherFenetreAttente(Parent());
  SetTexteFenetreAttente(texte);
}

void CDemandesFenetre::FermerAttente() { FermerFenetreAttente(); }

bool CDemandesFenetre::CompteFTP(const std::string& serveur, const std::string&, std::string&, std::string&) {
  // The FTP account dialog belongs to the options; until it exists the transfer is not made.
  g_config.Log(5, "compte FTP non disponible : %s", serveur.c_str());
  return false;
}

bool CDemandesFenetre::ApercuReinitJournaliers(CConcList&) {
  // The preview belongs to the import windows; until it exists nothing is reset unasked.
  g_config.Log(13, "aper\xE7u de la r\xE9initialisation : %s", "non disponible");
  return false;
}

void CDemandesFenetre::BulletinDuJour() { g_config.Log(13, "bulletin du jour : %s", "non disponible"); }

void CDemandesFenetre::RemplirListe() {
  if (m_fenetre) m_fenetre->RemplirListe();
}
void CDemandesFenetre::MajCompteurs() {
  if (m_fenetre) m_fenetre->MajCompteurs();
}
void CDemandesFenetre::AjouterConcours(const CConcours& c) {
  if (m_fenetre) m_fenetre->AjouterConcours(c);
}
void CDemandesFenetre::SetNbNew(int32_t n) {
  if (m_fenetre) m_fenetre->SetNbNew(n);
}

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
void CDemandesFenetre::QuitterTriIntelligent() { g_bTriIntelligent = false; }
void CDemandesFenetre::Redessiner(bool actif) {
  CListeConcours* liste = m_fenetre ? m_fenetre->Liste() : nullptr;
  if (!liste) return;
  // Freeze and Thaw pair up: a stray call changes nothing.
  if (!actif && !liste->IsFrozen()) liste->Freeze();
  else if (actif && liste->IsFrozen()) liste->Thaw();
}
