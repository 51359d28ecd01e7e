#pragma once
// The question for a base's password when the base is opened, and the prompt that
// puts it behind the database's IPasswordPrompt. The base password is a lock of this
// program on opening a base, not an encryption of the file.
#include <string>

#include "database/PasswordPrompt.h"
#include "ui/DialogueModal.h"

class wxTextCtrl;

constexpr int IDD_VERIF_PASSWORD = 229;
constexpr int IDC_VERIF_PASSWORD_EDIT = 1114;

class CVerifPasswordDlg : public CDialogueModal {
 public:
  explicit CVerifPasswordDlg(wxWindow* pParent);

  // The answer (cp1252) once the dialog ended with "Valider"; "" after Escape.
  std::string m_password;

  bool TransferDataFromWindow() override;

 private:
  wxTextCtrl* m_edit = nullptr;
};

// Asks with CVerifPasswordDlg over the application's top window and reports a wrong
// answer with "Mot de passe incorrect !".
class CVerifPasswordPrompt : public IPasswordPrompt {
 public:
  std::string DemanderPassword() override;
  void SignalerPasswordIncorrect() override;
};

// The prompt the windows layer installs with SetPasswordPrompt at start-up.
IPasswordPrompt& PromptPasswordFenetres();
