#include "contestwindow/QuickFormDlg.h"

#include <algorithm>
#include <ctime>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "app/Config.h"
#include "app/MacroTouches.h"
#include "contestwindow/ModeleQuickbar.h"
#include "contestwindow/ModeleQuickform.h"
#include "contestwindow/QuickBarDlg.h"
#include "contestwindow/QuickFormTemplateDlg.h"
#include "platform/EnvoiTouches.h"
#include "ui/BandeNoms.h"
#include "ui/BoutonsDialogue.h"
#include "ui/ClicSouris.h"
#include "ui/DynamicIds.h"
#include "ui/MessageBoxes.h"
#include "ui/ModeleMenuWx.h"
#include "ui/NewLabel.h"
#include "ui/OuvrirMenu.h"
#include "ui/PlacementFenetre.h"
#include "ui/PolicePixels.h"
#include "ui/Utilitaires.h"
#include "ui/WxText.h"

namespace {

// The quick form's place in settings that never saw it closed.
constexpr const char* kPlaceParDefaut = "1;1";

std::function<void()>& Ouverture() {
  static std::function<void()> f;
  return f;
}

void DeposerParEnvoiTouches(const std::string& macro) {
  // The capture is let go first, so the clicks reach the window under the pointer.
  const bool complete = DeposerMacro(macro, [](rivax::FinJeu fin) {
    const char* pourquoi = nullptr;
    if (fin.raison == rivax::FinJeu::Raison::FocusPerdu)
      pourquoi = "macro arr\xEAt\xE9" "e, la fen\xEAtre vis\xE9" "e n'a plus le clavier";
    else if (fin.raison == rivax::FinJeu::Raison::Arretee)
      pourquoi = "macro arr\xEAt\xE9" "e par l'utilisateur";
    if (pourquoi && wxTheApp) wxTheApp->CallAfter([pourquoi] { g_config.Log(13, "quickform : %s", pourquoi); });
  });
  if (!complete)
    g_config.Log(13, "quickform : %s", "macro arr\xEAt\xE9" "e, un texte entre accolades est trop long");
}

// The handle under a macro button, dragged onto another program's field to type the macro
// there: a grip of dots while its button has a macro, blank while it has none. A thing of the
// pointer: Tab passes it by (the button above it gives the same macro from the keyboard).
class CPoignee : public wxWindow {
 public:
  CPoignee(wxWindow* parent, wxWindowID id) : wxWindow(parent, id) {
    SetCanFocus(false);
    SetCursor(wxCursor(wxCURSOR_HAND));
    Bind(wxEVT_PAINT, &CPoignee::OnPaint, this);
  }
  bool AcceptsFocus() const override { return false; }
  bool Enable(bool enable = true) override {
    const bool change = wxWindow::Enable(enable);
    Refresh();
    return change;
  }

 protected:
  wxSize DoGetBestSize() const override { return FromDIP(wxSize(16, 10)); }

 private:
  void OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (!IsEnabled()) return;
    // Dots halfway between the text's colour and the face's, in two rows shifted by half a
    // step, across the button's width.
    const wxColour texte = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const auto moitie = [](unsigned char a, unsigned char b) { return static_cast<unsigned char>((a + b) / 2); };
    const wxColour point(moitie(texte.Red(), face.Red()), moitie(texte.Green(), face.Green()),
                         moitie(texte.Blue(), face.Blue()));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(point));
    const wxSize t = GetClientSize();
    const int cote = FromDIP(2), pas = 2 * cote;
    const int haut = (t.y - 3 * cote) / 2;
    for (int rang = 0; rang < 2; ++rang)
      for (int x = cote + rang * cote; x + cote <= t.x - cote; x += pas)
        dc.DrawRectangle(x, haut + rang * 2 * cote, cote, cote);
  }
};

}  // namespace

void DefinirOuvertureQuickform(std::function<void()> ouvrir) { Ouverture() = std::move(ouvrir); }

void DemanderQuickform() {
  if (Ouverture()) Ouverture()();
}

bool OuvrirQuickform(CConfig& config, std::shared_ptr<IPrincipaleQuickform> principale) {
  for (const wxWindow* w : wxTopLevelWindows) {
    const auto* q = dynamic_cast<const CQuickFormDlg*>(w);
    if (q && !q->IsBeingDeleted() && q->IsShown()) return false;
  }
  (new CQuickFormDlg(config, std::move(principale)))->Show();
  return true;
}

CQuickFormDlg::CQuickFormDlg(CConfig& config, std::shared_ptr<IPrincipaleQuickform> principale, DeposeMacro deposer)
    : wxDialog(nullptr, wxID_ANY, "Rivax - infos logins", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | (config.m_qfontop ? wxSTAY_ON_TOP : 0)),
      m_config(config),
      m_principale(std::move(principale)),
      m_deposer(deposer ? std::move(deposer) : DeposeMacro(DeposerParEnvoiTouches)) {
  using namespace quickform;
  auto* racine = new wxBoxSizer(wxVERTICAL);
  m_logins = new wxChoice(this, IDC_LOGINS, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_SORT);
  wxFont gras = m_logins->GetFont();
  gras.SetWeight(wxFONTWEIGHT_BOLD);
  m_logins->SetFont(rivax::PolicePixels(gras, 14));
  racine->Add(m_logins, wxSizerFlags().Expand().Border(wxALL, 3));

  auto* barre = new wxBoxSizer(wxHORIZONTAL);
  m_poignees = new wxPanel(this, IDC_BARRE_POIGNEES);
  auto* poignees = new wxBoxSizer(wxHORIZONTAL);
  auto* noms = new wxBoxSizer(wxHORIZONTAL);
  // The buttons share one size, at least what each of them needs; the handle and the name
  // under a button take its width, so that each stands under its own button.
  wxSize taille = FromDIP(wxSize(28, 26));
  for (int i = 0; i < kNbBoutons; ++i) {
    const size_t k = static_cast<size_t>(i);
    m_boutons[k] = new wxButton(this, ID_MACRO + i, wxString::Format("%d", i + 1), wxDefaultPosition, wxDefaultSize,
                                wxBU_EXACTFIT);
    taille.IncTo(m_boutons[k]->GetBestSize());
  }
  m_pas = taille.x + 2;
  for (int i = 0; i < kNbBoutons; ++i) {
    const size_t k = static_cast<size_t>(i);
    m_boutons[k]->SetMinSize(taille);
    barre->Add(m_boutons[k], wxSizerFlags().Border(wxLEFT | wxRIGHT, 1));
    m_boutons[k]->Bind(wxEVT_CONTEXT_MENU,
                       [this, i](wxContextMenuEvent& e) { OnContextMenu(i, rivax::DemandeMenu::De(e)); });
    m_handles[k] = new CPoignee(m_poignees, IDC_PREMIERE_POIGNEE + i);
    m_handles[k]->SetMinSize(wxSize(taille.x, m_handles[k]->GetBestSize().y));
    poignees->Add(m_handles[k], wxSizerFlags().Border(wxLEFT | wxRIGHT, 1));
    // A second press soon after the first comes as a double click: a drag all the same.
    for (const auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK})
      m_handles[k]->Bind(type, [this, i](wxMouseEvent&) {
        m_glisse = i;
        wxWindow* h = m_handles[static_cast<size_t>(i)];
        if (!h->HasCapture()) h->CaptureMouse();
      });
    m_handles[k]->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) {
      LibererCaptureSouris();
      const bool dehors = !m_poignees->GetScreenRect().Contains(wxGetMousePosition());
      const int glisse = m_glisse;
      m_glisse = -1;
      // After the capture is gone, so the clicks reach the window under the pointer.
      if (dehors && glisse >= 0) CallAfter([this, glisse] { Deposer(glisse); });
    });
    m_handles[k]->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_glisse = -1; });
    // Sized once the names are known (AjusterNoms).
    auto* label = new CNewLabel(this, IDC_PREMIER_LABEL + i, std::string(), wxDefaultPosition, wxDefaultSize,
                                wxALIGN_CENTRE_HORIZONTAL);
    label->SetRotation(90);
    m_labels[k] = label;
    noms->Add(label);
  }
  m_poignees->SetSizer(poignees);
  barre->AddSpacer(6);
  auto* suivante =
      new wxButton(this, IDC_SERIE_SUIVANTE, ToWx("\xBB"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  suivante->SetToolTip(ToWx("s\xE9rie suivante"));
  auto* infos = new wxButton(this, ID_MACRO + kBoutonInfos, "i", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  infos->SetToolTip("infos");
  for (wxButton* b : {suivante, infos}) {
    b->SetMinSize(wxSize(std::max(b->GetBestSize().x, FromDIP(26)), taille.y));
    barre->Add(b, wxSizerFlags().Border(wxLEFT | wxRIGHT, 1));
  }
  racine->Add(barre, wxSizerFlags().Border(wxLEFT | wxRIGHT, 3));
  racine->Add(m_poignees, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, 3));
  racine->Add(noms, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, 3));
  SetSizer(racine);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
    Commande(e.GetId() == IDC_SERIE_SUIVANTE ? quickform::ID_SERIE_SUIVANTE : e.GetId());
  });
  Bind(wxEVT_MENU, [this](wxCommandEvent& e) { Commande(CommandeDeWxId(e.GetId())); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Fermer(); });
  // Escape closes the window as its close box does, which stops a macro being typed.
  rivax::RangeeBoutons(this, {}, nullptr);

  m_handle = CRepertoireFenetres::Instance().Enregistrer(this, [this] { return FromWx(GetTitle()); }, this);
  MajBoutons();
  if (AvecPrincipale()) ChargerLogins();
  // Its size is taken once the identities and the names it shows are in.
  GetSizer()->SetSizeHints(this);
  if (!AvecPrincipale()) return;
  const wxRect ecran = wxDisplay(0u).GetGeometry();
  const wxRect travail = wxDisplay(0u).GetClientArea();
  quickbar::Point p = quickbar::LireCoordonnees(m_config.m_qfcoord, {ecran.width, ecran.height});
  // Both open at the same corner at first: the quick form leaves the quickbar in view. Either
  // way it opens whole inside the work area.
  wxRect r;
  if (const CQuickBarDlg* qb = CQuickBarDlg::Ouverte(); qb && qb->IsShown()) r = qb->GetRect();
  const quickbar::Taille propre{GetSize().x, GetSize().y};
  const quickbar::Rectangle zone{travail.x, travail.y, travail.width, travail.height};
  p = quickbar::APartDeLaQuickbar(p, propre, {r.x, r.y, r.width, r.height}, zone);
  // Not placed by the user yet (the settings' own place): the first place clear of the
  // quickbar and of the main window's controls, where a click meant for them would land
  // on the quick form; the place above when there is none.
  if (m_config.m_qfcoord == kPlaceParDefaut || m_config.m_qfcoord.empty()) {
    std::vector<quickbar::Rectangle> aEviter;
    if (!r.IsEmpty()) aEviter.push_back({r.x, r.y, r.width, r.height});
    for (const wxRect& c : m_principale->Controles()) aEviter.push_back({c.x, c.y, c.width, c.height});
    if (const std::optional<quickbar::Point> libre = quickbar::PlaceLibre(propre, zone, aEviter)) p = *libre;
  }
  rivax::OuvrirA(this, wxPoint(p.x, p.y));
  SetTitle(ToWx("Quickform - " + m_principale->Titre()));
}

CQuickFormDlg::~CQuickFormDlg() { CRepertoireFenetres::Instance().Retirer(m_handle); }

bool CQuickFormDlg::AvecPrincipale() const { return m_principale && m_principale->Disponible(); }

void CQuickFormDlg::ChargerLogins() {
  m_infosSuppl = m_principale->InfosSuppl();
  CDonneesLogin l;
  for (int n = 0; m_principale->NiemeLogin(n, l) >= 0; ++n) {
    m_mapLogins[n] = l;
    m_logins->Append(ToWx(" " + l.m_login), reinterpret_cast<void*>(static_cast<intptr_t>(n)));
    l = CDonneesLogin();
  }
  const int choix = std::max(0, m_config.m_qfloginactif);
  if (choix < static_cast<int>(m_logins->GetCount())) m_logins->SetSelection(choix);
}

void CQuickFormDlg::AfficherBouton(int i) {
  if (i < 0 || i >= quickform::kNbBoutons) return;
  const QuickformTemplate* t = quickform::Template(m_config.m_quickformTemplates, m_page, i);
  const bool vide = !t || t->m_nom.empty();
  const size_t k = static_cast<size_t>(i);
  m_boutons[k]->SetToolTip(ToWx(quickform::TexteBouton(t)));
  // An empty button stays clickable, so that its menu can define it; it shows no values
  // and its handle types nothing.
  m_boutons[k]->Enable(t != nullptr);
  m_handles[k]->Enable(!vide);
  m_labels[k]->SetText(vide ? std::string() : t->m_nom);
}

void CQuickFormDlg::MajBouton(int i) {
  AfficherBouton(i);
  AjusterNoms();
}

void CQuickFormDlg::MajBoutons() {
  for (int i = 0; i < quickform::kNbBoutons; ++i) AfficherBouton(i);
  AjusterNoms();
}

void CQuickFormDlg::AjusterNoms() {
  // The names of every series, so that the window keeps its size from one to the next.
  const int series = std::clamp(m_config.m_qfnbseries, 1, quickform::kSeriesMax);
  const size_t n = std::min(m_config.m_quickformTemplates.size(), static_cast<size_t>(series * quickform::kNbBoutons));
  std::vector<std::string> noms;
  for (size_t j = 0; j < n; ++j) noms.push_back(m_config.m_quickformTemplates[j].m_nom);
  rivax::AjusterBandeNoms(this, m_labels, noms, m_pas);
}

bool CQuickFormDlg::Preparer(int b, std::string& macro, CDonneesLogin& login, std::optional<CConcours>& concours) {
  if (b == quickform::kBoutonInfos) {
    macro = quickform::MacroInfos(m_infosSuppl);
  } else {
    const QuickformTemplate* t = quickform::Template(m_config.m_quickformTemplates, m_page, b);
    macro = t ? t->m_texte : std::string();
  }
  if (macro.empty()) return false;
  const int sel = m_logins->GetSelection();
  if (sel == wxNOT_FOUND) return false;
  const auto it = m_mapLogins.find(static_cast<int>(reinterpret_cast<intptr_t>(m_logins->GetClientData(sel))));
  if (it == m_mapLogins.end()) return false;
  login = it->second;
  CConcours c;
  if (AvecPrincipale() && m_principale->ConcoursSelectionne(c)) concours = c;
  return true;
}

std::string CQuickFormDlg::ExpanserTemplate(int b) {
  std::string macro;
  CDonneesLogin login;
  std::optional<CConcours> c;
  if (!Preparer(b, macro, login, c)) return {};
  return quickform::Expanser(macro, &login, c ? &*c : nullptr, static_cast<int64_t>(std::time(nullptr)));
}

std::string CQuickFormDlg::MacroATaper(int b) {
  std::string macro;
  CDonneesLogin login;
  std::optional<CConcours> c;
  if (!Preparer(b, macro, login, c)) return {};
  std::string r = RemplirMacro(&login, c ? &*c : nullptr, macro, static_cast<int64_t>(std::time(nullptr)));
  for (char& ch : r)
    if (ch == '\v') ch = ' ';
  return r;
}

int CQuickFormDlg::AfficherMenu(const ModeleMenu& menu, const wxWindow* controle, const rivax::DemandeMenu& demande) {
  if (m_choisirDansMenu) return m_choisirDansMenu(menu);
  std::unique_ptr<wxMenu> m = CreerMenuWx(menu);
  const int id = rivax::ChoisirDansMenu(this, *m, controle, demande);
  return id == wxID_NONE ? 0 : CommandeDeWxId(id);
}

void CQuickFormDlg::OnMenuValeurs(int i) {
  m_glisse = -1;
  if (!AvecPrincipale()) return;
  quickform::MenuValeurs v = quickform::ConstruireMenuValeurs(ExpanserTemplate(i));
  m_valeurs = std::move(v.valeurs);
  if (v.menu.empty()) return;
  // Shown at the pointer for a click on the button, at the button for a key that pressed it.
  const wxWindow* bouton = FindWindow(quickform::ID_MACRO + i);
  if (const int id = AfficherMenu(v.menu, bouton, rivax::DemandeMenu::Bouton(bouton))) Commande(id);
}

void CQuickFormDlg::OnContextMenu(int i, const rivax::DemandeMenu& demande) {
  const QuickformTemplate* t = quickform::Template(m_config.m_quickformTemplates, m_page, i);
  const ModeleMenu menu = quickform::MenuBouton(t, i);
  if (const int id = AfficherMenu(menu, m_boutons[static_cast<size_t>(i)], demande)) Commande(id);
}

void CQuickFormDlg::Editer(int i) {
  QuickformTemplate* t = quickform::Template(m_config.m_quickformTemplates, m_page, i);
  if (!t || !AvecPrincipale()) return;
  const int numero = m_page + i + 1;
  CQuickFormTemplateDlg dlg(numero, m_infosSuppl, this);
  dlg.m_strNom = t->m_nom;
  dlg.m_strTexte = t->m_texte;
  if (dlg.ShowModal() != wxID_OK) return;
  t->m_nom = quickform::NomApresEdition(dlg.m_strNom, numero);
  t->m_texte = dlg.m_strTexte;
  MajBouton(i);
}

void CQuickFormDlg::Commande(int id) {
  using namespace quickform;
  if (const auto v = m_valeurs.find(id); v != m_valeurs.end()) {
    CopierDansPressePapiers(v->second);
    return;
  }
  auto dans = [id](int base, int n = kNbBoutons) { return id >= base && id < base + n; };
  if (dans(ID_MACRO, kNbBoutons + 1)) return OnMenuValeurs(id - ID_MACRO);
  if (id == ID_SERIE_SUIVANTE) {
    m_page = PageSuivante(m_page, m_config.m_qfnbseries);
    MajBoutons();
    return;
  }
  if (dans(ID_DEFINIR)) return Editer(id - ID_DEFINIR);
  for (int base : {ID_SUPPRIMER, ID_GAUCHE, ID_DROITE}) {
    if (!dans(base)) continue;
    const int i = id - base;
    QuickformTemplate* t = Template(m_config.m_quickformTemplates, m_page, i);
    if (!t) return;
    if (base == ID_SUPPRIMER) {
      const std::string titre = AvecPrincipale() ? m_principale->Titre() : std::string();
      if (MessageRivax(QuestionSuppression(*t), wxYES_NO | wxICON_QUESTION, this, titre) != wxYES) return;
      *t = QuickformTemplate();
      MajBouton(i);
    } else {
      const int sens = base == ID_GAUCHE ? -1 : 1;
      if (Deplacer(m_config.m_quickformTemplates, m_page, i, sens)) {
        MajBouton(i);
        MajBouton(i + sens);
      }
    }
    return;
  }
}

void CQuickFormDlg::Deposer(int i) {
  const std::string macro = MacroATaper(i);
  if (!macro.empty()) m_deposer(macro);
}

void CQuickFormDlg::Fermer() {
  if (m_ferme) return;
  m_ferme = true;
  // A macro dropped from here stops with its window.
  rivax::EnvoiTouches().Arreter();
  if (AvecPrincipale()) {
    m_config.m_qfloginactif = m_logins->GetSelection();
    const wxPoint p = GetPosition();
    m_config.m_qfcoord = quickbar::TexteCoordonnees({p.x, p.y});
  }
  Destroy();
}
