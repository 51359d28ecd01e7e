#include "mainwindow/RivaxDlg.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

#include <wx/app.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/AppTexts.h"
#include "app/Config.h"
#include "contestwindow/QuickBarDlg.h"
#include "database/ConcList.h"
#include "database/ConcoursPeriodiques.h"
#include "database/PasswordPrompt.h"
#include "mainwindow/ControleurFiltre.h"
#include "mainwindow/DemandesFenetre.h"
#include "mainwindow/FiltreConcours.h"
#include "mainwindow/FiltresEvoluesDlg.h"
#include "mainwindow/IconesFenetre.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/OngletsVues.h"
#include "mainwindow/OperationsDemarrage.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/Placement.h"
#include "mainwindow/VuesListe.h"
#include "net/ServiceTL.h"
#include "options/PropSheetDlg.h"
#include "platform/EquipeFils.h"
#include "platform/Jours.h"
#include "tools/GestionLotsDlg.h"
#include "ui/BoutonsDialogue.h"
#include "ui/ControlPos.h"
#include "ui/FenetreOrdinaire.h"
#include "ui/LecteurSvg.h"
#include "ui/LibelleAuClavier.h"
#include "ui/PlacementFenetre.h"
#include "ui/PolicePixels.h"
#include "ui/VerifPasswordDlg.h"
#include "ui/WaitWindow.h"
#include "ui/WxText.h"

namespace {

// The smallest client area: the smallest window less a usual frame (a window manager's
// frame is seldom thicker).
constexpr int kLargeurClient = LARGEUR_MIN_RIVAX - 16;
constexpr int kHauteurClient = HAUTEUR_MIN_RIVAX - 40;

// The icon buttons of the right column, on its first or second line.
const struct {
  int id, icone, ligne;
} kBoutonsIcones[] = {
    {IDC_OPTIONS, IDI_OPTIONS, 1}, {IDC_LOTS, IDI_LOTS, 1},     {IDC_SVG, IDI_SVG, 1},
    {IDC_QUICKBAR, IDI_QUICKBAR, 1}, {IDC_OUTILS, IDI_OUTILS, 2}, {IDC_APROPOS, IDI_APROPOS, 2},
};

// Made once: a font of a pixel height is found by measuring the text at more than one size.
const wxFont& PoliceNew() {
  static const wxFont* const police =
      new wxFont(rivax::PolicePixels(wxFont(wxFontInfo().FaceName("Arial").Weight(600)), 14));
  return *police;
}

}  // namespace

int64_t CRivaxDlg::HorlogeMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

CRivaxDlg::CRivaxDlg(wxWindow* parent)
    : m_demandes(std::make_unique<CDemandesFenetre>(this)),
      m_minuteries(&CRivaxDlg::HorlogeMs, &FenetreAttenteAffichee, [this](int32_t id) { OnTimer(id); }) {
  if (!GetPasswordPrompt()) SetPasswordPrompt(&PromptPasswordFenetres());
  m_opsDemarrage = std::make_unique<COperationsDemarrage>(*m_demandes);
  {
    rivax::CDemarrage demarrage(*m_opsDemarrage, g_concList, g_concListBis);
    m_resultat = demarrage.Executer(AppTexts().m_dossier, g_pConcList, m_bBasePrincipale);
  }
  m_finAttenteDemarrage = HorlogeMs() + COperationsDemarrage::kAttenteMaxMs;
  if (!m_resultat.continuer) {
    m_opsDemarrage.reset();  // no window: the requests are stopped
    return;
  }
  m_cheminIni = m_resultat.cheminIni;
  if (g_config.m_alertIP) m_histoIP.m_map = g_config.m_mapIP;
  // 99 stands for every identity; a base without any keeps it, so that identities added
  // later are all shown.
  if (g_config.m_nblogmax == 99 && g_pConcList->GetNbLogins() > 0) g_config.m_nblogmax = g_pConcList->GetNbLogins();

  Create(parent, IDD_RIVAX_DIALOG, "R", wxDefaultPosition, wxDefaultSize,
         wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX | wxMAXIMIZE_BOX);
  MarquerFenetreOrdinaire(this);
  SetClientSize(kLargeurClient, kHauteurClient);
  m_pilote.SetOwner(this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Piloter(); }, m_pilote.GetId());
  m_repriseMessages.SetOwner(this);
  Bind(
      wxEVT_TIMER,
      [this](wxTimerEvent&) {
        std::deque<CMessagePoller> file;
        file.swap(m_messagesDifferes);
        for (const CMessagePoller& m : file) TraiterMessagePoller(m);
      },
      m_repriseMessages.GetId());
  m_attenteService.SetOwner(this);
  Bind(
      wxEVT_TIMER,
      [this](wxTimerEvent&) {
        if (!ReponsesDemarragePretes()) return;
        m_attenteService.Stop();
        DemarrerServices();
      },
      m_attenteService.GetId());
  CreerControles();
  InitLancement();
  OnInitDialog();
}

CRivaxDlg::~CRivaxDlg() {
  *m_vivant = false;
  g_config.Log(10, "d\xE9" "but ~CRivaxDlg");
  m_pilote.Stop();
  m_repriseMessages.Stop();
  for (const CMessagePoller& m : m_messagesDifferes) m.Repondre({});
  g_config.Log(10, "fin ~CRivaxDlg");
  g_config.Fermer();
}

void CRivaxDlg::MontrerAuPremierPlan() {
  if (IsIconized()) Iconize(false);
  Show();
  Raise();
}

std::string CRivaxDlg::GetTitre() const { return AppTexts().m_titre2; }

// ---- controls ----------------------------------------------------------------------------

void CRivaxDlg::CreerControles() {
  // Top of the left side: base switch and display filter, then the search button, or the
  // search text and its button, or the identity of the identity filter, in one place.
  m_changerBase = new wxBitmapButton(this, IDC_CHANGER_BASE, DessinerIconeRivax(IDI_BASE_PRINCIPALE, 18));
  m_filtre = new wxChoice(this, IDC_FILTRE);
  m_filtreLogin = new wxChoice(this, IDC_FILTRE_LOGIN);
  m_rechercher = new wxButton(this, IDC_RECHERCHER, ToWx("Rechercher"));
  // The edit takes Enter itself: the default button's activation would hold the search
  // back a quarter of a second while it draws "hop" pressed.
  m_texteRecherche = new wxTextCtrl(this, IDC_TEXTE_RECHERCHE, {}, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
  auto* hop = new wxButton(this, IDC_HOP, ToWx("hop"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);

  // The contest list, its views and counters.
  m_liste = new CListeConcours(this, IDC_LISTE_CONCOURS, wxDefaultPosition, wxSize(100, 100));
  g_listeConcours = m_liste;
  m_liste->SetOptions(OptionsListeDepuisConfig(g_config));
  m_vues = std::make_unique<CVuesListe>(g_config.m_environnements, g_config.m_nbdisplayents);
  m_liste->SetVues(m_vues.get());
  m_onglets = new COngletsVues(this, m_liste, m_vues.get());
  // Reached by Tab, for the statistics' menu.
  m_compteurs = new CLibelleAuClavier(this, IDC_COMPTEURS, {}, wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
  m_liste->m_surCompteurs = [this](const std::string& texte) { m_compteurs->SetLabel(ToWx(texte)); };
  m_filtres = std::make_unique<CControleurFiltre>(m_filtre, m_filtreLogin, m_texteRecherche, m_rechercher, hop,
                                                  m_liste);
  BrancherFiltresEvolues(*m_filtres, &g_pConcList, this);

  // Right column: commands, then the detail panel.
  m_importer = new wxButton(this, IDC_IMPORTER, ToWx("Importer"));
  for (const auto& b : kBoutonsIcones) new wxBitmapButton(this, b.id, DessinerIconeRivax(b.icone, 18));
  m_iconeIP = new wxStaticBitmap(this, IDC_ICONE_IP, DessinerIconeRivax(IconeStatutIP(0), 16));
  new wxButton(this, IDC_FERMER, ToWx("Fermer"));
  m_pDetail = new CPanneauDetail(this, IDC_CADRE_DETAIL, wxDefaultPosition, wxSize(300, 300));
  m_pDetail->SetListe(m_liste);
  m_pDetail->m_filtreCourant = [this] { return static_cast<int32_t>(m_filtre->GetSelection()); };
  m_pDetail->m_setNbNew = [this](int32_t n) { SetNbNew(n); };
  // The site's IP icon belongs to the contest shown: the welcome text hides it.
  m_pDetail->m_surModeEmploi = [this](bool montre) { m_iconeIP->Show(!montre); };
  // Reached by Tab while it shows, for the menu of the maker site's import.
  m_new = new CLibelleAuClavier(this, IDC_NEW, ToWx("NEW"), wxST_NO_AUTORESIZE);
  m_new->Hide();
  DisposerControles();

  // Controls of no use before the start-up tasks have run.
  for (wxWindow* w : {static_cast<wxWindow*>(m_onglets), static_cast<wxWindow*>(m_rechercher),
                      static_cast<wxWindow*>(m_filtre), static_cast<wxWindow*>(m_changerBase),
                      static_cast<wxWindow*>(m_importer)})
    w->Disable();

  Bind(wxEVT_SIZE, &CRivaxDlg::OnSize, this);
  Bind(wxEVT_IDLE, &CRivaxDlg::PreparerApresDemarrage, this);
  Bind(wxEVT_CLOSE_WINDOW, &CRivaxDlg::OnClose, this);
  Bind(wxEVT_CHAR_HOOK, &CRivaxDlg::OnCharHook, this);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); }, IDC_FERMER);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOptions(); }, IDC_OPTIONS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    CConcList* const avant = g_pConcList;
    ActiverBase(!m_bBasePrincipale);
    // The new-contest count follows the base shown, from its own last import number.
    if (g_pConcList != avant) RedemarrerDernierConcours();
    m_changerBase->SetBitmap(DessinerIconeRivax(m_bBasePrincipale ? IDI_BASE_PRINCIPALE : IDI_BASE_SECONDAIRE, 18));
    m_filtres->RemplirComboLogins();
    RemplirListe();
  }, IDC_CHANGER_BASE);
  BrancherCommandesBase();
  BrancherClavier();
  BrancherImport();
  AttribuerLettres();
  // Windows that come with later work: their commands are known and logged.
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) { BasculerQuickbar(g_config); }, IDC_QUICKBAR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAPropos(); }, IDC_APROPOS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { GererLots(*this); }, IDC_LOTS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ExecuterCommandeOutil(IDM_PENSE_BETE); }, IDC_OUTILS);
}

// Places every control for the smallest client area, measured with the controls' own
// fonts and theme; the anchors then follow the window's size.
void CRivaxDlg::DisposerControles() {
  constexpr int m = 8;
  auto meilleure = [](wxWindow* w) { return w->GetBestSize(); };
  auto texte = [](wxWindow* w, const wxFont& police, const wxString& t) {
    wxClientDC dc(w);
    dc.SetFont(police);
    return dc.GetMultiLineTextExtent(t);
  };
  wxWindow* fermer = FindWindow(IDC_FERMER);
  wxWindow* hop = FindWindow(IDC_HOP);

  wxSize icone = meilleure(m_changerBase);
  for (const auto& b : kBoutonsIcones) icone.IncTo(meilleure(FindWindow(b.id)));
  icone.x = icone.y = std::max(icone.x, icone.y);
  const int h1 = std::max({icone.y, meilleure(m_filtre).y, meilleure(m_importer).y});
  const int h2 = std::max({icone.y, meilleure(m_rechercher).y, meilleure(m_texteRecherche).y,
                           meilleure(m_filtreLogin).y, meilleure(fermer).y, meilleure(hop).y});
  // The filter shows its longest fixed entry.
  for (const std::string& e : CFiltreConcours().EntreesCombo(g_config.m_filtres)) m_filtre->Append(ToWx(e));
  const int largeurFiltre = meilleure(m_filtre).x;
  m_filtre->Clear();
  // Room for three lines of counters with large numbers.
  const wxSize compteurs =
      texte(m_compteurs, m_compteurs->GetFont(),
            ToWx("99999 concours en base (99999 affich\xE9s)\n99999 concours actifs / 9999 cl\xF4tur\xE9s\n"
                 "999 concours \xE0 faire aujourd'hui (99 journaliers)")) +
      wxSize(4, 2);
  const wxSize nouveau = texte(m_new, PoliceNew(), "NEW >500") + wxSize(4, 2);
  const int hOnglets = meilleure(m_onglets).y;

  // Widths: the left column as narrow as its controls allow, the panel as wide as it can
  // use, within the smallest client area when both fit there.
  // Without a secondary base the filter takes the switch's place too; with one, a filter
  // too narrow for its entry tells it in its tooltip.
  const int gaucheMin = std::max({largeurFiltre, meilleure(m_rechercher).x, compteurs.x, 200});
  const int ligne1 = meilleure(m_importer).x + 4 * (icone.x + 4) + 8 + 16;
  const int ligne2 = 2 * (icone.x + 4) + 8 + meilleure(fermer).x;
  const int panneauMin = std::max({m_pDetail->LargeurMinimale(), ligne1, ligne2, nouveau.x});
  const int Wc = std::max(kLargeurClient, gaucheMin + panneauMin + 3 * m);
  const int largeurPanneau = std::max(panneauMin, std::min(m_pDetail->LargeurIdeale(), Wc - 3 * m - gaucheMin));
  const int X = Wc - m - largeurPanneau;
  const int gauche = X - 2 * m;

  const int y2 = m + h1 + 4;
  const int yListe = y2 + h2 + 6;
  const int Hc = std::max(kHauteurClient, yListe + 120 + 2 + hOnglets + 2 + compteurs.y + 6);
  const int yCompteurs = Hc - 6 - compteurs.y;
  const int yOnglets = yCompteurs - 2 - hOnglets;
  const int yNew = Hc - 6 - nouveau.y;
  SetClientSize(Wc, Hc);
  m_tailleMinClient = wxSize(Wc, Hc);

  auto centre = [](wxWindow* w, int x, int y, int largeur, int hauteurLigne) {
    const int h = w->GetBestSize().y;
    w->SetSize(x, y + (hauteurLigne - h) / 2, largeur, h);
  };
  m_changerBase->SetSize(m, m + (h1 - icone.y) / 2, icone.x, icone.y);
  centre(m_filtre, m + icone.x + 4, m, gauche - icone.x - 4, h1);
  centre(m_rechercher, m, y2, gauche, h2);
  centre(m_filtreLogin, m, y2, gauche, h2);
  const int largeurHop = std::max(meilleure(hop).x, 40);
  centre(m_texteRecherche, m, y2, gauche - largeurHop - 4, h2);
  centre(hop, m + gauche - largeurHop, y2, largeurHop, h2);
  m_liste->SetSize(m, yListe, gauche, yOnglets - 2 - yListe);
  m_onglets->SetSize(m, yOnglets, gauche, hOnglets);
  m_compteurs->SetSize(m, yCompteurs, gauche, compteurs.y);

  centre(m_importer, X, m, meilleure(m_importer).x, h1);
  int x = X + meilleure(m_importer).x + 4;
  int x2 = X;
  for (const auto& b : kBoutonsIcones) {
    int& xb = b.ligne == 1 ? x : x2;
    FindWindow(b.id)->SetSize(xb, (b.ligne == 1 ? m : y2) + ((b.ligne == 1 ? h1 : h2) - icone.y) / 2, icone.x,
                              icone.y);
    xb += icone.x + 4;
  }
  m_iconeIP->SetSize(Wc - m - 16, m + (h1 - 16) / 2, 16, 16);
  centre(fermer, Wc - m - meilleure(fermer).x, y2, meilleure(fermer).x, h2);
  m_pDetail->SetSize(X, yListe, largeurPanneau, yNew - 4 - yListe);
  m_new->SetSize(X, yNew, nouveau.x, nouveau.y);
}

void CRivaxDlg::MajBulleFiltre() { m_bulles.Rafraichir(m_filtre); }

void CRivaxDlg::AttribuerLettres() {
  std::vector<wxButton*> boutons;
  for (wxWindow* w : {static_cast<wxWindow*>(m_importer), FindWindow(IDC_FERMER), static_cast<wxWindow*>(m_rechercher),
                      FindWindow(IDC_HOP), m_pDetail->FindWindow(IDC_NOUVEAU), m_pDetail->FindWindow(IDC_MODIFIER),
                      m_pDetail->FindWindow(IDC_DETRUIRE)})
    if (auto* b = dynamic_cast<wxButton*>(w)) boutons.push_back(b);
  rivax::LettresBoutons(this, boutons);
}

// ---- initialisation --------------------------------------------------------------------

void CRivaxDlg::OnInitDialog() {
  g_config.Log(1, "OnInitDialog()");
  g_config.Log(13, "OnInitDialog()");
  g_config.Log(6, "couleur de fond %ld", static_cast<long>(wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE).GetRGB()));
  SetTitre({});
  SetIcons(IconesApplication());

  // Anchors: the client size now is their minimum.
  m_ancrage = std::make_unique<CControlPos>();
  m_ancrage->SetParent(this);
  const struct {
    int id;
    uint32_t flags;
  } ancres[] = {
      {IDC_LISTE_CONCOURS, CTRLPOS_SIZE_X | CTRLPOS_SIZE_Y},
      {IDC_ONGLETS_VUES, CTRLPOS_MOVE_Y},
      {IDC_COMPTEURS, CTRLPOS_MOVE_Y | CTRLPOS_SIZE_X},
      {IDC_NEW, CTRLPOS_MOVE_X | CTRLPOS_MOVE_Y},
      {IDC_TEXTE_RECHERCHE, CTRLPOS_SIZE_X},
      {IDC_FILTRE_LOGIN, CTRLPOS_SIZE_X},
      {IDC_RECHERCHER, CTRLPOS_SIZE_X},
      {IDC_HOP, CTRLPOS_MOVE_X},
      {IDC_IMPORTER, CTRLPOS_MOVE_X},
      {IDC_OPTIONS, CTRLPOS_MOVE_X},
      {IDC_LOTS, CTRLPOS_MOVE_X},
      {IDC_SVG, CTRLPOS_MOVE_X},
      {IDC_QUICKBAR, CTRLPOS_MOVE_X},
      {IDC_OUTILS, CTRLPOS_MOVE_X},
      {IDC_APROPOS, CTRLPOS_MOVE_X},
      {IDC_FERMER, CTRLPOS_MOVE_X},
      {IDC_ICONE_IP, CTRLPOS_MOVE_X},
      {IDC_CADRE_DETAIL, CTRLPOS_MOVE_X | CTRLPOS_SIZE_Y},
  };
  for (const auto& a : ancres) m_ancrage->AddControl(a.id, a.flags);
  m_pDetail->AfficherModeEmploi(true);
  // A font larger than usual may need more than the smallest window.
  SetMinSize(wxSize(std::max(LARGEUR_MIN_RIVAX, m_tailleMinClient.x + 16),
                    std::max(HAUTEUR_MIN_RIVAX, m_tailleMinClient.y + 40)));

  AppliquerPlacement();
  RedimensionnerZones();

  g_config.Log(1, "initialisation des filtres");
  g_config.Log(13, "d\xE9" "but initialisation filtres");
  m_filtres->LireOptions();
  m_filtres->RemplirComboFiltres();
  m_filtres->RemplirComboLogins();
  g_config.Log(13, "d\xE9" "but r\xE9" "cup sites connus");
  m_pDetail->RemplirSites();
  g_config.Log(13, "fin r\xE9" "cup sites connus");

  g_config.Log(1, "initialisation boutons graphiques");
  ReplacerFiltreSansBaseSecondaire();
  m_filtre->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
    e.Skip();
    MajBulleFiltre();
  });
  g_config.Log(1, "initialisation IE et quickbar");
  m_pDetail->SetMenuTailleReponses(true);

  g_config.Log(1, "initialisation des tooltips");
  InitToolTip(g_config.m_activTips);
  AjouterBulles();
  // The panel makes the contest's controls when a contest first shows: their tips and
  // letters then.
  m_pDetail->m_surControlesCrees = [this] {
    AjouterBulles();
    AttribuerLettres();
  };

  g_config.Log(1, "init 'new'");
  m_new->SetFont(PoliceNew());
  m_pDetail->SetTailleTexteReponses(g_config.m_sizRep);

  g_config.Log(1, "initialisation du thread IP");

  g_config.Log(1, "initialisation des alarmes");
  ArmerAlarmes();

  g_config.Log(1, "initialisation des templates concours");
  g_config.Log(13, "d\xE9" "but instanciation templates concours");
  CConcoursPeriodiques(*g_pConcList, *m_demandes).InstancierConcoursPeriodiques(static_cast<int64_t>(std::time(nullptr)));
  g_config.Log(13, "fin instanciation templates concours");

  g_config.Log(1, "initialisation des daemons - mode %s", g_config.m_startdelayedthread ? "delayed" : "immediate");
  if (g_config.m_startdelayedthread) {
    SetTimer(ID_TIMER_DEMARRAGE, 3000);
    m_idTimerDemarrage = ID_TIMER_DEMARRAGE;
  } else {
    AFaireApresTimer();
  }
  // Replaces the start-up timer of the delayed mode: both tasks come on its one tick.
  SetTimer(ID_TIMER_TAILLE, 1500);
  m_idTimerTaille = ID_TIMER_TAILLE;

  g_config.Log(1, "setup de la liste des concours");
  m_liste->ParametrerListe(m_vues->VueCourante(), GetClientSize().x);

  if (g_config.m_timer >= 1) {
    SetTimer(ID_TIMER_SVG, static_cast<int64_t>(g_config.m_timer) * 60000);
    m_idTimerSvg = ID_TIMER_SVG;
  }
  g_config.Log(1, "initialisation quickbar autostart");
  if (g_config.m_qbstart) OuvrirQuickbar(g_config);
  g_config.Log(1, "initialisation quickform autostart");
  if (g_config.m_qfstart) OuvrirQuickform();
  g_config.Log(13, "fin OnInitDialog()");
  g_config.Log(1, "fin OnInitDialog()");
}

bool CRivaxDlg::ReponsesDemarragePretes() const {
  return !m_opsDemarrage || m_opsDemarrage->Repondu() || HorlogeMs() >= m_finAttenteDemarrage;
}

void CRivaxDlg::RecevoirReponsesDemarrage() {
  if (!m_opsDemarrage) return;
  const int64_t reste = std::max<int64_t>(0, m_finAttenteDemarrage - HorlogeMs());
  m_opsDemarrage->Terminer(static_cast<int>(reste));
  m_opsDemarrage.reset();
}

void CRivaxDlg::PreparerApresDemarrage(wxIdleEvent& event) {
  event.Skip();
  if (!IsShownOnScreen()) return;
  Unbind(wxEVT_IDLE, &CRivaxDlg::PreparerApresDemarrage, this);
  // The search's threads first: made while the SVG reader's worker loads its libraries,
  // they would wait for the loader's lock.
  CEquipeFils::Commune().Demarrer();
  rivax::PreparerLecteurSvg();
}

void CRivaxDlg::ReplacerFiltreSansBaseSecondaire() {
  if (g_concListBis.GetNbConcours() != 0) return;
  // No secondary base: the filter takes the switch's place.
  const wxRect bouton = m_changerBase->GetRect(), filtre = m_filtre->GetRect();
  m_changerBase->Hide();
  m_filtre->SetSize(bouton.x, filtre.y, filtre.GetRight() + 1 - bouton.x, filtre.height);
}

void CRivaxDlg::AppliquerPlacement() {
  std::vector<rivax::Rect> ecrans;
  const unsigned n = wxDisplay::GetCount();
  for (unsigned i = 0; i < n; ++i) {
    wxDisplay d(i);
    const wxRect g = d.GetGeometry();
    const rivax::Rect r{g.x, g.y, g.width, g.height};
    if (d.IsPrimary()) ecrans.insert(ecrans.begin(), r);
    else ecrans.push_back(r);
  }
  g_config.Log(6, "nombre de moniteurs d\xE9tect\xE9s : %ld", static_cast<long>(n));
  const rivax::Rect sauve = rivax::LirePlacement(g_config.m_configListe);
  g_config.Log(6, "positionnement Rivax : x=%ld, y=%ld, cx=%ld, cy=%ld", static_cast<long>(sauve.x),
               static_cast<long>(sauve.y), static_cast<long>(sauve.cx), static_cast<long>(sauve.cy));
  {
    // The area the window may use: the primary monitor, or every monitor in dual-screen mode.
    const bool dual = ecrans.size() > 1 && g_config.m_dualScreen != 0;
    rivax::Rect zone = ecrans.empty() ? rivax::Rect{0, 0, 0, 0} : ecrans.front();
    if (dual) {
      for (const rivax::Rect& e : ecrans) {
        const int32_t x0 = std::min(zone.x, e.x), y0 = std::min(zone.y, e.y);
        zone = rivax::Rect{x0, y0, std::max(zone.Droite(), e.Droite()) - x0, std::max(zone.Bas(), e.Bas()) - y0};
      }
    }
    g_config.Log(6, "\xE9" "cran %s : x=(%ld;%ld), y=(%ld;%ld)", g_config.m_dualScreen != 0 ? "(DUAL SCREEN)" : "",
                 static_cast<long>(zone.x), static_cast<long>(zone.Droite()), static_cast<long>(zone.y),
                 static_cast<long>(zone.Bas()));
  }
  const wxSize mini = GetMinSize();
  rivax::Rect r;
  if (rivax::PlacementAbsent(sauve)) {
    // First start: most of the primary monitor's work area.
    const wxRect zone = wxDisplay().GetClientArea();
    r = rivax::PlacementInitial({zone.x, zone.y, zone.width, zone.height}, mini.x, mini.y);
  } else {
    r = rivax::CalculerPlacement(sauve, ecrans, g_config.m_dualScreen);
  }
  g_config.Log(6, "positionnement effectu\xE9 : x=%ld, y=%ld, cx=%ld, cy=%ld", static_cast<long>(r.x),
               static_cast<long>(r.y), static_cast<long>(r.cx), static_cast<long>(r.cy));
  SetSize(r.x, r.y, r.cx > 0 ? std::max(r.cx, mini.x) : mini.x, r.cy > 0 ? std::max(r.cy, mini.y) : mini.y);
  if (g_config.m_fullScreen) Maximize(true);
  else rivax::OuvrirA(this, wxPoint(r.x, r.y));
}

void CRivaxDlg::OnSize(wxSizeEvent& event) {
  event.Skip();
  if (m_ancrage) m_ancrage->MoveControls();
}

void CRivaxDlg::RedimensionnerZones() { m_pDetail->RedimensionnerZones(); }

// ---- title, NEW, bases ------------------------------------------------------------------

void CRivaxDlg::SetTitre(const std::string& ip) {
  std::string titre = GetTitre();
  if (g_config.m_afficheDate) {
    titre += "  -  " + rivax::JourLocal(static_cast<int64_t>(std::time(nullptr))).TexteJourMoisAnnee(".");
  }
  if (!ip.empty()) {
    titre += "  -  IP:" + ip;
    ChangementIP(ip);
  }
  SetTitle(ToWx(titre));
}

void CRivaxDlg::SetNbNew(int32_t n) {
  if (n == -1) {
    // Asked of the service on a worker: a slow service never holds the window. The
    // answer is shown on this thread, unless the window has gone meanwhile.
    CServiceTL service = CServiceTL::DepuisConfig(g_config);
    const int32_t dernier = g_pConcList->GetDernierIdImport();
    std::thread([service, dernier, vivant = m_vivant, fenetre = this] {
      const int32_t nb = service.NbNew(dernier);
      if (wxTheApp) wxTheApp->CallAfter([vivant, fenetre, nb] {
        if (*vivant) fenetre->SetNbNew(std::max(nb, 0));
      });
    }).detach();
    return;
  }
  m_nbNew = n;
  if (n > 0) {
    m_new->SetLabel(n > 500 ? wxString("NEW >500") : wxString::Format("NEW : %ld", static_cast<long>(n)));
    m_new->Show();
  } else {
    m_new->Hide();
  }
}

void CRivaxDlg::SetStatutIP(int32_t statut) {
  m_iconeIP->SetBitmap(DessinerIconeRivax(IconeStatutIP(statut), 16));
}

bool CRivaxDlg::ActiverBase(bool principale) {
  if (principale || g_concListBis.GetNbConcours() == 0) {
    g_pConcList = &g_concList;
    m_bBasePrincipale = true;
    return principale;
  }
  g_pConcList = &g_concListBis;
  m_bBasePrincipale = false;
  return true;
}

// ---- the contest list's place -------------------------------------------------------------

void CRivaxDlg::RemplirListe() {
  if (!m_bDemarre) {
    g_config.Log(4, "appel \xE0 remplir liste avant fin boostrap -> annul\xE9");
    return;
  }
  m_liste->RemplirListe();
}

void CRivaxDlg::MajCompteurs() { m_liste->MajCompteurs(); }

void CRivaxDlg::AjouterConcours(const CConcours& c) { m_liste->AjouterConcours(c); }

void CRivaxDlg::SauverVueCourante() {
  const int32_t filtre = m_liste->m_lireFiltre ? m_liste->m_lireFiltre() : m_liste->FiltreCourant();
  m_liste->SauverParametresListe(m_vues->VueCourante(), filtre);
}

// The options command and its reactions: RivaxDlgOutils.cpp.
