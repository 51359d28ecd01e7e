#pragma once
// The notes of one organiser site, with a line counting the site's contests and won
// prizes. The caller reads m_strNotes after "Valider" and stores them. The window opens
// at the options' m_notecx by m_notecy (never under 314 by 312) and its size goes back
// there whether it is validated or cancelled.
#include <string>

#include "ui/DialogueModal.h"

class CConcList;
class CConfig;
class wxStaticText;
class wxTextCtrl;

// " %ld concours r\xE9" "f\xE9renc\xE9(s) pour ce site" and " %ld lot(s) gagn\xE9(s) sur ce site"
// (or their "aucun" forms), one per line: the site's contests (those marked deleted
// included) and prizes, names compared without regard to case. Empty without a base.
std::string InfosSite(const CConcList* pConcList, const std::string& site);

class CInfoSiteDlg : public CDialogueModal {
 public:
  enum { IDC_INFOS = 1007, IDC_NOTES = 1023 };
  static constexpr int kLargeurMin = 314;
  static constexpr int kHauteurMin = 312;

  // `pConcList` may be null (no info line); `pConfig` null stands for g_config.
  CInfoSiteDlg(const std::string& site, const std::string& notes, const CConcList* pConcList, CConfig* pConfig,
               wxWindow* parent);

  // Notes longer than this (in bytes, 0 for no bound) are refused at "Valider" with a message,
  // for a caller that cannot carry more.
  void SetLongueurMax(size_t n) { m_longueurMax = n; }

  std::string m_strNotes;  // CR LF between lines, as the base keeps them
  std::string m_strInfos;
  std::string m_strSite;

 private:
  void OnOK();
  void OnAnnuler();
  void RetenirTaille();

  CConfig* m_pConfig;
  size_t m_longueurMax = 0;
  wxStaticText* m_infos = nullptr;
  wxTextCtrl* m_notes = nullptr;
};
