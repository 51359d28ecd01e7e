#pragma once
// The cookie manager: the user sorts the cookies found in neither list (top) into the
// keep list (left) and the delete list (right), or edits those lists. Rows show the site of
// each cookie ("criteo.com", "jeux.fr/promo"), not its stored name "user@host/path". The three list boxes
// are sorted with multiple selection; OK ("Supprimer", or "Valider" when managing) is
// enabled only once nothing is left unsorted. OK and Cancel both hand the boxes' contents
// back in the three vectors; the caller saves them only after OK.
#include <string>
#include <vector>

#include "ui/DialogueModal.h"

class wxButton;
class wxListBox;
class wxStaticText;

constexpr int IDD_COOKIES_MGR = 204;
constexpr int IDC_CM_INCONNUS = 1065, IDC_CM_CONSERVER = 1210, IDC_CM_SUPPRIMER = 1211;
constexpr int IDC_CM_SEL_VERS_CONSERVER = 1213, IDC_CM_SEL_VERS_SUPPRIMER = 1215;
constexpr int IDC_CM_CONSERVER_VERS_INCONNUS = 1214, IDC_CM_SUPPRIMER_VERS_INCONNUS = 1216;
constexpr int IDC_CM_TOUT_VERS_CONSERVER = 1219, IDC_CM_TOUT_VERS_SUPPRIMER = 1221;
constexpr int IDC_CM_TOUT_CONSERVER_VERS_INCONNUS = 1220, IDC_CM_TOUT_SUPPRIMER_VERS_INCONNUS = 1222;
constexpr int IDC_CM_VIDER_CONSERVER = 1223, IDC_CM_VIDER_SUPPRIMER = 1224;
constexpr int IDC_CM_NB_CONSERVER = 1217, IDC_CM_NB_SUPPRIMER = 1218;
constexpr int IDC_CM_LIEN_COOKIE = 1033, IDC_CM_LIEN_GESTION = 1034;

class CCookiesMgrDlg : public CDialogueModal {
 public:
  CCookiesMgrDlg(std::vector<std::string>& conserver, std::vector<std::string>& supprimer,
                 std::vector<std::string>& inconnus, bool gerer, wxWindow* parent);

  // Moves the selected entries (or all of them) from one box to another.
  void DeplacerSelection(wxListBox* de, wxListBox* vers);
  void DeplacerTout(wxListBox* de, wxListBox* vers);
  void OnViderConserver();
  void OnViderSupprimer();
  void RecupererListes();
  void MajCompteurs();

 private:
  void Fin(int code);
  void ElargirListes(wxWindow* parent);

  std::vector<std::string>& m_conserver;
  std::vector<std::string>& m_supprimer;
  std::vector<std::string>& m_inconnus;
  bool m_gerer;
  bool m_toutTrie = false;
  wxListBox *m_lbInconnus = nullptr, *m_lbConserver = nullptr, *m_lbSupprimer = nullptr;
  wxStaticText *m_nbConserver = nullptr, *m_nbSupprimer = nullptr;
  wxButton* m_ok = nullptr;
};
