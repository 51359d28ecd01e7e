// Escape in the main window as a user presses it under a window manager: a popup, drop-down
// or menu that is open takes it and closes, and only an Escape that reaches the window
// itself asks whether to save before closing.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <wx/combo.h>
#include <wx/datectrl.h>
#include <wx/timer.h>

#include "EchapPopups.h"
#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "TouchesX11.h"
#include "MainWindowTestSupport.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/RivaxIds.h"
#include "support/Chemins.h"
#include "support/PopupsX11.h"
#include "ui/PlacementFenetre.h"
#include "ui/ModalHelper.h"

extern char** environ;

namespace {

using guitest::EchapSurPopup;
using guitest::PopupsOuvertes;

// The drop-down button of a combo control: its right end.
wxPoint BoutonDeroulant(wxWindow* w) {
  const wxRect r = w->GetScreenRect();
  return {r.GetRight() - 8, r.y + r.height / 2};
}

wxString Date(wxWindow* dlg, int id) {
  auto* picker = dynamic_cast<wxDatePickerCtrl*>(dlg->FindWindow(id));
  return picker ? picker->GetValue().FormatISODate() : wxString("?");
}

// Closes every drop-down of the window left open by a failed case.
void FermerPopups(wxWindow* w) {
  if (auto* c = dynamic_cast<wxComboCtrl*>(w); c && c->IsPopupShown()) c->Dismiss();
  for (wxWindow* enfant : w->GetChildren()) FermerPopups(enfant);
}


// The window manager's frames holding a window titled `titre` (the main window, and its
// question, which bears its title), seen from outside the program.
std::vector<unsigned long> CadresTitres(const std::string& titre) {
  std::vector<unsigned long> cadres;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return cadres;
  const auto titreDe = [&](::Window w) {
    char* nom = nullptr;
    std::string t;
    if (XFetchName(d, w, &nom) && nom) {
      t = nom;
      XFree(nom);
    }
    return t;
  };
  // A frame's client lies a few levels below it.
  std::function<bool(::Window, int)> contient = [&](::Window f, int profondeur) {
    if (titreDe(f) == titre) return true;
    ::Window racine = 0, parent = 0, *enfants = nullptr;
    unsigned n = 0;
    if (profondeur == 0 || !XQueryTree(d, f, &racine, &parent, &enfants, &n)) return false;
    bool trouve = false;
    for (unsigned i = 0; i < n && !trouve; ++i) trouve = contient(enfants[i], profondeur - 1);
    if (enfants) XFree(enfants);
    return trouve;
  };
  ::Window racine = 0, parent = 0, *enfants = nullptr;
  unsigned n = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &racine, &parent, &enfants, &n)) {
    for (unsigned i = 0; i < n; ++i) {
      XWindowAttributes a;
      if (XGetWindowAttributes(d, enfants[i], &a) && a.map_state == IsViewable && !a.override_redirect &&
          contient(enfants[i], 3))
        cadres.push_back(enfants[i]);
    }
    if (enfants) XFree(enfants);
  }
  XCloseDisplay(d);
  return cadres;
}

}  // namespace

// Each popup of the main window takes the Escape pressed while it is open: it closes, no
// closing question comes and the window stays; the next Escape, at the window itself,
// asks the question (answered "Annuler" here).
TEST(EchapFenetre, EscapeClosesTheOpenPopupBeforeAskingToClose) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  mwtest::Session s;
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_configListe = "0;0;1300;740";
  mwtest::EcrireReglages(s.data.Path(), reglages);
  mwtest::EcrireBase(s.data.Path(), 3);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  // Framed and placed by the window manager before the first click.
  ASSERT_TRUE(guitest::WaitFor(
      [&] { return dlg->IsShownOnScreen() && rivax::PlacementEtabli(dlg) && dlg->Liste()->GetItemCount() == 3; }));
  testsupport::PopupsX11 x;
  ASSERT_TRUE(x.Ok());

  CListeConcours* liste = dlg->Liste();
  auto selectionner = [&] {
    wxRect ligne;
    ASSERT_TRUE(liste->GetItemRect(0, ligne));
    guitest::Cliquer(liste, {.dedans = ligne.GetPosition() + wxPoint(10, ligne.height / 2)});
    ASSERT_TRUE(guitest::WaitFor([&] { return liste->LigneSelectionnee() == 0; }));
  };
  // The contest in edit mode, as after a click on "Modifier": its combos and dates open.
  auto modifier = [&] {
    selectionner();
    if (!dlg->Detail()->SaisieEnCours()) guitest::Cliquer(dlg->FindWindow(IDC_MODIFIER));
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg->Detail()->SaisieEnCours(); }));
  };
  auto clicSansPompe = [](const wxPoint& ecran, wxMouseButton bouton = wxMOUSE_BTN_LEFT) {
    guitest::CliquerEn(ecran, {.bouton = bouton, .pompe = guitest::Pompe::Aucune});
  };

  const struct {
    const char* nom;
    std::function<void()> preparer;
    std::function<void()> ouvrir;  // the user's click that opens it
    std::function<wxString()> valeur = [] { return wxString(); };  // what Escape leaves as it was
  } cas[] = {
      {"start date's calendar", modifier, [&] { clicSansPompe(BoutonDeroulant(dlg->FindWindow(IDC_DEBUT))); },
       [&] { return Date(dlg, IDC_DEBUT); }},
      {"end date's calendar", modifier, [&] { clicSansPompe(BoutonDeroulant(dlg->FindWindow(IDC_FIN))); },
       [&] { return Date(dlg, IDC_FIN); }},
      {"organiser combo's list", modifier, [&] { clicSansPompe(BoutonDeroulant(dlg->FindWindow(IDC_SITE))); },
       [&] { return dynamic_cast<wxComboCtrl*>(dlg->FindWindow(IDC_SITE))->GetValue(); }},
      {"support drop-down", modifier, [&] { clicSansPompe(guitest::Centre(dlg->FindWindow(IDC_SUPPORT))); }},
      {"filter drop-down", selectionner, [&] { clicSansPompe(guitest::Centre(dlg->FindWindow(IDC_FILTRE))); }},
      {"filter menu", selectionner,
       [&] { clicSansPompe(guitest::Centre(dlg->FindWindow(IDC_FILTRE)), wxMOUSE_BTN_RIGHT); }},
      {"list's menu", selectionner,
       [&] {
         wxRect ligne;
         liste->GetItemRect(0, ligne);
         clicSansPompe(liste->ClientToScreen(ligne.GetPosition() + wxPoint(10, ligne.height / 2)), wxMOUSE_BTN_RIGHT);
       }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    msgtest::Oublier();
    // Any closing question is answered "Annuler" and noted.
    msgtest::ProchaineReponse(msgtest::Reponse::Annuler);
    c.preparer();
    ASSERT_TRUE(guitest::WaitFor([&] { return PopupsOuvertes(x) == 0; }));
    const wxString avant = c.valeur();
    {
      EchapSurPopup echap(x);
      c.ouvrir();
      EXPECT_TRUE(guitest::WaitFor([&] { return echap.Fermee(); }))
          << (echap.Ouverte() ? "Escape left the popup open" : "no popup showed");
    }
    EXPECT_EQ(mwtest::Messages(), "") << "Escape on the popup asked about closing";
    EXPECT_TRUE(dlg->IsShownOnScreen());
    EXPECT_EQ(c.valeur(), avant) << "Escape changed the value";
    FermerPopups(dlg);
    ASSERT_TRUE(guitest::WaitFor([&] { return PopupsOuvertes(x) == 0; }));

    // Now at the window: the question, and the window stays after "Annuler".
    msgtest::Oublier();
    msgtest::ProchaineReponse(msgtest::Reponse::Annuler);
    guitest::AppuyerX11(XK_Escape);
    EXPECT_TRUE(guitest::WaitFor([] { return mwtest::Vu("Voulez-vous sauvegarder les modifications ?"); }))
        << "the second Escape asked nothing";
    EXPECT_TRUE(dlg->IsShownOnScreen());
  }
}

// The closing question that Escape brings answers its buttons' letters, as the toolkit's own
// box did: "N" (with Alt or alone) ends the program without saving, "A" leaves it open.
TEST(EchapFenetre, TheClosingQuestionAnswersItsLetters) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  const struct {
    const char* nom;
    guitest::ToucheX11 touche;
    bool ferme;
  } cas[] = {
      {"Alt+N", {XK_n, XK_Alt_L}, true},
      {"N alone", {XK_n, NoSymbol}, true},
      {"Alt+A", {XK_a, XK_Alt_L}, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    mwtest::Session s;
    mwtest::EcrireReglages(s.data.Path(), mwtest::ReglagesParDefaut());
    mwtest::EcrireBase(s.data.Path(), 2);
    const auto base = std::filesystem::last_write_time(s.Fichier("Rivax.DB"));
    mwtest::Fenetre f;
    CRivaxDlg* dlg = f.Ouvrir();
    ASSERT_TRUE(dlg->DemarrageReussi());
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen() && rivax::PlacementEtabli(dlg); }));
    guitest::Cliquer(dlg->Liste());
    {
      guitest::ClavierBoite clavier({c.touche});
      guitest::AppuyerX11(XK_Escape);
      ASSERT_TRUE(guitest::WaitFor([&] { return clavier.BoiteVue() && !guitest::BoiteOuverte(); }, 20000));
      EXPECT_FALSE(clavier.GardeFinie()) << "the question did not answer the key";
    }
    EXPECT_EQ(guitest::WaitFor([&] { return !dlg->IsShown(); }, 2000), c.ferme);
    EXPECT_EQ(std::filesystem::last_write_time(s.Fichier("Rivax.DB")), base) << "the base was saved";
  }
}

// The program itself, as started by the user, under a window manager: Escape, then Alt+N on
// the closing question ends it without saving (the question took Alt+N for nothing).
TEST(EchapFenetre, TheProgramEndsWithoutSavingOnAltNAtTheClosingQuestion) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  mwtest::Session s;
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_configListe = "100;80;900;600";
  mwtest::EcrireReglages(s.data.Path(), reglages);
  mwtest::EcrireBase(s.data.Path(), 2);
  const auto base = std::filesystem::last_write_time(s.Fichier("Rivax.DB"));
  std::string exe = RIVAX_EXE, dossier = s.data.Path();
  char* argv[] = {exe.data(), dossier.data(), nullptr};
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, RIVAX_EXE, nullptr, nullptr, argv, environ), 0);
  const std::string titre = "Rivax v3.4";
  bool fini = false;
  int etat = 0;
  [&] {
    ASSERT_TRUE(guitest::WaitFor([&] { return CadresTitres(titre).size() == 1; }, 30000));
    // The list, once the window stands at its place (its first frame there, then its start-up).
    ASSERT_TRUE(guitest::WaitFor(
        [&] {
          guitest::CliquerEn({300, 400});
          guitest::AppuyerX11(XK_Escape);
          return guitest::WaitFor([&] { return CadresTitres(titre).size() == 2; }, 2000);
        },
        30000))
        << "Escape brought no question";
    ASSERT_TRUE(guitest::AppuyerX11(XK_n, XK_Alt_L));
    fini = guitest::WaitFor([&] { return waitpid(pid, &etat, WNOHANG) == pid; }, 15000);
  }();
  if (!fini) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  EXPECT_TRUE(fini) << "the program still runs after Alt+N";
  EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
  EXPECT_EQ(std::filesystem::last_write_time(s.Fichier("Rivax.DB")), base) << "the base was saved";
}
