#include "ui/MessageDlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "app/AppTexts.h"
#include "ui/HyperLink.h"
#include "ui/MessageBoxes.h"
#include "ui/WaitWindow.h"
#include "ui/WxText.h"

namespace msgdlg {

int LargeurBoutonAction(int largeurBase, size_t longueurTexte) {
  if (longueurTexte <= 10) return largeurBase;
  return largeurBase + 5 * static_cast<int>(longueurTexte - 10);
}

int IdIcone(int nKind) {
  switch (nKind) {
    case MSGDLG_INFO: return IDC_MSG_ICONE_INFO;
    case MSGDLG_ATTENTION: return IDC_MSG_ICONE_ATTENTION;
    case MSGDLG_QUESTION: return IDC_MSG_ICONE_QUESTION;
    case MSGDLG_ERREUR: return IDC_MSG_ICONE_ERREUR;
    default: return 0;
  }
}

}  // namespace msgdlg

CMessageDlg::CMessageDlg(const std::string& strMessage, const std::string& strLinkText,
                         const std::string& strLinkUrl, const std::string& strAction, int nKind,
                         wxWindow* pParent)
    : CDialogueModal(ProprietaireVisible(pParent), wxID_ANY, ToWx(AppTexts().m_titre2), wxDefaultPosition, wxDefaultSize,
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_strMessage(strMessage),
      m_strLinkText(strLinkText),
      m_strLinkUrl(strLinkUrl),
      m_nKind(nKind),
      m_bAction(!strAction.empty()),
      m_strAction(strAction) {
  // Laid out in dialog units like the rest of the program's fixed dialogs.
  const auto du = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
  const auto dus = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
  SetClientSize(dus(263, 100));

  // The buttons at the bottom right, at least their dialog-unit size and never smaller than
  // GTK draws them; the dialog grows down for taller ones.
  const wxSize base = dus(40, 14);
  const int y = du(0, 79).y;
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  auto* action = new wxButton(this, IDC_MSG_ACTION, "");
  action->Hide();
  // Each button shows a letter of its own ("&" in the action's text is a plain character).
  if (m_bAction) {
    wxString texte = ToWx(m_strAction);
    texte.Replace("&", "&&");
    action->SetLabel(texte);
    m_lettres.Attribuer({ok, action});
  } else {
    m_lettres.Attribuer({ok});
  }
  const int hauteur = std::max({base.y, ok->GetBestSize().y, m_bAction ? action->GetBestSize().y : 0});
  const int largeurOk = std::max(base.x, ok->GetBestSize().x);
  ok->SetSize(du(216, 0).x, y, largeurOk, hauteur);
  if (m_bAction) {
    // Longer texts widen the button towards the left; never narrower than its text.
    const int width = std::max(msgdlg::LargeurBoutonAction(base.x, m_strAction.size()), action->GetBestSize().x);
    action->SetSize(du(169, 0).x + base.x - width, y, width, hauteur);
    action->Show();
  }
  const wxSize client(std::max(GetClientSize().x, du(216, 0).x + largeurOk + du(7, 0).x),
                      std::max(GetClientSize().y, y + hauteur + du(0, 7).y));
  if (client != GetClientSize()) SetClientSize(client);

  // The message: lines as given, words wrapped to the area, cut at its bottom.
  const wxSize zone = dus(216, 67);
  auto* texte = new wxStaticText(this, IDC_MSG_TEXTE, "", du(40, 7), zone,
                                 wxST_NO_AUTORESIZE | wxALIGN_LEFT);
  // "&" in a message is a plain character; a French "?" or "!" stays on its word's line.
  texte->SetLabelText(InsecablesFrancais(ToWx(m_strMessage)));
  texte->Wrap(zone.x);
  texte->SetSize(du(40, 7).x, du(40, 7).y, zone.x, zone.y);

  // Only the icon of the kind is created; other kinds have none.
  if (const int id = msgdlg::IdIcone(m_nKind)) {
    const wxSize side = dus(20, 20);
    const int taille = std::min(side.x, side.y);
    new wxStaticBitmap(this, id, DessinerIconeMessage(m_nKind, taille), du(7, 7),
                       wxSize(taille, taille));
  }

  // A link with nowhere to go (the help page of the service is not known yet) is no link.
  const bool adresse = m_strLinkUrl.find_first_not_of(" \t") != std::string::npos;
  if (!m_strLinkText.empty() && adresse) {
    m_link = new CHyperLink(this, IDC_MSG_LIEN, m_strLinkText, m_strLinkUrl, du(40, 83),
                            dus(124, 8));
    m_link->SetUnderline(true);
    m_link->SetVisited(false);
  }

  SetEscapeId(wxID_CANCEL);
  SetAffirmativeId(wxID_OK);
  action->Bind(wxEVT_BUTTON, &CMessageDlg::OnAction, this);
  Bind(wxEVT_CHAR_HOOK, &CMessageDlg::OnCharHook, this);
  ok->SetFocus();
  CentreOnParent();
}

int CMessageDlg::ShowModal() {
  msgtest::Reponse r;
  if (msgtest::PrendreReponse(m_strMessage, &r)) {
    m_bActionClicked = r == msgtest::Reponse::Action && m_bAction;
    const bool annule = r == msgtest::Reponse::Annuler || r == msgtest::Reponse::Non;
    SetReturnCode(annule ? wxID_CANCEL : wxID_OK);
    return GetReturnCode();
  }
  return CDialogueModal::ShowModal();
}

void CMessageDlg::OnAction(wxCommandEvent&) {
  m_bActionClicked = true;
  EndModal(wxID_OK);
}

void CMessageDlg::OnCharHook(wxKeyEvent& event) {
  // With no Cancel button the toolkit would turn Escape into OK; Escape is a Cancel here.
  if (event.GetKeyCode() == WXK_ESCAPE) {
    EndModal(wxID_CANCEL);
    return;
  }
  // The buttons answer their underlined letter, with Alt or alone: the box has no field.
  if (m_lettres.Repondre(event)) return;
  event.Skip();
}
