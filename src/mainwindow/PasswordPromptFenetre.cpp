/*
 * Asks the user for the base's password in a modal dialog and reports a wrong one in a message
 * box. Each question builds a new dialog, so no typed text carries over from one attempt to the
 * next.
 */
#include "mainwindow/PasswordPromptFenetre.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/AppTexts.h"
#include "ui/MessageBoxes.h"
#include "ui/WxText.h"

CVerifPasswordDlg::CVerifPasswordDlg(wxWindow* parent)
    : wxDialog(parent, IDD_VERIF_PASSWORD, ToWx(AppTexts().m_titre2)) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(this, wxID_ANY, ToWx("Mot de passe de la base :")), wxSizerFlags().Border());
  m_edit = new wxTextCtrl(this, IDC_VERIF_PASSWORD, {}, wxDefaultPosition, wxSize(220, -1), wxTE_PASSWORD);
  sizer->Add(m_edit, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT));
  auto* valider = new wxButton(this, wxID_OK, ToWx("Valider"));
  valider->SetDefault();
  sizer->Add(valider, wxSizerFlags().Right().Border());
  SetSizerAndFit(sizer);
  CentreOnScreen();
}

int CVerifPasswordDlg::ShowModal() {
  m_edit->SetFocus();
  const int r = wxDialog::ShowModal();
  // Any result but wxID_OK empties m_password, so text typed before closing is not handed back.
  m_password = r == wxID_OK ? FromWx(m_edit->GetValue()) : std::string();
  return r;
}

std::string CPasswordPromptFenetre::DemanderPassword() {
  CVerifPasswordDlg dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
  dlg.ShowModal();
  // The result code is dropped: "Valider" on an empty edit and closing the dialog both return "".
  return dlg.m_password;
}

void CPasswordPromptFenetre::SignalerPasswordIncorrect() {
  MessageRivax("Mot de passe incorrect !", wxOK | wxICON_EXCLAMATION);
}
