#pragma once
// The options sheet: one tab per options page, in the order of PagesOptions.h, with
// "Valider" and "Annuler" only. Each page's model copies its options when the sheet is
// built; a page's window is built when its tab first shows. "Valider" refuses a value
// out of its range (message, that page shown), else writes the pages back in the order
// of OrdreEcriturePagesOptions. "Annuler" writes nothing. The sheet does not write the
// settings file: its caller does after "Valider".
//
// Before it shows, the sheet makes each page's window once to measure it: it takes its
// size from the largest, so it never jumps while the tabs are walked and no page is cut;
// it is never made smaller than that size (within the screen).
//
// The same sheet also runs over pages its caller brings (the daily bulletin "Infos du
// jour"): only those tabs, written back in tab order by "Valider".
#include <memory>
#include <string>
#include <vector>

#include "options/OptPage.h"
#include "ui/DialogueModal.h"

class COptPageDlg;
class wxNotebook;
class wxPanel;

class CPropSheetDlg : public CDialogueModal {
 public:
  // A page brought by the caller: its model, and what makes its window on its tab.
  struct PageApportee {
    std::unique_ptr<COptPage> modele;
    COptPageDlg* (*panneau)(wxWindow* parent, COptPage& modele) = nullptr;
  };

  // `premierePage` outside the table opens the first page.
  CPropSheetDlg(CConcList* pConcList, CConfig* pConfig, const std::string& caption, wxWindow* parent,
                int premierePage = 0);
  // The sheet over the caller's pages, in that tab order.
  CPropSheetDlg(CConcList* pConcList, CConfig* pConfig, const std::string& caption, wxWindow* parent,
                std::vector<PageApportee> pages, int premierePage = 0);
  ~CPropSheetDlg() override;

  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  COptPage& GetPage(int index) { return *m_pages.at(static_cast<size_t>(index)); }
  // Shows a page, building its window when it is the first time.
  void SetActivePage(int index);
  int GetActiveIndex() const;
  wxNotebook* Onglets() { return m_onglets; }
  // The window of a page; nullptr while its tab has never shown (or the page is still to come).
  COptPageDlg* Panneau(int index) { return m_panneaux.at(static_cast<size_t>(index)); }

 private:
  void Monter(int premierePage);
  void Construire(int index);
  COptPageDlg* Fabriquer(int index, wxPanel* feuille);
  void MesurerPages();
  void Agrandir(wxPanel* feuille);
  // The buttons of a page show letters of their own, none that "Valider" and "Annuler" show;
  // Alt with one presses it while its page shows.
  void DonnerLettres(COptPageDlg* panneau);
  void OnOK();

  CConcList* m_pConcList;
  CConfig* m_pConfig;
  std::vector<std::unique_ptr<COptPage>> m_pages;
  std::vector<wxPanel*> m_feuilles;         // the tab of each page
  std::vector<COptPageDlg*> m_panneaux;     // each page's window, once built
  std::vector<PageApportee> m_apportees;    // the caller's pages; empty for the options sheet
  wxNotebook* m_onglets = nullptr;
};
