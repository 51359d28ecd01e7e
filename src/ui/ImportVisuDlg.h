#pragma once
// The import preview (dialog 166): lists the contests of a temporary base and lets the user
// choose which to keep. On "Importer" the contests not chosen leave the temporary base (mode
// 0) or stay marked ignored (mode 1). SetModeReinitJournaliers turns it into the choice of
// the daily contests to reset: "Réinit." drops the rows not chosen. Any other ending changes
// nothing.
#include <memory>

#include "ui/DialogueModal.h"
#include "ui/ImportVisuModele.h"

class CConcList;
class CConfig;
class wxListCtrl;
class wxListEvent;
class wxRadioButton;
class wxStaticText;
class wxButton;

constexpr int IDC_IMPORT_TOUTRIEN = 3;
constexpr int IDC_IMPORT_LISTE = 1006;
constexpr int IDC_IMPORT_COMPTEUR = 1007;
constexpr int IDC_IMPORT_AIDE = 1126;
constexpr int IDC_IMPORT_MODE0 = 1289;
constexpr int IDC_IMPORT_MODE1 = 1290;

class CImportVisuDlg : public CDialogueModal {
 public:
  CImportVisuDlg(CConfig* config, CConcList* liste, wxWindow* parent);
  ~CImportVisuDlg() override;

  // Before ShowModal: the daily-reset mode.
  void SetModeReinitJournaliers() { m_bReinitJournaliers = true; }

  int ShowModal() override;

  // For tests: the model behind the list.
  const CImportVisuModele* Modele() const { return m_modele.get(); }

 private:
  void Initialiser();
  void AgrandirAuBesoin();
  void ElargirSites(bool tailleSauvee);
  void RemplirListe();
  void MajCompteur();
  void OnDblclkListe(wxListEvent& event);
  void OnKeydownListe(wxListEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnColumnclickListe(wxListEvent& event);
  void OnImporter(wxCommandEvent& event);
  void OnToutRien(wxCommandEvent& event);
  void OnModeImport(wxCommandEvent& event);
  void BasculerSelection();

  CConfig* m_config;
  CConcList* m_liste;
  int m_nbConcours = 0;
  bool m_bReinitJournaliers = false;
  std::unique_ptr<CImportVisuModele> m_modele;
  wxListCtrl* m_listeCtrl = nullptr;
  wxStaticText* m_message = nullptr;
  wxStaticText* m_aide = nullptr;
  wxRadioButton* m_mode0 = nullptr;
  wxRadioButton* m_mode1 = nullptr;
  wxButton* m_importer = nullptr;
};
