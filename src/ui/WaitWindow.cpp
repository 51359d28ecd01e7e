#include "ui/WaitWindow.h"

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <wx/button.h>
#include <wx/display.h>
#include <wx/utils.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "net/PageWeb.h"
#include "ui/BoutonsDialogue.h"
#include "ui/ClavierDialogues.h"
#include "ui/WxText.h"

namespace {

constexpr int kWidthDialogUnits = 275;

class WaitFrame : public wxFrame {
 public:
  WaitFrame()
      // A caption and nothing else: no system menu, no minimise, maximise or close box.
      : wxFrame(nullptr, wxID_ANY, "...", wxDefaultPosition, wxDefaultSize,
                wxCAPTION | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR | wxFRAME_TOOL_WINDOW) {
    // The caption carries the text; a window manager may draw no caption at all,
    // so the same text also shows in one line under it.
    auto* panel = panel_ = new wxPanel(this);
    label_ = new wxStaticText(panel, wxID_ANY, "...", wxDefaultPosition, wxDefaultSize,
                              wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    // Shown only while a network request runs behind the window.
    annuler_ = new wxButton(panel, wxID_CANCEL, ToWx("Annuler"));
    annuler_->Hide();
    annuler_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Annuler(); });
    // Escape cancels as the button does, wherever the keyboard is in the window.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
      if (e.GetKeyCode() == WXK_ESCAPE && !e.HasAnyModifiers() && arret_) {
        Annuler();
        return;
      }
      e.Skip();
    });
    rivax::RangeeBoutons(this, {annuler_}, annuler_);
    sizer_ = new wxBoxSizer(wxVERTICAL);
    sizer_->Add(label_, wxSizerFlags(1).Expand().Border(wxALL, 4));
    sizer_->Add(annuler_, wxSizerFlags().Center().Border(wxBOTTOM, 4));
    panel->SetSizer(sizer_);
    largeur_ = ConvertDialogToPixels(wxSize(kWidthDialogUnits, 0)).x;
    hauteurTexte_ = label_->GetBestSize().y + 8;
    SetClientSize(largeur_, hauteurTexte_);
#ifdef __WXGTK__
    // Without a close box in the style the window manager gets no close function, but a
    // title bar GTK draws itself (Wayland, GTK_CSD) still has its button unless told so.
    // GTK's own call, taken from the toolkit already loaded: this build has no GTK headers.
    using DefinirType = void (*)(void* gtkWindow, int valeur);
    static const auto definir = reinterpret_cast<DefinirType>(dlsym(RTLD_DEFAULT, "gtk_window_set_deletable"));
    if (definir && GetHandle()) definir(GetHandle(), 0);
#endif
  }

  void SetText(const wxString& text) {
    SetTitle(text);
    label_->SetLabel(text);
  }
  wxString GetText() const { return label_->GetLabel(); }

  // Offers "Annuler", which sets `arret`; nullptr takes the button away.
  void ProposerAnnuler(std::atomic<bool>* arret) {
    arret_ = arret;
    annuler_->Enable(arret != nullptr);
    annuler_->Show(arret != nullptr);
    SetClientSize(largeur_, hauteurTexte_ + (arret ? annuler_->GetBestSize().y + 4 : 0));
    panel_->Layout();
  }

  // The window the user can act on while the other windows wait: it takes the keyboard, on
  // "Annuler" (Return or Space press it, Escape cancels from anywhere in it).
  void PrendreClavier() {
    Raise();
    if (annuler_->IsShown()) annuler_->SetFocus();
  }

  void Annuler() {
    if (!arret_ || !annuler_->IsEnabled()) return;
    *arret_ = true;
    annuler_->Disable();
  }

  // The operation can no longer stop: "Annuler" stays in place, greyed, and the keyboard
  // stays in the window (Escape still reaches it and does nothing).
  void RefuserAnnulation() {
    const bool avaitClavier = wxWindow::FindFocus() == annuler_;
    annuler_->Disable();
    if (avaitClavier) panel_->SetFocusIgnoringChildren();
  }

 private:
  wxStaticText* label_ = nullptr;
  wxButton* annuler_ = nullptr;
  wxPanel* panel_ = nullptr;
  wxBoxSizer* sizer_ = nullptr;
  int largeur_ = 0;
  int hauteurTexte_ = 0;
  std::atomic<bool>* arret_ = nullptr;
};

WaitFrame* g_dlgAttente = nullptr;

// What the worker of ExecuterPendantAttente tells the window's thread.
struct EtatTravail {
  std::mutex mutex;
  std::condition_variable cv;
  bool fini = false;
  std::optional<std::string> sansAnnulation;  // the text, once it can no longer stop
};
// The worker's own state, on the worker's thread only.
thread_local EtatTravail* t_etatTravail = nullptr;

// Runs pending paint and layout work only. Before the first event loop exists (start-up)
// a temporary loop serves.
void RepaintOnly() {
  if (wxEventLoopBase* active = wxEventLoopBase::GetActive()) {
    active->YieldFor(wxEVT_CATEGORY_UI);
    return;
  }
  wxGUIEventLoop loop;
  wxEventLoopActivator activate(&loop);
  loop.YieldFor(wxEVT_CATEGORY_UI);
}

}  // namespace

wxPoint PositionFenetreAttente(const wxRect& ref, int width) {
  int x = (ref.GetLeft() + (ref.GetRight() + 1) - width) / 2;
  if (x < 0) x = 0;
  return {x, ref.GetTop() + 150};
}

void AfficherFenetreAttente(wxWindow* pAuDessus) {
  if (g_dlgAttente) return;  // one at most; callers never nest two operations
  wxRect ref;
  // A page of a sheet being built has no place on screen yet: the window that will own the
  // sheet, already shown, stands where the sheet is about to open.
  while (pAuDessus && !pAuDessus->IsShownOnScreen()) pAuDessus = pAuDessus->GetParent();
  if (pAuDessus) {
    ref = pAuDessus->GetScreenRect();
  } else {
    const wxRect screen = wxDisplay(0u).GetGeometry();
    ref = wxRect(wxPoint(0, screen.height / 2 - 150), wxPoint(screen.width - 1, screen.height - 1));
  }
  g_dlgAttente = new WaitFrame();
  g_dlgAttente->Move(PositionFenetreAttente(ref, g_dlgAttente->GetSize().x));
  g_dlgAttente->Show();
  g_dlgAttente->Update();
}

void SetTexteFenetreAttente(const std::string& strTexte) {
  if (!g_dlgAttente) return;
  g_dlgAttente->SetText(ToWx(strTexte));
  g_dlgAttente->Refresh();
  g_dlgAttente->Update();
  RepaintOnly();
}

void FermerFenetreAttente() {
  if (!g_dlgAttente) return;
  WaitFrame* frame = g_dlgAttente;
  g_dlgAttente = nullptr;
  // Gone from the screen now, not at the next idle time when the toolkit deletes it: the
  // toolkit leaves the last window shown on the screen (the start-up's, as the main window is
  // about to show), and it would stay over the window that follows for a first drawing.
  frame->Hide();
  frame->Destroy();
}

bool ExecuterPendantAttente(wxWindow* pAuDessus, const std::string& texte, const std::function<void()>& travail) {
  const bool ouverteIci = !g_dlgAttente;
  if (ouverteIci) {
    AfficherFenetreAttente(pAuDessus);
    SetTexteFenetreAttente(texte);
  }
  WaitFrame* fenetre = g_dlgAttente;
  std::atomic<bool> arret{false};
  EtatTravail etat;
  std::exception_ptr erreur;
  fenetre->ProposerAnnuler(&arret);
  // Where the keyboard was, to give it back once the request is over.
  rivax::SuivreClavierDialogues();
  const wxWeakRef<wxWindow> focusAvant = rivax::ControleAuClavier();
  {
    // Every other window takes no input until the request is over; the wait window's
    // button does.
    wxWindowDisabler desactives(fenetre);
    fenetre->PrendreClavier();
    std::thread fil([&] {
      t_etatTravail = &etat;
      try {
        CArretDuFil arretDuFil(&arret);
        travail();
      } catch (...) {
        erreur = std::current_exception();  // given back on the window's thread
      }
      t_etatTravail = nullptr;
      std::lock_guard<std::mutex> verrou(etat.mutex);
      etat.fini = true;
      etat.cv.notify_all();
    });
    wxEventLoopBase* active = wxEventLoopBase::GetActive();
    std::unique_ptr<wxGUIEventLoop> temporaire;
    std::unique_ptr<wxEventLoopActivator> activer;
    if (!active) {
      temporaire = std::make_unique<wxGUIEventLoop>();
      activer = std::make_unique<wxEventLoopActivator>(temporaire.get());
      active = temporaire.get();
    }
    for (;;) {
      // Painting and the button's click; timers and posts from other threads wait.
      active->YieldFor(wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
      std::optional<std::string> sansAnnulation;
      {
        std::unique_lock<std::mutex> verrou(etat.mutex);
        if (etat.cv.wait_for(verrou, std::chrono::milliseconds(20),
                             [&] { return etat.fini || etat.sansAnnulation; }) &&
            etat.fini)
          break;
        sansAnnulation.swap(etat.sansAnnulation);
      }
      if (sansAnnulation) {
        fenetre->RefuserAnnulation();
        fenetre->SetText(ToWx(*sansAnnulation));
        fenetre->Refresh();
      }
    }
    fil.join();
  }
  fenetre->ProposerAnnuler(nullptr);
  if (ouverteIci) FermerFenetreAttente();
  if (ouverteIci && focusAvant && focusAvant->IsShownOnScreen() && focusAvant->IsEnabled()) {
    // The window that had the keyboard gets it back, as when a dialog closes.
    if (wxWindow* haut = wxGetTopLevelParent(focusAvant)) haut->Raise();
    rivax::RendreClavier(focusAvant);
  }
  if (erreur) std::rethrow_exception(erreur);
  return !arret.load();
}

void AttenteSansAnnulation(const std::string& texte) {
  EtatTravail* etat = t_etatTravail;
  if (!etat) return;
  std::lock_guard<std::mutex> verrou(etat->mutex);
  etat->sansAnnulation = texte;
  etat->cv.notify_all();
}

wxWindow* ProprietaireVisible(wxWindow* parent) {
  wxWindow* haut = parent ? wxGetTopLevelParent(parent) : nullptr;
  if (haut && haut->IsShown()) return parent;
  if (g_dlgAttente && g_dlgAttente->IsShown()) return g_dlgAttente;
  return nullptr;
}

bool FenetreAttenteAffichee() { return g_dlgAttente != nullptr; }

wxTopLevelWindow* GetFenetreAttente() { return g_dlgAttente; }
