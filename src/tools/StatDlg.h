#pragma once
// " Rivax - graphiques sur les lots": seven charts of the prizes of the archive-plus-current
// base, two pies on the left and five bar charts on the right, each side paged with its
// own pair of arrows. The charts are built once, when the window opens.
#include <array>

#include "tools/SeriesLots.h"
#include "ui/DialogueModal.h"
#include "ui/MyGraphSeries.h"

class CConcList;
class MyGraph;
class wxStaticText;

constexpr int IDD_STAT_LOTS = 154;
// Arrows: previous and next chart of the left side, then of the right side.
constexpr int IDC_GRAPHE_GAUCHE_PREC = 1191, IDC_GRAPHE_GAUCHE_SUIV = 1192, IDC_GRAPHE_DROITE_PREC = 1190,
              IDC_GRAPHE_DROITE_SUIV = 1189;
// Charts: left pages 0 and 1, right pages 0 to 4.
constexpr int IDC_GRAPHE_CATEGORIES = 1087, IDC_GRAPHE_TYPES = 1088, IDC_GRAPHE_MOIS = 1089,
              IDC_GRAPHE_ANNEES = 1093, IDC_GRAPHE_VALEURS = 1090, IDC_GRAPHE_DEPENSES = 1091,
              IDC_GRAPHE_BILAN = 1092;
constexpr int IDC_GRAPHE_AUCUNE_DEPENSE = 1209;

class CStatDlg : public CDialogueModal {
 public:
  // `base` is the temporary base of archive and current prizes (BaseArchiveEtCourante);
  // it is read while the window opens only.
  CStatDlg(wxWindow* parent, const CConcList& base);
  ~CStatDlg() override;

  int PageGauche() const { return m_nPageGauche; }
  int PageDroite() const { return m_nPageDroite; }
  MyGraph* Graphe(int id) const;

 private:
  void Afficher();

  int m_nPageGauche = 0;
  int m_nPageDroite = 0;
  bool m_bAucuneDepense = true;
  // The charts do not own their series.
  std::array<MyGraphSeries, 7> m_series;
  std::array<MyGraph*, 7> m_graphes{};
  wxStaticText* m_aucuneDepense = nullptr;
};
