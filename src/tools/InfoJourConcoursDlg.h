#pragma once
// The "Concours" page of the daily bulletin: the bulletin in a plain read-only edit or in
// a formatted one (bold, underline, italic runs), one of the two shown as "activer la
// mise en forme" says, and the box that keeps the bulletin from opening at start-up again
// today. The bulletin is built once, when the page's window is made; each view is filled
// the first time it shows. Each view gets its first screens at once and the rest a slice
// at a time while the program is idle with the page on the screen: over a large base the
// toolkit's layout of the whole text would hold the window while the user can only read
// its first lines.
#include <wx/textctrl.h>

#include "options/OptPageDlg.h"
#include "tools/InfoJourConcours.h"

class wxCheckBox;
class wxIdleEvent;

constexpr int IDD_INFOJOUR_CONCOURS = 240;
constexpr int IDC_INFOJOUR_TEXTE = 1040, IDC_INFOJOUR_RICHEDIT = 1307, IDC_INFOJOUR_MISE_EN_FORME = 1129,
              IDC_INFOJOUR_NE_PLUS_AFFICHER = 1130;

class CInfoJourConcoursDlg : public COptPageDlg {
 public:
  CInfoJourConcoursDlg(wxWindow* parent, CInfoJourConcours& modele);

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  // The plain text as built (CR LF line breaks, cp1252).
  const std::string& Texte() const { return m_strTexte; }

 private:
  void RemplirTexte();
  void SuiteTexte(wxIdleEvent& event);
  void RemplirMiseEnForme();
  void AjouterRun(const BulletinRun& run);
  void SuiteMiseEnForme(wxIdleEvent& event);
  void ChoisirVue();

  CInfoJourConcours& m_m;
  std::string m_strTexte;
  BulletinJour m_bulletin;
  std::string m_resteTexte;  // what the plain view does not have yet, from m_posTexte
  size_t m_posTexte = 0;
  size_t m_runSuivant = 0;  // the first run the formatted view does not have yet
  void* m_tamponRiche = nullptr;  // the formatted view's GTK buffer, once its styles are made
  void* m_tags[8] = {};           // its styles, one per combination of bold, underline and italic
  bool m_texteRempli = false, m_richeRempli = false;
  wxTextCtrl* m_pTexte = nullptr;
  wxTextCtrl* m_pRichEdit = nullptr;
  wxCheckBox* m_pMiseEnForme = nullptr;
  wxCheckBox* m_pNePlusAfficher = nullptr;
};

// Makes the window of a CInfoJourConcours model (for the sheet).
COptPageDlg* CreerInfoJourConcoursDlg(wxWindow* parent, COptPage& modele);
