#include "tools/GestionLotsDlg.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/display.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/odcombo.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/Config.h"
#include "app/TextUtils.h"
#include "database/ConcList.h"
#include "database/SauvegardeBase.h"
#include "mainwindow/ExportsFenetre.h"
#include "platform/Cp1252.h"
#include "platform/Jours.h"
#include "tools/IconesLots.h"
#include "ui/BoutonsDialogue.h"
#include "ui/PlacementFenetre.h"
#include "tools/LibellesLots.h"
#include "tools/ResumeLotsDlg.h"
#include "tools/ResumeSitesLotsDlg.h"
#include "tools/StatDlg.h"
#include "tools/StatsLots.h"
#include "ui/CalendrierDate.h"
#include "ui/CheckComboBox.h"
#include "ui/DynamicIds.h"
#include "ui/ColonneListe.h"
#include "ui/IndicationChamp.h"
#include "ui/LignesSeparatrices.h"
#include "ui/MessageBoxes.h"
#include "ui/OuvrirMenu.h"
#include "ui/PoigneeTaille.h"
#include "ui/TabMeme.h"
#include "ui/WaitWindow.h"
#include "ui/WxText.h"

using namespace rivax::lots;

namespace {

constexpr int kLargeursDefaut[NB_COLONNES_LOTS] = {0, 80, 24, 68, 80, 80, 160, 70, 70};
const char* const kEntetes[NB_COLONNES_LOTS] = {"Id",    "Date",        "Re\xE7u",  "Site",   "Type",
                                                "Login", "Description", "Valeur", "Revente"};
constexpr const char* kAttenteArchive = "  Chargement et analyse de l'archive ...";

// The default widths suit a font of about 6 pixels a character; a wider font widens them,
// and a column is never narrower than its title or, for the date, a date needs.
int LargeurDefaut(wxListCtrl* liste, int colonne) {
  constexpr int kLargeurCaractereRef = 6;
  const int base = kLargeursDefaut[colonne];
  if (base == 0) return 0;
  const int car = liste->GetCharWidth();
  int largeur = base * std::max(car, kLargeurCaractereRef) / kLargeurCaractereRef;
  if (colonne == 1) largeur = std::max(largeur, liste->GetTextExtent("8888.88.88").x + 3 * car);
  if (colonne == 2) largeur = std::max(largeur, 16 + 3 * car);  // the state image
  return largeur;
}

// The count text with each number a digit longer, of wide digits.
std::string CompteurLePlusLarge(const std::string& compteur) {
  std::string texte;
  for (size_t i = 0; i < compteur.size(); ++i) {
    const bool chiffre = compteur[i] >= '0' && compteur[i] <= '9';
    texte += chiffre ? '8' : compteur[i];
    if (chiffre && (i + 1 == compteur.size() || compteur[i + 1] < '0' || compteur[i + 1] > '9')) texte += '8';
  }
  return texte;
}

}  // namespace

// The list draws the model's rows; it holds nothing of its own.
class CListeLotsCtrl : public wxListCtrl {
 public:
  CListeLotsCtrl(wxWindow* parent, const CListeLots& modele)
      : wxListCtrl(parent, IDC_LOTS_LISTE, wxDefaultPosition, wxSize(300, 200),
                   wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES),
        m_modele(modele) {}

  // Matches the row count to the model and redraws.
  void Synchroniser() {
    SetItemCount(static_cast<long>(m_modele.Lignes().size()));
    Refresh();
  }

 protected:
  wxString OnGetItemText(long item, long column) const override {
    const auto& lignes = m_modele.Lignes();
    if (item < 0 || static_cast<size_t>(item) >= lignes.size() || column < 0 || column >= NB_COLONNES_LOTS)
      return {};
    return ToWx(m_modele.Texte(lignes[static_cast<size_t>(item)], static_cast<int>(column)));
  }
  int OnGetItemImage(long) const override { return -1; }
  int OnGetItemColumnImage(long item, long column) const override {
    const auto& lignes = m_modele.Lignes();
    if (column != 2 || item < 0 || static_cast<size_t>(item) >= lignes.size()) return -1;
    const int etat = lignes[static_cast<size_t>(item)].etat;
    return etat >= 0 && etat <= LOT_ABANDONNE ? etat : -1;
  }

 private:
  const CListeLots& m_modele;
};

CGestionLotsDlg::CGestionLotsDlg(CConcList* pConcList, CConfig* pConfig, wxWindow* pParent)
    : CDialogueModal(pParent, IDD_GESTION_LOTS, ToWx("Lots gagn\xE9s"), wxPoint(0, 0), wxDefaultSize,
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pConcList(pConcList),
      m_pConfig(pConfig) {
  std::vector<std::string> libelles = LibellesCategories();
  m_modele = std::make_unique<CListeLots>(*m_pConcList, std::move(libelles));
  CreerControles();
  RemplirCombos();
  ConstruireFiltre();
  Placer();
  RemplirListe();
  SelectionnerLigne(0);
  RegleCategorie();
}

// The drop-down, closed as its control is destroyed, must not refill a list already gone.
CGestionLotsDlg::~CGestionLotsDlg() { m_checkCombo->SetCloseHandler({}); }

void CGestionLotsDlg::PreparerNouveauLot(const std::string& strSite, int nTypeIndex,
                                         const std::string& strDescription) {
  m_strSiteNouveauLot = strSite;
  m_strDescriptionNouveauLot = strDescription;
  m_nTypeConcNouveauLot = nTypeIndex >= 0 && nTypeIndex + 1 <= 3 ? nTypeIndex + 1 : 1;
  // Created as soon as the window opens.
  if (!m_strSiteNouveauLot.empty()) CallAfter([this] { OnNouveau(); });
}

int64_t CGestionLotsDlg::Maintenant() const {
  return m_maintenant ? m_maintenant() : static_cast<int64_t>(std::time(nullptr));
}

void CGestionLotsDlg::CreerControles() {
  // Filter line over the list.
  m_btnRecherche = new wxBitmapButton(this, IDC_LOTS_RECHERCHE, DessinerIconeLots(IDI_LOTS_RECHERCHE, 18));
  m_checkCombo = new CCheckComboBox(this, IDC_LOTS_FILTRE, wxDefaultPosition, wxSize(140, -1));
  m_texteRecherche = new wxTextCtrl(this, IDC_LOTS_TEXTE_RECHERCHE, {}, wxDefaultPosition, wxSize(110, -1),
                                    wxTE_PROCESS_ENTER);
  m_hop = new wxButton(this, IDC_LOTS_HOP, "hop", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  m_compteur = new wxStaticText(this, IDC_LOTS_COMPTEUR, {}, wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
  // The count line shows whole: room for counts a digit longer than the base's, and for the
  // count of expenses when the base holds some (one entered later widens it then:
  // AfficherCompteur).
  std::string largeCompteur = m_modele->Compteur();
  for (int32_t i = 0; i < m_pConcList->GetNbLots(); ++i)
    if (rivax::lots::EstDepense(m_pConcList->GetLot(i))) {
      largeCompteur += " (dont " + std::to_string(m_pConcList->GetNbLots()) + " d\xE9penses)";
      break;
    }
  m_compteur->SetMinSize(wxSize(GetTextExtent(ToWx(CompteurLePlusLarge(largeCompteur))).x, -1));
  auto* filtre = new wxBoxSizer(wxHORIZONTAL);
  filtre->Add(m_btnRecherche, wxSizerFlags().CentreVertical().Border(wxRIGHT, 4));
  filtre->Add(m_checkCombo, wxSizerFlags().CentreVertical());
  filtre->Add(m_texteRecherche, wxSizerFlags().CentreVertical());
  filtre->Add(m_hop, wxSizerFlags().CentreVertical().Border(wxLEFT, 2));
  filtre->Add(m_compteur, wxSizerFlags(1).CentreVertical().Border(wxLEFT, 4));

  m_liste = new CListeLotsCtrl(this, *m_modele);
  m_imagesEtats.reset(CreerImagesEtats());
  m_liste->SetImageList(m_imagesEtats.get(), wxIMAGE_LIST_SMALL);
  // A stored width is the user's own; a default one is measured with the list's font.
  int largeurLisible = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_liste);
  for (int c = 0; c < NB_COLONNES_LOTS; ++c) {
    const wxListColumnFormat format =
        c == 0 || c == 2 || c == 7 || c == 8 ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT;
    const int largeur = m_pConfig->m_colLots[static_cast<size_t>(c)];
    const int defaut = LargeurDefaut(m_liste, c);
    if (largeur >= 0) m_liste->AppendColumn(ToWx(kEntetes[c]), format, largeur);
    else if (defaut > 0) AjouterColonne(m_liste, ToWx(kEntetes[c]), format, defaut);
    else m_liste->AppendColumn(ToWx(kEntetes[c]), format, 0);
    // The smallest list shows the date, state, site and type columns side by side.
    if (c <= 4) largeurLisible += std::max(defaut, m_liste->GetTextExtent(ToWx(kEntetes[c])).x + 3 * m_liste->GetCharWidth());
  }
  m_liste->SetMinSize(wxSize(largeurLisible, m_liste->GetMinSize().y));
  auto* gauche = new wxBoxSizer(wxVERTICAL);
  gauche->Add(filtre, wxSizerFlags().Expand().Border(wxBOTTOM, 4));
  gauche->Add(m_liste, wxSizerFlags(1).Expand());

  // Icon buttons and "Fermer" at the top right.
  auto* boutons = new wxBoxSizer(wxHORIZONTAL);
  const struct {
    int id, icone, taille;
  } kIcones[] = {{IDC_LOTS_GRAPHES, IDI_LOTS_GRAPHES, 18},
                 {IDC_LOTS_RESUME, IDI_LOTS_RESUME, 14},
                 {IDC_LOTS_RESUME_SITES, IDI_LOTS_RESUME_SITES, 14},
                 {IDC_LOTS_EXPORT, IDI_LOTS_EXPORT, 18}};
  // Sized by the toolkit around their icon: a fixed size is too small for GTK's padding.
  for (const auto& b : kIcones)
    boutons->Add(new wxBitmapButton(this, b.id, DessinerIconeLots(b.icone, b.taille)), wxSizerFlags().Border(wxRIGHT, 2));
  boutons->AddStretchSpacer();
  auto* fermer = new wxButton(this, IDC_LOTS_FERMER, ToWx("Fermer"));
  boutons->Add(fermer);

  // The fields of one prize.
  auto* groupe = new wxStaticBoxSizer(new wxStaticBox(this, IDC_LOTS_GROUPE, wxString()), wxVERTICAL);
  AererCalendriers();
  m_date = new CTabMeme<wxDatePickerCtrl>(this, IDC_LOTS_DATE, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                         wxDP_DROPDOWN | wxDP_SHOWCENTURY);
  // Label columns as wide as their longest text in the window's font.
  auto largeurTextes = [this](std::initializer_list<const char*> textes) {
    int l = 0;
    for (const char* t : textes) l = std::max(l, GetTextExtent(ToWx(t)).x);
    return l + GetCharWidth();
  };
  const int courts = largeurTextes({"Date :", "Site :"});
  const int longs = largeurTextes({"Estimation :", "Prix vente :", "Montant :"});
  auto ligne = [this](int idLibelle, const char* libelle, wxWindow* champ, int largeurLibelle) {
    auto* s = new wxBoxSizer(wxHORIZONTAL);
    s->Add(new wxStaticText(this, idLibelle, ToWx(libelle), wxDefaultPosition, wxSize(largeurLibelle, -1)),
           wxSizerFlags().CentreVertical());
    s->Add(champ, wxSizerFlags(1).CentreVertical());
    return s;
  };
  groupe->Add(ligne(IDC_LOTS_LIBELLE_DATE, "Date :", m_date, courts), wxSizerFlags().Expand().Border(wxALL, 3));
  auto choix = [this](int id, const std::vector<std::string>& entrees) {
    auto* c = new wxChoice(this, id);
    for (const std::string& e : entrees) c->Append(ToWx(e));
    return c;
  };
  m_comboType = choix(IDC_LOTS_TYPE, LibellesTypes());
  m_comboCategorie = choix(IDC_LOTS_CATEGORIE, LibellesCategories());
  m_comboLogin = new wxChoice(this, IDC_LOTS_LOGIN);
  m_comboSite =
      new wxOwnerDrawnComboBox(this, IDC_LOTS_SITE, {}, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_DROPDOWN);
  m_description = new wxTextCtrl(this, IDC_LOTS_DESCRIPTION, {}, wxDefaultPosition, wxSize(-1, 50), wxTE_MULTILINE);
  // What the field is for, while it is empty: never text the user would have to remove.
  rivax::IndicationChamp(m_description, ToWx("(description)"));
  m_comboEtat = choix(IDC_LOTS_ETAT, LibellesEtats());
  m_valeur = new wxTextCtrl(this, IDC_LOTS_VALEUR);
  m_revente = new wxTextCtrl(this, IDC_LOTS_REVENTE);
  groupe->Add(m_comboType, wxSizerFlags().Expand().Border(wxALL, 3));
  groupe->Add(m_comboCategorie, wxSizerFlags().Expand().Border(wxALL, 3));
  groupe->Add(m_comboLogin, wxSizerFlags().Expand().Border(wxALL, 3));
  groupe->Add(ligne(IDC_LOTS_LIBELLE_SITE, "Site :", m_comboSite, courts), wxSizerFlags().Expand().Border(wxALL, 3));
  groupe->Add(m_description, wxSizerFlags(1).Expand().Border(wxALL, 3));
  groupe->Add(m_comboEtat, wxSizerFlags().Expand().Border(wxALL, 3));
  groupe->Add(ligne(IDC_LOTS_LIBELLE_VALEUR, "Estimation :", m_valeur, longs), wxSizerFlags().Expand().Border(wxALL, 3));
  // The hint takes the place of the resale line for an expense.
  auto* revente = ligne(IDC_LOTS_LIBELLE_REVENTE, "Prix vente :", m_revente, longs);
  revente->Add(new wxStaticText(this, IDC_LOTS_AIDE_MONTANT, ToWx("(saisir une valeur n\xE9gative)")),
               wxSizerFlags().CentreVertical());
  groupe->Add(revente, wxSizerFlags().Expand().Border(wxALL, 3));
  auto* actions = new wxBoxSizer(wxHORIZONTAL);
  actions->Add(new wxButton(this, IDC_LOTS_NOUVEAU, ToWx("Nouveau")), wxSizerFlags(1).Border(wxRIGHT, 2));
  m_btnModifier = new wxButton(this, IDC_LOTS_MODIFIER, ToWx("Modifier"));
  m_btnDetruire = new wxButton(this, IDC_LOTS_DETRUIRE, ToWx("D\xE9truire"));
  actions->Add(m_btnModifier, wxSizerFlags(1).Border(wxRIGHT, 2));
  actions->Add(m_btnDetruire, wxSizerFlags(1));
  groupe->Add(actions, wxSizerFlags().Expand().Border(wxALL, 3));
  m_btnModifier->Disable();
  m_btnDetruire->Disable();

  auto* droite = new wxBoxSizer(wxVERTICAL);
  droite->Add(boutons, wxSizerFlags().Expand().Border(wxBOTTOM, 4));
  droite->Add(groupe, wxSizerFlags(1).Expand());
  droite->SetMinSize(wxSize(240, -1));

  auto* racine = new wxBoxSizer(wxHORIZONTAL);
  racine->Add(gauche, wxSizerFlags(1).Expand().Border(wxALL, 6));
  racine->Add(droite, wxSizerFlags().Expand().Border(wxTOP | wxRIGHT, 6));
  // The size grip's corner stays clear.
  droite->AddSpacer(CotePoigneeTaille(this));
  AjouterPoigneeTaille(this);
  SetSizer(racine);
  m_texteRecherche->Hide();
  m_hop->Hide();

  m_bulles.Init(m_pConfig->m_activTips);
  m_bulles.Ajouter(m_btnRecherche, "recherche de lots");
  m_bulles.Ajouter(FindWindow(IDC_LOTS_RESUME), "statistiques sur les lots");
  m_bulles.Ajouter(FindWindow(IDC_LOTS_RESUME_SITES), "statistiques sur les lots par site");
  m_bulles.Ajouter(FindWindow(IDC_LOTS_GRAPHES), "statistiques graphiques sur les lots");
  m_bulles.Ajouter(FindWindow(IDC_LOTS_EXPORT), "export de la liste des lots vers Excel");
  m_bulles.Ajouter(FindWindow(IDC_LOTS_FERMER), "fermeture de la liste des lots");

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNouveau(); }, IDC_LOTS_NOUVEAU);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnModifier(); }, IDC_LOTS_MODIFIER);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDetruire(); }, IDC_LOTS_DETRUIRE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBasculerRecherche(); }, IDC_LOTS_RECHERCHE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnLancerRecherche(PORTEE_BASE); }, IDC_LOTS_HOP);
  m_texteRecherche->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnLancerRecherche(PORTEE_BASE); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnExporterCSV(); }, IDC_LOTS_EXPORT);
  for (int id : {IDC_LOTS_RESUME, IDC_LOTS_RESUME_SITES, IDC_LOTS_GRAPHES})
    Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { OnStatistiques(id); }, id);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Fermer(); }, IDC_LOTS_FERMER);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Fermer(); });
  rivax::RangeeBoutons(this, {fermer, static_cast<wxButton*>(FindWindow(IDC_LOTS_NOUVEAU)), m_btnModifier, m_btnDetruire},
                       fermer);
  m_comboCategorie->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { RegleCategorie(); });
  // The line between the prizes and the expenses is no category.
  rivax::SeparateursInchoisissables(m_comboCategorie);

  m_liste->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { OnClicListe(false); });
  m_liste->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnClicListe(true); });
  m_liste->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& e) { OnColonne(e.GetColumn()); });
  m_liste->Bind(wxEVT_LIST_KEY_DOWN, &CGestionLotsDlg::OnToucheListe, this);

  // The menus' command numbers are above what the toolkit takes for a menu item: they come
  // as the toolkit ids they are given.
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnCopierLot(); }, WxIdDeCommande(IDM_LOTS_COPIER));
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnModifier(); }, IDC_LOTS_MODIFIER);
  for (int id : {IDM_LOTS_PORTEE_BASE, IDM_LOTS_PORTEE_ATTENTE, IDM_LOTS_PORTEE_ARCHIVE})
    Bind(wxEVT_MENU, [this, id](wxCommandEvent&) { OnPortee(id); }, WxIdDeCommande(id));
  for (wxWindow* w : {static_cast<wxWindow*>(m_btnModifier), static_cast<wxWindow*>(m_hop),
                      static_cast<wxWindow*>(m_btnRecherche)})
    w->Bind(wxEVT_CONTEXT_MENU, [this, w](wxContextMenuEvent& e) { OnMenuContextuel(w, rivax::DemandeMenu::De(e)); });
}

// On a first opening, a column the user never sized shows the texts it can hold whole: the
// type column every label of the program's types (the separator row aside), the site and
// login columns their widest entry up to the description's width (the list's widest). A
// window at the user's own size keeps the default widths.
void CGestionLotsDlg::ElargirColonnes() {
  std::vector<std::string> types = LibellesCategories();
  types.erase(types.begin() + POSITION_SEPARATEUR);
  std::vector<std::string> logins;
  for (unsigned i = 0; i < m_comboLogin->GetCount(); ++i) logins.push_back(FromWx(m_comboLogin->GetString(i)));
  const int plafond = LargeurDefaut(m_liste, 6);
  const struct {
    int colonne;
    const std::vector<std::string>& textes;
    int plafond;
  } colonnes[] = {{3, m_sites, plafond}, {4, types, std::numeric_limits<int>::max()}, {5, logins, plafond}};
  for (const auto& c : colonnes) {
    if (m_pConfig->m_colLots[static_cast<size_t>(c.colonne)] >= 0 || c.textes.empty()) continue;
    const int defaut = m_liste->GetColumnWidth(c.colonne);
    const int largeur = std::max(
        defaut, LargeurDesTextes(m_liste, c.textes.size(), [&](size_t i) -> const std::string& { return c.textes[i]; }));
    m_liste->SetColumnWidth(c.colonne, std::max(defaut, std::min(largeur, c.plafond)));
  }
}

// Placement as stored when it lies whole on a monitor of this moment (a size below the
// smallest one grows to it); else, as on a first opening, wide enough for every column of
// the list whole (within the monitor's work area), centred over the main window.
void CGestionLotsDlg::Placer() {
  // The theme's controls may need more than the smallest size: never less than they need.
  wxSize minimum = GetSizer()->GetMinSize();
  minimum = ClientToWindowSize(minimum);
  minimum.IncTo(wxSize(LOTS_LARGEUR_MIN, LOTS_HAUTEUR_MIN));
  SetMinSize(minimum);
  int v[4] = {0, 0, 0, 0};
  const int lus = std::sscanf(m_pConfig->m_configLots.c_str(), "%d;%d;%d;%d", &v[0], &v[1], &v[2], &v[3]);
  const wxRect sauve(v[0], v[1], std::max(v[2], minimum.x), std::max(v[3], minimum.y));
  bool surUnEcran = false;
  for (unsigned i = 0; i < wxDisplay::GetCount() && !surUnEcran; ++i)
    surUnEcran = wxDisplay(i).GetGeometry().Contains(sauve);
  if (lus == 4 && v[2] > 0 && v[3] > 0 && surUnEcran) {
    SetSize(sauve.GetSize());
    Layout();
    rivax::OuvrirA(this, sauve.GetPosition());
    return;
  }
  ElargirColonnes();
  wxSize taille = GetBestSize();
  int colonnes = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_liste) + m_liste->GetWindowBorderSize().x;
  for (int c = 0; c < NB_COLONNES_LOTS; ++c) colonnes += m_liste->GetColumnWidth(c);
  // The list's side is as wide as its widest line (the filter's may be wider than the list).
  taille.x += std::max(0, colonnes - m_liste->GetContainingSizer()->GetMinSize().x);
  taille.IncTo(minimum);
  wxWindow* proprietaire = GetParent() ? wxGetTopLevelParent(GetParent()) : nullptr;
  taille.DecTo(rivax::ZoneEcranPour(proprietaire ? proprietaire->GetRect() : wxRect()).GetSize());
  SetSize(taille);
  Layout();
  rivax::CentrerSurProprietaire(this, GetParent());
}

void CGestionLotsDlg::RemplirCombos() {
  // Logins by name, ignoring case.
  std::vector<std::pair<std::string, int32_t>> logins;
  for (int32_t id = 1; id < m_pConcList->GetIdLoginSuivant(); ++id)
    if (m_pConcList->ExistsLogin(id)) logins.emplace_back(m_pConcList->GetLogins().at(id).m_login, id);
  std::stable_sort(logins.begin(), logins.end(), [](const auto& a, const auto& b) {
    return ToLowerCp1252(a.first) < ToLowerCp1252(b.first);
  });
  for (const auto& [nom, id] : logins) {
    m_comboLogin->Append(ToWx(nom));
    m_idsLogins.push_back(id);
  }
  m_sites = SitesDistincts(*m_pConcList);
  wxArrayString sites;
  for (const std::string& s : m_sites) sites.Add(ToWx(s));
  m_comboSite->Append(sites);
  m_modele->SetSites(m_sites);
}

void CGestionLotsDlg::ConstruireFiltre() {
  auto ajouter = [this](const std::string& texte, int32_t id, int niveau) {
    m_checkCombo->AddString(texte, id, niveau);
    if (id != ID_FILTRE_GROUPE) m_idsFiltre.push_back(id);
  };
  ajouter("Lot", ID_FILTRE_GROUPE, 1);
  for (int e = 0; e <= LOT_ABANDONNE; ++e) ajouter(LibellesEtats()[static_cast<size_t>(e)], IdFiltreEtat(e), 2);
  ajouter("Type de concours", ID_FILTRE_GROUPE, 1);
  const char* const types[] = {"Internet", "Courrier", "T\xE9l\xE9phone"};
  for (int t = 1; t <= 3; ++t) ajouter(types[t - 1], IdFiltreType(t), 2);
  ajouter("Type de lot", ID_FILTRE_GROUPE, 1);
  const auto& categories = LibellesCategories();
  for (size_t i = 0; i < categories.size(); ++i)
    if (!rivax::EstLigneSeparatrice(categories[i])) ajouter(categories[i], IdFiltreCategorie(static_cast<int32_t>(i)), 2);
  ajouter("Login", ID_FILTRE_GROUPE, 1);
  for (int32_t id = 1; id < m_pConcList->GetIdLoginSuivant(); ++id)
    if (m_pConcList->ExistsLogin(id)) ajouter(m_pConcList->GetLogins().at(id).m_login, IdFiltreLogin(id), 2);
  ajouter("Site", ID_FILTRE_GROUPE, 1);
  for (size_t p = 0; p < m_sites.size(); ++p) ajouter(m_sites[p], IdFiltreSite(static_cast<int32_t>(p)), 2);
  m_checkCombo->CheckAll(1);
  m_checkCombo->UpdateText();
  m_checkCombo->SetCloseHandler([this] {
    RemplirListe();
    SelectionnerLigne(0);
  });
  const std::unique_ptr<wxImageList> images(CreerImagesFiltre());
  m_checkCombo->SetImageList(images.get());
}

// The ticked entries, read in one pass over the drop-down's nodes.
std::unordered_set<int32_t> CGestionLotsDlg::Coches() const {
  std::unordered_set<int32_t> coches;
  const CCheckTreeData& data = m_checkCombo->GetData();
  for (int i = 0; i < data.GetSize(); ++i)
    if (data[i].m_bChecked && data[i].m_nId > 0) coches.insert(data[i].m_nId);
  return coches;
}

void CGestionLotsDlg::RemplirListe() {
  m_modele->SetModeRecherche(m_bModeRecherche);
  m_modele->SetPortee(m_nPorteeRecherche);
  m_modele->SetArchive(m_listeArchive.get());
  if (!m_bModeRecherche) m_modele->SetCoches(Coches());
  m_modele->Remplir(m_pConfig->m_colLotsTri);
  m_liste->SetItemState(-1, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  m_liste->Synchroniser();
  AfficherCompteur();
  SetLectureSeule(true);
  ActiverStatistiques();
}

// The charts, summaries and export have something to read once the source holds a prize:
// set after every fill and every prize made or destroyed.
void CGestionLotsDlg::ActiverStatistiques() {
  const bool source = m_modele->SourceNonVide();
  for (int id : {IDC_LOTS_GRAPHES, IDC_LOTS_RESUME, IDC_LOTS_RESUME_SITES, IDC_LOTS_EXPORT}) FindWindow(id)->Enable(source);
}

void CGestionLotsDlg::AfficherCompteur() {
  const std::string compteur = m_modele->Compteur();
  m_compteur->SetLabel(ToWx(compteur));
  // A line longer than the room kept for it (the expenses among the rows are counted too)
  // widens its room, and the window when it must, so that it never shows cut.
  const int voulue = GetTextExtent(ToWx(CompteurLePlusLarge(compteur))).x;
  if (voulue <= m_compteur->GetMinSize().x) return;
  m_compteur->SetMinSize(wxSize(voulue, -1));
  wxSize minimum = ClientToWindowSize(GetSizer()->GetMinSize());
  minimum.IncTo(wxSize(LOTS_LARGEUR_MIN, LOTS_HAUTEUR_MIN));
  SetMinSize(minimum);
  wxSize taille = GetSize();
  taille.IncTo(minimum);
  if (taille != GetSize()) SetSize(taille);
  Layout();
}

void CGestionLotsDlg::SelectionnerLigne(long ligne) {
  const long n = m_liste->GetItemCount();
  if (n == 0) return;
  ligne = std::clamp(ligne, 0L, n - 1);
  m_liste->SetItemState(ligne, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  m_liste->EnsureVisible(ligne);
}

long CGestionLotsDlg::LigneSelectionnee() const {
  return m_liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

bool CGestionLotsDlg::LotDeLigne(long ligne, CLot& lot) const {
  const auto& lignes = m_modele->Lignes();
  if (ligne < 0 || static_cast<size_t>(ligne) >= lignes.size()) return false;
  const LigneLot& l = lignes[static_cast<size_t>(ligne)];
  const CConcList* base = l.archive ? m_listeArchive.get() : m_pConcList;
  if (base == nullptr || !base->ExistsLot(l.idLot)) return false;
  lot = base->GetLotParId(l.idLot);
  return true;
}

long CGestionLotsDlg::LigneDuLot(int32_t idLot) const {
  const auto& lignes = m_modele->Lignes();
  for (size_t i = 0; i < lignes.size(); ++i)
    if (!lignes[i].archive && lignes[i].idLot == idLot) return static_cast<long>(i);
  return -1;
}

void CGestionLotsDlg::InsererEnTete(const CLot& lot) {
  auto& lignes = m_modele->Lignes();
  lignes.insert(lignes.begin(), m_modele->Ligne(lot, false));
  m_liste->Synchroniser();
}

// The prize's row after a change: rewritten while the prize passes the filter, else
// removed with the row now at its place selected.
void CGestionLotsDlg::RafraichirLigne(const CLot& lot) {
  const long ligne = LigneDuLot(lot.m_id);
  if (ligne < 0) return;
  if (m_modele->PasseFiltre(lot)) {
    m_modele->Lignes()[static_cast<size_t>(ligne)] = m_modele->Ligne(lot, false);
    m_liste->RefreshItem(ligne);
  } else {
    SupprimerLigne(ligne);
  }
}

void CGestionLotsDlg::SupprimerLigne(long ligne) {
  auto& lignes = m_modele->Lignes();
  lignes.erase(lignes.begin() + ligne);
  m_liste->SetItemState(-1, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  m_liste->Synchroniser();
  SelectionnerLigne(ligne);
}

void CGestionLotsDlg::AfficherLot(const CLot& lot, bool archive) {
  m_idLotCourant = lot.m_id;
  m_courantArchive = archive;
  m_dateCourante = lot.m_date;
  // The picker shows the day of the list.
  const rivax::Jour jour = rivax::JourAffiche(std::max<int64_t>(lot.m_date, 0));
  m_date->SetValue(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(jour.JourDuMois()),
                              static_cast<wxDateTime::Month>(jour.Mois() - 1), static_cast<int>(jour.Annee())));
  // An exact match of the site, else the text as stored: a save keeps the prize's own site.
  int site = wxNOT_FOUND;
  const std::string siteMin = ToLowerCp1252(lot.m_site);
  for (size_t p = 0; p < m_sites.size() && site == wxNOT_FOUND; ++p)
    if (ToLowerCp1252(m_sites[p]) == siteMin) site = static_cast<int>(p);
  if (site != wxNOT_FOUND) m_comboSite->SetSelection(site);
  else m_comboSite->SetValue(ToWx(lot.m_site));
  m_description->ChangeValue(ToWx(lot.m_description));
  m_valeur->ChangeValue(ToWx(lot.m_valeur));
  m_revente->ChangeValue(ToWx(lot.m_revente));
  m_comboEtat->SetSelection(lot.m_etat >= 0 && lot.m_etat <= LOT_ABANDONNE ? lot.m_etat : wxNOT_FOUND);
  int login = wxNOT_FOUND;
  const CConcList* logins = archive && m_listeArchive && m_listeArchive->ExistsLogin(lot.m_idLogin)
                                ? m_listeArchive.get()
                                : m_pConcList;
  if (logins->ExistsLogin(lot.m_idLogin)) {
    const std::string nom = ToLowerCp1252(logins->GetLogins().at(lot.m_idLogin).m_login);
    for (size_t p = 0; p < m_idsLogins.size() && login == wxNOT_FOUND; ++p)
      if (ToLowerCp1252(FromWx(m_comboLogin->GetString(static_cast<unsigned>(p)))).rfind(nom, 0) == 0)
        login = static_cast<int>(p);
  }
  m_comboLogin->SetSelection(login);
  m_comboCategorie->SetSelection(PositionAffichee(m_pConcList->GetIndexCategorie(lot.m_categorie)));
  m_comboType->SetSelection(lot.m_typeConc >= 1 && lot.m_typeConc <= 3 ? lot.m_typeConc - 1 : wxNOT_FOUND);
  // A row of the archive is only shown.
  m_btnModifier->Enable(!archive);
  m_btnDetruire->Enable(!archive);
  rivax::RenommerBouton(m_btnModifier, ToWx("Modifier"));
  RegleCategorie();
}

void CGestionLotsDlg::SetLectureSeule(bool lectureSeule) {
  m_lectureSeule = lectureSeule;
  for (wxWindow* w : {static_cast<wxWindow*>(m_date), static_cast<wxWindow*>(m_comboSite),
                      static_cast<wxWindow*>(m_comboCategorie), static_cast<wxWindow*>(m_comboType),
                      static_cast<wxWindow*>(m_comboLogin), static_cast<wxWindow*>(m_comboEtat)})
    w->Enable(!lectureSeule);
  for (wxTextCtrl* t : {m_description, m_valeur, m_revente}) t->SetEditable(!lectureSeule);
  rivax::RenommerBouton(m_btnModifier, ToWx(lectureSeule ? "Modifier" : "Sauver"));
}

// Prizes show the site, state and resale fields; expenses a negative amount.
void CGestionLotsDlg::RegleCategorie() {
  const bool depense = PositionDepense(m_comboCategorie->GetSelection());
  for (int id : {IDC_LOTS_LIBELLE_SITE, IDC_LOTS_SITE, IDC_LOTS_ETAT, IDC_LOTS_LIBELLE_REVENTE, IDC_LOTS_REVENTE})
    FindWindow(id)->Show(!depense);
  FindWindow(IDC_LOTS_AIDE_MONTANT)->Show(depense);
  FindWindow(IDC_LOTS_LIBELLE_VALEUR)->SetLabel(ToWx(depense ? "Montant :" : "Estimation :"));
  Layout();
}

bool CGestionLotsDlg::LireChamps(CLot& lot) const {
  if (m_idLotCourant < 0 || m_courantArchive || !m_pConcList->ExistsLot(m_idLotCourant)) return false;
  lot = m_pConcList->GetLotParId(m_idLotCourant);
  // The picker gives a day: an untouched date keeps the stored time, a picked day is the day
  // the list shows, at the stored time of day.
  const wxDateTime date = m_date->GetValue();
  if (date.IsValid()) {
    const rivax::Jour jour = rivax::Jour::Date(date.GetYear(), static_cast<int>(date.GetMonth()) + 1, date.GetDay());
    const rivax::Jour avant = rivax::JourAffiche(m_dateCourante);
    if (jour != avant && !rivax::DecalerJoursAffiches(m_dateCourante, jour - avant, lot.m_date))
      lot.m_date = rivax::DebutAffiche(jour);
  }
  lot.m_typeConc = m_comboType->GetSelection() + 1;
  lot.m_categorie = m_pConcList->GetCategorie(m_comboCategorie->GetSelection());
  lot.m_site = FromWx(m_comboSite->GetValue());
  lot.m_description = FromWx(m_description->GetValue());
  lot.m_valeur = FromWx(m_valeur->GetValue());
  lot.m_revente = FromWx(m_revente->GetValue());
  lot.m_etat = std::max(0, m_comboEtat->GetSelection());
  const int login = m_comboLogin->GetSelection();
  lot.m_idLogin = login >= 0 && static_cast<size_t>(login) < m_idsLogins.size() ? m_idsLogins[static_cast<size_t>(login)] : -1;
  return true;
}

void CGestionLotsDlg::OnClicListe(bool edition) {
  CLot lot;
  const long ligne = LigneSelectionnee();
  if (!LotDeLigne(ligne, lot)) return;
  const bool archive = m_modele->Lignes()[static_cast<size_t>(ligne)].archive;
  AfficherLot(lot, archive);
  SetLectureSeule(!edition || archive);
  if (edition && !archive) AllerAuPremierChamp();
}

void CGestionLotsDlg::AllerAuPremierChamp() { m_date->SetFocus(); }

void CGestionLotsDlg::OnToucheListe(wxListEvent& e) {
  const int touche = e.GetKeyCode();
  if (touche != WXK_NUMPAD_ADD && touche != WXK_NUMPAD_SUBTRACT) {
    e.Skip();
    return;
  }
  const long ligne = LigneSelectionnee();
  CLot lot;
  if (!LotDeLigne(ligne, lot) || m_modele->Lignes()[static_cast<size_t>(ligne)].archive) return;
  const int32_t etat = std::clamp(lot.m_etat + (touche == WXK_NUMPAD_ADD ? 1 : -1), 0, LOT_ABANDONNE);
  if (etat == lot.m_etat) return;
  lot.m_etat = etat;
  m_pConcList->UpdateLot(lot);
  RafraichirLigne(lot);
  AfficherLot(lot, false);
  SetLectureSeule(false);
  AfficherCompteur();
  m_liste->SetFocus();
}

void CGestionLotsDlg::OnColonne(int colonne) {
  if (colonne < 0 || colonne >= NB_COLONNES_LOTS) return;
  m_modele->Trier(colonne);
  m_pConfig->m_colLotsTri = colonne;
  m_liste->SetItemState(-1, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  m_liste->Refresh();
  SelectionnerLigne(0);
}

void CGestionLotsDlg::OnNouveau() {
  CLot lot;
  lot.m_id = m_pConcList->GetIdLotSuivant();
  lot.m_date = rivax::MomentAffiche(Maintenant());
  lot.m_typeConc = m_nTypeConcNouveauLot;
  lot.m_categorie = m_pConcList->GetCategorie(POSITION_DIVERS);
  lot.m_site = m_strSiteNouveauLot;
  lot.m_description = m_strDescriptionNouveauLot;
  lot.m_etat = LOT_EN_ATTENTE;
  lot.m_idLogin = -1;
  AjouterLot(lot);
}

void CGestionLotsDlg::OnCopierLot() {
  CLot lot;
  const long ligne = LigneSelectionnee();
  if (!LotDeLigne(ligne, lot) || m_modele->Lignes()[static_cast<size_t>(ligne)].archive) return;
  lot.m_id = m_pConcList->GetIdLotSuivant();
  lot.m_date = rivax::MomentAffiche(Maintenant());
  lot.m_etat = LOT_EN_ATTENTE;
  AjouterLot(lot);
}

void CGestionLotsDlg::AjouterLot(CLot lot) {
  if (!m_pConcList->AddLot(lot, false)) {
    // Numbers stop below 1,000,000: the base keeps nothing and the list gains no row.
    MessageRivax("Ce lot n'a pas pu \xEAtre ajout\xE9 : la base n'accepte pas de lot au-del\xE0 du num\xE9ro " +
                     std::to_string(LOT_ID_LIMITE - 1) + ".",
                 wxOK | wxICON_EXCLAMATION, this);
    return;
  }
  lot = m_pConcList->GetLotParId(lot.m_id);
  const bool liste = m_modele->PasseFiltre(lot);
  if (liste) {
    m_liste->SetItemState(-1, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    InsererEnTete(lot);
  }
  AfficherLot(lot, false);
  AfficherCompteur();
  ActiverStatistiques();
  if (liste) SelectionnerLigne(0);
  SetLectureSeule(false);
  AllerAuPremierChamp();
}

// The first press switches to editing, each later one stores the fields into the prize
// they show.
namespace {

// Empty, or an amount as the statistics read it: a sign, digits, a decimal part after "," or
// ".", then at most a euro sign or "euro(s)".
bool MontantLisible(const wxString& saisi) {
  const wxString t = saisi.Strip(wxString::both);
  if (t.empty()) return true;
  size_t i = 0;
  if (t[0] == '-' || t[0] == '+') ++i;
  const size_t debut = i;
  while (i < t.size() && wxIsdigit(t[i])) ++i;
  if (i == debut) return false;
  if (i < t.size() && (t[i] == ',' || t[i] == '.')) {
    ++i;
    while (i < t.size() && wxIsdigit(t[i])) ++i;
  }
  const wxString reste = t.Mid(i).Strip(wxString::both).Lower();
  return reste.empty() || reste == wxString::FromUTF8("\xE2\x82\xAC") || reste == "euro" || reste == "euros" ||
         reste == "eur";
}

}  // namespace

bool CGestionLotsDlg::MontantsLisibles() {
  const bool depense = PositionDepense(m_comboCategorie->GetSelection());
  for (wxTextCtrl* champ : {m_valeur, m_revente}) {
    if (champ == m_revente && depense) continue;  // hidden for an expense
    if (MontantLisible(champ->GetValue())) continue;
    const char* quoi = champ == m_revente ? "Le prix de vente" : depense ? "Le montant" : "L'estimation";
    MessageRivax(std::string(quoi) + " doit \xEAtre un nombre d'euros, par exemple 15 ou 15,50.",
                 wxOK | wxICON_EXCLAMATION, this);
    champ->SetFocus();
    champ->SelectAll();
    return false;
  }
  return true;
}

void CGestionLotsDlg::OnModifier() {
  CLot lot;
  if (!LireChamps(lot)) return;
  const bool ouvrir = LectureSeule();  // a read-only press only opens the fields
  if (!ouvrir && !MontantsLisibles()) return;
  m_pConcList->UpdateLot(lot);
  m_dateCourante = lot.m_date;
  RafraichirLigne(lot);
  SetLectureSeule(false);
  AfficherCompteur();
  // Fields just opened are typed in from the first; a save gives the list the keyboard back.
  if (ouvrir) AllerAuPremierChamp();
  else m_liste->SetFocus();
}

void CGestionLotsDlg::OnDetruire() {
  const long ligne = LigneSelectionnee();
  CLot lot;
  if (!LotDeLigne(ligne, lot) || m_modele->Lignes()[static_cast<size_t>(ligne)].archive) return;
  if (!QuestionRivax("Attention, cette action ne peut pas \xEAtre annul\xE9" "e ... confirmez-vous ?", this, true))
    return;
  m_pConcList->DeleteLot(lot.m_id);
  if (m_idLotCourant == lot.m_id) m_idLotCourant = -1;
  SupprimerLigne(ligne);
  AfficherCompteur();
  ActiverStatistiques();
  CLot suivant;
  const long nouvelle = LigneSelectionnee();
  if (LotDeLigne(nouvelle, suivant)) {
    AfficherLot(suivant, m_modele->Lignes()[static_cast<size_t>(nouvelle)].archive);
    SetLectureSeule(true);
  } else {
    m_btnModifier->Disable();
    m_btnDetruire->Disable();
  }
}

void CGestionLotsDlg::OnBasculerRecherche() {
  m_bModeRecherche = !m_bModeRecherche;
  m_btnRecherche->SetBitmap(DessinerIconeLots(m_bModeRecherche ? IDI_LOTS_FILTRE : IDI_LOTS_RECHERCHE, 18));
  m_checkCombo->Show(!m_bModeRecherche);
  m_texteRecherche->Show(m_bModeRecherche);
  m_hop->Show(m_bModeRecherche);
  if (m_bModeRecherche) {
    SetDefaultItem(m_hop);
    m_texteRecherche->SetFocus();
  }
  Layout();
  RemplirListe();
  SelectionnerLigne(0);
}

// A search launched from the edit or "hop" is in the base; the scope commands give theirs,
// which then stays for every fill until the next search.
void CGestionLotsDlg::OnStatistiques(int id) {
  // The summaries and charts read the archive's prizes and the current ones together.
  AfficherFenetreAttente(this);
  SetTexteFenetreAttente(kAttenteArchive);
  const CConcList base = rivax::lots::BaseArchiveEtCourante(*m_pConcList, m_pConfig->m_repSvg, false);
  FermerFenetreAttente();
  if (id == IDC_LOTS_RESUME) {
    CResumeLotsDlg dlg(this, base);
    dlg.ShowModal();
  } else if (id == IDC_LOTS_RESUME_SITES) {
    CResumeSitesLotsDlg dlg(this, base);
    dlg.ShowModal();
  } else {
    CStatDlg dlg(this, base);
    dlg.ShowModal();
  }
}

void CGestionLotsDlg::OnLancerRecherche(int portee) {
  m_nPorteeRecherche = portee;
  if (!m_bModeRecherche || m_texteRecherche->GetValue().empty()) return;
  m_modele->SetRecherche(FromWx(m_texteRecherche->GetValue()));
  RemplirListe();
  SelectionnerLigne(0);
}

void CGestionLotsDlg::OnPortee(int commande) {
  if (commande == IDM_LOTS_PORTEE_ARCHIVE) {
    AfficherFenetreAttente(this);
    SetTexteFenetreAttente(kAttenteArchive);
    auto archive = std::make_unique<CConcList>();
    archive->SetLoginsLotsSeuls(true);
    LireBaseAnnexe(*archive, m_pConfig->m_repSvg, "ArcRivax.DB");
    // The current logins name the winners the archive does not know.
    for (const auto& [id, login] : m_pConcList->GetLogins())
      if (!archive->ExistsLogin(id)) archive->AddLogin(login);
    m_listeArchive = std::move(archive);
    m_modele->SetArchive(m_listeArchive.get());  // the rows listed draw from the new one
    FermerFenetreAttente();
  }
  OnLancerRecherche(commande == IDM_LOTS_PORTEE_ARCHIVE ? PORTEE_BASE_ET_ARCHIVE
                    : commande == IDM_LOTS_PORTEE_ATTENTE ? PORTEE_EN_ATTENTE
                                                          : PORTEE_BASE);
}

void CGestionLotsDlg::OnMenuContextuel(wxWindow* fenetre, const rivax::DemandeMenu& demande) {
  wxMenu menu;
  if (fenetre == m_btnModifier) {
    if (!m_btnModifier->IsEnabled()) return;
    menu.Append(IDC_LOTS_MODIFIER, ToWx(m_lectureSeule ? "Modifier ce lot" : "Sauver ce lot"));
    menu.Append(WxIdDeCommande(IDM_LOTS_COPIER), ToWx("Faire une copie de ce lot"));
  } else {
    if (!m_btnRecherche->IsEnabled()) return;
    menu.Append(WxIdDeCommande(IDM_LOTS_PORTEE_BASE), ToWx("Chercher dans toute la base"));
    menu.Append(WxIdDeCommande(IDM_LOTS_PORTEE_ATTENTE), ToWx("Chercher uniquement dans les lots en attente"));
    menu.AppendSeparator();
    menu.Append(WxIdDeCommande(IDM_LOTS_PORTEE_ARCHIVE), ToWx("Chercher dans la base et l'archive"));
  }
  rivax::OuvrirMenu(this, menu, fenetre, demande);
}

void CGestionLotsDlg::OnExporterCSV() {
  DemandeEnregistrement demande;
  demande.titre = "Enregistrer les lots actuellement affich\xE9s sous ...";
  demande.nom = NomFichierCSV(Maintenant());
  demande.filtre = "Fichiers .CSV (*.csv)|*.csv;*.CSV";
  demande.extension = "csv";
  ChoixEnregistrement& choix = ChoixEnregistrementActuel();
  const std::string chemin = choix ? choix(this, demande) : ChoisirEnregistrement(this, demande);
  if (chemin.empty()) return;
  // Each row writes its own prize, from the base it was listed from, and the login name
  // the list shows for it.
  std::vector<CLot> lots;
  std::vector<std::string> logins;
  lots.reserve(m_modele->Lignes().size());
  logins.reserve(m_modele->Lignes().size());
  for (size_t i = 0; i < m_modele->Lignes().size(); ++i) {
    CLot lot;
    if (!LotDeLigne(static_cast<long>(i), lot)) continue;
    logins.push_back(m_modele->Texte(m_modele->Lignes()[i], COL_LOT_LOGIN));
    lots.push_back(std::move(lot));
  }
  errno = 0;
  if (!EcrireCSV(chemin, lots, *m_pConcList, LibellesCategories(), &logins)) {
    const int erreur = errno;
    g_config.Log(13, "export CSV des lots : %s", "\xE9" "criture impossible");
    MessageRivax("Le fichier " + rivax::Utf8ToCp1252(chemin) + " n'a pas pu \xEAtre cr\xE9\xE9.\n" +
                     (erreur != 0 ? rivax::Utf8ToCp1252(std::strerror(erreur)) : std::string()),
                 wxOK | wxICON_EXCLAMATION, this);
    return;
  }
  MessageRivax("Le fichier CSV a \xE9t\xE9 correctement cr\xE9\xE9.\r\nIl peut \xEAtre lu et modifi\xE9 sous Excel.",
               wxOK | wxICON_INFORMATION, this);
}

void CGestionLotsDlg::Fermer() {
  // Escape with the filter's drop-down open closes the drop-down only.
  if (m_checkCombo->IsPopupShown()) {
    m_checkCombo->HidePopup();
    return;
  }
  const wxRect r = GetRect();
  m_pConfig->m_configLots = wxString::Format("%d;%d;%d;%d", r.x, r.y, r.width, r.height).ToStdString();
  for (int c = 0; c < NB_COLONNES_LOTS; ++c) m_pConfig->m_colLots[static_cast<size_t>(c)] = m_liste->GetColumnWidth(c);
  if (IsModal()) EndModal(wxID_OK);
  else Hide();
}
