// The floating bars kept on top (quickbar, quick form) beside the main window under a real
// window manager: the program's own modal dialogs and boxes stand over them while they run.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include <wx/display.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include "ApparitionsFenetres.h"
#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "TouchesX11.h"
#include "contestwindow/QuickBarDlg.h"
#include "contestwindow/QuickFormDlg.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/RivaxIds.h"
#include "EcranPrive.h"
#include "support/Processus.h"
#include "ui/DialogueModal.h"
#include "ui/ModalHelper.h"
#include "ui/PlacementFenetre.h"

namespace {

// The modal dialog running now (the toolkit's file chooser and message boxes included).
class ModalEnCours : public wxModalDialogHook {
 public:
  wxDialog* dialogue = nullptr;
  ModalEnCours() { Register(); }
  ~ModalEnCours() override { Unregister(); }

 protected:
  int Enter(wxDialog* d) override {
    dialogue = d;
    return wxID_NONE;
  }
  void Exit(wxDialog* d) override {
    if (d == dialogue) dialogue = nullptr;
  }
};

CQuickFormDlg* QuickformOuverte() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* q = dynamic_cast<CQuickFormDlg*>(w); q && !q->IsBeingDeleted() && q->IsShownOnScreen()) return q;
  return nullptr;
}

// A file chooser and a question of the main window open over the quickbar and the quick
// form (they hid the chooser's path bar and took its clicks); once the dialog is over, bars
// kept on top are above the main window again.
void VerifierDialoguesSurLesBarres(bool auDessus) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret()) << "openbox is needed (scripts/install-deps installs it)";
  rivax::SuivreDialoguesModaux();  // as the program does at its start
  guitest::ApparitionsFenetres x;
  ASSERT_TRUE(x.Pret());
  mwtest::Session s;
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_configListe = "100;80;1000;700";
  // Both bars in the middle of the main window, where its dialogs open.
  reglages.m_qbontop = reglages.m_qfontop = auDessus;
  reglages.m_qbpos = 0;
  reglages.m_qbcoord = "430;360";
  reglages.m_qfcoord = "560;420";
  mwtest::EcrireReglages(s.data.Path(), reglages);
  mwtest::EcrireBase(s.data.Path(), 3);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen() && rivax::PlacementEtabli(dlg); }, 20000));

  guitest::Cliquer(dlg->FindWindow(IDC_QUICKBAR));
  CQuickBarDlg* barre = nullptr;
  ASSERT_TRUE(guitest::WaitFor([&] { return (barre = CQuickBarDlg::Ouverte()) && barre->IsShownOnScreen(); }));
  dlg->OuvrirQuickform();
  CQuickFormDlg* forme = nullptr;
  ASSERT_TRUE(guitest::WaitFor([&] { return (forme = QuickformOuverte()) != nullptr; }));
  ASSERT_TRUE(guitest::WaitFor([&] { return rivax::PlacementEtabli(barre) && rivax::PlacementEtabli(forme); }));

  // The main window's list, clear of both bars.
  CListeConcours* liste = dlg->Liste();
  const wxPoint dansLaListe(30, liste->GetClientSize().y - 30);
  // Opened after the main window, the bars stand above it whether kept on top or not.
  ASSERT_TRUE(guitest::WaitFor([&] { return x.Rang(barre) > x.Rang(dlg) && x.Rang(forme) > x.Rang(dlg); }));
  const struct {
    const char* nom;
    // Opens the dialog as the user does; returns once it has ended (`fini`).
    std::function<void(const std::function<bool()>& fini)> ouvrir;
  } cas[] = {
      {"CSV file chooser", [&](const std::function<bool()>&) { dlg->ExecuterCommande(IDM_IMPORT_CSV); }},
      {"closing question",
       [&](const std::function<bool()>& fini) {
         guitest::Cliquer(liste, {.dedans = dansLaListe});
         guitest::AppuyerX11(XK_Escape);
         EXPECT_TRUE(guitest::WaitFor(fini, 20000));
       }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    ModalEnCours modal;
    bool vu = false, dessus = false;
    std::string rangs;
    wxTimer guet;
    guet.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      wxDialog* d = modal.dialogue;
      if (vu || !d || x.Rang(d) < 0) return;
      vu = true;
      // The window manager stacks it once mapped: over both bars, within a bound.
      dessus = guitest::WaitFor([&] { return x.Rang(d) > x.Rang(barre) && x.Rang(d) > x.Rang(forme); });
      rangs = "dialog " + std::to_string(x.Rang(d)) + ", quickbar " + std::to_string(x.Rang(barre)) +
              ", quick form " + std::to_string(x.Rang(forme));
      d->EndModal(wxID_CANCEL);
    });
    guet.Start(50);
    c.ouvrir([&] { return vu && !modal.dialogue; });
    guet.Stop();
    ASSERT_TRUE(vu) << "no dialog showed";
    EXPECT_TRUE(dessus) << rangs;
    EXPECT_TRUE(dlg->IsShown()) << "the question ends as \"Annuler\"";

    if (!auDessus) continue;
    // Over: the bars stand above the main window again, a click on it raising it.
    guitest::Cliquer(liste, {.dedans = dansLaListe});
    EXPECT_TRUE(guitest::WaitFor([&] { return x.Rang(barre) > x.Rang(dlg) && x.Rang(forme) > x.Rang(dlg); }))
        << "main window " << x.Rang(dlg) << ", quickbar " << x.Rang(barre) << ", quick form " << x.Rang(forme);
  }
  for (wxWindow* w : wxTopLevelWindows)
    if (w != dlg) w->Destroy();
  g_bQuickbar = false;
}

}  // namespace

TEST(FlottantesFenetre, TheProgramsDialogsStandOverTheBarsKeptOnTop) { VerifierDialoguesSurLesBarres(true); }

// As the settings first have them, the bars are not kept on top: opened after the main
// window they stand above it, and the window manager stacked its dialogs just over it,
// under both bars.
TEST(FlottantesFenetre, TheProgramsDialogsStandOverTheBarsRaisedAboveTheMainWindow) {
  VerifierDialoguesSurLesBarres(false);
}

namespace {

constexpr const char* kVariableEcran = "RIVAX_FLOTTANTES_ECRAN";

std::string Texte(const wxRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

// Runs FlottantesFenetre.UnEcran in a child on a private screen of that size with openbox;
// its failures come back in its error output.
void VerifierSurUnEcran(int largeur, int hauteur) {
  const ecranprive::Enfant enfant =
      ecranprive::LancerSurUnEcran(largeur, hauteur, "FlottantesFenetre.UnEcran", kVariableEcran, "1", 200);
  ASSERT_EQ(enfant.probleme, "");
  EXPECT_TRUE(enfant.reussi) << "on " << largeur << "x" << hauteur << ":\n" << enfant.sortie;
}

}  // namespace

// The quick form's first place (the user never moved it), with the quickbar open at its own
// first place, covers neither the quickbar nor any control of the main window at its first
// start: at 1366 x 768 it covered the filter drop-down, and a click meant for it landed on
// the quick form.
TEST(FlottantesFenetre, TheQuickFormFirstOpensClearOfTheMainWindowsControls) {
  if (std::getenv(kVariableEcran)) GTEST_SKIP() << "the child's own run";
  VerifierSurUnEcran(1366, 768);
  VerifierSurUnEcran(1920, 1080);
}

TEST(FlottantesFenetre, UnEcran) {
  if (!std::getenv(kVariableEcran)) GTEST_SKIP() << "run by TheQuickFormFirstOpens... on a screen of its own";
  mwtest::Session s;
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_qbnoms = true;  // the taller quickbar, names under its buttons
  mwtest::EcrireReglages(s.data.Path(), reglages);
  mwtest::EcrireBase(s.data.Path(), 3);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen() && rivax::PlacementEtabli(dlg); }, 20000));
  guitest::Cliquer(dlg->FindWindow(IDC_QUICKBAR));
  CQuickBarDlg* barre = nullptr;
  ASSERT_TRUE(guitest::WaitFor([&] { return (barre = CQuickBarDlg::Ouverte()) && barre->IsShownOnScreen(); }));
  ASSERT_TRUE(guitest::WaitFor([&] { return rivax::PlacementEtabli(barre); }));
  dlg->OuvrirQuickform();
  CQuickFormDlg* forme = nullptr;
  ASSERT_TRUE(guitest::WaitFor([&] { return (forme = QuickformOuverte()) && rivax::PlacementEtabli(forme); }));

  const wxRect place = forme->GetRect();
  EXPECT_TRUE(wxDisplay(0u).GetGeometry().Contains(place)) << Texte(place);
  EXPECT_FALSE(place.Intersects(barre->GetRect())) << "quick form " << Texte(place) << ", quickbar " << Texte(barre->GetRect());
  for (wxWindow* c : dlg->GetChildren()) {
    if (c->IsTopLevel() || !c->IsShownOnScreen()) continue;
    EXPECT_FALSE(place.Intersects(c->GetScreenRect()))
        << "quick form " << Texte(place) << " over " << c->GetClassInfo()->GetClassName() << " "
        << c->GetLabel().utf8_string() << " " << Texte(c->GetScreenRect());
  }
  // A click on the filter drop-down reaches it, not the quick form.
  wxWindow* filtre = dlg->FindWindow(IDC_FILTRE);
  EXPECT_FALSE(place.Contains(guitest::Centre(filtre)));
  for (wxWindow* w : wxTopLevelWindows)
    if (w != dlg) w->Destroy();
  g_bQuickbar = false;
}
