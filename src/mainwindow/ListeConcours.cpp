/*
 * Shows the contests in a virtual report list: wx asks for a cell by row and header position,
 * m_ordre turns the position into a list column, and the row model answers. Row changes and sorts
 * go through ChangerLignes, which keeps the selection on the same contests, while a full fill
 * selects the first row. A view is applied as widths, order, filter and sort. Presses on the
 * header are taken over so that they end as a sort or a column move. Two numberings coexist, list
 * column (kColonnes, m_largeurs) and position (wx calls); mixing them touches the wrong column.
 */
#include "mainwindow/ListeConcours.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>

#include "app/Config.h"
#include "app/Vocabulaire.h"
#include "mainwindow/ImagesListe.h"
#include "mainwindow/VuesListe.h"
#include "ui/DynamicIds.h"
#include "ui/MessageBoxes.h"
#include "ui/OuvrirMenu.h"
#include "ui/PlacementFenetre.h"
#include "ui/WaitWindow.h"
#include "ui/WxText.h"

CListeConcours* g_listeConcours = nullptr;

namespace {

// Fixed description of a column. The title is held as single-byte accented text, so it goes
// through ToWx before wx gets it; the width is the base that LargeurParDefaut adapts to the font.
struct DefColonne {
  const char* titre;
  int format;
  int largeur;
};

// Indexed by list column, not by position on screen, so entries must stay in column-number order.
// "D\xE9" "but" is cut in two because a hex escape takes every hex digit that follows: in one
// piece, the b would be read as part of the character code.
const DefColonne kColonnes[NB_COLONNES_LISTE] = {
    {"Site", wxLIST_FORMAT_LEFT, 82},     {"Id", wxLIST_FORMAT_RIGHT, 42},
    {"Url", wxLIST_FORMAT_LEFT, 0},       {"D\xE9" "but", wxLIST_FORMAT_LEFT, 68},
    {"Fin", wxLIST_FORMAT_LEFT, 68},      {"Support", wxLIST_FORMAT_LEFT, 0},
    {"Type", wxLIST_FORMAT_LEFT, 0},      {"Lots", wxLIST_FORMAT_LEFT, 0},
    {"R\xE9ponses", wxLIST_FORMAT_LEFT, 0}, {"Principe", wxLIST_FORMAT_LEFT, 0},
    {"Commentaires", wxLIST_FORMAT_LEFT, 0}, {"A faire", wxLIST_FORMAT_RIGHT, 22},
    {"Prio", wxLIST_FORMAT_CENTRE, 15},   {"Approx", wxLIST_FORMAT_CENTRE, 15},
    {"IP", wxLIST_FORMAT_CENTRE, 0},      {"Rating", wxLIST_FORMAT_RIGHT, 0},
    {"Statut", wxLIST_FORMAT_LEFT, 0},    {"-", wxLIST_FORMAT_RIGHT, 0},
};

// How the generic list draws: a cell keeps 8 pixels free on its right, an image takes 16
// pixels and 5 before the text, a header's text has 6 pixels on each side. A cell no
// wider than its right margin gets a clip of no or negative width, which does not hide
// its drawing (slivers of icons and text on every row of a hidden column): its image and
// text are left out.
constexpr int kMargeCellule = 8;
constexpr int kImageCellule = TAILLE_IMAGE_LISTE + 5;
constexpr int kMargeEntete = 2 * 6;

// A fill shorter than this shows no wait window.
constexpr long kDelaiFenetreAttenteMs = 150;

// What a column shows, for its default width.
CContenuColonne ContenuColonne(int32_t colonne) {
  // The column must be in range, as kColonnes is indexed unchecked; LargeurParDefaut tests it
  // first. A column that falls to the default case is described by its title alone.
  CContenuColonne c;
  c.entete = kColonnes[colonne].titre;
  // Generic so that name tables of different types can be copied into the samples.
  const auto noms = [&c](const auto& tableau) { c.exemples.assign(tableau.begin(), tableau.end()); };
  switch (colonne) {
    case 0: c.lettres = 20; c.image = true; break;  // site, channel logo
    case 1: c.exemples = {"8888888"}; c.image = true; break;  // ident, display status
    case 3:
    case 4: c.exemples = {rivax::JourAffiche(3754900800).Texte()}; break;  // a date as shown
    case 5: noms(EntryChannelNames); break;
    case 6: noms(ContestKindShortNames); break;
    case 11: c.exemples = {"888"}; break;
    case 12:
    case 13:
    case 14: c.image = true; break;
    case 15: c.exemples = {"5"}; c.image = true; break;
    case 16: c.exemples = {"archiv\xE9", "fait", "ignor\xE9", "en cours"}; break;
    default: break;
  }
  return c;
}

}  // namespace

// Copies the values, so a later change in the configuration reaches the list through a new call
// followed by SetOptions.
COptionsListe OptionsListeDepuisConfig(const CConfig& config) {
  COptionsListe o;
  o.m_offsetDLP = config.m_offsetDLP;
  o.m_secuDLPapprox = config.m_secuDLPapprox;
  o.m_warningdernierjour = config.m_warningdernierjour;
  o.m_DLPdernierjour = config.m_DLPdernierjour;
  o.m_nbaffichmax = config.m_nbaffichmax;
  o.m_logoSupport = config.m_logoSupport;
  o.m_ratingTXT = config.m_ratingTXT;
  o.m_triDLPpuisNom = config.m_triDLPpuisNom;
  o.m_journPremiersDLP = config.m_journPremiersDLP;
  o.m_journPremiersF2 = config.m_journPremiersF2;
  return o;
}

CListeConcours::CListeConcours(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxListCtrl(parent, id, pos, size, wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES | wxBORDER_THEME) {
  // Order and widths are filled before CreerColonnes, which reads both. The base class has already
  // created the window by now, so its font can be measured.
  for (int i = 0; i < NB_COLONNES_LISTE; ++i) {
    m_ordre[static_cast<size_t>(i)] = i;
    m_largeurs[static_cast<size_t>(i)] = LargeurParDefaut(i, kColonnes[i].largeur);
  }
  // AssignImageList hands the image list over to the control, which deletes it; SetImageList would
  // leave that to the caller.
  AssignImageList(CreerImagesListe(), wxIMAGE_LIST_SMALL);
  CreerColonnes();
  Bind(wxEVT_LIST_COL_CLICK, &CListeConcours::OnClicEntete, this);
  BrancherEntete();
  Bind(wxEVT_KEY_DOWN, &CListeConcours::OnTouche, this);
  Bind(wxEVT_LIST_COL_RIGHT_CLICK, &CListeConcours::OnClicDroitEntete, this);
  // The header menu's commands are the list's; every other command goes on to the window.
  Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
    // Menu events carry wx ids, while the ranges below are in the program's own command numbers.
    const int32_t commande = CommandeDeWxId(e.GetId());
    const bool colonne =
        commande >= ID_COLONNE_LISTE_PREMIERE && commande < ID_COLONNE_LISTE_PREMIERE + CEnvironnement::kNbColonnes;
    if (colonne || commande == ID_CONFIG_PAR_DEFAUT) {
      OnCommandeEntete(commande);
    } else {
      e.Skip();
    }
  });
}

// Repaints the rows with the new options; it neither starts a fill nor sets the item count again.
void CListeConcours::SetOptions(const COptionsListe& options) {
  m_modele.SetOptions(options);
  Refresh();
}

// ---- columns ---------------------------------------------------------------------

CMesuresListe CListeConcours::Mesures() const {
  // The rows and the header are the list's two children; each draws with its own font.
  const wxWindow* lignes = this;
  // m_mainWin and m_headerWin belong to wx's generic list control and their classes are only
  // forward declared in its header, so the children are matched by address through void pointers.
  const wxWindow* entete = nullptr;
  for (const wxWindow* w : GetChildren()) {
    if (static_cast<const void*>(w) == static_cast<const void*>(m_mainWin)) lignes = w;
    if (static_cast<const void*>(w) == static_cast<const void*>(m_headerWin)) entete = w;
  }
  // Without a header child, titles are measured with the rows' font.
  if (!entete) entete = lignes;
  CMesuresListe m;
  const wxString alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Average width over the 52 letters, kept as a double so that the fraction survives: 390 pixels
  // give 7.5 a letter.
  m.lettre = lignes->GetTextExtent(alphabet).x / static_cast<double>(alphabet.length());
  // These two functions hold plain pointers to the child windows, so the measures must not be used
  // once the list is destroyed.
  m.cellule = [lignes](const std::string& s) { return lignes->GetTextExtent(ToWx(s)).x + kMargeCellule; };
  m.entete = [entete](const std::string& s) { return entete->GetTextExtent(ToWx(s)).x + kMargeEntete; };
  m.image = kImageCellule;
  return m;
}

int32_t CListeConcours::LargeurParDefaut(int32_t colonne, int32_t largeur) const {
  // An unknown column gets its width back unchanged, which also keeps ContenuColonne from indexing
  // outside its table.
  if (colonne < 0 || colonne >= NB_COLONNES_LISTE) return largeur;
  return CVuesListe::LargeurParDefaut(largeur, ContenuColonne(colonne), Mesures());
}

void CListeConcours::CreerColonnes() {
  for (int p = 0; p < NB_COLONNES_LISTE; ++p) {
    // p is a position; the column shown there picks both the definition and the width.
    const DefColonne& d = kColonnes[m_ordre[static_cast<size_t>(p)]];
    InsertColumn(p, ToWx(d.titre), d.format, m_largeurs[static_cast<size_t>(m_ordre[static_cast<size_t>(p)])]);
  }
}

// Rewrites the existing headers in place instead of deleting and inserting columns. The cells need
// no move: they are looked up through m_ordre at each paint, hence the final Refresh.
void CListeConcours::MettreAJourEntetes() {
  for (int p = 0; p < NB_COLONNES_LISTE; ++p) {
    const int32_t col = m_ordre[static_cast<size_t>(p)];
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT | wxLIST_MASK_WIDTH);
    item.SetText(ToWx(kColonnes[col].titre));
    item.SetAlign(static_cast<wxListColumnFormat>(kColonnes[col].format));
    item.SetWidth(m_largeurs[static_cast<size_t>(col)]);
    SetColumn(p, item);
    SetColumnWidth(p, m_largeurs[static_cast<size_t>(col)]);
  }
  Refresh();
}

// Gives -1 outside the header, so a column of -1 reported by wx passes through and callers need
// only test the sign.
int32_t CListeConcours::ColonneAffichee(int32_t position) const {
  if (position < 0 || position >= NB_COLONNES_LISTE) return -1;
  return m_ordre[static_cast<size_t>(position)];
}

int32_t CListeConcours::PositionColonne(int32_t colonne) const {
  // m_ordre is a permutation, so at most one position matches.
  for (int p = 0; p < NB_COLONNES_LISTE; ++p)
    if (m_ordre[static_cast<size_t>(p)] == colonne) return p;
  return -1;
}

// Reads the live width from the control rather than m_largeurs, because the user can drag a border
// without m_largeurs being told.
int32_t CListeConcours::LargeurColonne(int32_t colonne) const {
  const int32_t p = PositionColonne(colonne);
  return p < 0 ? 0 : GetColumnWidth(p);
}

void CListeConcours::SetLargeurColonne(int32_t colonne, int32_t largeur) {
  const int32_t p = PositionColonne(colonne);
  // Negative widths are refused because wx gives them special meanings, such as -1 for automatic
  // sizing.
  if (p < 0 || largeur < 0) return;
  m_largeurs[static_cast<size_t>(colonne)] = largeur;
  SetColumnWidth(p, largeur);
}

void CListeConcours::SetOrdreColonnes(const std::array<int32_t, NB_COLONNES_LISTE>& ordre) {
  // Only a permutation of the columns is taken.
  std::array<bool, NB_COLONNES_LISTE> vu{};
  // As many entries as columns, in range and without a duplicate, means that each column appears
  // exactly once. Anything else leaves the present order untouched.
  for (const int32_t c : ordre) {
    if (c < 0 || c >= NB_COLONNES_LISTE || vu[static_cast<size_t>(c)]) return;
    vu[static_cast<size_t>(c)] = true;
  }
  // The live widths must be read back before m_ordre changes: LargeurColonne finds its position
  // through the old order, and would afterwards read another column's width.
  for (int c = 0; c < NB_COLONNES_LISTE; ++c) m_largeurs[static_cast<size_t>(c)] = LargeurColonne(c);
  m_ordre = ordre;
  MettreAJourEntetes();
}

// ---- drawing ------------------------------------------------------------------------

wxString CListeConcours::OnGetItemText(long item, long column) const {
  if (GetColumnWidth(column) <= kMargeCellule) return {};
  // wx passes a position, the model expects a list column.
  return ToWx(m_modele.Texte(static_cast<int32_t>(item), ColonneAffichee(static_cast<int32_t>(column))));
}

int CListeConcours::OnGetItemColumnImage(long item, long column) const {
  // -1 tells wx to draw no image.
  if (GetColumnWidth(column) <= kMargeCellule) return -1;
  return m_modele.Image(static_cast<int32_t>(item), ColonneAffichee(static_cast<int32_t>(column)));
}

// The 0 is the first position on screen, which may show another list column than column 0.
int CListeConcours::OnGetItemImage(long item) const { return OnGetItemColumnImage(item, 0); }

// ---- rows -----------------------------------------------------------------------------

uint32_t CListeConcours::CleDeLigne(int32_t ligne) const {
  if (ligne < 0 || ligne >= m_modele.NbLignes()) return 0;
  return m_modele.Ligne(ligne).m_cle;
}

int32_t CListeConcours::LigneSelectionnee() const {
  return static_cast<int32_t>(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

std::vector<uint32_t> CListeConcours::ClesSelectionnees() const {
  std::vector<uint32_t> cles;
  // Each search starts after the row just found, so the keys come out from top to bottom, without
  // repeats.
  for (long i = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
       i = GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    cles.push_back(CleDeLigne(static_cast<int32_t>(i)));
  return cles;
}

// wx keeps the selection of a virtual list by row number, and a change moves contests to other
// rows. With row 3 selected, a row added at the top moves that contest to row 4, so keys are noted
// before the change and looked up again after it. m_surSelection is not called from here.
void CListeConcours::ChangerLignes(const std::function<void()>& changement) {
  const std::vector<uint32_t> selection = ClesSelectionnees();
  const long focus = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
  const uint32_t cleFocus = focus >= 0 ? CleDeLigne(static_cast<int32_t>(focus)) : 0;
  changement();
  // The count must match the model before any state is set, since the rows found below are
  // numbered in the changed list.
  SetItemCount(m_modele.NbLignes());
  // Row -1 addresses every row at once; an empty list has none to clear.
  if (GetItemCount() > 0) SetItemState(-1, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  for (const uint32_t cle : selection) {
    const int32_t l = m_modele.Trouver(cle);
    // A contest that left the list is not found and simply drops out of the selection.
    if (l >= 0) SetItemState(l, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  }
  if (focus >= 0) {
    const int32_t l = m_modele.Trouver(cleFocus);
    if (l >= 0) SetItemState(l, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
  }
  Refresh();
}

bool CListeConcours::AjouterConcours(const CConcours& c) {
  bool ajoute = false;
  // ChangerLignes runs the function before it returns, so capturing the local result by reference
  // holds.
  ChangerLignes([&] { ajoute = m_modele.Ajouter(c); });
  return ajoute;
}

void CListeConcours::AjouterConcours(const std::vector<CConcours>& concours) {
  if (concours.empty()) return;
  ChangerLignes([&] { m_modele.Ajouter(concours); });
}

bool CListeConcours::MiseAJourLigne(const CConcours& c, bool selectionnerSuivante) {
  int32_t ligne = -1;
  bool supprime = false;
  ChangerLignes([&] { supprime = m_modele.MiseAJour(c, &ligne); });
  if (supprime && selectionnerSuivante) {
    // If row 9 of 10 was removed, 9 rows remain and min(9, 8) gives 8, the new last row.
    // SelectionnerLigne makes the same adjustment for itself.
    m_modele.RedresserSite(std::min(ligne, m_modele.NbLignes() - 1));
    SelectionnerLigne(ligne);
  }
  return supprime;
}

void CListeConcours::MiseAJourLignes(const std::vector<CConcours>& concours) {
  if (concours.empty()) return;
  // One ChangerLignes around the whole loop saves and restores the selection once rather than per
  // contest.
  ChangerLignes([&] {
    for (const CConcours& c : concours) m_modele.MiseAJour(c);
  });
}

void CListeConcours::SupprimerLigne(uint32_t cle) {
  ChangerLignes([&] { m_modele.Supprimer(cle); });
}

bool CListeConcours::SelectionnerLigne(int32_t ligne) {
  const int32_t n = m_modele.NbLignes();
  // On an empty list n - 1 is -1: no state is touched, but the callback below still hears row -1
  // with key 0.
  if (ligne >= n) ligne = n - 1;
  if (ligne >= 0) {
    SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    SetItemState(ligne, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    EnsureVisible(ligne);
  }
  if (m_surSelection) m_surSelection(ligne, ligne >= 0 ? CleDeLigne(ligne) : 0);
  return ligne >= 0;
}

bool CListeConcours::SelectionnerConcours(uint32_t cle) {
  const int32_t ligne = m_modele.Trouver(cle);
  // An unknown contest leaves the selection as it is and reports nothing.
  if (ligne < 0) return false;
  return SelectionnerLigne(ligne);
}

void CListeConcours::RemplirListe() {
  if (!m_bDemarre) {
    g_config.Log(4, "appel \xE0 remplir liste avant fin boostrap -> annul\xE9");
    return;
  }
  if (g_bRemplissageEnCours) {
    g_config.Log(4, "appel \xE0 remplir liste en cours de verrouillage -> annul\xE9");
    return;
  }
  wxStopWatch chrono;
  // Far enough in the past for the first progress text to pass the 100 ms test: at time 0 the gap
  // is already 1000.
  long dernierTexte = -1000;
  bool attente = false;
  bool gele = false;
  std::string avertissement;
  CSuiviRemplissage suivi;
  // Freeze happens only when the model announces the start; gele remembers it, so that Thaw is
  // called just when there was a Freeze to match.
  suivi.debut = [&](int32_t) {
    chrono.Start();
    Freeze();
    gele = true;
  };
  // The wait window only comes for a fill that lasts: showing it (a new top-level window
  // mapped and drawn) cost a short fill, such as most searches, about as much as the fill.
  // Its progress text runs the paint events: at most ten times a second, so a large base
  // is not slowed down by its own progress.
  suivi.texte = [&](const std::string& texte) {
    // With the 150 ms delay, a text at 120 ms is dropped and one at 160 ms opens the window.
    if (!attente) {
      if (chrono.Time() < kDelaiFenetreAttenteMs) return;
      AfficherFenetreAttente(wxGetTopLevelParent(this));
      attente = true;
      dernierTexte = -1000;
    }
    // A slash marks a progress text, which can be dropped. After a text at 200 ms, one at 260 is
    // skipped and one at 310 is shown; a text without a slash is shown whatever the gap.
    const bool progression = texte.find('/') != std::string::npos;
    if (progression && chrono.Time() - dernierTexte < 100) return;
    dernierTexte = chrono.Time();
    SetTexteFenetreAttente(texte);
  };
  suivi.limiteAtteinte = [&](int32_t limite) {
    char buf[400];
    std::snprintf(buf, sizeof buf,
                  "Attention : la liste est trop longue, seuls les %ld premiers concours\r\nseront affich\xE9s ! "
                  "Vous devriez utiliser un filtre plus pr\xE9"
                  "cis ou r\xE9"
                  "duire\r\nla taille de votre base en archivant les concours les plus anciens.",
                  static_cast<long>(limite));
    // Only kept here, as the list is still frozen during the fill; it is shown at the very end.
    avertissement = buf;
  };
  // The count falls to 0 first, so a paint that runs during the fill asks for no row of a model
  // being rebuilt.
  SetItemCount(0);
  const CResultatRemplissage r = m_modele.Remplir(suivi);
  if (attente) FermerFenetreAttente();
  if (gele) Thaw();
  if (!r.refuse) {
    SetItemCount(m_modele.NbLignes());
    if (GetItemCount() > 0) SetItemState(-1, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    Refresh();
    // An empty list selects nothing, which the detail panel hears too.
    SelectionnerLigne(0);
  }
  MajCompteurs();
  if (!avertissement.empty()) AvertirLimite(std::move(avertissement));
}

// Comes once the list is thawed: the box's loop then draws the new rows behind it instead of
// leaving the list half painted while the box waits.
void CListeConcours::AvertirLimite(std::string texte) {
  // The first fill runs before the main window shows: the warning waits until the window
  // stands at its place, rather than coming alone on an empty screen or over the place the
  // window has before the window manager has put it where it belongs.
  auto* cadre = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this));
  if (!cadre) {
    MessageRivax(texte, wxOK | wxICON_INFORMATION, this);
    return;
  }
  // A text already waiting means a call is already scheduled: replacing the text is enough, and
  // one box shows the latest warning.
  const bool dejaDemande = !m_avertissementDiffere.empty();
  m_avertissementDiffere = std::move(texte);
  if (dejaDemande) return;
  rivax::ApresPlacement(cadre, [this] {
    std::string t;
    // The member is emptied before the box opens, so a warning raised while the box waits
    // schedules its own call.
    t.swap(m_avertissementDiffere);
    if (!t.empty()) MessageRivax(t, wxOK | wxICON_INFORMATION, this);
  });
}

void CListeConcours::MajCompteurs() {
  if (m_surCompteurs) m_surCompteurs(m_modele.TexteCompteurs());
}

// ---- sorts ------------------------------------------------------------------------------

void CListeConcours::TrierListe(int32_t colonne, bool init) {
  // Sorting moves rows too, so it goes through ChangerLignes for the selection to follow its
  // contests.
  ChangerLignes([&] { m_modele.Trier(colonne, init); });
}

void CListeConcours::OnTriIntelligent() {
  ChangerLignes([&] { m_modele.BasculerTriIntelligent(); });
}

void CListeConcours::OnColumnclickListe(int32_t colonne) {
  ChangerLignes([&] { m_modele.ClicEntete(colonne); });
}

void CListeConcours::OnClicEntete(wxListEvent& event) {
  // A press taken by OnEnteteBas does not reach the header's own handler, and its sort comes from
  // OnEnteteHaut; this serves the clicks wx itself reports.
  const int32_t colonne = ColonneAffichee(event.GetColumn());
  if (colonne >= 0) OnColumnclickListe(colonne);
}

void CListeConcours::OnTouche(wxKeyEvent& event) {
  // Before the start-up tasks have run, F2 passes (the main window's keys wait too).
  if (event.GetKeyCode() == WXK_F2 && event.GetModifiers() == wxMOD_NONE && m_bDemarre) {
    OnTriIntelligent();
    return;
  }
  event.Skip();
}

// ---- views ----------------------------------------------------------------------------------

void CListeConcours::ParametrerListe(const CEnvironnement& vue, int32_t largeurFenetre) {
  g_config.Log(20, "ParametrerListe (1)");
  wxWindow* fenetre = wxGetTopLevelParent(this);
  // A negative width asks for the present width of the top-level window, or of the list when it
  // has none.
  if (largeurFenetre < 0) largeurFenetre = fenetre ? fenetre->GetSize().GetWidth() : GetSize().GetWidth();
  // wx counts freezes, so the pair inside RemplirListe nests within this one and nothing is
  // redrawn until the last Thaw.
  Freeze();
  for (int c = 0; c < CEnvironnement::kNbColonnes; ++c) {
    // A negative result means that the column keeps its present width.
    const int32_t l = CVuesListe::LargeurAAppliquer(vue.m_colListe[static_cast<size_t>(c)], largeurFenetre);
    if (l >= 0) SetLargeurColonne(c, l);
  }
  g_config.Log(20, "ParametrerListe (2)");
  const std::array<int32_t, NB_COLONNES_LISTE> ordre = CVuesListe::OrdreDeVue(m_ordre, vue);
  // Comes after the widths: SetOrdreColonnes reads them back from the control and carries them to
  // the new positions.
  if (ordre != m_ordre) SetOrdreColonnes(ordre);
  g_config.Log(20, "ParametrerListe (3)");
  const int32_t nbEntrees = m_nbEntreesFiltre ? m_nbEntreesFiltre() : 0;
  const int32_t filtre = m_nbEntreesFiltre ? CVuesListe::FiltreAAppliquer(vue.m_filtre, nbEntrees) : vue.m_filtre;
  m_filtreSansCombo = filtre;
  // Given to the model before the refill, which sorts by the view's sort.
  m_modele.SetColTriVue(vue.m_colTri);
  if (m_choisirFiltre)
    m_choisirFiltre(filtre);
  else
    RemplirListe();
  g_config.Log(20, "ParametrerListe (4)");
  TrierListe(vue.m_colTri, true);
  Thaw();
  if (fenetre) {
    fenetre->Refresh();
    fenetre->Update();
  }
  g_config.Log(20, "ParametrerListe (fin)");
}

void CListeConcours::SauverParametresListe(CEnvironnement& vue, int32_t filtre) const {
  for (int c = 0; c < CEnvironnement::kNbColonnes; ++c) vue.m_colListe[static_cast<size_t>(c)] = LargeurColonne(c);
  g_config.Log(6, "sauvegarde largeur colonnes");
  CVuesListe::OrdreVersVue(m_ordre, vue);
  g_config.Log(6, "sauvegarde ordre colonnes");
  vue.m_filtre = filtre;
  // The sign carries the direction: column 4 with a direction of -1 is stored as -4.
  vue.m_colTri = g_nColonneTri * g_nSensTri;
}

bool CListeConcours::ChangerVue(CVuesListe& vues, int32_t n) {
  if (!vues.PeutChangerVers(n)) return false;
  // Must come before SetCourante, or the present layout would be written into the view being
  // entered.
  SauverParametresListe(vues.VueCourante(), m_lireFiltre ? m_lireFiltre() : m_filtreSansCombo);
  vues.SetCourante(n);
  if (g_bTriIntelligent) {
    // Turned off before ParametrerListe, so that the new view is filled and sorted with the smart
    // sort ended.
    g_bTriIntelligent = false;
    m_modele.RedresserSites();
  }
  ParametrerListe(vues.VueCourante());
  return true;
}

void CListeConcours::BasculerColonne(int32_t colonne) {
  if (colonne < 0 || colonne >= CEnvironnement::kNbColonnes) return;
  // The former width is not remembered: a column 68 wide goes to 0, then comes back at 16.
  SetLargeurColonne(colonne, LargeurColonne(colonne) < 1 ? 16 : 0);
}

void CListeConcours::ConfigParDefaut(CVuesListe& vues) {
  CEnvironnement& vue = vues.VueCourante();
  // Resets the view first, then fits its widths to the list's font; the results are stored in the
  // view before it is applied.
  CVuesListe::ConfigParDefaut(vue);
  for (int c = 0; c < CEnvironnement::kNbColonnes; ++c)
    vue.m_colListe[static_cast<size_t>(c)] = LargeurParDefaut(c, vue.m_colListe[static_cast<size_t>(c)]);
  ParametrerListe(vues.VueCourante());
}

void CListeConcours::OnCommandeEntete(int32_t commande) {
  // Tested first, so kNbColonnes must not exceed 17: 5300 + 17 is ID_CONFIG_PAR_DEFAUT, and would
  // otherwise be taken for a column.
  if (commande >= ID_COLONNE_LISTE_PREMIERE && commande < ID_COLONNE_LISTE_PREMIERE + CEnvironnement::kNbColonnes)
    BasculerColonne(commande - ID_COLONNE_LISTE_PREMIERE);
  else if (commande == ID_CONFIG_PAR_DEFAUT && m_vues)
    ConfigParDefaut(*m_vues);
}

void CListeConcours::OnClicDroitEntete(wxListEvent& event) {
  wxMenu menu;
  for (int c = 0; c < CEnvironnement::kNbColonnes; ++c) {
    const int id = WxIdDeCommande(ID_COLONNE_LISTE_PREMIERE + c);
    menu.AppendCheckItem(id, ToWx(kColonnes[c].titre));
    // Same limit as in BasculerColonne, so a ticked entry is one that the command will hide.
    menu.Check(id, LargeurColonne(c) >= 1);
  }
  menu.AppendSeparator();
  menu.Append(WxIdDeCommande(ID_CONFIG_PAR_DEFAUT), ToWx("Config. par d\xE9" "faut"));
  menu.Enable(WxIdDeCommande(ID_CONFIG_PAR_DEFAUT), m_vues != nullptr);
  rivax::OuvrirMenu(this, menu, this, rivax::DemandeMenu::Clic(wxGetMousePosition()));
  event.Skip(false);
}

// ---- header drag and drop ---------------------------------------------------------------

void CListeConcours::BrancherEntete() {
  // The header is a child window of the generic list; it is a plain wxWindow underneath.
  for (wxWindow* w : GetChildren())
    if (static_cast<void*>(w) == static_cast<void*>(m_headerWin)) m_entete = w;
  if (!m_entete) return;
  // Handlers added with Bind run before the header's own, which see a mouse event only if these
  // skip it.
  m_entete->Bind(wxEVT_LEFT_DOWN, &CListeConcours::OnEnteteBas, this);
  // The second press of a double click arrives as this event instead of a LEFT_DOWN; without it,
  // the second of two quick clicks would not sort.
  m_entete->Bind(wxEVT_LEFT_DCLICK, &CListeConcours::OnEnteteBas, this);
  m_entete->Bind(wxEVT_LEFT_UP, &CListeConcours::OnEnteteHaut, this);
  // wx requires a window that captures the mouse to handle the loss of it; the press is then
  // forgotten and nothing moves.
  m_entete->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_positionSaisie = -1; });
}

// Finds the position under x, or -1 beyond the last column. With columns 82 and 42 wide, x = 80
// gives position 0 on an edge, 84 gives position 1 still on that edge, and 100 gives position 1
// off any edge.
int32_t CListeConcours::PositionSousX(int x, bool* surBord) const {
  // Header coordinates follow the rows' horizontal scrolling (15 pixels a unit).
  int xx = x + GetScrollPos(wxHORIZONTAL) * 15;
  if (surBord) *surBord = false;
  int gauche = 0;
  for (int p = 0; p < GetColumnCount(); ++p) {
    const int droite = gauche + GetColumnWidth(p);
    // A hidden column has no width, so its edge does not count as one that can be dragged.
    if (surBord && std::abs(xx - droite) <= 3 && droite > gauche) *surBord = true;
    if (xx >= gauche && xx < droite) return p;
    gauche = droite;
  }
  return -1;
}

void CListeConcours::OnEnteteBas(wxMouseEvent& event) {
  bool surBord = false;
  const int32_t p = PositionSousX(event.GetX(), &surBord);
  if (surBord || p < 0) {
    event.Skip();  // resizing (or auto-sizing on a double click) stays the header's own
    return;
  }
  // The event is not skipped, so the header starts no click of its own. The capture below brings
  // the release here even when the pointer has left the header.
  m_positionSaisie = p;
  if (!m_entete->HasCapture()) m_entete->CaptureMouse();
}

void CListeConcours::OnEnteteHaut(wxMouseEvent& event) {
  // The press was not taken here, so its release belongs to the header as well.
  if (m_positionSaisie < 0) {
    event.Skip();
    return;
  }
  const int32_t depart = m_positionSaisie;
  // Cleared before any action, so no return below leaves a press pending.
  m_positionSaisie = -1;
  if (m_entete->HasCapture()) m_entete->ReleaseMouse();
  const int32_t arrivee = PositionSousX(event.GetX(), nullptr);
  if (arrivee == depart) {
    OnColumnclickListe(ColonneAffichee(depart));
    return;
  }
  // Released beyond the columns, the drag is dropped. Only x is looked at, so a release above or
  // below the header still counts.
  if (arrivee < 0) return;
  std::array<int32_t, NB_COLONNES_LISTE> ordre = m_ordre;
  const int32_t colonne = ordre[static_cast<size_t>(depart)];
  // Moving shifts the columns in between by one place. From 0 1 2 3 4, dragging position 1 to 3
  // gives 0 2 3 1 4; dragging 3 to 1 gives 0 3 1 2 4.
  if (depart < arrivee)
    std::rotate(ordre.begin() + depart, ordre.begin() + depart + 1, ordre.begin() + arrivee + 1);
  else
    std::rotate(ordre.begin() + arrivee, ordre.begin() + depart, ordre.begin() + depart + 1);
  ordre[static_cast<size_t>(arrivee)] = colonne;
  SetOrdreColonnes(ordre);
}
