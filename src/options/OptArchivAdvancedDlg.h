#pragma once
// "Archives - fonctions avancées": cleaning the archive base. It stays open after each
// cleaning; "fermer" closes it.
#include "options/OptArchivDlg.h"
#include "options/OptArchivAdvancedModele.h"
#include "ui/DialogueModal.h"

class wxCheckBox;

class CoptArchivAdvancedDlg : public CDialogueModal {
 public:
  CoptArchivAdvancedDlg(CConfig* pConfig, wxWindow* parent);

  COptArchivAdvancedModele& Modele() { return m_modele; }
  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

 private:
  COptArchivAdvancedModele m_modele;
  CConfig* m_pConfig;
  wxCheckBox *m_reponses = nullptr, *m_lots = nullptr, *m_commentaires = nullptr, *m_supprimerIgnores = nullptr;
  archives::NombreJours m_age;
  archives::Criteres m_critere;
};
