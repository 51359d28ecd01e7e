#pragma once
// The editor of a periodic template's parameters (dialog 177): every how many days an
// instance is made, how long it lasts, and whether to ask first. The caller sets the members
// before ShowModal and reads them after wxID_OK; "Valider" closes only when both numbers lie
// in 1 to 999.
#include <string>

#include "ui/DialogueModal.h"

class wxCheckBox;
class wxTextCtrl;

constexpr int IDC_PERIODIQUE_PERIODE = 1038;
constexpr int IDC_PERIODIQUE_DUREE = 1154;
constexpr int IDC_PERIODIQUE_CONFIRMER = 1177;

class CTemplateConcPeriodiqueDlg : public CDialogueModal {
 public:
  CTemplateConcPeriodiqueDlg(int nIdent, wxWindow* pParent);

  int ShowModal() override;

  int m_nDuree = 6;
  int m_nPeriode = 7;
  bool m_bConfirmer = false;
  int m_nIdent = 0;

 private:
  void OnOK(wxCommandEvent& event);
  // Reads one number of 1 to 999 into `valeur`; false (after the range message) otherwise.
  bool LireNombre(wxTextCtrl* champ, int& valeur);

  wxTextCtrl* m_periode = nullptr;
  wxTextCtrl* m_duree = nullptr;
  wxCheckBox* m_confirmer = nullptr;
};

// Edits a template's parameter text "length|period|confirm|last start" in the dialog; on
// "Valider" the text takes the new values and keeps its last start. True when it changed.
bool EditerParametresPeriodique(std::string& texte, int nIdent, wxWindow* pParent);
