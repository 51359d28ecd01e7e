#include "ui/FTPConnectDlg.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/WxText.h"

CFTPConnectDlg::CFTPConnectDlg(const std::string& strServeur, const std::string& strCompte,
                               const std::string& strMotDePasse, const std::string& strDossier, wxWindow* pParent)
    : CDialogueModal(pParent, wxID_ANY, "Connexion au site FTP", wxDefaultPosition, wxDefaultSize,
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW),
      m_strServeur(strServeur),
      m_strCompte(strCompte),
      m_strMotDePasse(strMotDePasse),
      m_strDossier(strDossier) {
  const auto du = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
  const auto dus = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
  SetClientSize(dus(200, 98));
  new wxStaticText(this, wxID_ANY, "Serveur :", du(7, 8), dus(50, 8));
  new wxStaticText(this, wxID_ANY, "Compte :", du(7, 23), dus(50, 8));
  new wxStaticText(this, wxID_ANY, "Mot de passe :", du(7, 37), dus(54, 8));
  new wxStaticText(this, wxID_ANY, "Dossier :", du(7, 57), dus(50, 8));
  auto* serveur = new wxTextCtrl(this, IDC_FTP_SERVEUR, ToWx(strServeur), du(61, 7), dus(132, 12));
  serveur->Disable();
  auto* compte = new wxTextCtrl(this, IDC_FTP_COMPTE, ToWx(strCompte), du(61, 21), dus(132, 12));
  compte->Disable();
  m_motDePasse = new wxTextCtrl(this, IDC_FTP_MOTDEPASSE, ToWx(strMotDePasse), du(61, 35), dus(132, 12), wxTE_PASSWORD);
  m_dossier = new wxTextCtrl(this, IDC_FTP_DOSSIER, ToWx(strDossier), du(61, 55), dus(132, 12));
  auto* valider = new wxButton(this, wxID_OK, "Valider", du(118, 79), dus(35, 12));
  valider->SetDefault();
  new wxButton(this, wxID_CANCEL, "Annuler", du(158, 79), dus(35, 12));
  m_motDePasse->SetFocus();
}

bool CFTPConnectDlg::TransferDataFromWindow() {
  m_strMotDePasse = FromWx(m_motDePasse->GetValue());
  m_strDossier = FromWx(m_dossier->GetValue());
  return true;
}
