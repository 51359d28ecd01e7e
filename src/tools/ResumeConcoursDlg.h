#pragma once
// "Statistiques sur les concours": the contests of the archive and of the current base
// counted for a period (ended, active, missed, ignored, done, to do), the identities'
// participations and the prizes won. The archive is read once, when the window opens;
// a period change only counts again.
#include <functional>
#include <memory>
#include <string>

#include "tools/StatsLots.h"
#include "ui/DialogueModal.h"

class CConcList;
class CRivaxDlg;
class wxChoice;
class wxStaticText;

constexpr int IDD_RESUME_CONCOURS = 173;

class CResumeConcoursDlg : public CDialogueModal {
 public:
  // `courante` is the current base (kept alive by the caller); the archive "ArcRivax.DB" is
  // read from `dossierArchive`, and when missing or unreadable the figures cover the current
  // base alone. `maintenant` gives the current time; the system clock when empty.
  CResumeConcoursDlg(wxWindow* parent, const CConcList& courante, const std::string& dossierArchive,
                     std::function<int64_t()> maintenant = {});
  ~CResumeConcoursDlg() override;

  // Reads the period and counts again.
  void Calculer();
  const std::string& Copie() const { return m_strCopie; }

 private:
  const CConcList& m_courante;
  std::vector<rivax::lots::ConcoursCompte> m_concours;  // archive and current contests, read once
  std::function<int64_t()> m_maintenant;
  int m_nPeriode = -1;
  std::string m_strCopie;
  wxChoice* m_comboPeriode = nullptr;
  wxStaticText* m_labels[5] = {};  // 1093, 1092, 1094, 1095, 1096
};

// The main window's "Statistiques sur les concours".
void OuvrirStatistiquesConcours(CRivaxDlg& fenetre);
