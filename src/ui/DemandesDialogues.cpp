/*
 * Answers the requests of the base operations by running the program's boxes and dialogs and
 * turning their results into plain values. The parent is asked from Parent() at each call rather
 * than kept from construction, so a derived class can supply it late. The dialogs are locals that
 * live for one call, whereas the wait window outlasts the call that shows it, until FermerAttente.
 */
#include "ui/DemandesDialogues.h"

#include "app/Config.h"
#include "ui/FTPConnectDlg.h"
#include "ui/ImportVisuDlg.h"
#include "ui/MessageBoxes.h"
#include "ui/MessageDlg.h"
#include "ui/WaitWindow.h"

namespace {

// A value outside the four cases gets the information icon.
long StyleIcone(IconeMessage icone) {
  switch (icone) {
    case IconeMessage::Information: return wxICON_INFORMATION;
    case IconeMessage::Attention: return wxICON_WARNING;
    case IconeMessage::Exclamation: return wxICON_EXCLAMATION;
    case IconeMessage::Question: return wxICON_QUESTION;
  }
  return wxICON_INFORMATION;
}

}  // namespace

void CDemandesDialogues::Message(const std::string& titre, const std::string& texte, IconeMessage icone) {
  MessageRivax(texte, wxOK | StyleIcone(icone), Parent(), titre);
}

// Any answer other than wxYES counts as no.
bool CDemandesDialogues::Question(const std::string& titre, const std::string& texte, bool nonParDefaut) {
  const long style = wxYES_NO | wxICON_QUESTION | (nonParDefaut ? wxNO_DEFAULT : 0);
  return MessageRivax(texte, style, Parent(), titre) == wxYES;
}

FinMessageDlg CDemandesDialogues::MessageDlg(const std::string& texte, const std::string& lien,
                                           const std::string& adresse, const std::string& action, int type) {
  CMessageDlg dlg(texte, lien, adresse, action, type, Parent());
  const int rc = dlg.ShowModal();
  // Tested before the return code, so an action taken in the dialog wins even if it closed with
  // wxID_OK.
  if (dlg.GetAction()) return FinMessageDlg::Action;
  return rc == wxID_OK ? FinMessageDlg::Ok : FinMessageDlg::Annule;
}

void CDemandesDialogues::AfficherAttente(const std::string& texte) {
  AfficherFenetreAttente(Parent());
  SetTexteFenetreAttente(texte);
}

void CDemandesDialogues::FermerAttente() { FermerFenetreAttente(); }

bool CDemandesDialogues::AttendreReseau(const std::string& texte, const std::function<void()>& travail) {
  return ExecuterPendantAttente(Parent(), texte, travail);
}

// The :: is needed: without it the name would find this method, which would call itself without
// end.
void CDemandesDialogues::AttenteSansAnnulation(const std::string& texte) { ::AttenteSansAnnulation(texte); }

bool CDemandesDialogues::CompteFTP(const std::string& serveur, const std::string& compte, std::string& motDePasse,
                                 std::string& dossier) {
  CFTPConnectDlg dlg(serveur, compte, "", dossier, Parent());
  // The caller's password and folder are assigned only after OK; a cancelled dialog leaves both as
  // they were.
  if (dlg.ShowModal() != wxID_OK) return false;
  motDePasse = dlg.m_strMotDePasse;
  dossier = dlg.m_strDossier;
  return true;
}

bool CDemandesDialogues::ApercuReinitJournaliers(CConcList& journaliers) {
  CImportVisuDlg dlg(&m_config, &journaliers, Parent());
  // The mode is set before the dialog runs, and the dialog works on the caller's own list through
  // the pointer.
  dlg.SetModeReinitJournaliers();
  return dlg.ShowModal() == wxID_OK;
}

void CDemandesDialogues::BulletinDuJour() { m_config.Log(13, "ouverture du bulletin du jour"); }
