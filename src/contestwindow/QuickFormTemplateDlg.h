#pragma once
// The quick-form template editor ("Quickform #n"): a name and a macro text, with buttons
// and a menu that insert identity fields and key words at the caret, and the e-mail
// command built by a small dialog. Modal to the quick form only. Its rules live in
// ModeleEditeurQuickform.h.
#include <functional>
#include <string>
#include <vector>

#include "ui/DialogueModal.h"
#include "ui/ModeleMenu.h"

class wxCheckBox;
class wxTextCtrl;

class CQuickFormTemplateDlg : public CDialogueModal {
 public:
  enum { IDC_NOM = 1042, IDC_TEXTE = 1351, IDC_AUTO_TAB = 1366 };

  // `numero` counts from 1; `infosSuppl` are the base's extra identity field names.
  CQuickFormTemplateDlg(int numero, std::vector<std::string> infosSuppl, wxWindow* parent);

  // Set before the run, read after "Valider" (cp1252).
  std::string m_strNom;
  std::string m_strTexte;
  bool m_bAutoTab = false;

  int ShowModal() override;
  // Inserts a text at the caret as the buttons do.
  void Inserer(const std::string& texte);

  // Tests: given the "autres ..." menu instead of showing it; returns the command chosen.
  std::function<int(const ModeleMenu& menu)> m_choisirDansMenu;

 private:
  void LireControles();
  void OnAutres();

  int m_numero;
  std::vector<std::string> m_infosSuppl;
  wxTextCtrl* m_nom = nullptr;
  wxTextCtrl* m_texte = nullptr;
  wxCheckBox* m_autoTab = nullptr;
};

// "Quickform - envoi d'email": the address and the subject of the e-mail command.
class CQuickFormEmailDlg : public CDialogueModal {
 public:
  enum { IDC_ADRESSE = 1048, IDC_OBJET = 1043 };
  explicit CQuickFormEmailDlg(wxWindow* parent);
  bool TransferDataFromWindow() override;
  std::string m_strAdresse;
  std::string m_strObjet;

 private:
  wxTextCtrl* m_adresse = nullptr;
  wxTextCtrl* m_objet = nullptr;
};
