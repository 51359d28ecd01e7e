#pragma once
// A small prompt for an address and, when wanted, a name (dialog "Voir le code source").
// Its use: giving an empty quickbar slot an address ("Associer une URL à ce raccourci").
// Modal to its owner only.
#include <string>

#include "ui/DialogueModal.h"

class wxButton;
class wxStaticText;
class wxTextCtrl;

class CSourceViewerDlg : public CDialogueModal {
 public:
  enum { IDC_URL = 1019, IDC_NOM = 1042, IDC_LABEL_NOM = 5978, IDC_VALIDER_SANS_FERMER = 3 };

  // `titre` cp1252; with `avecNom` the name is asked too and "Valider sans fermer" is hidden.
  CSourceViewerDlg(const std::string& titre, bool avecNom, wxWindow* parent);

  bool TransferDataFromWindow() override;

  // Read after wxID_OK (cp1252).
  std::string m_strUrl;
  std::string m_strNom;
  // "Valider sans fermer" ended the run: a caller that can asks again.
  bool m_bValiderSansFermer = false;

 private:
  wxTextCtrl* m_url = nullptr;
  wxTextCtrl* m_nom = nullptr;
};
