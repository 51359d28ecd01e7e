#pragma once
// The choices of a screen copy: save it as a .bmp file (the mail fields stay disabled).
#include <wx/bitmap.h>

#include "net/CopieEcran.h"
#include "ui/DialogueModal.h"

class wxCheckBox;
class wxTextCtrl;

constexpr int IDD_SCREENSHOT = 234;
constexpr int IDC_SCREENSHOT_SAUVER = 1290;
constexpr int IDC_SCREENSHOT_ENVOYER = 1291;
constexpr int IDC_SCREENSHOT_FICHIER = 1293;
constexpr int IDC_SCREENSHOT_DESTINATAIRE = 1294;
constexpr int IDC_SCREENSHOT_EXPEDITEUR = 1295;
constexpr int IDC_SCREENSHOT_OBJET = 1296;
constexpr int IDC_SCREENSHOT_PARCOURIR = 1029;
constexpr int IDC_SCREENSHOT_ICONE = 1125;
constexpr int IDI_COPIE_ECRAN = 178;

// The screen copy's icon, drawn by the program (no image file), `taille` pixels square.
wxBitmap DessinerIconeCopieEcran(int taille);

class CScreenshotDlg : public CDialogueModal {
 public:
  explicit CScreenshotDlg(wxWindow* pParent);

  // The choices (cp1252) once the dialog ended with "Valider".
  copieecran::Choix m_choix;

  // Reads the controls and checks them; a refusal shows its message and keeps the dialog.
  bool TransferDataFromWindow() override;

 private:
  void OnParcourir();

  wxCheckBox* m_sauver = nullptr;
  wxCheckBox* m_envoyer = nullptr;
  wxTextCtrl* m_fichier = nullptr;
  wxTextCtrl* m_destinataire = nullptr;
  wxTextCtrl* m_expediteur = nullptr;
  wxTextCtrl* m_objet = nullptr;
};
