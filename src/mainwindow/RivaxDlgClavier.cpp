// The main window's keys: F2 to F8 and the answers text size anywhere in the window once
// the start-up tasks have run, the contest list's Ctrl shortcuts and its type-ahead. What
// a key means is decided in Raccourcis.h; here the facts are read from the event and the
// action is run.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <wx/listctrl.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <iterator>
#include <memory>

#include "app/Config.h"
#include "contestwindow/QuickFormDlg.h"
#include "database/ConcList.h"
#include "mainwindow/CommandesDynamiques.h"
#include "mainwindow/ControleurFiltre.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/MenusContextuels.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/Raccourcis.h"
#include "mainwindow/RivaxDlg.h"
#include "ui/WxText.h"

namespace {

// The character of an X keysym, enough to tell ASCII characters from the others: 0 for
// keys that type nothing (function keys, the numeric pad).
char32_t CaractereDeKeysym(KeySym ks) {
  if (ks >= 0x20 && ks <= 0xff) return static_cast<char32_t>(ks);
  if ((ks & 0xff000000UL) == 0x01000000UL) return static_cast<char32_t>(ks & 0x00ffffffUL);
  if (ks == NoSymbol || ks >= 0xfe00) return 0;
  return static_cast<char32_t>(ks);  // another legacy set (Cyrillic, Greek...): not ASCII
}

ToucheClavier FaitsTouche(const wxKeyEvent& event) {
  ToucheClavier t;
  t.code = event.GetKeyCode();
  const wxChar uc = event.GetUnicodeKey();
  t.caractere = uc == WXK_NONE ? 0 : static_cast<char32_t>(uc);
  t.ctrl = event.ControlDown();
  t.shift = event.ShiftDown();
  t.alt = event.AltDown();
  // What the physical key carries on its two levels in the layout in use: the toolkit's
  // key code reads the first layout only and ignores the shifted level.
  Display* dpy = wxGetX11Display();
  const unsigned int keycode = event.GetRawKeyFlags();
  if (dpy && keycode >= 8 && keycode <= 255) {
    XkbStateRec etat{};
    const unsigned int groupe = XkbGetState(dpy, XkbUseCoreKbd, &etat) == Success ? etat.group : 0;
    const auto kc = static_cast<KeyCode>(keycode);
    t.base = CaractereDeKeysym(XkbKeycodeToKeysym(dpy, kc, static_cast<int>(groupe), 0));
    t.majuscule = CaractereDeKeysym(XkbKeycodeToKeysym(dpy, kc, static_cast<int>(groupe), 1));
  }
  return t;
}

}  // namespace

void CRivaxDlg::BrancherClavier() {
  // F4 of a contest window opens the quick form as this window's F4 does.
  DefinirOuvertureQuickform([dlg = wxWeakRef<CRivaxDlg>(this)] {
    if (dlg) dlg->OuvrirQuickform();
  });
  // The generic list searches rows on typed characters by itself; the type-ahead of
  // OnKeydownListe is the only one (keys it does not take end here without a search).
  m_liste->Bind(wxEVT_CHAR, [](wxKeyEvent& event) {
    const wxChar c = event.GetUnicodeKey();
    if (c != WXK_NONE && c > ' ' && c != WXK_DELETE && !event.ControlDown() && !event.AltDown()) return;
    event.Skip();
  });
}

bool CRivaxDlg::OnToucheFenetre(wxKeyEvent& event) {
  const DecisionTouche d = ToucheFenetre(FaitsTouche(event), m_bDemarre);
  switch (d.action) {
    case ActionClavier::TriIntelligent: m_liste->OnTriIntelligent(); return true;
    case ActionClavier::BasculerRecherche: m_filtres->BasculerRecherche(); return true;
    case ActionClavier::Quickform: OuvrirQuickform(); return true;
    case ActionClavier::ToucheF: ActionToucheF(d.numero); return true;
    case ActionClavier::TexteReponsesPlus: ChangerTailleReponses(kPasTailleReponses); return true;
    case ActionClavier::TexteReponsesMoins: ChangerTailleReponses(-kPasTailleReponses); return true;
    default: return false;
  }
}

void CRivaxDlg::ChangerTailleReponses(int32_t pas) {
  g_config.m_sizRep = TailleReponsesApres(g_config.m_sizRep, pas);
  m_pDetail->SetTailleTexteReponses(g_config.m_sizRep);
}

void CRivaxDlg::ActionToucheF(int n) {
  if (n < 1 || n > static_cast<int>(g_config.m_raccourciF.size())) return;
  const ActionToucheFonction a = ActionDeToucheF(g_config.m_raccourciF[static_cast<size_t>(n - 1)]);
  switch (a.genre) {
    case ActionToucheFonction::Genre::Aucune: return;
    case ActionToucheFonction::Genre::Commande: ExecuterCommande(a.commande); return;
    case ActionToucheFonction::Genre::Options: OnOptions(); return;
    case ActionToucheFonction::Genre::BoutonLots: {
      // The prize manager is the button's command: the key follows whatever it runs.
      wxCommandEvent clic(wxEVT_BUTTON, a.commande);
      clic.SetEventObject(FindWindow(a.commande));
      ProcessWindowEvent(clic);
      return;
    }
  }
}

bool CRivaxDlg::QuickformOuvert() {
  for (const wxWindow* w : wxTopLevelWindows)
    if (w->IsShown() && EstTitreQuickform(FromWx(w->GetLabel()))) return true;
  return false;
}

namespace {

// What a quick form reads of the main window; answers nothing once the window has gone.
class PrincipaleQuickform : public IPrincipaleQuickform {
 public:
  explicit PrincipaleQuickform(CRivaxDlg* dlg) : m_dlg(dlg) {}
  bool Disponible() override { return m_dlg && g_pConcList; }
  std::string Titre() override { return m_dlg ? m_dlg->GetTitre() : std::string(); }
  int32_t NiemeLogin(int n, CDonneesLogin& login) override {
    if (!Disponible() || n < 0) return -1;
    const auto& logins = g_pConcList->GetLogins();
    if (static_cast<size_t>(n) >= logins.size()) return -1;
    auto it = logins.begin();
    std::advance(it, n);
    login = it->second;
    return it->first;
  }
  std::vector<std::string> InfosSuppl() override {
    return Disponible() ? g_pConcList->m_infosSuppl : std::vector<std::string>();
  }
  bool ConcoursSelectionne(CConcours& c) override {
    if (!Disponible() || !m_dlg->Liste()) return false;
    const std::vector<uint32_t> cles = m_dlg->Liste()->ClesSelectionnees();
    if (cles.size() != 1) return false;
    const CCleConcours cle = CleDeListe(cles[0]);
    if (!g_pConcList->ExistsConcours(cle)) return false;
    c = g_pConcList->GetConcoursCle(cle);
    return true;
  }

  std::vector<wxRect> Controles() override {
    std::vector<wxRect> controles;
    if (!m_dlg || !m_dlg->IsShownOnScreen()) return controles;
    for (wxWindow* c : m_dlg->GetChildren())
      if (!c->IsTopLevel() && c->IsShownOnScreen()) controles.push_back(c->GetScreenRect());
    return controles;
  }

 private:
  wxWeakRef<CRivaxDlg> m_dlg;
};

}  // namespace

void CRivaxDlg::OuvrirQuickform() {
  if (QuickformOuvert()) return;
  ::OuvrirQuickform(g_config, std::make_shared<PrincipaleQuickform>(this));
}

void CRivaxDlg::OnKeydownListe(wxKeyEvent& event) {
  const DecisionTouche d = ToucheListe(FaitsTouche(event), m_liste->GetItemCount() > 0);
  switch (d.action) {
    case ActionClavier::Fusion: MergeDB(); return;
    case ActionClavier::QuickbarPrendre:
      ExecuterCommande(IdCommandeDynamique(ActionDynamique::QuickbarPrendre, d.numero));
      return;
    case ActionClavier::CopierConcours: ExecuterCommande(IDM_COPIER_CONCOURS); return;
    case ActionClavier::Detruire: ExecuterCommande(IDM_DETRUIRE_CONCOURS); return;
    case ActionClavier::ExporterXML: ExecuterCommande(IDM_EXPORTER_XML); return;
    case ActionClavier::ExporterExcel: ExecuterCommande(IDM_EXPORTER_EXCEL); return;
    case ActionClavier::CopierForum: CopierPourForum(); return;
    case ActionClavier::MarquerFait: ExecuterCommande(IDM_MARQUER_FAIT); return;
    case ActionClavier::CodeSource: ExecuterCommande(IDM_VOIR_CODE_SOURCE); return;
    case ActionClavier::MarquerIgnore: ExecuterCommande(IDM_MARQUER_IGNORE); return;
    case ActionClavier::MarquerPrioritaire: ExecuterCommande(IDM_MARQUER_PRIORITAIRE); return;
    case ActionClavier::BasculerSpecial: m_pDetail->BasculerSpecial(); return;
    case ActionClavier::RemettreAFaire: m_pDetail->RemettreAFaire(); return;
    case ActionClavier::Recherche: {
      const int32_t ligne = LigneRecherchee(m_liste->GetItemCount(), m_liste->LigneSelectionnee(), d.caractere,
                                            [this](int32_t l) { return m_liste->TexteCellule(l, 0); });
      if (ligne >= 0) m_liste->SelectionnerLigne(ligne);
      return;
    }
    default:
      break;
  }
  // The list's own keys (arrows, page keys) move in it.
  event.Skip();
}
