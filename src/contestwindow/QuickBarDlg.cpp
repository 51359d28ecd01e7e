/*
 * Shows a small window of numbered shortcut buttons with upright names under them, drawn from the
 * slots kept in the config. `m_page` is the index of the first slot shown, so button i stands for
 * slot `m_page + i`. Buttons and menu items meet in Commande, which launches a slot, turns the
 * page or edits the slots in place, and the timer redraws from the config. The window is listed in
 * CRepertoireFenetres until its destructor runs, and contest launches reach the main window
 * through that list by title. Fermer marks the bar closed before its deferred deletion.
 */
#include "contestwindow/QuickBarDlg.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include "app/Config.h"
#include "contestwindow/ModeleQuickbar.h"
#include "ui/BandeNoms.h"
#include "ui/BoutonsDialogue.h"
#include "ui/DynamicIds.h"
#include "ui/HyperLink.h"
#include "ui/MessageBoxes.h"
#include "ui/ModeleMenuWx.h"
#include "ui/NewLabel.h"
#include "ui/OuvrirMenu.h"
#include "ui/PlacementFenetre.h"
#include "ui/WxText.h"

bool g_bQuickbar = false;

namespace {

constexpr int kPeriodeTimer = 5000;

// Points into the config's own vector, so a change through it edits the settings directly; null
// when the index has no slot.
QuickbarSlot* SlotDe(CConfig& config, int n) {
  if (n < 0 || static_cast<size_t>(n) >= config.m_quickbar.size()) return nullptr;
  return &config.m_quickbar[static_cast<size_t>(n)];
}

}  // namespace

CQuickBarDlg::CQuickBarDlg(CConfig& config)
    : wxDialog(nullptr, wxID_ANY, "Rivax - raccourcis pseudos", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU),
      m_config(config),
      m_timer(this) {
  using namespace quickbar;
  auto* racine = new wxBoxSizer(wxVERTICAL);
  auto* barre = new wxBoxSizer(wxHORIZONTAL);
  auto* noms = new wxBoxSizer(wxHORIZONTAL);
  // Every button as wide as the widest number of either page, so that the bar keeps its
  // size from one page to the other.
  wxSize taille;
  for (int i = 0; i < kNbBoutons; ++i) {
    const size_t k = static_cast<size_t>(i);
    m_boutons[k] = new wxButton(this, ID_LANCER + i, wxString(), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    // These labels only serve to measure; MajBoutons sets the real numbers at the end.
    for (int page : {0, kNbBoutons}) {
      m_boutons[k]->SetLabel(wxString::Format("%d", page + i + 1));
      taille.IncTo(m_boutons[k]->GetBestSize());
    }
  }
  // The button width plus its one-pixel border on both sides, so the names can line up with the
  // buttons.
  m_pas = taille.x + 2;
  for (int i = 0; i < kNbBoutons; ++i) {
    const size_t k = static_cast<size_t>(i);
    m_boutons[k]->SetMinSize(taille);
    barre->Add(m_boutons[k], wxSizerFlags().Border(wxALL, 1));
    // `i` is the place on the page; the handler adds the current `m_page` to reach the slot.
    m_boutons[k]->Bind(wxEVT_CONTEXT_MENU,
                       [this, i](wxContextMenuEvent& e) { OnContextMenu(i, rivax::DemandeMenu::De(e)); });
    // Sized once the names are known (AjusterNoms).
    auto* label = new CNewLabel(this, IDC_PREMIER_LABEL + i, std::string(), wxDefaultPosition, wxDefaultSize,
                                wxALIGN_CENTRE_HORIZONTAL);
    label->SetRotation(90);
    m_labels[k] = label;
    noms->Add(label);
  }
  barre->AddSpacer(6);
  auto* suivante = new wxButton(this, IDC_PAGE_SUIVANTE, ToWx("\xBB"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  suivante->SetToolTip(ToWx("page suivante"));
  auto* aide = new wxButton(this, IDC_AIDE, "?", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  aide->SetToolTip(ToWx("aide"));
  // As tall as the shortcut buttons beside them.
  for (wxButton* b : {suivante, aide}) {
    b->SetMinSize(wxSize(b->GetBestSize().x, taille.y));
    barre->Add(b, wxSizerFlags().Border(wxALL, 1));
  }
  racine->Add(barre);
  // A margin under the names, none while they are hidden (a sizer of hidden labels takes no room).
  racine->Add(noms, wxSizerFlags().Border(wxBOTTOM, 3));
  SetSizer(racine);

  // The page and help buttons have window ids of their own, turned into commands here; a shortcut
  // button's id is already its command.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
    if (e.GetId() == IDC_PAGE_SUIVANTE) Commande(quickbar::ID_PAGE_SUIVANTE);
    else if (e.GetId() == IDC_AIDE) Commande(quickbar::ID_AIDE);
    else Commande(e.GetId());
  });
  Bind(wxEVT_MENU, [this](wxCommandEvent& e) { Commande(CommandeDeWxId(e.GetId())); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Fermer(); });
  // Escape closes the window as its close box does.
  rivax::RangeeBoutons(this, {}, nullptr);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Rafraichir(); });

  // The title is given as a function, so a title set later, as just below, is the one read.
  m_handle = CRepertoireFenetres::Instance().Enregistrer(this, [this] { return FromWx(GetTitle()); }, this);
  g_bQuickbar = true;
  const std::string principal = TitrePrincipal();
  if (!principal.empty()) SetTitle(ToWx("Quickbar - " + principal));

  MajBoutons();
  // Its size is taken once the names it shows are in, before it is placed.
  GetSizer()->SetSizeHints(this);
  if (m_config.m_qbontop) SetWindowStyleFlag(GetWindowStyleFlag() | wxSTAY_ON_TOP);
  Placer();
  m_timer.Start(kPeriodeTimer);
}

CQuickBarDlg::~CQuickBarDlg() {
  m_timer.Stop();
  CRepertoireFenetres::Instance().Retirer(m_handle);
  // After Fermer the flag is already cleared and the deletion comes later; a new bar may have set
  // it again meanwhile, so it is left alone.
  if (!m_ferme) g_bQuickbar = false;
}

CQuickBarDlg* CQuickBarDlg::Ouverte() {
  // A closed bar can stay in the list until wxWidgets deletes it, hence the test of `m_ferme`: a
  // new one can open in the meantime.
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* q = dynamic_cast<CQuickBarDlg*>(w); q && !q->m_ferme) return q;
  return nullptr;
}

std::string CQuickBarDlg::TitrePrincipal() const {
  const auto& rep = CRepertoireFenetres::Instance();
  const std::optional<int> p = rep.FenetrePrincipale();
  return p ? rep.TitreDe(*p) : std::string();
}

// Uses the full area and the work area of display 0. Without a main window, Placement receives an
// empty rectangle.
void CQuickBarDlg::Placer() {
  const auto& rep = CRepertoireFenetres::Instance();
  const std::optional<int> p = rep.FenetrePrincipale();
  wxTopLevelWindow* principale = p ? rep.FenetreDe(*p) : nullptr;
  const wxRect ecran = wxDisplay(0u).GetGeometry(), travail = wxDisplay(0u).GetClientArea();
  const wxRect rp = principale ? principale->GetRect() : wxRect();
  const wxSize propre = GetSize();
  const quickbar::Point pos = quickbar::Placement(m_config.m_qbpos, m_config.m_qbcoord, {propre.x, propre.y},
                                                  {rp.x, rp.y, rp.width, rp.height}, {ecran.width, ecran.height},
                                                  {travail.x, travail.y, travail.width, travail.height});
  // Whichever corner the option names, the bar opens whole inside the work area.
  rivax::OuvrirA(this, rivax::GarderDansZone(wxPoint(pos.x, pos.y), propre, travail));
}

void CQuickBarDlg::AjusterNoms() {
  // Every slot's name, not only the page's: the bar keeps its size from one page to the other.
  std::vector<std::string> noms;
  // With names switched off the list stays empty, and the strip is adjusted for no name at all.
  if (m_config.m_qbnoms)
    for (const QuickbarSlot& s : m_config.m_quickbar)
      if (!quickbar::SlotVide(s)) noms.push_back(s.m_nom);
  rivax::AjusterBandeNoms(this, m_labels, noms, m_pas);
}

void CQuickBarDlg::AfficherBouton(int i) {
  if (i < 0 || i >= quickbar::kNbBoutons) return;
  const QuickbarSlot vide;
  // A place without a stored slot is shown like an empty one: button disabled, no name.
  const QuickbarSlot* s = SlotDe(m_config, m_page + i);
  const QuickbarSlot& slot = s ? *s : vide;
  // Only what differs is set again: the timer refreshes every button every few seconds.
  wxButton* b = m_boutons[static_cast<size_t>(i)];
  const wxString numero = wxString::Format("%d", m_page + i + 1);
  if (b->GetLabel() != numero) b->SetLabel(numero);
  const wxString bulle = ToWx(quickbar::TexteBouton(slot));
  if (b->GetToolTipText() != bulle) b->SetToolTip(bulle);
  b->Enable(!quickbar::SlotVide(slot));
  CNewLabel* l = m_labels[static_cast<size_t>(i)];
  const std::string nom = m_config.m_qbnoms && !quickbar::SlotVide(slot) ? slot.m_nom : std::string();
  if (l->GetText() != nom) l->SetText(nom);
}

void CQuickBarDlg::MajBouton(int i) {
  AfficherBouton(i);
  // One name can change the room the strip needs, so the whole strip is adjusted again.
  AjusterNoms();
}

void CQuickBarDlg::MajBoutons() {
  for (int i = 0; i < quickbar::kNbBoutons; ++i) AfficherBouton(i);
  AjusterNoms();
}

// Runs on the timer, so settings changed elsewhere show within about five seconds.
void CQuickBarDlg::Rafraichir() {
  const long style = GetWindowStyleFlag();
  const long voulu = m_config.m_qbontop ? (style | wxSTAY_ON_TOP) : (style & ~wxSTAY_ON_TOP);
  if (voulu != style) SetWindowStyleFlag(voulu);
  MajBoutons();
}

void CQuickBarDlg::OnLancer(int i) {
  const std::string principal = TitrePrincipal();
  const QuickbarSlot* s = SlotDe(m_config, m_page + i);
  // A main window is needed even for a plain address: its title is also the caption of the error
  // box.
  if (principal.empty() || !s) return;
  switch (quickbar::ActionDuSlot(*s)) {
    case quickbar::Action::Concours:
      CRepertoireFenetres::Instance().EnvoyerParTitre(principal, quickbar::MessagesLancement(*s));
      return;
    case quickbar::Action::Adresse:
      // As with ShellExecute, a result of 32 or less means the address could not be opened.
      if (CHyperLink::OpenUrl(s->m_url, SW_SHOW) <= 32)
        MessageRivax(quickbar::kSiteInaccessible, wxOK | wxICON_INFORMATION, this, principal);
      return;
    case quickbar::Action::Rien:
      return;
  }
}

void CQuickBarDlg::OnContextMenu(int i, const rivax::DemandeMenu& demande) {
  const QuickbarSlot* s = SlotDe(m_config, m_page + i);
  if (!s || quickbar::SlotVide(*s)) return;
  // The menu is owned here until OuvrirMenu returns; its choices come back through Commande.
  std::unique_ptr<wxMenu> menu = CreerMenuWx(quickbar::MenuBouton(*s, i));
  rivax::OuvrirMenu(this, *menu, m_boutons[static_cast<size_t>(i)], demande);
}

void CQuickBarDlg::Commande(int id) {
  using namespace quickbar;
  // A command family spans one id per button: base + 3 is the fourth button.
  auto dans = [id](int base) { return id >= base && id < base + kNbBoutons; };
  if (dans(ID_LANCER)) return OnLancer(id - ID_LANCER);
  if (id == ID_PAGE_SUIVANTE) {
    m_page = PageSuivante(m_page);
    MajBoutons();
    return;
  }
  if (id == ID_AIDE) {
    const std::string principal = TitrePrincipal();
    if (!principal.empty()) MessageRivax(kTexteAide, wxOK | wxICON_INFORMATION, this, principal);
    return;
  }
  // Finds the family that holds the id; an id in none of them is ignored.
  for (int base : {ID_FENETRE_CONCOURS, ID_ANTICOOKIES, ID_SUPPRIMER, ID_GAUCHE, ID_DROITE}) {
    if (!dans(base)) continue;
    const int i = id - base;
    QuickbarSlot* s = SlotDe(m_config, m_page + i);
    if (!s) return;
    if (base == ID_FENETRE_CONCOURS) s->m_withtips = !s->m_withtips;
    else if (base == ID_ANTICOOKIES) s->m_anticookies = !s->m_anticookies;
    else if (base == ID_SUPPRIMER) {
      if (MessageRivax(QuestionSuppression(*s), wxYES_NO | wxICON_QUESTION, this, TitrePrincipal()) != wxYES) return;
      ViderSlot(*s);
      MajBouton(i);
    } else {
      const int sens = base == ID_GAUCHE ? -1 : 1;
      // False means nothing was swapped. Otherwise both places are redrawn: moving the third
      // button left refreshes i = 2 and i = 1.
      if (Deplacer(m_config.m_quickbar, m_page, i, sens)) {
        MajBouton(i);
        MajBouton(i + sens);
      }
    }
    return;
  }
}

void CQuickBarDlg::Fermer() {
  // A second call does nothing, so the position is saved and Destroy called once.
  if (m_ferme) return;
  m_ferme = true;
  m_timer.Stop();
  g_bQuickbar = false;
  // The position is kept only if a main window still exists at closing.
  if (!TitrePrincipal().empty()) {
    const wxPoint p = GetPosition();
    m_config.m_qbcoord = quickbar::TexteCoordonnees({p.x, p.y});
  }
  Destroy();
}

// Nothing here keeps the new window's pointer: Ouverte finds it again, and Fermer ends it with
// Destroy.
void BasculerQuickbar(CConfig& config) {
  if (CQuickBarDlg* q = CQuickBarDlg::Ouverte()) {
    q->Fermer();
    return;
  }
  (new CQuickBarDlg(config))->Show();
}

// Unlike the toggle, this leaves an open bar as it is.
void OuvrirQuickbar(CConfig& config) {
  if (!CQuickBarDlg::Ouverte()) (new CQuickBarDlg(config))->Show();
}
