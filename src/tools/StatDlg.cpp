/*
 * Shows charts of the prizes, one at a time on each side of the window. The constructor creates
 * the seven charts, has CalculerSeries work out their groups from the base, and copies these into
 * the series the charts draw from. After that the arrows change just a page number, and Afficher
 * turns the two page numbers into what is visible. The tables of seven and the member arrays share
 * one index, so their orders must agree.
 */
#include "tools/StatDlg.h"

#include <memory>
#include <string>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/Config.h"
#include "tools/LibellesLots.h"
#include "ui/MyGraph.h"
#include "ui/WxText.h"

namespace {

// Order of construction: left side, then right side.
struct Graphe {
  int id;
  int type;
  // Handed unchanged to SetValueKind.
  int kind;
  const char* titre;
};
// The first kNbGauche rows go to the left side and the others to the right, where a row's place is
// also its page number. Literals are split after some \xE9 escapes because a following e would be
// read as one more hex digit.
constexpr Graphe kGraphes[7] = {
    {IDC_GRAPHE_CATEGORIES, GRAPHE_CAMEMBERT, 10, "R\xE9partition des lots       "},
    {IDC_GRAPHE_TYPES, GRAPHE_CAMEMBERT, 11, "R\xE9partition par type concours"},
    {IDC_GRAPHE_MOIS, GRAPHE_BARRES, 12, "Evolution des lots chaque mois"},
    {IDC_GRAPHE_ANNEES, GRAPHE_BARRES, 16, "Evolution des lots chaque ann\xE9" "e"},
    {IDC_GRAPHE_VALEURS, GRAPHE_BARRES, 13, "Evolution de la valeur des lots chaque mois"},
    {IDC_GRAPHE_DEPENSES, GRAPHE_BARRES, 14, "Evolution des d\xE9penses chaque mois"},
    {IDC_GRAPHE_BILAN, GRAPHE_BARRES, 15, "Evolution du bilan chaque mois"},
};
constexpr int kNbGauche = 2;

// Together with kNbGauche this must come to 7, as Afficher indexes m_graphes with kNbGauche + i.
constexpr int kNbDroite = 5;

// The "PREVGR" and "NEXTGR" arrows.
wxBitmap Fleche(bool suivante) {
  constexpr int t = 16;
  wxImage image(t, t);
  image.InitAlpha();
  // Fully transparent to start with, so just the triangle shows on the button.
  std::fill_n(image.GetAlpha(), static_cast<size_t>(t * t), 0);
  wxBitmap bitmap(image);
  {
    // The inner block ends the drawing before the bitmap is returned: gc goes first, then dc,
    // which lets go of the bitmap.
    wxMemoryDC dc(bitmap);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (gc) {
      wxGraphicsPath p = gc->CreatePath();
      // Base and tip of the triangle: the next arrow runs from x = 4 to a tip at 12, the previous
      // one from 12 to a tip at 4.
      const double g = suivante ? 4 : 12, d = suivante ? 12 : 4;
      p.MoveToPoint(g, 2);
      p.AddLineToPoint(d, 8);
      p.AddLineToPoint(g, 14);
      p.CloseSubpath();
      gc->SetBrush(wxBrush(wxColour(40, 90, 170)));
      gc->SetPen(wxPen(wxColour(20, 50, 110)));
      gc->DrawPath(p);
    }
  }
  return bitmap;
}

}  // namespace

CStatDlg::CStatDlg(wxWindow* parent, const CConcList& base)
    : CDialogueModal(parent, IDD_STAT_LOTS, ToWx(" Rivax - graphiques sur les lots")) {
  g_config.Log(17, "OnInitDialog");
  // Done before the children are created, since they take up the font of their parent.
  SetFont(GetFont().Smaller());

  auto* haut = new wxBoxSizer(wxHORIZONTAL);
  auto fleche = [&](int id, bool suivante) {
    auto* b = new wxBitmapButton(this, id, Fleche(suivante));
    b->SetToolTip(ToWx(suivante ? "graphe suivant" : "graphe pr\xE9" "c\xE9" "dent"));
    haut->Add(b, wxSizerFlags().Border(wxRIGHT, 4));
  };
  fleche(IDC_GRAPHE_GAUCHE_PREC, false);
  fleche(IDC_GRAPHE_GAUCHE_SUIV, true);
  haut->AddStretchSpacer();
  fleche(IDC_GRAPHE_DROITE_PREC, false);
  fleche(IDC_GRAPHE_DROITE_SUIV, true);

  auto* gauche = new wxBoxSizer(wxVERTICAL);
  auto* droite = new wxBoxSizer(wxVERTICAL);
  gauche->SetMinSize(wxSize(240, 250));
  droite->SetMinSize(wxSize(600, 250));
  for (int i = 0; i < 7; ++i) {
    m_graphes[i] = new MyGraph(this, kGraphes[i].id, kGraphes[i].type);
    (i < kNbGauche ? gauche : droite)->Add(m_graphes[i], wxSizerFlags(1).Expand());
  }
  m_aucuneDepense = new wxStaticText(this, IDC_GRAPHE_AUCUNE_DEPENSE,
                                     ToWx("Aucune d\xE9pense n'a \xE9t\xE9 saisie en base ..."));
  // Shares the sizer of the right charts. A sizer gives no room to hidden windows, so the note can
  // take the whole place of a chart.
  droite->Add(m_aucuneDepense, wxSizerFlags(1).Border(wxALL, 20));

  auto* graphes = new wxBoxSizer(wxHORIZONTAL);
  graphes->Add(gauche, wxSizerFlags().Expand().Border(wxRIGHT, 8));
  graphes->Add(droite, wxSizerFlags(1).Expand());

  auto* note = new wxStaticText(
      this, wxID_ANY,
      ToWx("  Laissez votre souris sur un secteur ou sur une barre pour savoir exactement \xE0 quoi \xE7" "a "
           "correspond ... Ces statistiques sont pour tous logins confondus."),
      wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);

  auto* racine = new wxBoxSizer(wxVERTICAL);
  racine->Add(haut, wxSizerFlags().Expand().Border(wxALL, 6));
  racine->Add(graphes, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT, 6));
  racine->Add(note, wxSizerFlags().Expand().Border(wxALL, 6));

  // The charts and their values.
  // Groups are labelled as the manager's category and type combos.
  const rivax::lots::SeriesLots s =
      rivax::lots::CalculerSeries(base, rivax::lots::LibellesCategories(), rivax::lots::LibellesTypes());
  // Same order as kGraphes. The pointers lead into s, which lives until the constructor ends; the
  // values are copied out in the loop below.
  const std::vector<rivax::lots::GroupeGraphe>* groupes[7] = {&s.categories, &s.types,    &s.mois,  &s.annees,
                                                              &s.valeurs,    &s.depenses, &s.bilan};
  static const char* const kJournal[7] = {"camembert r\xE9partition des lots",
                                          "camembert r\xE9partition des types de concours",
                                          "\xE9volution lots par mois",
                                          "\xE9volution lots par ann\xE9" "e",
                                          "\xE9volution valeur des lots par mois",
                                          "\xE9volution d\xE9penses par mois",
                                          "\xE9volution bilan par mois"};
  g_config.Log(17, "affichage des graphes");
  for (int i = 0; i < 7; ++i) {
    g_config.Log(17, "%s", kJournal[i]);
    MyGraph* g = m_graphes[i];
    g->SetValueKind(kGraphes[i].kind);
    // The chart is given the address of a member array element, which stays put as long as the
    // dialog exists.
    g->AddSeries(&m_series[i]);
    g->SetGraphType(kGraphes[i].type);
    g->SetTitle(kGraphes[i].titre);
    for (const rivax::lots::GroupeGraphe& groupe : *groupes[i]) {
      // AddGroup returns the index that ties the label in the chart to the value in the series.
      const int n = g->AddGroup(groupe.nom);
      g->SetGroupLabel(n, groupe.libelle);
      m_series[i].SetValue(n, groupe.valeur);
    }
  }
  // Must be set before the first Afficher, which reads it to choose between the expenses chart and
  // the note.
  m_bAucuneDepense = s.aucuneDepense;

  SetSizer(racine);
  // Hides the other pages first, so that Fit measures the window for the visible charts and not
  // for all seven stacked.
  Afficher();
  Fit();
  g_config.Log(17, "fin affichage graphes");

  // The handlers below capture pager by copy, because this local is gone once the constructor
  // returns. The page itself is passed by reference, so the member changes.
  auto pager = [this](int& page, int nbPages, int pas) {
    page = rivax::lots::PageSuivante(page, nbPages, pas);
    Afficher();
  };
  Bind(wxEVT_BUTTON, [=, this](wxCommandEvent&) { pager(m_nPageGauche, kNbGauche, -1); }, IDC_GRAPHE_GAUCHE_PREC);
  Bind(wxEVT_BUTTON, [=, this](wxCommandEvent&) { pager(m_nPageGauche, kNbGauche, 1); }, IDC_GRAPHE_GAUCHE_SUIV);
  Bind(wxEVT_BUTTON, [=, this](wxCommandEvent&) { pager(m_nPageDroite, kNbDroite, -1); }, IDC_GRAPHE_DROITE_PREC);
  Bind(wxEVT_BUTTON, [=, this](wxCommandEvent&) { pager(m_nPageDroite, kNbDroite, 1); }, IDC_GRAPHE_DROITE_SUIV);
  // Escape closes the window as its close box does: it has no button that Escape would press.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_ESCAPE && !e.HasAnyModifiers()) {
      Close();
      return;
    }
    // Lets other keys, and Escape with a modifier, go on to their usual handling.
    e.Skip();
  });
  CentreOnParent();
}

CStatDlg::~CStatDlg() = default;

MyGraph* CStatDlg::Graphe(int id) const {
  for (int i = 0; i < 7; ++i)
    if (kGraphes[i].id == id) return m_graphes[i];
  // An id that belongs to no chart gives null.
  return nullptr;
}

// Brings the window in line with the page numbers and can be called again at will. On the right,
// page 2 shows m_graphes[4], as 2 + 2 = 4.
void CStatDlg::Afficher() {
  for (int i = 0; i < kNbGauche; ++i) m_graphes[i]->Show(i == m_nPageGauche);
  // Page 3, the expenses, gives way to a note when none was entered.
  const bool note = m_nPageDroite == 3 && m_bAucuneDepense;
  for (int i = 0; i < kNbDroite; ++i) m_graphes[kNbGauche + i]->Show(i == m_nPageDroite && !note);
  m_aucuneDepense->Show(note);
  // Needed after the Show calls, as the sizers place what is visible at the time of the layout.
  Layout();
  for (MyGraph* g : m_graphes)
    if (g->IsShown()) g->Refresh();
}
