// Dialogs modal to their owner only: the owner is held, every other window keeps working,
// and the dialog ends the ways a dialog ends.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <functional>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "ModalHelper.h"
#include "ui/DialogueModal.h"

namespace {

void Cliquer(wxWindow* w) { guitest::Cliquer(w, {.pompe = guitest::Pompe::Aucune}); }

// A top-level window with a button that counts the clicks reaching it.
struct Cadre {
  wxFrame* cadre;
  wxButton* bouton;
  int clics = 0;

  Cadre(const char* titre, const wxPoint& ou) {
    cadre = new wxFrame(nullptr, wxID_ANY, titre, ou, wxSize(300, 160));
    auto* panneau = new wxPanel(cadre);
    bouton = new wxButton(panneau, wxID_ANY, "Compter", wxPoint(10, 10), wxSize(120, 40));
    bouton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++clics; });
    cadre->Show();
    guitest::WaitFor([&] { return cadre->IsShownOnScreen(); });
  }
  ~Cadre() {
    if (cadre) cadre->Destroy();
  }
  bool Cliquer() {
    const int avant = clics;
    ::Cliquer(bouton);
    return guitest::WaitFor([&] { return clics > avant; }, 1500);
  }
};

// A dialog with an edit, OK and Annuler, placed clear of the frames.
struct Dialogue : CDialogueModal {
  wxTextCtrl* edit;
  explicit Dialogue(wxWindow* parent, const wxPoint& ou = wxPoint(40, 400))
      : CDialogueModal(parent, wxID_ANY, "Dialogue", ou, wxSize(320, 160)) {
    edit = new wxTextCtrl(this, wxID_ANY, "", wxPoint(10, 10), wxSize(200, 30));
    new wxButton(this, wxID_OK, "OK", wxPoint(10, 60), wxSize(90, 34));
    new wxButton(this, wxID_CANCEL, "Annuler", wxPoint(110, 60), wxSize(90, 34));
  }
};

// Whether GTK shows a tip window now: its own calls, taken from the toolkit already loaded.
bool BulleAffichee() {
  using Liste = void* (*)();
  using TypeFenetre = int (*)(void*);
  using Visible = int (*)(void*);
  using Liberer = void (*)(void*);
  struct GList {
    void* data;
    GList* next;
    GList* prev;
  };
  static const auto lister = reinterpret_cast<Liste>(dlsym(RTLD_DEFAULT, "gtk_window_list_toplevels"));
  static const auto type = reinterpret_cast<TypeFenetre>(dlsym(RTLD_DEFAULT, "gtk_window_get_type_hint"));
  static const auto visible = reinterpret_cast<Visible>(dlsym(RTLD_DEFAULT, "gtk_widget_get_mapped"));
  static const auto liberer = reinterpret_cast<Liberer>(dlsym(RTLD_DEFAULT, "g_list_free"));
  if (!lister || !type || !visible || !liberer) return false;
  constexpr int kTypeBulle = 10;  // GDK_WINDOW_TYPE_HINT_TOOLTIP
  auto* fenetres = static_cast<GList*>(lister());
  bool affichee = false;
  for (GList* f = fenetres; f; f = f->next) affichee = affichee || (type(f->data) == kTypeBulle && visible(f->data));
  liberer(fenetres);
  return affichee;
}

struct DialogueModal : testing::Test {
  Cadre proprietaire{"Propri\xC3\xA9taire", wxPoint(40, 40)};
  Cadre flottant{"Flottant", wxPoint(1000, 40)};
};

}  // namespace

TEST_F(DialogueModal, HoldsItsOwnerOnlyAndGivesItBackWhenItEnds) {
  Dialogue dlg(proprietaire.cadre);
  bool modal = false, proprietaireActif = true, clicProprietaire = true, clicFlottant = false;
  const int rc = guitest::RunModal(dlg, [&] {
    modal = dlg.IsModal();
    proprietaireActif = proprietaire.cadre->IsEnabled();
    clicProprietaire = proprietaire.Cliquer();
    clicFlottant = flottant.Cliquer();
    Cliquer(dlg.FindWindow(wxID_OK));
  });
  EXPECT_EQ(rc, wxID_OK);
  EXPECT_TRUE(modal);
  EXPECT_FALSE(proprietaireActif);
  EXPECT_FALSE(clicProprietaire) << "the owner took a click under its dialog";
  EXPECT_TRUE(clicFlottant) << "another window took no click while the dialog was open";
  EXPECT_FALSE(dlg.IsModal());
  EXPECT_FALSE(dlg.IsShown());
  EXPECT_TRUE(proprietaire.cadre->IsEnabled());
  EXPECT_TRUE(proprietaire.Cliquer());
}

// The dialog shows in its final look at once (the theme's fades from its unfocused look, a
// whole-dialog redraw at every frame, are not run), and its controls fade as the theme has
// them again once the user acts in it.
TEST_F(DialogueModal, ShowsWithoutFadingUntilTheUserFirstActs) {
  Dialogue dlg(proprietaire.cadre);
  bool auDebut = false, apresGeste = true;
  guitest::RunModal(dlg, [&] {
    guitest::WaitFor([&] { return dlg.IsShownOnScreen(); });
    guitest::Pump();
    auDebut = rivax::DialogueApparaitSansFondu(&dlg);
    const wxPoint milieu = dlg.edit->GetScreenRect().GetPosition() + wxPoint(20, 10);
    wxUIActionSimulator().MouseMove(milieu);
    wxUIActionSimulator().MouseMove(milieu + wxPoint(5, 3));
    guitest::WaitFor([&] { return !rivax::DialogueApparaitSansFondu(&dlg); });
    apresGeste = rivax::DialogueApparaitSansFondu(&dlg);
    Cliquer(dlg.FindWindow(wxID_OK));
  });
  EXPECT_TRUE(auDebut) << "the dialog showed with the theme's fades on";
  EXPECT_FALSE(apresGeste) << "the theme's fades stayed off after the user moved in the dialog";
}

// The toolkit's own ways of ending a dialog reach the owner-modal run.
TEST_F(DialogueModal, EndsTheWaysADialogEnds) {
  const struct {
    const char* comment;
    std::function<void(Dialogue&)> finir;
    int attendu;
  } cas[] = {
      {"Annuler button", [](Dialogue& d) { Cliquer(d.FindWindow(wxID_CANCEL)); }, wxID_CANCEL},
      {"Escape key",
       [](Dialogue& d) {
         Cliquer(d.edit);
         d.edit->SetFocus();
         guitest::Pump();
         wxUIActionSimulator().Char(WXK_ESCAPE);
       },
       wxID_CANCEL},
      {"title bar close", [](Dialogue& d) { d.Close(); }, wxID_CANCEL},
      {"hidden by its code", [](Dialogue& d) { d.Hide(); }, wxID_CANCEL},
      {"EndModal with a code of its own", [](Dialogue& d) { d.EndModal(42); }, 42},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.comment);
    Dialogue dlg(proprietaire.cadre);
    const int rc = guitest::RunModal(dlg, [&] { k.finir(dlg); });
    EXPECT_EQ(rc, k.attendu);
    EXPECT_EQ(dlg.GetReturnCode(), k.attendu);
    EXPECT_FALSE(dlg.IsShown());
    EXPECT_TRUE(proprietaire.cadre->IsEnabled());
  }
}

TEST_F(DialogueModal, DialogOverADialogHoldsThatDialogOnly) {
  Dialogue premier(proprietaire.cadre);
  bool premierActif = true, proprietaireActifPendant = true, clicFlottant = false;
  bool premierActifApres = false, proprietaireActifApres = true, premierModalApres = false;
  int rcSecond = 0;
  const int rc = guitest::RunModal(premier, [&] {
    Dialogue second(&premier, wxPoint(400, 400));
    rcSecond = guitest::RunModal(second, [&] {
      premierActif = premier.IsEnabled();
      proprietaireActifPendant = proprietaire.cadre->IsEnabled();
      clicFlottant = flottant.Cliquer();
      Cliquer(second.FindWindow(wxID_OK));
    });
    premierActifApres = premier.IsEnabled();
    premierModalApres = premier.IsModal();
    proprietaireActifApres = proprietaire.cadre->IsEnabled();
    Cliquer(premier.FindWindow(wxID_CANCEL));
  });
  EXPECT_EQ(rcSecond, wxID_OK);
  EXPECT_FALSE(premierActif);
  EXPECT_FALSE(proprietaireActifPendant);
  EXPECT_TRUE(clicFlottant);
  // The first dialog is back and still running; its owner stays held until it ends.
  EXPECT_TRUE(premierActifApres);
  EXPECT_TRUE(premierModalApres);
  EXPECT_FALSE(proprietaireActifApres);
  EXPECT_EQ(rc, wxID_CANCEL);
  EXPECT_TRUE(proprietaire.cadre->IsEnabled());
}

// A window closed from elsewhere (another window, a timer) while its dialog is open.
TEST_F(DialogueModal, OwnerDestroyedDuringTheRunEndsItWithCancel) {
  Dialogue dlg(proprietaire.cadre);
  const int rc = guitest::RunModal(dlg, [&] {
    proprietaire.cadre->Destroy();
    proprietaire.cadre = nullptr;
    guitest::WaitFor([&] { return !dlg.IsModal(); });
  });
  EXPECT_EQ(rc, wxID_CANCEL);
  EXPECT_EQ(dlg.GetParent(), nullptr);
  EXPECT_FALSE(dlg.IsShown());
  // The program goes on: the other window still works.
  EXPECT_TRUE(flottant.Cliquer());
}

TEST_F(DialogueModal, DialogDestroyedDuringItsRunEndsItAndFreesTheOwner) {
  auto* dlg = new Dialogue(proprietaire.cadre);
  wxTheApp->CallAfter([&] {
    if (guitest::WaitFor([&] { return dlg->IsShownOnScreen(); })) dlg->Destroy();
  });
  EXPECT_EQ(dlg->ShowModal(), wxID_CANCEL);
  EXPECT_TRUE(proprietaire.cadre->IsEnabled());
  EXPECT_TRUE(proprietaire.Cliquer());
}

TEST_F(DialogueModal, WithoutOwnerItRunsAsTheToolkitsModalDialog) {
  Dialogue dlg(nullptr);
  bool modal = false;
  const int rc = guitest::RunModal(dlg, [&] {
    modal = dlg.IsModal();
    dlg.EndModal(7);
  });
  EXPECT_TRUE(modal);
  EXPECT_EQ(rc, 7);
  EXPECT_FALSE(dlg.IsModal());
}

// A click on a button whose tip shows opens the dialog: the held owner shows no tip during
// the run, though the pointer stays on the button; the tips are back once the dialog ended.
TEST_F(DialogueModal, TheHeldOwnerShowsNoTip) {
  proprietaire.bouton->SetToolTip("une bulle");
  Dialogue dlg(proprietaire.cadre);
  int rc = -1;
  proprietaire.bouton->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { rc = dlg.ShowModal(); });
  wxUIActionSimulator sim;
  sim.MouseMove(guitest::Centre(proprietaire.bouton));
  ASSERT_TRUE(guitest::WaitFor(BulleAffichee)) << "no tip to begin with";
  bool bulleEnCours = true, bulleGardee = true;
  guitest::Surveillance surveillance;
  surveillance.Quand([&] { return dlg.IsModal() && dlg.IsShownOnScreen(); }, [&] {
    // The toolkit shows a tip half a second after the pointer settles.
    bulleEnCours = guitest::WaitFor(BulleAffichee, 1500);
    bulleGardee = proprietaire.bouton->GetToolTip() != nullptr;
    Cliquer(dlg.FindWindow(wxID_OK));
  });
  sim.MouseClick();
  ASSERT_TRUE(guitest::WaitFor([&] { return rc != -1; }, 10000));
  EXPECT_EQ(rc, wxID_OK);
  EXPECT_FALSE(bulleEnCours) << "a tip shows beside the dialog";
  EXPECT_FALSE(bulleGardee) << "a held control keeps its tip";
  EXPECT_EQ(proprietaire.bouton->GetToolTipText(), "une bulle");
}
