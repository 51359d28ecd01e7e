/*
 * Forwards the cleaner's requests to the wait window, message boxes and the cookie manager, and
 * turns the button that closed a box or dialog into a bool. ProprietaireVisible picks the owner of
 * each box and dialog from m_parent at the time of the call.
 */
#include "contestwindow/DemandesNettoyage.h"

#include "contestwindow/CookiesMgrDlg.h"
#include "ui/MessageBoxes.h"
#include "ui/WaitWindow.h"

void CDemandesNettoyage::AfficherAttente(const std::string& texte) {
  AfficherFenetreAttente(m_parent);
  SetTexteFenetreAttente(texte);
}

void CDemandesNettoyage::TexteAttente(const std::string& texte) { SetTexteFenetreAttente(texte); }

void CDemandesNettoyage::FermerAttente() { FermerFenetreAttente(); }

// With ouiNon false the box has just OK and the result is false, which then is not a refusal.
bool CDemandesNettoyage::Question(const std::string& texte, bool ouiNon) {
  const int r = MessageRivax(texte, (ouiNon ? wxYES_NO : wxOK) | wxICON_QUESTION, ProprietaireVisible(m_parent));
  return ouiNon && r == wxYES;
}

void CDemandesNettoyage::Avertir(const std::string& texte) {
  MessageRivax(texte, wxOK | wxICON_EXCLAMATION, ProprietaireVisible(m_parent));
}

bool CDemandesNettoyage::Gestionnaire(std::vector<std::string>& conserver, std::vector<std::string>& supprimer,
                                      std::vector<std::string>& inconnus, bool gerer) {
  CCookiesMgrDlg dlg(conserver, supprimer, inconnus, gerer, ProprietaireVisible(m_parent));
  return dlg.ShowModal() == wxID_OK;
}
