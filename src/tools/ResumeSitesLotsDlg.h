#pragma once
// The per-site summary of the prizes: number and amount of the prizes won on each
// organiser site, for a period and a contest type, sorted by a column header click.
#include <functional>
#include <string>

#include "tools/StatsLots.h"
#include "ui/DialogueModal.h"

class CConcList;
class wxChoice;
class wxListCtrl;
class wxStaticText;

constexpr int IDD_RESUME_SITES_LOTS = 244;
constexpr int IDC_RESUME_SITES_LISTE = 1108, IDC_RESUME_SITES_VALEURS = 1311;

class CResumeSitesLotsDlg : public CDialogueModal {
 public:
  // `base` is the temporary base of archive and current prizes (BaseArchiveEtCourante);
  // the caller keeps it alive. `maintenant` gives the current time; the system clock when empty.
  CResumeSitesLotsDlg(wxWindow* parent, const CConcList& base, std::function<int64_t()> maintenant = {});

  // Reads the combos, recomputes and refills the list in the current sort order.
  void Calculer();
  // The text "Copier" puts on the clipboard: the rows in the order shown.
  std::string Copie() const;

  // The sort shared by every opening during a run: column 1 ("Lots"), direction 1 at start.
  static int s_colonneTri;
  static int s_sensTri;

 private:
  void Remplir();
  void OnColonne(int colonne);

  const CConcList& m_base;
  std::function<int64_t()> m_maintenant;
  int m_nPeriode = -1;
  int m_nType = -1;
  rivax::lots::ResumeSitesLots m_resume;
  wxChoice* m_comboPeriode = nullptr;
  wxChoice* m_comboType = nullptr;
  wxListCtrl* m_liste = nullptr;
  wxStaticText* m_valeurs = nullptr;
};
