#pragma once
// "Archives - gestion des lots": moving old prizes into the archive base. It closes after
// its counts message, whatever the answer.
#include "options/OptArchivDlg.h"
#include "options/OptArchivLotsModele.h"
#include "ui/DialogueModal.h"

class CoptArchivLotsDlg : public CDialogueModal {
 public:
  CoptArchivLotsDlg(CConcList* pConcList, CConfig* pConfig, wxWindow* parent);

  COptArchivLotsModele& Modele() { return m_modele; }
  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

 private:
  COptArchivLotsModele m_modele;
  CConfig* m_pConfig;
  archives::NombreJours m_age;
  archives::Criteres m_critere;
};
