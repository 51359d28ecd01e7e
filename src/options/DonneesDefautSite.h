#pragma once
// The "Site" dialog: the defaults of one organiser site (question, daily, ignore, IP
// check, quick form, browser, identities disabled by default) and its notes. Opened from
// the "Sites" options page and from the main window's site command. Opening it on a site
// without a record creates the record at once; "Valider" stores it.
#include <memory>
#include <string>

#include "options/DonneesDefautSiteModele.h"
#include "ui/DialogueModal.h"

class wxBitmapButton;
class wxCheckBox;
class wxChoice;
class wxListCtrl;
class wxListEvent;
class wxTextCtrl;

class CDonneesDefautSite : public CDialogueModal {
 public:
  enum {
    IDD = 163,
    IDC_BROWSER = 1339,
    IDC_LOGINS = 1110,
    IDC_QS = 1109,
    IDC_JOURNALIER = 1310,
    IDC_IGNORER = 1111,
    IDC_VERIF_IP = 1112,
    IDC_QUICKFORM = 1113,
    IDC_NOM = 1279,
    IDC_NOTES = 1023,
    IDC_NOTES_VIDES = 1024,
  };

  CDonneesDefautSite(CConcList* pConcList, CConfig* pConfig, const std::string& site, wxWindow* parent);
  ~CDonneesDefautSite() override;

  CDonneesDefautSiteModele& Modele() { return *m_modele; }

 private:
  void VersFenetre();
  void DepuisFenetre();
  void MajBoutonsNotes();
  void AfficherLigne(int index);
  void OnDoubleClic(wxListEvent& event);
  void OnNotes();
  void OnOK();

  CConcList* m_pConcList;
  CConfig* m_pConfig;
  std::unique_ptr<CDonneesDefautSiteModele> m_modele;
  wxChoice* m_browser = nullptr;
  wxListCtrl* m_logins = nullptr;
  wxCheckBox *m_qs = nullptr, *m_journalier = nullptr, *m_ignorer = nullptr, *m_verifIP = nullptr,
             *m_quickform = nullptr;
  wxTextCtrl* m_nom = nullptr;
  wxBitmapButton *m_notes = nullptr, *m_notesVides = nullptr;
};
