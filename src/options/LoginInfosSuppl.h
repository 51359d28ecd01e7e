#pragma once
// "Infos supplémentaires": the names of the extra identity fields of the base, added and
// removed in the base at once. No cancel: its changes are already made when it ends.
#include "ui/DialogueModal.h"

class CConcList;
class wxListBox;

class CLoginInfosSuppl : public CDialogueModal {
 public:
  CLoginInfosSuppl(CConcList* pConcList, wxWindow* pParent);

 private:
  void OnAjouter();
  void OnSupprimer();

  CConcList* m_pConcList;
  wxListBox* m_liste = nullptr;
};
