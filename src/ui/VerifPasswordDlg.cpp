#include "ui/VerifPasswordDlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/MessageBoxes.h"
#include "ui/WxText.h"

CVerifPasswordDlg::CVerifPasswordDlg(wxWindow* pParent)
    : CDialogueModal(pParent, IDD_VERIF_PASSWORD, ToWx("Mot de passe Rivax"), wxDefaultPosition, wxDefaultSize,
                     wxCAPTION | wxFRAME_TOOL_WINDOW) {
  // Laid out in dialog units like the program's other fixed dialogs.
  const auto du = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
  const auto dus = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
  SetClientSize(dus(200, 46));
  new wxStaticText(this, wxID_ANY, ToWx("Mot de passe :"), du(7, 9), dus(48, 8));
  m_edit = new wxTextCtrl(this, IDC_VERIF_PASSWORD_EDIT, wxEmptyString, du(63, 7), dus(130, 12), wxTE_PASSWORD);
  auto* valider = new wxButton(this, wxID_OK, ToWx("Valider"), du(158, 27), dus(35, 12));
  valider->SetDefault();
  // Escape ends the question without taking the answer. The dialog has no Cancel
  // button, and the toolkit would otherwise click "Valider" for Escape.
  SetEscapeId(wxID_NONE);
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && IsModal()) {
      EndModal(wxID_CANCEL);
      return;
    }
    event.Skip();
  });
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
