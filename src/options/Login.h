#pragma once
// "Login": one identity's texts and flags, and its extra fields through "Infos suppl.".
// The caller fills m_saisie before the run and reads it after wxID_OK; the extra fields
// are edited in the map given, which the caller stores only after wxID_OK.
#include <map>
#include <string>

#include "options/OptLoginModele.h"
#include "ui/DialogueModal.h"

class CConcList;
class wxCheckBox;
class wxTextCtrl;

class CLogin : public CDialogueModal {
 public:
  CLogin(std::map<std::string, std::string>* pInfosSuppl, CConcList* pConcList, wxWindow* pParent);

  int ShowModal() override;

  CSaisieLogin m_saisie;

 private:
  void Lire();
  void AppliquerActivations();
  void OnInfosSuppl();

  std::map<std::string, std::string>* m_pInfosSuppl;
  CConcList* m_pConcList;
  wxTextCtrl *m_login = nullptr, *m_adresse = nullptr, *m_cp = nullptr, *m_ville = nullptr, *m_email = nullptr,
             *m_telfixe = nullptr, *m_telport = nullptr, *m_datenaiss = nullptr, *m_nom = nullptr,
             *m_prenom = nullptr;
  wxCheckBox *m_desactive = nullptr, *m_automatise = nullptr, *m_desactiveFB = nullptr, *m_desactiveTW = nullptr;
};
