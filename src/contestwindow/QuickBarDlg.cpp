#include "contestwindow/QuickBarDlg.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include "app/Config.h"
#include "contestwindow/ModeleQuickbar.h"
#include "ui/DynamicIds.h"
#include "ui/HyperLink.h"
#include "ui/MessageBoxes.h"
#include "ui/ModeleMenuWx.h"
#include "ui/NewLabel.h"
#include "ui/PlacementFenetre.h"
#include "ui/WxText.h"

bool g_bQuickbar = false;

namespace {

constexpr int kPeriodeTimer = 5000;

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
  for (int i = 0; i < kNbBoutons; ++i) {
    // Sized from their number: a fixed small size left GTK no room to draw it.
    m_boutons[static_cast<size_t>(i)] =
        new wxButton(this, ID_LANCER + i, wxString(), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    barre->Add(m_boutons[static_cast<size_t>(i)], wxSizerFlags().Border(wxALL, 1));
    auto* label = new CNewLabel(this, IDC_PREMIER_LABEL + i, std::string(), wxDefaultPosition, wxSize(30, 88),
                                wxALIGN_CENTRE_HORIZONTAL);
    label->SetRotation(90);
    m_labels[static_cast<size_t>(i)] = label;
    noms->Add(label, wxSizerFlags().Border(wxLEFT | wxRIGHT, 0));
    m_boutons[static_cast<size_t>(i)]->Bind(wxEVT_CONTEXT_MENU, [this, i](wxContextMenuEvent&) { OnContextMenu(i); });
  }
  barre->AddSpacer(6);
  auto* suivante = new wxButton(this, IDC_PAGE_SUIVANTE, ToWx("\xBB"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  suivante->SetToolTip(ToWx("page suivante"));
  auto* aide = new wxButton(this, IDC_AIDE, "?", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  aide->SetToolTip(ToWx("aide"));
  barre->Add(suivante, wxSizerFlags().Border(wxALL, 1));
  barre->Add(aide, wxSizerFlags().Border(wxALL, 1));
  racine->Add(barre);
  racine->Add(noms);
  SetSizer(racine);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
    if (e.GetId() == IDC_PAGE_SUIVANTE) Commande(quickbar::ID_PAGE_SUIVANTE);
    else if (e.GetId() == IDC_AIDE) Commande(quickbar::ID_AIDE);
    else Commande(e.GetId());
  });
  Bind(wxEVT_MENU, [this](wxCommandEvent& e) { Commande(CommandeDeWxId(e.GetId())); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Fermer(); });
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Rafraichir(); });

  m_handle = CRepertoireFenetres::Instance().Enregistrer(this, [this] { return FromWx(GetTitle()); }, this);
  g_bQuickbar = true;
  const std::string principal = TitrePrincipal();
  if (!principal.empty()) SetTitle(ToWx("Quickbar - " + principal));

  MajBoutons();
  AppliquerNoms(m_config.m_qbnoms);
  if (m_config.m_qbontop) SetWindowStyleFlag(GetWindowStyleFlag() | wxSTAY_ON_TOP);
  Placer();
  m_timer.Start(kPeriodeTimer);
}

CQuickBarDlg::~CQuickBarDlg() {
  m_timer.Stop();
  CRepertoireFenetres::Instance().Retirer(m_handle);
  if (!m_ferme) g_bQuickbar = false;
}

CQuickBarDlg* CQuickBarDlg::Ouverte() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* q = dynamic_cast<CQuickBarDlg*>(w); q && !q->m_ferme) return q;
  return nullptr;
}

std::string CQuickBarDlg::TitrePrincipal() const {
  const auto& rep = CRepertoireFenetres::Instance();
  const std::optional<int> p = rep.FenetrePrincipale();
  return p ? rep.TitreDe(*p) : std::string();
}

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
  rivax::OuvrirA(this, wxPoint(pos.x, pos.y));
}

void CQuickBarDlg::AppliquerNoms(bool noms) {
  m_nomsAppliques = noms;
  for (CNewLabel* l : m_labels) l->Show(noms);
  Layout();
  Fit();
}

void CQuickBarDlg::MajBouton(int i) {
  if (i < 0 || i >= quickbar::kNbBoutons) return;
  const QuickbarSlot vide;
  const QuickbarSlot* s = SlotDe(m_config, m_page + i);
  const QuickbarSlot& slot = s ? *s : vide;
  wxButton* b = m_boutons[static_cast<size_t>(i)];
  b->SetLabel(wxString::Format("%d", m_page + i + 1));
  b->SetToolTip(ToWx(quickbar::TexteBouton(slot)));
  b->Enable(!quickbar::SlotVide(slot));
  m_labels[static_cast<size_t>(i)]->SetText(quickbar::SlotVide(slot) ? std::string() : slot.m_nom);
}

void CQuickBarDlg::MajBoutons() {
  for (int i = 0; i < quickbar::kNbBoutons; ++i) MajBouton(i);
  // A page of longer numbers needs wider buttons: the bar grows to hold them.
  if (GetSizer() && GetSizer()->GetMinSize() != GetClientSize()) {
    Layout();
    Fit();
  }
}

void CQuickBarDlg::Rafraichir() {
  if (m_config.m_qbnoms != m_nomsAppliques) AppliquerNoms(m_config.m_qbnoms);
  const long style = GetWindowStyleFlag();
  const long voulu = m_config.m_qbontop ? (style | wxSTAY_ON_TOP) : (style & ~wxSTAY_ON_TOP);
  if (voulu != style) SetWindowStyleFlag(voulu);
  MajBoutons();
}

void CQuickBarDlg::OnLancer(int i) {
  const std::string principal = TitrePrincipal();
  const QuickbarSlot* s = SlotDe(m_config, m_page + i);
  if (principal.empty() || !s) return;
  switch (quickbar::ActionDuSlot(*s)) {
    case quickbar::Action::Concours:
      CRepertoireFenetres::Instance().EnvoyerParTitre(principal, quickbar::MessagesLancement(*s));
      return;
    case quickbar::Action::Adresse:
      if (CHyperLink::OpenUrl(s->m_url, SW_SHOW) <= 32)
        MessageRivax(quickbar::kSiteInaccessible, wxOK | wxICON_INFORMATION, this, principal);
      return;
    case quickbar::Action::Rien:
      return;
  }
}

void CQuickBarDlg::OnContextMenu(int i) {
  const QuickbarSlot* s = SlotDe(m_config, m_page + i);
  if (!s || quickbar::SlotVide(*s)) return;
  std::unique_ptr<wxMenu> menu = CreerMenuWx(quickbar::MenuBouton(*s, i));
  PopupMenu(menu.get(), ScreenToClient(wxGetMousePosition()));
}

void CQuickBarDlg::Commande(int id) {
  using namespace quickbar;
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
      if (Deplacer(m_config.m_quickbar, m_page, i, sens)) {
        MajBouton(i);
        MajBouton(i + sens);
      }
    }
    return;
  }
}

void CQuickBarDlg::Fermer() {
  if (m_ferme) return;
  m_ferme = true;
  m_timer.Stop();
  g_bQuickbar = false;
  if (!TitrePrincipal().empty()) {
    const wxPoint p = GetPosition();
    m_config.m_qbcoord = quickbar::TexteCoordonnees({p.x, p.y});
  }
  Destroy();
}

void BasculerQuickbar(CConfig& config) {
  if (CQuickBarDlg* q = CQuickBarDlg::Ouverte()) {
    q->Fermer();
    return;
  }
  (new CQuickBarDlg(config))->Show();
}

void OuvrirQuickbar(CConfig& config) {
  if (!CQuickBarDlg::Ouverte()) (new CQuickBarDlg(config))->Show();
}
