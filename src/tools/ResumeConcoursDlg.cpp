/*
 * Lays out three blocks of figures and fills them from a list of contests gathered once, under a
 * wait window. The constructor builds the labels first, then the list, then runs Calculer(), which
 * needs both. After that a change of period goes straight to Calculer(), which rewrites the labels
 * and the text for the clipboard together, so what is copied matches what is shown.
 */
#include "tools/ResumeConcoursDlg.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "app/Config.h"
#include "database/ConcList.h"
#include "mainwindow/RivaxDlg.h"
#include "tools/FenetresStats.h"
#include "ui/Utilitaires.h"
#include "ui/WaitWindow.h"
#include "ui/WxText.h"

CResumeConcoursDlg::CResumeConcoursDlg(wxWindow* parent, const CConcList& courante, const std::string& dossierArchive,
                                       std::function<int64_t()> maintenant)
    : CDialogueModal(parent, IDD_RESUME_CONCOURS, ToWx("Statistiques sur les concours")),
      m_courante(courante),
      m_maintenant(std::move(maintenant)) {
  const int64_t t = MaintenantStats(m_maintenant);
  m_comboPeriode = CreerComboStats(this, IDC_STATS_PERIODE, rivax::lots::EntreesPeriode(t), 2);

  auto* choix = new wxBoxSizer(wxHORIZONTAL);
  choix->Add(new wxStaticText(this, wxID_ANY, ToWx("sur la p\xE9riode suivante : ")), wxSizerFlags().CentreVertical());
  choix->Add(m_comboPeriode, wxSizerFlags(1).Border(wxLEFT, 6));

  // Three columns: caption, figures, percentages. Each block must add exactly three cells, or the
  // following ones would slide out of their column.
  auto* blocs = new wxFlexGridSizer(3, 4, 8);
  blocs->AddGrowableCol(0);
  // idx is the block's first slot in m_labels and idx + 1 its percentages. These slots must follow
  // the order of the texts in Calculer().
  auto bloc = [&](const char* legende, int lignes, int idChiffres, int idPourcents, int idx) {
    blocs->Add(new wxStaticText(this, wxID_ANY, TexteEtiquette(legende)));
    m_labels[idx] = CreerColonneChiffres(this, idChiffres, 60, lignes);
    blocs->Add(m_labels[idx]);
    // The last block starts at slot 4 and has no percentages: leaving here keeps idx + 1 = 5 from
    // being written past the end of m_labels, and the spacer fills the third cell.
    if (idPourcents < 0) {
      blocs->AddSpacer(0);
      return;
    }
    // The second block's percentages end with a line break: room for it too, so GTK never
    // gets the text in less than its height.
    const int lignesPourcents = idPourcents == IDC_STATS_POURCENTS2 ? lignes + 1 : lignes;
    m_labels[idx + 1] = CreerColonneChiffres(this, idPourcents, 60, lignesPourcents);
    blocs->Add(m_labels[idx + 1]);
  };
  // The "f" is written \x66 because, placed right after \xE9, it would be read as part of the same
  // hexadecimal escape.
  bloc("nombre de concours r\xE9\x66\xE9renc\xE9s :\nnombre de concours termin\xE9s :\nnombre de concours actifs :", 3,
       IDC_STATS_NOMBRES1, IDC_STATS_POURCENTS1, 0);
  bloc("nombre de concours r\xE9\x66\xE9renc\xE9s :\nnombre de concours manqu\xE9s :\nnombre de concours ignor\xE9s :\n"
       "nombre de concours faits :\nnombre de concours \xE0 faire :",
       5, IDC_STATS_NOMBRES2, IDC_STATS_POURCENTS2, 2);
  bloc("nombre de participations \xE0 des\nconcours (total de tous les logins) :\nnombre de lots gagn\xE9s :\n"
       "nombre de participations pour un lot :",
       4, IDC_STATS_MONTANTS, -1, 4);

  DisposerFenetreStats(this, choix, blocs, "Lots gagn\xE9s : ceux de la base courante, hors d\xE9penses.");

  // The archive is read once for the window's life; a period change counts again from it.
  AfficherFenetreAttente(parent);
  SetTexteFenetreAttente("  Analyse des donn\xE9" "es en cours ...");
  m_concours = rivax::lots::ComptesArchiveEtCourante(m_courante, dossierArchive);
  // The first count runs before the wait window closes, so the dialog opens with its figures
  // already in place.
  Calculer();
  FermerFenetreAttente();

  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Calculer(); }, IDC_STATS_PERIODE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // With nothing to copy, the clipboard keeps what it held.
    if (!m_strCopie.empty()) CopierDansPressePapiers(m_strCopie);
  }, IDC_STATS_COPIER);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); }, wxID_OK);
  CentreOnParent();
}

CResumeConcoursDlg::~CResumeConcoursDlg() = default;

void CResumeConcoursDlg::Calculer() {
  // wxChoice gives -1 when nothing is selected, and that value is passed on unchanged.
  m_nPeriode = m_comboPeriode->GetSelection();
  const std::string periode = TexteSelection(m_comboPeriode, "toutes dates confondues");
  const rivax::lots::ResumeConcours r =
      rivax::lots::CalculerResumeConcours(m_concours, m_courante, m_nPeriode, MaintenantStats(m_maintenant), periode);
  // These pointers aim into r, so they hold only until this function returns. Their order is that
  // of the m_labels slots.
  const std::string* textes[5] = {&r.comptes1, &r.pourcents1, &r.comptes2, &r.pourcents2, &r.participation};
  for (int i = 0; i < 5; ++i) m_labels[i]->SetLabel(TexteEtiquette(*textes[i]));
  m_strCopie = r.copie;
}

void OuvrirStatistiquesConcours(CRivaxDlg& fenetre) {
  // g_pConcList must point to a base, since it is dereferenced here. The dialog keeps a reference
  // to it, which is enough because ShowModal() returns only once the window has ended.
  CResumeConcoursDlg dlg(&fenetre, *g_pConcList, g_config.m_repSvg, fenetre.m_maintenant);
  dlg.ShowModal();
}
