#pragma once
// "Statistiques sur les lots gagnés": prizes counted by state and the balance of money won
// and spent, over the archive-plus-current base, for a period and a contest type.
#include <functional>
#include <string>

#include "tools/StatsLots.h"
#include "ui/DialogueModal.h"

class CConcList;
class wxChoice;
class wxStaticText;

constexpr int IDD_RESUME_LOTS = 159;

class CResumeLotsDlg : public CDialogueModal {
 public:
  // `base` is the temporary base of archive and current prizes (BaseArchiveEtCourante);
  // the caller keeps it alive. `maintenant` gives the current time; the system clock when empty.
  CResumeLotsDlg(wxWindow* parent, const CConcList& base, std::function<int64_t()> maintenant = {});

  // Reads the combos and recomputes the labels and the copied text.
  void Calculer();
  const std::string& Copie() const { return m_strCopie; }

 private:
  void Copier();

  const CConcList& m_base;
  std::function<int64_t()> m_maintenant;
  int m_nPeriode = -1;
  int m_nType = -1;
  std::string m_strCopie;
  wxChoice* m_comboPeriode = nullptr;
  wxChoice* m_comboType = nullptr;
  wxStaticText* m_labels[5] = {};  // 1093, 1092, 1094, 1095, 1096
};
