#pragma once
// "Mot de passe Rivax": a new password for the current base, asked twice, after the
// old one when the base has one.
#include <string>

#include "ui/DialogueModal.h"

class CConcList;
class wxTextCtrl;

class CSaisiePasswordDlg : public CDialogueModal {
 public:
  CSaisiePasswordDlg(CConcList* pConcList, wxWindow* pParent);

  // Read by the caller after "Valider" (cp1252).
  std::string m_ancien, m_nouveau, m_confirmation;

 private:
  void OnOK();

  CConcList* m_pConcList;
  wxTextCtrl* m_editAncien = nullptr;
  wxTextCtrl* m_editNouveau = nullptr;
  wxTextCtrl* m_editConfirmation = nullptr;
};
