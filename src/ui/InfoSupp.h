#pragma once
// "Info supplémentaire": asks for one name (name-only mode), or shows a name and asks
// for its value. Used for the extra identity fields, a new site and the renaming of a
// view or a notepad page. The caller may preset m_strNom and m_strValeur and reads them
// after wxID_OK; "Valider" stays disabled while the name is empty.
#include <string>

#include "ui/DialogueModal.h"

class wxStaticText;
class wxTextCtrl;

constexpr int IDD_INFO_SUPP = 202;
constexpr int IDC_INFOSUPP_NOM = 1205, IDC_INFOSUPP_VALEUR = 1206, IDC_INFOSUPP_LIBELLE_VALEUR = 1048;

class CInfoSupp : public CDialogueModal {
 public:
  // An empty `strTitre` keeps the caption "Info supplémentaire".
  CInfoSupp(bool bNomSeul, const std::string& strTitre, wxWindow* pParent);

  int ShowModal() override;

  std::string m_strNom;     // cp1252
  std::string m_strValeur;  // cp1252
  bool m_bNomSeul;
  std::string m_strTitre;

 private:
  void OnOK();

  wxTextCtrl* m_editNom = nullptr;
  wxTextCtrl* m_editValeur = nullptr;
  wxStaticText* m_libelleValeur = nullptr;
};
