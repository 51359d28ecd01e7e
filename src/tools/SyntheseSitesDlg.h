#pragma once
// "Statistiques sur les principaux sites": the four sites with the most contests, the four
// with the most prizes and the four best success rates, over a base the caller builds.
#include <string>

#include "tools/StatsLots.h"
#include "ui/DialogueModal.h"

class CConcList;
class CRivaxDlg;

constexpr int IDD_SYNTHESE_SITES = 199;
constexpr int IDC_SYNTHESE_TEXTE1 = 1047;  // 1047 to 1052: names and figures of the three lists
constexpr int IDC_SYNTHESE_TITRE1 = 2100;  // 2100 to 2102: the headings

class CSyntheseSitesDlg : public CDialogueModal {
 public:
  // `base` holds the archive and the current contests and prizes (kept alive by the
  // caller); `nbLogins` is the current base's number of identities.
  CSyntheseSitesDlg(wxWindow* parent, const CConcList& base, int nbLogins);

  const std::string& Copie() const { return m_strCopie; }

 private:
  std::string m_strTexte[6];
  std::string m_strCopie;
};

// The main window's "Statistiques sur les sites": the archive with the current base's
// contests and prizes, ranked for the current base's identities.
void OuvrirSyntheseSites(CRivaxDlg& fenetre);
