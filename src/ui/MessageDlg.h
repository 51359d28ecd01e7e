#pragma once
// The program's message box for the longer messages: an icon of its kind, a text of
// several lines, an optional link under it and an optional action button next to OK.
// ShowModal gives wxID_OK for OK and the action button, wxID_CANCEL for the title bar's
// close button and Escape; GetAction tells whether the action button ended it.
#include <string>

#include "ui/DialogueModal.h"
#include "ui/LettresBoutons.h"

class CHyperLink;
class wxButton;
class wxStaticBitmap;
class wxStaticText;

constexpr int MSGDLG_INFO = 1;
constexpr int MSGDLG_ATTENTION = 2;
constexpr int MSGDLG_QUESTION = 3;
constexpr int MSGDLG_ERREUR = 4;

// Control ids, stable for the tests.
constexpr int IDC_MSG_LIEN = 1033;
constexpr int IDC_MSG_TEXTE = 1227;
constexpr int IDC_MSG_ACTION = 1245;
constexpr int IDC_MSG_ICONE_ATTENTION = 1228;
constexpr int IDC_MSG_ICONE_INFO = 1229;
constexpr int IDC_MSG_ICONE_QUESTION = 1230;
constexpr int IDC_MSG_ICONE_ERREUR = 1231;

namespace msgdlg {
// Width of the action button: the base width, plus 5 pixels for each character beyond
// the tenth (the button grows towards the left).
int LargeurBoutonAction(int largeurBase, size_t longueurTexte);
// Id of the icon control of a kind, 0 for a kind without icon.
int IdIcone(int nKind);
}  // namespace msgdlg

// Our own drawing of the four kinds' icons (no image files), `taille` pixels square.
wxBitmap DessinerIconeMessage(int nKind, int taille);

class CMessageDlg : public CDialogueModal {
 public:
  // Texts are cp1252; empty ones leave their part out.
  CMessageDlg(const std::string& strMessage, const std::string& strLinkText,
              const std::string& strLinkUrl, const std::string& strAction, int nKind,
              wxWindow* pParent = nullptr);

  // Answered by msgtest::ProchaineReponse when a test gave an answer.
  int ShowModal() override;

  bool GetAction() const { return m_bActionClicked; }
  int GetKind() const { return m_nKind; }
  CHyperLink* GetLink() const { return m_link; }

 private:
  void OnAction(wxCommandEvent& event);
  void OnCharHook(wxKeyEvent& event);

  CHyperLink* m_link = nullptr;
  std::string m_strMessage;
  std::string m_strLinkText;
  std::string m_strLinkUrl;
  int m_nKind = 0;
  bool m_bAction = false;
  bool m_bActionClicked = false;
  std::string m_strAction;
  rivax::CLettresBoutons m_lettres;
};
