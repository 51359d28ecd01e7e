/*
 * Builds a small form from four strings and hands the edited ones back through public members. The
 * constructor copies the arguments into the members and shows them in fields; on validation the
 * toolkit calls TransferDataFromWindow, which overwrites only the password and the folder. After a
 * cancel the members still hold what the caller passed in.
 */
#include "ui/FTPConnectDlg.h"

#include <utility>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/BoutonsDialogue.h"
#include "ui/WxText.h"

CFTPConnectDlg::CFTPConnectDlg(const std::string& strServeur, const std::string& strCompte,
                               const std::string& strMotDePasse, const std::string& strDossier, wxWindow* pParent)
    : CDialogueModal(pParent, wxID_ANY, "Connexion au site FTP", wxDefaultPosition, wxDefaultSize,
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW),
      m_strServeur(strServeur),
      m_strCompte(strCompte),
      m_strMotDePasse(strMotDePasse),
      m_strDossier(strDossier) {
  // Laid out by sizers from the controls' own sizes, so no field or button is crushed
  // whatever the font; the fields as wide as the dialog's units make them.
  const auto dus = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
  const int marge = dus(7, 0).x;
  auto* serveur = new wxTextCtrl(this, IDC_FTP_SERVEUR, ToWx(strServeur));
  // Disabled, so its text cannot change: the pointer stays local and the field is not read back.
  // The account field below works the same way.
  serveur->Disable();
  auto* compte = new wxTextCtrl(this, IDC_FTP_COMPTE, ToWx(strCompte));
  compte->Disable();
  m_motDePasse = new wxTextCtrl(this, IDC_FTP_MOTDEPASSE, ToWx(strMotDePasse), wxDefaultPosition, wxDefaultSize,
                                wxTE_PASSWORD);
  m_dossier = new wxTextCtrl(this, IDC_FTP_DOSSIER, ToWx(strDossier));
  auto* champs = new wxFlexGridSizer(2, dus(4, 3));
  champs->AddGrowableCol(1);
  // The order here is the order of the rows; the tab order comes from the order in which the
  // fields were created above.
  const std::pair<const char*, wxTextCtrl*> lignes[] = {
      {"Serveur :", serveur}, {"Compte :", compte}, {"Mot de passe :", m_motDePasse}, {"Dossier :", m_dossier}};
  for (const auto& [libelle, champ] : lignes) {
    champs->Add(new wxStaticText(this, wxID_ANY, libelle), wxSizerFlags().CentreVertical());
    // Only the width is forced; -1 leaves the height to the control's own font.
    champ->SetMinSize(wxSize(dus(132, 0).x, -1));
    champs->Add(champ, wxSizerFlags().Expand());
  }
  auto* valider = new wxButton(this, wxID_OK, "Valider");
  valider->SetDefault();
  auto* boutons = new wxBoxSizer(wxHORIZONTAL);
  boutons->Add(valider, wxSizerFlags().Border(wxRIGHT, dus(5, 0).x));
  auto* annuler = new wxButton(this, wxID_CANCEL, "Annuler");
  boutons->Add(annuler);
  auto* racine = new wxBoxSizer(wxVERTICAL);
  racine->Add(champs, wxSizerFlags().Expand().Border(wxALL, marge));
  racine->Add(boutons, wxSizerFlags().Right().Border(wxLEFT | wxRIGHT | wxBOTTOM, marge));
  SetSizerAndFit(racine);
  rivax::RangeeBoutons(this, {valider, annuler}, annuler);
  m_motDePasse->SetFocus();
}

// wxDialog calls this when the OK button is pressed, before it ends the run; returning false would
// keep the dialog open.
bool CFTPConnectDlg::TransferDataFromWindow() {
  m_strMotDePasse = FromWx(m_motDePasse->GetValue());
  m_strDossier = FromWx(m_dossier->GetValue());
  return true;
}
