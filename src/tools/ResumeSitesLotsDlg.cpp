/*
 * Lists the prizes by site, with totals below, and lets a click on a header change the order.
 * Calculer() rebuilds m_resume from the two combos and hands over to Remplir(), which sorts the
 * rows inside m_resume before showing them. A header click needs no new computation and goes to
 * Remplir() directly. Since Copie() reads the same sorted rows, the clipboard follows the order on
 * screen.
 */
#include "tools/ResumeSitesLotsDlg.h"

#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/wupdlock.h>

#include "tools/FenetresStats.h"
#include "ui/Utilitaires.h"
#include "ui/WxText.h"

// Both are static, so the order chosen in one window is still there when the next one opens.
int CResumeSitesLotsDlg::s_colonneTri = 1;
int CResumeSitesLotsDlg::s_sensTri = 1;

CResumeSitesLotsDlg::CResumeSitesLotsDlg(wxWindow* parent, const CConcList& base,
                                         std::function<int64_t()> maintenant)
    : CDialogueModal(parent, IDD_RESUME_SITES_LOTS, ToWx("Statistiques sur les lots gagn\xE9s")),
      m_base(base),
      m_maintenant(std::move(maintenant)) {
  const int64_t t = MaintenantStats(m_maintenant);
  m_comboPeriode = CreerComboStats(this, IDC_STATS_PERIODE, rivax::lots::EntreesPeriode(t), 1);
  m_comboType = CreerComboStats(this, IDC_STATS_TYPE, rivax::lots::EntreesType(), 0);

  wxSizer* choix = CreerChoixPeriodeType(this, m_comboPeriode, m_comboType);

  m_liste = new wxListCtrl(this, IDC_RESUME_SITES_LISTE, wxDefaultPosition, wxSize(-1, 220),
                           wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
  m_liste->AppendColumn("Site", wxLIST_FORMAT_LEFT, 170);
  m_liste->AppendColumn("Lots", wxLIST_FORMAT_RIGHT, 70);
  m_liste->AppendColumn("Montant", wxLIST_FORMAT_RIGHT, 90);

  auto* totaux = new wxBoxSizer(wxHORIZONTAL);
  totaux->Add(new wxStaticText(this, wxID_ANY,
                               TexteEtiquette("Nombre de sites diff\xE9rents :\r\nNombre de lots sur la p\xE9riode :\r\n"
                                              "Montant des lots sur la p\xE9riode :")),
              wxSizerFlags(1));
  m_valeurs = CreerColonneChiffres(this, IDC_RESUME_SITES_VALEURS, 80, 3);
  totaux->Add(m_valeurs, wxSizerFlags().Border(wxRIGHT, 6));
  wxStaticText* unites = CreerColonneChiffres(this, wxID_ANY, 14, 3);
  // Two empty lines bring the sign down to the third one, level with the amount; the two counts
  // above have no unit.
  unites->SetLabel(TexteEtiquette("\r\n\r\n\x80"));
  totaux->Add(unites);

  auto* racine = new wxBoxSizer(wxVERTICAL);
  racine->Add(choix, wxSizerFlags().Expand().Border(wxALL, 10));
  racine->Add(m_liste, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT, 10));
  racine->Add(totaux, wxSizerFlags().Expand().Border(wxALL, 10));
  racine->Add(CreerBoutonsCopierFermer(this), wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 10));
  SetSizerAndFit(racine);

  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Calculer(); }, IDC_STATS_PERIODE);
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Calculer(); }, IDC_STATS_TYPE);
  m_liste->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& e) { OnColonne(e.GetColumn()); });
  // The text is built at the click, so it takes in the latest sort and the latest selections.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CopierDansPressePapiers(Copie()); }, IDC_STATS_COPIER);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); }, wxID_OK);
  // Comes after the list and its columns are created, because filling the rows needs them.
  Calculer();
  CentreOnParent();
}

void CResumeSitesLotsDlg::Calculer() {
  m_nPeriode = m_comboPeriode->GetSelection();
  m_nType = m_comboType->GetSelection();
  const std::string periode = TexteSelection(m_comboPeriode, "toutes dates confondues");
  const std::string type = TexteSelection(m_comboType, "Internet, courrier et t\xE9l\xE9phone");
  // No selection in the type combo gives -1, which becomes 0, the first entry; the period goes
  // through unchanged.
  m_resume = rivax::lots::CalculerResumeSites(m_base, m_nPeriode, m_nType < 0 ? 0 : m_nType,
                                              MaintenantStats(m_maintenant), periode, type);
  m_valeurs->SetLabel(TexteEtiquette(m_resume.valeurs));
  Remplir();
}

void CResumeSitesLotsDlg::Remplir() {
  // Sorts m_resume itself and not a copy, which is what keeps Copie() in step with the list.
  rivax::lots::TrierSites(m_resume.lignes, s_colonneTri, s_sensTri);
  // Holds back repainting until the function returns, so the list does not flicker while it is
  // emptied and refilled.
  wxWindowUpdateLocker gel(m_liste);
  // Removes the rows but keeps the columns and their widths.
  m_liste->DeleteAllItems();
  long n = 0;
  for (const rivax::lots::LigneSiteLots& l : m_resume.lignes) {
    // The row has to be inserted with its first column before SetItem() can fill the other two.
    m_liste->InsertItem(n, ToWx(l.site));
    // The cast makes the argument fit %lld on platforms where int64_t is a plain long.
    m_liste->SetItem(n, 1, wxString::Format("%lld", static_cast<long long>(l.nombre)));
    m_liste->SetItem(n, 2, wxString::Format("%lld", static_cast<long long>(l.montant)));
    ++n;
  }
}

void CResumeSitesLotsDlg::OnColonne(int colonne) {
  // wxWidgets can report -1 for a click outside the columns; the sort then stays as it is.
  if (colonne < 0 || colonne > 2) return;
  if (colonne == s_colonneTri) {
    // From the starting state (column 1, direction 1), a click on column 1 gives direction -1, and
    // a click on column 0 then gives column 0 with direction 1.
    s_sensTri = -s_sensTri;
  } else {
    s_colonneTri = colonne;
    s_sensTri = 1;
  }
  Remplir();
}

std::string CResumeSitesLotsDlg::Copie() const { return rivax::lots::CopieSites(m_resume); }
