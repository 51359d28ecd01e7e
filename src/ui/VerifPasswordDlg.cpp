#include "ui/VerifPasswordDlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/BoutonsDialogue.h"
#include "ui/MessageBoxes.h"
#include "ui/WxText.h"

CVerifPasswordDlg::CVerifPasswordDlg(wxWindow* pParent)
    : CDialogueModal(pParent, IDD_VERIF_PASSWORD, ToWx("Mot de passe Rivax"), wxDefaultPosition, wxDefaultSize,
                     wxCAPTION | wxFRAME_TOOL_WINDOW) {
  // Laid out by sizers from the controls' own sizes (fixed dialog units left GTK's edit and
  // button less height than it draws them in); the field as wide as the units make it.
  const auto dus = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
  const int marge = dus(7, 0).x;
  m_edit = new wxTextCtrl(this, IDC_VERIF_PASSWORD_EDIT, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);
  m_edit->SetMinSize(wxSize(dus(130, 0).x, -1));
  auto* valider = new wxButton(this, wxID_OK, ToWx("Valider"));
  auto* ligne = new wxBoxSizer(wxHORIZONTAL);
  ligne->Add(new wxStaticText(this, wxID_ANY, ToWx("Mot de passe :")), wxSizerFlags().CentreVertical());
  ligne->Add(m_edit, wxSizerFlags(1).CentreVertical().Border(wxLEFT, dus(8, 0).x));
  auto* racine = new wxBoxSizer(wxVERTICAL);
  racine->Add(ligne, wxSizerFlags().Expand().Border(wxALL, marge));
  racine->Add(valider, wxSizerFlags().Right().Border(wxLEFT | wxRIGHT | wxBOTTOM, marge));
  SetSizerAndFit(racine);
  valider->SetDefault();
  // Escape ends the question without taking the answer, as the close box does: the dialog
  // has no Cancel button, and the toolkit would otherwise click "Valider" for Escape.
  rivax::RangeeBoutons(this, {valider}, nullptr);
  m_edit->SetFocus();
}

bool CVerifPasswordDlg::TransferDataFromWindow() {
  m_password = FromWx(m_edit->GetValue());
  return true;
}

std::string CVerifPasswordPrompt::DemanderPassword() {
  CVerifPasswordDlg dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
  dlg.ShowModal();
  return dlg.m_password;
}

void CVerifPasswordPrompt::SignalerPasswordIncorrect() {
  MessageRivax("Mot de passe incorrect !", wxOK | wxICON_EXCLAMATION);
}

IPasswordPrompt& PromptPasswordFenetres() {
  static CVerifPasswordPrompt prompt;
  return prompt;
}
