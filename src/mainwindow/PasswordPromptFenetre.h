#pragma once
// The question a protected base asks when it is read: a small dialog with one password
// edit and "Valider". Installed as the database's prompt by the start-up of the program.
#include <string>

#include <wx/dialog.h>

#include "database/PasswordPrompt.h"

class wxTextCtrl;

constexpr int IDD_VERIF_PASSWORD = 229;
constexpr int IDC_VERIF_PASSWORD = 1114;

class CVerifPasswordDlg : public wxDialog {
 public:
  explicit CVerifPasswordDlg(wxWindow* parent);
  // The answer typed; "" when the dialog was closed without "Valider".
  std::string m_password;
  int ShowModal() override;

 private:
  wxTextCtrl* m_edit = nullptr;
};

class CPasswordPromptFenetre : public IPasswordPrompt {
 public:
  std::string DemanderPassword() override;
  void SignalerPasswordIncorrect() override;
};
