#pragma once
// "Infos supplémentaires" of one identity: each extra field with its value, in two
// columns; a double click asks a line's value; "Valider" stores the values not empty in
// the identity's map. The close box leaves the map as it was.
#include <map>
#include <string>

#include "options/InfosSupplLogin.h"
#include "ui/DialogueModal.h"

class CConcList;
class wxListCtrl;

class CLoginInfosSupplInstanc : public CDialogueModal {
 public:
  CLoginInfosSupplInstanc(std::map<std::string, std::string>* pInfosSuppl, CConcList* pConcList,
                          wxWindow* pParent);

  const CInfosSupplInstanc& Modele() const { return m_modele; }
  // Asks the value of line i, as a double click does.
  void ModifierLigne(long i);

 private:
  void Remplir(long selection);

  std::map<std::string, std::string>* m_pInfosSuppl;
  CInfosSupplInstanc m_modele;
  wxListCtrl* m_liste = nullptr;
};
