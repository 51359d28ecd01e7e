#include "ui/DialogueModal.h"

#include <dlfcn.h>

#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/eventfilter.h>
#include <wx/tooltip.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include "ui/ClavierDialogues.h"
#include "ui/PlacementFenetre.h"

namespace rivax {

namespace {

// GTK's own call, taken from the toolkit already loaded: this build has no GTK headers.
void GarderAuDessus(wxTopLevelWindow* w, bool auDessus) {
#ifdef __WXGTK__
  using AuDessus = void (*)(void* fenetre, int oui);
  static const auto auDessusGtk = reinterpret_cast<AuDessus>(dlsym(RTLD_DEFAULT, "gtk_window_set_keep_above"));
  if (auDessusGtk && w->GetHandle()) auDessusGtk(w->GetHandle(), auDessus ? 1 : 0);
#else
  (void)w;
  (void)auDessus;
#endif
}

class CCompteurModaux : public wxModalDialogHook {
 public:
  int n = 0;
  void Oublier() {
    if (n > 0) --n;
    if (n == 0) RemettreAuDessus();
  }

 protected:
  int Enter(wxDialog* dialogue) override {
    ++n;
    // A tip shown as the dialog opens would stay drawn over it.
    FermerInfobulles();
    MettreSousLesModaux(dialogue);
    return wxID_NONE;
  }
  void Exit(wxDialog* dialogue) override {
    if (dialogue && !dialogue->HasFlag(wxSTAY_ON_TOP)) GarderAuDessus(dialogue, false);
    Oublier();
  }

 private:
  // The windows kept on top (the quickbar, the quick form, the chronometer...) go below the
  // program's modal dialogs and boxes while one runs: kept above, they hid the file
  // chooser's path bar and took clicks meant for it. They stay on top in the program's eyes
  // (their style is unchanged) and are put back above the others when the last run ends.
  // The dialog itself is kept above meanwhile: a window manager stacks a dialog just over
  // its owner, which the windows taken down from the top would still cover.
  // The other windows of the program (the quickbar and the quick form as the user keeps
  // them, the contest windows) are not on top, yet a window manager stacks a dialog just over
  // its owner, below them when they stand above it: the dialog is kept above them too.
  void MettreSousLesModaux(wxDialog* dialogue) {
    if (!m_abaissees.empty()) GarderAuDessus(dialogue, true);
    for (wxWindow* w : wxTopLevelWindows) {
      auto* fenetre = dynamic_cast<wxTopLevelWindow*>(w);
      if (!fenetre || fenetre == dialogue || !fenetre->IsShown()) continue;
      if (!fenetre->HasFlag(wxSTAY_ON_TOP)) {
        if (!EstSousLui(dialogue, fenetre)) GarderAuDessus(dialogue, true);
        continue;
      }
      bool deja = false;
      for (const auto& a : m_abaissees) deja = deja || a.get() == fenetre;
      if (deja) continue;
      GarderAuDessus(fenetre, false);
      m_abaissees.emplace_back(fenetre);
      GarderAuDessus(dialogue, true);
    }
  }
  // `fenetre` owns `dialogue`, directly or through the dialogs between them.
  static bool EstSousLui(const wxWindow* dialogue, const wxWindow* fenetre) {
    for (const wxWindow* p = dialogue->GetParent(); p; p = p->GetParent())
      if (p == fenetre) return true;
    return false;
  }
  void RemettreAuDessus() {
    for (const auto& a : m_abaissees)
      if (a && !a->IsBeingDeleted() && a->HasFlag(wxSTAY_ON_TOP)) GarderAuDessus(a.get(), true);
    m_abaissees.clear();
  }

  std::vector<wxWeakRef<wxTopLevelWindow>> m_abaissees;
};

CCompteurModaux* g_compteurModaux = nullptr;

}  // namespace

namespace {

// A control disabled greys at once, a window held by a dialog among them: the theme fades each
// control to its disabled look (200 ms in GTK's default theme), which redraws the whole held
// window at every frame while the dialog first shows, and keeps the program busy until the
// fade ends. Enabled again, the controls fade back as the theme has them.
// A dialog that shows comes in its final look at once too (kClasseApparition below): GTK
// styles it unfocused as it maps, then the window manager gives it the focus, and the theme
// fades every control from its unfocused look (up to 400 ms for a ticked check box), the
// whole dialog redrawn at every frame, the program busy with it while the user looks at the
// dialog.
// GTK's own calls, taken from the toolkit already loaded: this build has no GTK headers.
constexpr const char* kClasseApparition = "rivax-apparition";

void GriserSansFondu() {
#ifdef __WXGTK__
  using NouveauStyle = void* (*)();
  using ChargerStyle = int (*)(void* style, const char* texte, long longueur, void** erreur);
  using EcranParDefaut = void* (*)();
  using AjouterStyle = void (*)(void* ecran, void* style, unsigned priorite);
  const auto nouveau = reinterpret_cast<NouveauStyle>(dlsym(RTLD_DEFAULT, "gtk_css_provider_new"));
  const auto charger = reinterpret_cast<ChargerStyle>(dlsym(RTLD_DEFAULT, "gtk_css_provider_load_from_data"));
  const auto ecran = reinterpret_cast<EcranParDefaut>(dlsym(RTLD_DEFAULT, "gdk_screen_get_default"));
  const auto ajouter = reinterpret_cast<AjouterStyle>(dlsym(RTLD_DEFAULT, "gtk_style_context_add_provider_for_screen"));
  if (!nouveau || !charger || !ecran || !ajouter) return;
  void* e = ecran();
  if (!e) return;
  void* style = nouveau();
  if (!style || !charger(style,
                         "*:disabled { transition: none; }\n"
                         ".rivax-apparition, .rivax-apparition * { transition: none; }",
                         -1, nullptr))
    return;
  constexpr unsigned kPrioriteProgramme = 600;  // above the theme's, below the user's own
  ajouter(e, style, kPrioriteProgramme);  // the screen keeps it for the whole run
#endif
}

// Adds or removes the class that keeps a dialog's controls from fading as it first shows.
void MarquerApparition(wxWindow* w, bool oui) {
#ifdef __WXGTK__
  using StyleDe = void* (*)(void* widget);
  using Classe = void (*)(void* style, const char* nom);
  static const auto styleDe = reinterpret_cast<StyleDe>(dlsym(RTLD_DEFAULT, "gtk_widget_get_style_context"));
  static const auto ajouter = reinterpret_cast<Classe>(dlsym(RTLD_DEFAULT, "gtk_style_context_add_class"));
  static const auto retirer = reinterpret_cast<Classe>(dlsym(RTLD_DEFAULT, "gtk_style_context_remove_class"));
  if (!styleDe || !ajouter || !retirer || !w->GetHandle()) return;
  if (void* style = styleDe(w->GetHandle())) (oui ? ajouter : retirer)(style, kClasseApparition);
#else
  (void)w;
  (void)oui;
#endif
}

// The dialogs shown without fading, until the user first moves the pointer, clicks or types:
// their controls fade again as the theme has them from then on. Not as soon as they have the
// focus: the theme's ticked check box fades its tick in again (400 ms, the same picture)
// each time it is styled with its fade on, the mark's removal included, and that would only
// come later in the dialog's first moments.
class FinApparitions : public wxEventFilter {
 public:
  void Ajouter(wxDialog& dlg) {
    MarquerApparition(&dlg, true);
    m_marques.emplace_back(&dlg);
    if (!m_inscrit) {
      wxEvtHandler::AddFilter(this);
      m_inscrit = true;
    }
  }
  int FilterEvent(wxEvent& e) override {
    const wxEventType t = e.GetEventType();
    if (t == wxEVT_MOTION || t == wxEVT_KEY_DOWN || t == wxEVT_LEFT_DOWN || t == wxEVT_RIGHT_DOWN ||
        t == wxEVT_MOUSEWHEEL) {
      for (const auto& d : m_marques)
        if (d) MarquerApparition(d.get(), false);
      m_marques.clear();
    }
    return Event_Skip;
  }

 private:
  std::vector<wxWeakRef<wxDialog>> m_marques;
  bool m_inscrit = false;
};

void ApparaitreSansFondu(wxDialog& dlg) {
  // Lives as long as the program: the toolkit keeps the filter until it ends.
  static FinApparitions* fin = new FinApparitions;
  fin->Ajouter(dlg);
}

}  // namespace

bool DialogueApparaitSansFondu(const wxWindow* w) {
#ifdef __WXGTK__
  using StyleDe = void* (*)(void* widget);
  using AClasse = int (*)(void* style, const char* nom);
  static const auto styleDe = reinterpret_cast<StyleDe>(dlsym(RTLD_DEFAULT, "gtk_widget_get_style_context"));
  static const auto aClasse = reinterpret_cast<AClasse>(dlsym(RTLD_DEFAULT, "gtk_style_context_has_class"));
  if (!styleDe || !aClasse || !w->GetHandle()) return false;
  void* style = styleDe(w->GetHandle());
  return style && aClasse(style, kClasseApparition) != 0;
#else
  (void)w;
  return false;
#endif
}

void SuivreDialoguesModaux() {
  if (g_compteurModaux) return;
  // Lives as long as the program: the toolkit keeps the hook until it ends.
  g_compteurModaux = new CCompteurModaux;
  g_compteurModaux->Register();
  GriserSansFondu();
  SuivreClavierDialogues();
}

bool DialogueModalEnCours() { return g_compteurModaux && g_compteurModaux->n > 0; }

namespace {

using BullesSuspendues = std::vector<std::pair<wxWeakRef<wxWindow>, wxString>>;

void RetirerBulles(wxWindow* w, BullesSuspendues& retirees) {
  if (const wxToolTip* bulle = w->GetToolTip()) {
    retirees.emplace_back(w, bulle->GetTip());
    w->UnsetToolTip();
  }
  for (wxWindow* enfant : w->GetChildren())
    if (!enfant->IsTopLevel()) RetirerBulles(enfant, retirees);
}

// GTK shows the tips of disabled controls, and a tip shown when the click opened the dialog
// would stay drawn beside it: a held owner shows no tip, as a disabled window takes no
// pointer. The toolkit is asked to look again under the pointer, which hides the tip shown.
BullesSuspendues SuspendreBulles(wxWindow* proprietaire) {
  BullesSuspendues retirees;
  RetirerBulles(proprietaire, retirees);
#ifdef __WXGTK__
  // GTK's own calls, taken from the toolkit already loaded: this build has no GTK headers.
  using Affichage = void* (*)();
  using Requete = void (*)(void*);
  static const auto affichage = reinterpret_cast<Affichage>(dlsym(RTLD_DEFAULT, "gdk_display_get_default"));
  static const auto requete = reinterpret_cast<Requete>(dlsym(RTLD_DEFAULT, "gtk_tooltip_trigger_tooltip_query"));
  if (!retirees.empty() && affichage && requete)
    if (void* d = affichage()) requete(d);
#endif
  return retirees;
}

// Tips given again once the owner is enabled; a control given another tip meanwhile keeps it.
void RendreBulles(const BullesSuspendues& retirees) {
  for (const auto& [w, texte] : retirees)
    if (w && !w->GetToolTip()) w->SetToolTip(texte);
}

}  // namespace

// Shared by the dialog and its running ShowModal, so that either may go first: a dialog
// destroyed during its run leaves the state to the run that ends.
struct CModaliteProprietaire::Etat {
  wxDialog* dialogue = nullptr;      // null once destroyed
  wxWindow* proprietaire = nullptr;  // null once destroyed
  wxGUIEventLoop* boucle = nullptr;  // while the nested loop runs
  bool enCours = false;
  bool proprietaireDesactive = false;  // disabled by this run, to enable again
  int code = wxID_CANCEL;

  void Finir(int c) {
    code = c;
    enCours = false;
    if (boucle) boucle->ScheduleExit(c);
  }

  // The owner is being destroyed. It would destroy its children next, the dialog among
  // them, which is usually a local of the code that runs it: the dialog leaves it first.
  void SurDestruction(wxWindowDestroyEvent& event) {
    event.Skip();
    if (!proprietaire || event.GetEventObject() != proprietaire) return;
    wxWindow* p = proprietaire;
    proprietaire = nullptr;
    p->Unbind(wxEVT_DESTROY, &Etat::SurDestruction, this);
    if (!dialogue) return;
    p->RemoveChild(dialogue);
    if (enCours) {
      dialogue->SetReturnCode(wxID_CANCEL);
      Finir(wxID_CANCEL);
      dialogue->Show(false);
    }
  }
};

CModaliteProprietaire::~CModaliteProprietaire() {
  if (!m_etat) return;
  m_etat->dialogue = nullptr;
  if (m_etat->enCours) m_etat->Finir(wxID_CANCEL);
}

bool CModaliteProprietaire::EnCours() const { return m_etat && m_etat->enCours; }

std::optional<int> CModaliteProprietaire::Executer(wxDialog& dlg) {
  wxWindow* proprietaire = wxGetTopLevelParent(dlg.GetParent());
  if (!proprietaire || proprietaire->IsBeingDeleted()) return std::nullopt;
  wxCHECK_MSG(!EnCours(), dlg.GetReturnCode(), "ShowModal() called twice");

  // Test hooks of the toolkit may answer the dialog without showing it.
  const int reponseAccroche = wxModalDialogHook::CallEnter(&dlg);
  if (reponseAccroche != wxID_NONE) return reponseAccroche;

#ifdef __WXGTK__
  // A window that holds the mouse would keep it once disabled, and the dialog would get no click.
  if (wxWindow* capture = wxWindow::GetCapture()) capture->GTKReleaseMouseAndNotify();
#endif

  auto etat = std::make_shared<Etat>();
  m_etat = etat;
  etat->dialogue = &dlg;
  etat->proprietaire = proprietaire;
  proprietaire->Bind(wxEVT_DESTROY, &Etat::SurDestruction, etat.get());
  // Nested runs: an owner already disabled (by the run below) stays as it is.
  etat->proprietaireDesactive = proprietaire->IsThisEnabled();
  BullesSuspendues bulles;
  // The owner's control that had the focus: disabled, it loses it, and the owner would come
  // back with no control taking the keys.
  SuivreClavierDialogues();
  const wxWeakRef<wxWindow> focusProprietaire = ControleAuClavier(proprietaire);
  if (etat->proprietaireDesactive) {
    proprietaire->Disable();
    bulles = SuspendreBulles(proprietaire);
  }

  // The window manager is not told that the owner is held: a click on it gives it the
  // focus, keys then reach nothing, and a dialog that shows after such a click (one that
  // reads its data first) opens without the focus. The held owner hands it to the dialog.
  const auto rendreFocus = [etat](wxActivateEvent& e) {
    e.Skip();
    if (!e.GetActive() || !etat->enCours || !etat->dialogue) return;
    wxDialog* d = etat->dialogue;
    d->CallAfter([etat, d] {
      if (etat->enCours && etat->dialogue == d && d->IsShown()) d->Raise();
    });
  };
  proprietaire->Bind(wxEVT_ACTIVATE, rendreFocus);

  // Over its owner, whole on its monitor, unless its code chose another place.
  if (!PlaceeParSonCode(&dlg)) CentrerSurProprietaire(&dlg, proprietaire);
  etat->enCours = true;
  ApparaitreSansFondu(dlg);
  dlg.Show(true);
  if (etat->enCours) {  // it may have ended while showing
    wxGUIEventLoop boucle;
    etat->boucle = &boucle;
    boucle.Run();
    etat->boucle = nullptr;
  }

  // The dialog may be gone by now (destroyed during its run): only `etat` is sure.
  if (wxWindow* p = etat->proprietaire) {
    p->Unbind(wxEVT_ACTIVATE, rendreFocus);
    p->Unbind(wxEVT_DESTROY, &Etat::SurDestruction, etat.get());
    if (etat->proprietaireDesactive) {
      p->Enable();
      RendreBulles(bulles);
      if (wxWindow* f = focusProprietaire.get(); f && wxGetTopLevelParent(f) == p) RendreClavier(f);
    }
    if (p->IsShown()) p->Raise();
  }
  if (etat->dialogue) wxModalDialogHook::CallExit(etat->dialogue);
  else if (g_compteurModaux) g_compteurModaux->Oublier();  // the hooks cannot be told of a destroyed dialog
  return etat->code;
}

void CModaliteProprietaire::Terminer(wxDialog& dlg, int code) {
  if (!EnCours()) return;
  dlg.SetReturnCode(code);
  m_etat->Finir(code);
  dlg.Show(false);
}

}  // namespace rivax
