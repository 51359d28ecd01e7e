#pragma once
// The note window: a text in the notes' light markup shown formatted or plain, with a
// check box to switch between the two. It can force the reader to stay: for a number of
// seconds given by the caller, nothing closes it (button, Escape or the window's close).
#include <string>

#include <wx/timer.h>

#include "ui/DialogueModal.h"

class CConfig;
class wxButton;
class wxCheckBox;
class wxTextCtrl;

class CNoteTLNDlg : public CDialogueModal {
 public:
  enum {
    IDC_FERMER = wxID_CANCEL,
    IDC_RICHEDIT = 1124,
    IDC_MISE_EN_FORME = 1129,
    IDC_TEXTE_BRUT = 1130,
    ID_TIMER_LECTURE = 600,
  };
  static constexpr int kLargeurMin = 314;
  static constexpr int kHauteurMin = 312;

  // Call order: construct, set m_strTexte (and m_bMiseEnForme), ShowModal, read
  // m_bMiseEnForme back if wanted. ShowModal always returns wxID_CANCEL.
  // The window's outer size comes from the options' m_notecx and m_notecy and goes back
  // there when "Fermer" or Escape closes it; g_config when pConfig is nullptr.
  CNoteTLNDlg(const std::string& strTitre, CConfig* pConfig, int nSecondesLecture, wxWindow* pParent);
  ~CNoteTLNDlg() override;

  int ShowModal() override;
  bool Show(bool show = true) override;

  bool FermetureAutorisee() const { return m_bFermetureAutorisee; }

  std::string m_strTexteBrut;  // the plain view's text, built from m_strTexte
  int m_bMiseEnForme = 1;      // show the formatted view
  std::string m_strTexte;      // the text with its markup, cp1252

 private:
  void OnInitDialog();
  void OnMiseEnForme();
  void OnCancel();
  void OnClose(wxCloseEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnTimer(wxTimerEvent& event);
  void Terminer();
  void RemplirMiseEnForme();

  CConfig* m_pConfig = nullptr;
  std::string m_strTitre;
  int m_nSecondesLecture = 0;
  bool m_bFermetureAutorisee = true;
  bool m_bInitialise = false;

  wxTextCtrl* m_pRichEdit = nullptr;
  wxTextCtrl* m_pTexteBrut = nullptr;
  wxCheckBox* m_pMiseEnForme = nullptr;
  wxButton* m_pFermer = nullptr;
  wxTimer m_timer;
};
