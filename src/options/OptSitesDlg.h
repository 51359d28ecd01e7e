#pragma once
// The "Sites" page's window: the site list over the page model's rows, its four filters,
// "ajouter" and "modifier" opening the site-defaults dialog, and the import option.
#include "options/OptPageDlg.h"
#include "options/OptSitesModele.h"

class wxButton;
class wxCheckBox;
class wxStaticText;
class CListeSites;

class COptSitesDlg : public COptPageDlg {
 public:
  enum {
    IDD = 162,
    IDC_RESUME = 1040,
    IDC_LISTE = 1108,
    IDC_RECURRENTS = 1111,
    IDC_CONFIGURES = 1112,
    IDC_AVEC_QS = 1113,
    IDC_TJS_IGNORES = 1114,
    IDC_IGNORE_AUTO = 1308,
    IDC_AJOUTER = 1110,
    IDC_MODIFIER = 1107,
    IDC_SUPPRIMER = 1109,
  };

  COptSitesDlg(wxWindow* parent, COptSitesModele& modele);

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

 private:
  void Remplir();
  void MesurerSites();
  void ElargirColonneSite();
  void Selectionner(long index);
  void OnFiltre();
  void OnModifier();
  void OnAjouter();

  COptSitesModele& m_m;
  CListeSites* m_liste = nullptr;
  wxStaticText* m_resume = nullptr;
  int m_largeurSites = 0;  // what the widest site name of the rows needs
  wxCheckBox *m_recurrents = nullptr, *m_configures = nullptr, *m_avecQS = nullptr, *m_tjsIgnores = nullptr,
             *m_ignoreAuto = nullptr;
  wxButton *m_ajouter = nullptr, *m_modifier = nullptr, *m_supprimer = nullptr;
};
