#pragma once
// The FTP account dialog (dialog 226), shown when no FTP password is stored: server and
// account are shown read only (the options set them), password and folder are typed.
#include <string>

#include "ui/DialogueModal.h"

class wxTextCtrl;

constexpr int IDC_FTP_SERVEUR = 1280;
constexpr int IDC_FTP_COMPTE = 1082;
constexpr int IDC_FTP_MOTDEPASSE = 1282;
constexpr int IDC_FTP_DOSSIER = 1283;

class CFTPConnectDlg : public CDialogueModal {
 public:
  CFTPConnectDlg(const std::string& strServeur, const std::string& strCompte, const std::string& strMotDePasse,
                 const std::string& strDossier, wxWindow* pParent);

  // After wxID_OK: what was typed (cp1252).
  std::string m_strServeur;
  std::string m_strCompte;
  std::string m_strMotDePasse;
  std::string m_strDossier;

 private:
  bool TransferDataFromWindow() override;

  wxTextCtrl* m_motDePasse = nullptr;
  wxTextCtrl* m_dossier = nullptr;
};
