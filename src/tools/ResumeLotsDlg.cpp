/*
 * Shows the figures on prizes in three blocks and recomputes them whenever the period or the type
 * changes. Both combos lead to Calculer(), which reads the two selections, has the figures
 * computed from the base and then replaces the labels and the clipboard text in one go. The
 * constructor calls it once at the end, when the combos it reads and the labels it writes all
 * exist.
 */
#include "tools/ResumeLotsDlg.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "tools/FenetresStats.h"
#include "ui/Utilitaires.h"
#include "ui/WxText.h"

CResumeLotsDlg::CResumeLotsDlg(wxWindow* parent, const CConcList& base, std::function<int64_t()> maintenant)
    : CDialogueModal(parent, IDD_RESUME_LOTS, ToWx("Statistiques sur les lots gagn\xE9s")),
      m_base(base),
      m_maintenant(std::move(maintenant)) {
  const int64_t t = MaintenantStats(m_maintenant);
  m_comboPeriode = CreerComboStats(this, IDC_STATS_PERIODE, rivax::lots::EntreesPeriode(t), 2);
  m_comboType = CreerComboStats(this, IDC_STATS_TYPE, rivax::lots::EntreesType(), 0);

  wxSizer* choix = CreerChoixPeriodeType(this, m_comboPeriode, m_comboType);

  // Three blocks: a caption, its counts and their shares, lines level with each other.
  auto* blocs = new wxFlexGridSizer(3, 4, 8);
  blocs->AddGrowableCol(0);
  // A block takes slot idx of m_labels for its figures and idx + 1 for its shares: 0 and 1, then 2
  // and 3, then 4 alone. Calculer() relies on this order.
  auto bloc = [&](const char* legende, int lignes, int idChiffres, int idPourcents, int idx) {
    blocs->Add(new wxStaticText(this, wxID_ANY, TexteEtiquette(legende)));
    m_labels[idx] = CreerColonneChiffres(this, idChiffres, 60, lignes);
    blocs->Add(m_labels[idx]);
    wxStaticText* pourcents = CreerColonneChiffres(this, idPourcents, 60, lignes);
    // The units never change, so they are written once, one sign for each of the five amounts. The
    // label stays out of m_labels, where its slot would be 4 + 1 = 5, past the end.
    if (idPourcents == IDC_STATS_UNITES) pourcents->SetLabel(TexteEtiquette("\x80\n\x80\n\x80\n\x80\n\x80"));
    else m_labels[idx + 1] = pourcents;
    blocs->Add(pourcents);
  };
  bloc("nombre de lots gagn\xE9s :\n  -> nombre de lots re\xE7us :\n  -> nombre de lots en attente :", 3,
       IDC_STATS_NOMBRES1, IDC_STATS_POURCENTS1, 0);
  // The line count given to each block must match its caption, or the figures would no longer
  // stand level with their wording.
  bloc("nombre de lots re\xE7us :\n  -> nombre de lots \xE0 traiter :\n  -> nombre de lots conserv\xE9s :\n"
       "  -> nombre de lots offerts :\n  -> nombre de lots vendus :\n  -> nombre de lots perdus :",
       6, IDC_STATS_NOMBRES2, IDC_STATS_POURCENTS2, 2);
  // The literal is cut after \xE9 because the "e" that follows would be taken as a hexadecimal
  // digit.
  bloc("bilan des gains et d\xE9penses :\n  -> d\xE9penses engag\xE9" "es :\n  -> valeur des lots vendus :\n"
       "  -> valeur des lots non vendus :\n  -> valeur des lots en attente :",
       5, IDC_STATS_MONTANTS, IDC_STATS_UNITES, 4);

  DisposerFenetreStats(this, choix, blocs, "Lots de la base et de l'archive, hors d\xE9penses.");

  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Calculer(); }, IDC_STATS_PERIODE);
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Calculer(); }, IDC_STATS_TYPE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Copier(); }, IDC_STATS_COPIER);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); }, wxID_OK);
  Calculer();
  CentreOnParent();
}

void CResumeLotsDlg::Calculer() {
  m_nPeriode = m_comboPeriode->GetSelection();
  m_nType = m_comboType->GetSelection();
  const std::string periode = TexteSelection(m_comboPeriode, "toutes dates confondues");
  const std::string type = TexteSelection(m_comboType, "Internet, courrier et t\xE9l\xE9phone");
  // A type of -1, meaning no selection, is turned into 0, the first entry, while the period is
  // passed as it is. The time is asked for again at each count.
  const rivax::lots::ResumeLots r =
      rivax::lots::CalculerResumeLots(m_base, m_nPeriode, m_nType < 0 ? 0 : m_nType, MaintenantStats(m_maintenant),
                                      periode, type);
  // The order is that of the slots filled by the constructor. The pointers aim into r, which lives
  // until the end of this function.
  const std::string* textes[5] = {&r.comptes1, &r.pourcents1, &r.comptes2, &r.pourcents2, &r.montants};
  for (int i = 0; i < 5; ++i) m_labels[i]->SetLabel(TexteEtiquette(*textes[i]));
  m_strCopie = r.copie;
}

void CResumeLotsDlg::Copier() {
  // An empty text leaves the clipboard as it was.
  if (!m_strCopie.empty()) CopierDansPressePapiers(m_strCopie);
}
